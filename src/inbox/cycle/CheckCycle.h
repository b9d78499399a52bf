// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "inbox/CheckCycleHost.h"
#include "inbox/InboxRow.h"
#include "inbox/cycle/AccountFailures.h"
#include "inbox/cycle/CheckProgress.h"
#include "inbox/cycle/DeletionPlan.h"
#include "inbox/cycle/NewMailTracker.h"
#include "platform/DeadlineTimer.h"
#include "settings/PasswordCommand.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace pelnoria {

class AccountListing;
class AccountTable;
class ConnectionStep;
class KeyringSecrets;
class MailControl;
class MessageBoxes;
struct ProgramFlags;
struct ProgramSettings;

// The check cycle of the Inbox Preview window: visits every active account in table order, lists
// each waiting message from its header, and runs the marking connections of a deletion.
//
// It is driven by the mail control's events. A completion only decides the next command
// (NextStep) and arms the one-shot step timer; the timer's tick issues the command, so no command
// is ever issued from inside the control's own event. The timer has no interval: the command goes
// out on the next turn of the event loop, which costs nothing per message. Exactly one command of
// the control is outstanding at a time. The check and delete commands wait between accounts,
// handling events.
class CheckCycle : public QObject {
    Q_OBJECT
public:
    // What the next completion of the mail control completes.
    enum State {
        Idle = 0,
        Connecting = 7,
        RetrievingHeader = 1,
        Marking = 10,
        Disconnecting = 9,
        Aborting = 11,
        Confirming = 12,  // a deletion reads a header to confirm the message is still the one listed
    };
    Q_ENUM(State)
    // The command the next step-timer tick issues.
    enum Step {
        StepNone = 0,
        StepAbort = 1,
        StepDisconnect = 8,
        StepMark = 10,
        StepRetrieveHeader = 13,
        StepConfirm = 14,
    };
    Q_ENUM(Step)

    CheckCycle(MailControl &mail, AccountTable &accounts, ProgramFlags &flags,
               const ProgramSettings &settings, CheckCycleHost &host, ConnectionStep &connection,
               MessageBoxes &boxes, QObject *parent = nullptr);
    ~CheckCycle() override;

    // The check command: lists every active account. Returns once the last active account's
    // connection has been started; that connection then finishes through events.
    void checkCommand(CheckStarter starter);
    // Opens the connection of one account-table row (missing settings: the box and the edit
    // dialog, and the account is skipped). An account with a password command runs it after the
    // dial and logs on with its answer; a failed command is that account's failure. Also run by
    // the importer for each added account; when a connection is still running it first waits for
    // it to end.
    void connectStep(int accountRow);
    // The abort command: the running connection is aborted and ended; a running check or
    // deletion contacts no further account.
    void abortCommand();
    // Deleting on the server: marks the selected rows' messages, one connection per account,
    // then runs a full check with the starter.
    void deleteCommand(const QList<InboxRow> &selectedRows, CheckStarter starter = CheckStarter::ToolButton);

    State checkState() const { return m_checkState; }
    bool isIdle() const { return m_checkState == Idle; }

    // The other values of the machine, for the window and for tests.
    int nextStep() const { return m_nextStep; }
    bool stepBusy() const { return m_stepBusy; }
    bool abortRequested() const { return m_abortRequested; }
    bool deletingSession() const { return m_deletingSession; }
    int messageCounter() const { return m_messageCounter; }
    int currentAccountIndex() const { return m_currentAccountIndex; }
    bool lastAccountStarted() const { return m_lastAccountStarted; }
    bool manualCheck() const { return m_manualCheck; }
    // Who started the last check (also the check that follows a deletion).
    CheckStarter lastCheckStarter() const { return m_lastStarter; }
    int lastMessageCount() const { return m_lastMessageCount; }
    // True while the check or delete command is waiting between accounts.
    bool commandRunning() const { return m_commandRunning; }
    // The last account of a check has been started and the new-mail test has not run yet.
    bool checkFinishPending() const { return m_checkFinishDue; }
    const DeletionPlan &deletionPlan() const { return m_plan; }
    // How far the running check has come: accounts done and headers listed against the count
    // each server gave. Read whenever the window shows the cycle's texts.
    const CheckProgress &progress() const { return m_progress; }
    // The summary line of the last deletion ("3 deleted, 1 skipped: no longer on the server").
    QString lastDeletionSummary() const { return m_lastDeletionSummary; }

