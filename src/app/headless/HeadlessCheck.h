// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "inbox/InboxRow.h"
#include "settings/AccountTable.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace pelnoria {

class MailControl;

// What became of one active account in a check without a window.
struct AccountOutcome {
    enum Kind {
        Listed,   // connected, every header read, the connection ended properly
        Failed,   // the mail control reported an error, or the account never got that far
        Skipped,  // settings are missing; the program would have asked for them in a dialog
    };
    int row = 0;  // in the account table
    QString description;
    Kind kind = Failed;
    QString reason;  // Failed: the first error; Skipped: what is missing
};

struct HeadlessReport {
    QList<InboxRow> rows;            // every message listed, in the order the check read them
    QList<AccountOutcome> accounts;  // every active account, in table order
    QStringList notes;               // message boxes no account explains, as "caption: text"
    bool hadActiveAccount = false;

    int count(AccountOutcome::Kind kind) const;
};

// One check of every active account, as the Inbox Preview window runs it, with no window: the
// same check cycle on the mail control it is given (the caller owns it and sets its time-outs).
// Nothing is ever shown: the cycle's message boxes are noted and answered No (or Cancel, or Ok
// where that is the only button), and the account dialog is never opened, so an account with
// missing settings is skipped. The account table is copied and never changed.
//
// Failures are told apart by watching the cycle from outside: an error of the mail control
// belongs to the account the cycle is on, and an account counts as listed only when its
// connection went from Connecting through Disconnecting back to Idle without any error.
class HeadlessCheck : public QObject {
    Q_OBJECT
public:
    HeadlessCheck(MailControl &mail, const AccountTable &accounts, QObject *parent = nullptr);
    ~HeadlessCheck() override;

    // Why the desktop keyring gave no password, by account row (from the profile's load).
    void setKeyringProblems(const QHash<int, QString> &problems) { m_keyringProblems = problems; }

    // Whether each row keeps only what --check prints (account, number, uid, size, date, from,
    // subject): the header text and the other fields, most of a row, are let go as it comes.
    // Off by default, for callers that look at whole rows (the rules' dry run).
    void setKeepReportedValuesOnly(bool only) { m_reportedValuesOnly = only; }

    // Runs the check, handling events until its last account has ended, and returns what it
    // found. With no active account it contacts nothing and says so in hadActiveAccount.
    HeadlessReport run();

private:
    class Host;
    class Boxes;
    void mailError(const QString &message);
    void cycleStateChanged(int state);
    AccountOutcome *outcomeOf(int row);

    MailControl &m_mail;
    AccountTable m_accounts;
    QHash<int, QString> m_keyringProblems;
    bool m_reportedValuesOnly = false;
    std::unique_ptr<Host> m_host;
    std::unique_ptr<Boxes> m_boxes;
    struct Parts;
    std::unique_ptr<Parts> m_parts;
    HeadlessReport m_report;
    QList<int> m_reachedIdleProperly;  // rows whose connection ended through Disconnecting
    int m_previousState = 0;
};

}  // namespace pelnoria
