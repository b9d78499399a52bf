// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "inbox/InboxRow.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

namespace pelnoria {

class MailControl;

// Lists one account completely on a mail control of its own (connect, every header, QUIT),
// while the check cycle is still busy with the accounts before it. Nothing is shown meanwhile:
// the listing records what a check shows of the account (its status and notifier texts and its
// rows, in order) and how it ended, and the cycle shows that once it reaches the account, so the
// list and the texts keep the accounts' order.
//
// Like the cycle, it never issues a command from inside the control's own event: a completion
// decides the next command and the step timer's tick issues it. Time-outs are the control's.
class AccountListing : public QObject {
    Q_OBJECT
public:
    struct Record {
        enum Kind { Status, Notifier, ExpectRows, Row };
        Kind kind = Status;
        QString text;   // Status, Notifier
        int count = 0;  // ExpectRows
        InboxRow row;   // Row
    };

    // `mail` already holds the account's host, log-on and security. The rows are built for
    // accountRow and carry accountKey, as the cycle's own are.
    AccountListing(std::unique_ptr<MailControl> mail, int accountRow, const QString &description,
                   const QString &accountKey, QObject *parent = nullptr);
    ~AccountListing() override;

    // The connect goes out on the next turn of the event loop.
    void start();
    // The running command is aborted and the connection ended (abort, then QUIT).
    void abort();

    int accountRow() const { return m_accountRow; }
    const QString &accountKey() const { return m_accountKey; }
    bool ended() const { return m_ended; }
    const QList<Record> &records() const { return m_records; }
    // Every header was read (the account counts as listed even when only its QUIT failed).
    bool listedToTheEnd() const { return m_listed; }
    // The connection ended with QUIT answered, as a check's connections normally end.
    bool disconnected() const { return m_disconnected; }
    // Why the account could not be listed; empty when it was, or when the user aborted.
    const QString &failure() const { return m_failure; }

signals:
    void finished();

private:
    enum class State { Idle, Connecting, RetrievingHeader, Aborting, Disconnecting };
    enum class Step { None, Connect, RetrieveHeader, Abort, Disconnect };

    void status(const QString &text);
    void notifier(const QString &text);
    void next(Step step);
    void tick();
    void issueConnect();
    void mailDone();
    void mailError(int code, const QString &message);
    void doneConnecting();
    void doneRetrievingHeader();
    void doneAborting();
    void finish();

    std::unique_ptr<MailControl> m_mail;
    const int m_accountRow;
    const QString m_description;
    const QString m_accountKey;

    QTimer m_stepTimer;
    State m_state = State::Idle;
    Step m_step = Step::None;
    int m_counter = 0;
    bool m_abortRequested = false;
    bool m_errorAbort = false;  // the running abort was started by a serious error
    QString m_errorText;
    int m_errorCode = 0;
    bool m_headersAloneTold = false;

    QList<Record> m_records;
    bool m_listed = false;
    bool m_disconnected = false;
    bool m_ended = false;
    QString m_failure;
};

}  // namespace pelnoria