    // Where the passwords kept in the desktop keyring come from. A check that reaches an account
    // whose password is still on its way goes on with the other accounts and comes back to it
    // when it arrives, waiting at most timeoutMs on clock from the first such account; an
    // account that cannot get its password is failed, and the first time in a run the user is
    // told why and offered to retry or to keep the password in the program's own file.
    static constexpr qint64 kKeyringWaitMs = 60000;
    void setKeyringSecrets(KeyringSecrets *secrets, SteadyClock &clock = SteadyClock::system(),
                           qint64 timeoutMs = kKeyringWaitMs);
    // Accounts of the running check that wait for the keyring, in table order.
    const QList<int> &keyringWaiting() const { return m_keyringDeferred; }

    // Runs the password commands of the accounts that have one (on the system's clock unless a
    // test sets another).
    PasswordCommand &passwordCommand() { return m_passwordCommand; }
    // The messages the last finished check found new (valid until the next check starts).
    bool isNewMessage(const InboxRow &row) const {
        return m_newMail.isNew(row.accountKey, row.uniqueId, row.messageNumber());
    }
    bool isNewMessage(const QString &accountKey, const QString &uniqueId, int messageNumber) const {
        return m_newMail.isNew(accountKey, uniqueId, messageNumber);
    }
    int newMessageCount() const { return m_newMail.newCount(); }

    // Listing ahead: while a check lists one account, up to parallel - 1 of the accounts after it
    // are already being listed, each on a mail control of its own made by factory, and shown when
    // the check reaches them, in table order as ever. A silent server then holds back only its
    // own account. Only accounts that need nothing interactive go ahead: a stored password (no
    // password command, none awaited from the keyring), no missing settings, and a connection
    // step that does not dial; the others, and deletions, use the one control as before. Without
    // a factory every account is listed on that control.
    using MailControlFactory = std::function<std::unique_ptr<MailControl>()>;
    static constexpr int kParallelListings = 3;
    void setListingAhead(MailControlFactory factory, int parallel = kParallelListings);
    // Accounts of the running check listed ahead to the end, waiting for their turn, in table order.
    QList<int> accountsListedAhead() const;

    // Which accounts the checks could not list, and why; failuresChanged() tells of a change.
    const AccountFailures &accountFailures() const { return m_failures; }
    // Another connection to the account (the one that watches it for new mail) shows its trouble
    // where the check shows its own; cleared only while the failure shown is still that text.
    void showAccountProblem(const QString &accountKey, const QString &description, const QString &error);
    void clearAccountProblem(const QString &accountKey, const QString &error);

    // The program is ending: no further command goes out, the waits of the check and delete
    // commands return, and whatever the mail control still reports is ignored. The running
    // connection is left to be dropped with the control (a deletion it marked is not carried
    // out). Also taken as soon as the cycle sees ProgramEnding.
    void stop();
    bool stopped() const { return m_stopped; }

    // The step timer (form name Timer1). With manual stepping a test drives it: arming only sets
    // stepTimerArmed() and the test calls stepTimerTick() itself.
    void setManualStepping(bool manual);
    bool stepTimerArmed() const;
    void stepTimerTick();
    bool abortTookOver(State issuing) const;

    // Handlers of the mail control's events (connected in the constructor).
    void mailDone();
    void mailAsyncError(int errorCode, const QString &errorMessage);
    void mailDebug(const QString &message);

signals:
    void stateChanged(pelnoria::CheckCycle::State state);
    // A check's last account has ended; newMail tells what the new-mail test found.
    void checkFinished(bool newMail);
    void deletionFinished(const QString &summary);
    void failuresChanged();
    // A listing connection read the account's mailbox to the end.
    void accountListed(const QString &accountKey);
    // The account's password command answered; the secret logged on the check's connection.
    void passwordCommandAnswered(const QString &accountKey, const QString &secret);

private:
    void setState(State state);
    void beginCheck(CheckStarter starter);
    int lastActiveAccount() const;  // -1 when no account is active
    void beginAccountLoop(int lastActive);
    bool checkAccount(int accountRow, int lastActive);
    void armStepTimer();
    void disarmStepTimer();
    void status(const QString &text);
    void notifier(const QString &text);

