// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace pelnoria {

// Which accounts the checks could not list, and why. A failed account stays listed until a later
// check reads its mailbox to the end, so a failed check never passes for an empty mailbox. The
// error text comes from the server or the network and is kept as received; lines() gives it back
// fit for a tool tip.
class AccountFailures {
public:
    struct Failure {
        QString accountKey;   // server and login: the mailbox
        QString description;  // the account's name when it failed
        QString error;        // what went wrong, as received
    };

    static constexpr int kMaxDescription = 60;  // characters of an account's name in a line
    static constexpr int kMaxError = 160;       // characters of an error in a line
    static constexpr int kMaxLines = 5;         // accounts named; the rest are counted

    // Each returns whether the failures changed.
    bool fail(const QString &accountKey, const QString &description, const QString &error);
    bool succeed(const QString &accountKey);
    // Forgets the accounts that are no longer checked (removed or deactivated).
    bool retainOnly(const QSet<QString> &accountKeys);

    bool isEmpty() const { return m_failures.isEmpty(); }
    const QList<Failure> &failures() const { return m_failures; }
    // "Home: -ERR Authentication failed", one per account in the order they failed, each on one
    // line and bounded; past kMaxLines a last line "and 2 more accounts".
    QStringList lines() const;

private:
    QList<Failure> m_failures;
};

}  // namespace pelnoria
