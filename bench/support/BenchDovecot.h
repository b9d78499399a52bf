// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/DovecotServer.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace pelnoria::bench {

// A throw-away Dovecot for one benchmark run, started with the tests' fixture script and
// stopped with this object (or by SIGINT, SIGTERM or SIGHUP, which then end the process as
// usual), with mailboxes of corpus messages (see MessageCorpus).
class BenchDovecot {
public:
    struct Mailbox {
        QString user;
        QString password;
        int count = 0;
        qint64 bytes = 0;  // all message files together
        qsizetype minHeader = 0, maxHeader = 0;
        double meanHeader = 0;
        double writeSeconds = 0;  // writing the files
        double indexSeconds = 0;  // Dovecot's first look at them (see fillMailbox)
    };

    BenchDovecot();
    ~BenchDovecot();
    BenchDovecot(const BenchDovecot &) = delete;
    BenchDovecot &operator=(const BenchDovecot &) = delete;

    bool ok() const { return m_server != nullptr; }
    QString error() const { return m_error; }
    const test::DovecotServer &server() const { return *m_server; }

    // A new user whose Maildir/new holds corpus messages 1..count, written one by one straight
    // into the folder (nothing is held in memory). Then one session logs on and lists the
    // mailbox, so that Dovecot's one-time indexing of new files is not part of any timed check,
    // as on a server that has seen its mail before. Empty user on failure, with error().
    Mailbox fillMailbox(int count);

private:
    bool writeMessages(const QString &newDir, int count, Mailbox &box);
    bool listOnce(const Mailbox &box);

    QTemporaryDir m_work;
    QString m_description;
    QString m_homes;
    std::unique_ptr<test::DovecotServer> m_server;
    QString m_error;
};

}  // namespace pelnoria::bench