    // Makes accountRow the current account and fills the mail control with its settings.
    Account prepareConnection(int accountRow);
    void fillControl(MailControl &mail, int accountRow) const;
    void issueConnect();
    void doneConnecting();
    void doneRetrievingHeader();
    void retrieveHeaders();
    void listHeader();   // the row of the header just retrieved
    void afterHeader();  // the next step after it
    void doneConfirming();
    void reportNewNumber(const PlannedDeletion &entry);
    void doneMarking();
    void doneDisconnecting();
    void doneAborting();
    void endConnection();
    void finishCheckIfDue();
    void finishCheck();
    void restoreAutoCheck();
    void abortRunningConnection();
    bool editMissingSettings(int accountRow);
    // Runs the account's password command and hands its answer to the mail control. False when
    // the account cannot be contacted now: the command failed (in a listing connection an
    // account failure) or was aborted.
    bool fetchPassword(const Account &account, bool listing = true);
    // The account keeps its password in the keyring, and it has not come (yet).
    bool keyringPasswordMissing(int accountRow) const;
    bool keyringHoldsNoPassword(int accountRow) const;
    bool waitsForKeyring(int accountRow) const;
    void deferToKeyring(int accountRow);
    void runKeyringAccountsSoon();
    void runKeyringAccounts();
    // The account could not get its password from the keyring: failed, and the user told once.
    void keyringFailed(int accountRow);
    // True once the program is ending (stopping the cycle the first time it is seen).
    bool ending();
    // The current listing connection could not list its account.
    void accountFailed(const QString &error);
    void accountListedToTheEnd();

    // Listing ahead.
    bool canListAhead(int accountRow) const;
    void listAhead();  // starts listings until parallel - 1 run
    void listingEnded();
    AccountListing *listingOf(int accountRow) const;
    void dropListing(int accountRow);
    void dropEndedListings();
    // The check has reached an account listed ahead: waits for its listing to end, then shows
    // what it found as a connection of the cycle's own would have.
    void takeOverListing(int accountRow);
    void showListing(const AccountListing &listing);
    void showFoundCount();

    // Deletion: the connection of one plan account; the next step of the current deleting
    // connection after DeletePosition.
    bool deleteFromAccount(const QStringList &planAccounts, int k, bool &online);
    int nextDeletionStep();
    bool planHasEntryForCurrentAccount() const;
    bool planPositionValid() const;
    void skipPlanEntry(DeletionOutcome outcome);

    MailControl &m_mail;
    AccountTable &m_accounts;
    ProgramFlags &m_flags;
    const ProgramSettings &m_settings;
    CheckCycleHost &m_host;
    ConnectionStep &m_connection;
    MessageBoxes &m_boxes;

    QTimer m_stepTimer;  // Timer1
    bool m_manualStepping = false;
    bool m_manualArmed = false;

    State m_checkState = Idle;
    int m_nextStep = StepNone;
    bool m_stepBusy = false;
    bool m_abortRequested = false;
    bool m_deletingSession = false;
    int m_messageCounter = 0;
    int m_currentAccountIndex = 0;
    QString m_currentAccountDescription;
    bool m_lastAccountStarted = false;
    bool m_manualCheck = false;
    CheckStarter m_lastStarter = CheckStarter::Other;
    int m_lastMessageCount = 0;

    // The user's abort stops the command that waits between accounts; AbortRequested itself
    // ends with the connection it was meant for.
    bool m_commandAborted = false;
    bool m_commandRunning = false;
    bool m_errorAbort = false;        // the running abort was started by a serious error
    bool m_connectionListed = false;  // the current connection listed every header
    bool m_checkFinishDue = false;    // the last account of a check was started
    int m_checkGeneration = 0;        // counts checks, so a late decision never ends a newer one
    bool m_inConnectionStep = false;  // connectStep is running (it may wait for a dial)
    QString m_currentAccountKey;      // server and login: the mailbox the new-mail test knows
    QString m_errorText;              // the serious error being handled
    int m_errorCode = 0;

    bool m_stopped = false;  // the program is ending

    KeyringSecrets *m_secrets = nullptr;
    DeadlineTimer m_keyringWait;
    qint64 m_keyringWaitMs = kKeyringWaitMs;
    QList<int> m_keyringDeferred;       // accounts of the running check waiting for the keyring
    bool m_keyringTimedOut = false;     // the running check waited long enough
    bool m_inKeyringAccounts = false;   // runKeyringAccounts is under way
    bool m_keyringProblemTold = false;  // the box about the keyring was shown in this run

    NewMailTracker m_newMail;
    CheckProgress m_progress;
    PasswordCommand m_passwordCommand;
    AccountFailures m_failures;

    MailControlFactory m_aheadFactory;
    int m_parallel = 1;
    std::vector<std::unique_ptr<AccountListing>> m_ahead;  // in the order they were started
    int m_aheadNext = 0;                                   // the next account row that may be listed ahead
    int m_aheadLast = -1;  // the running check's last active account; -1: none may start

    DeletionPlan m_plan;
    bool m_headersAloneTold = false;  // said of this connection that its server has no TOP
    QList<int> m_confirmCandidates;   // numbers left to read the current entry's header at
    QString m_lastDeletionSummary;
};

}  // namespace pelnoria
