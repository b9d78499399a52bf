// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/mail/MailControl.h"
#include "inbox/InboxRow.h"
#include "preview/MessageCollector.h"
#include "preview/PreviewProgress.h"
#include "settings/AccountTable.h"
#include "settings/PasswordCommand.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

namespace pelnoria {

class AccountTable;
class ConnectionStep;
class ProgramPaths;
struct ProgramSettings;
class SteadyClock;

// The download of one listed message for the Email Preview window: dials, logs on to the
// message's account, finds the message again by the unique id the check saw, retrieves it up to
// the size limit and writes it to a private file. It runs its own connect and retrieve cycle on a
// mail control of its own, driven by the control's events: a completion only decides the next
// command, and the step timer issues it on the event loop's next turn, outside the control's
// event. The window shows what it reports.
class PreviewJob : public QObject {
    Q_OBJECT
public:
    using MailControlFactory = std::function<std::unique_ptr<MailControl>()>;

    enum State { Idle = 0, Connecting = 7, Retrieving = 1, Disconnecting = 9 };
    enum NextStep { NoStep = 0, RetrieveStep = 13, DisconnectStep = 8 };

    // What the download left: the file it went to (empty with error when none could be
    // written) and the text it holds; limitKb is 0 for a whole message, else the limit that cut it.
    struct Download {
        QString file;
        QString error;
        QByteArray text;
        double limitKb = 0;
        bool ok() const { return error.isEmpty(); }
        bool whole() const { return limitKb == 0; }
    };

    PreviewJob(const ProgramPaths &paths, const AccountTable &accounts, const ProgramSettings &settings,
               ConnectionStep &connection, MailControlFactory mailFactory, SteadyClock &clock,
               QObject *parent = nullptr);
    ~PreviewJob() override;

    // Dials, and fills the mail control with the row's account (running its password command
    // when it has one). False, with the status told, when the message cannot be fetched now.
    bool prepare(const InboxRow &row);
    const Account &account() const { return m_account; }
    // Opens the prepared connection; false when the control refused at once.
    bool connectToServer();
    // Ends the download with what has arrived (limitKb 0: as the whole message): writes the file
    // and drops the connection. Runs once.
    void finish(double limitKb = 0);
    bool finished() const { return m_finished; }

    // The program is ending: the download stops where it is, the connection is dropped, and
    // nothing more is written or reported.
    void end();
    bool ended() const { return m_ended; }

    State state() const { return m_state; }
    QString temporaryFile() const { return m_tempFile; }
    MailControl *mail() const { return m_mail.get(); }
    PasswordCommand &passwordCommand() { return m_passwordCommand; }
    // Whole seconds since the server was reached, on the job's clock: the download speed's span.
    int elapsedSeconds() const { return m_progress.elapsedSeconds(); }
    // What the window shows of the download: the bar, the "Downloaded:" text and the speed.
    const PreviewProgress &progressShown() const { return m_progress; }

signals:
    void statusText(const QString &text);  // the status bar and the activity list
    // Bytes of the message that have arrived, never past the server's size for it.
    void progress(qint64 received, qint64 total);
    void serverError(const QString &text);
    // The connection ended without a download (an empty mailbox, or the message is gone).
    void disconnected(bool messageGone);
    // The download stops now; downloaded follows once the file is written.
    void finishing(double limitKb);
    void downloaded(const pelnoria::PreviewJob::Download &download);

private:
    void attachMail();
    void mailDone();
    void mailDebug(const QString &message);
    void mailProgress(qint64 received, qint64 total);
    void stepTimerTick();
    // Finds the previewed message by the unique id the check saw; false when it is gone.
    bool findMessageAgain();
    void dropConnection();

    const ProgramPaths &m_paths;
    const AccountTable &m_accounts;
    const ProgramSettings &m_settings;
    ConnectionStep &m_connection;
    MailControlFactory m_mailFactory;
    SteadyClock &m_clock;

    std::unique_ptr<MailControl> m_mail;
    PasswordCommand m_passwordCommand;
    QTimer m_stepTimer;

    Account m_account;
    State m_state = Idle;
    NextStep m_nextStep = NoStep;
    bool m_stepBusy = false;
    int m_messageNumber = 0;
    QString m_uniqueId;          // UIDL at check time; empty when the server had none
    qint64 m_sizeBytes = 0;      // as the check listed it
    bool m_messageGone = false;  // the server no longer holds the message of that id
    PreviewProgress m_progress;  // the bar, text and speed of the download, on m_clock
    double m_downloadLimit = 25;
    bool m_finished = false;  // the finish step has run
    bool m_ended = false;     // the program is ending
    MessageCollector m_collector;
    QString m_tempFile;
};

}  // namespace pelnoria
