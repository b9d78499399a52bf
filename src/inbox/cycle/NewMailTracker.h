// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace pelnoria {

// Decides after the last account of a check whether new mail arrived. A message is new when its
// (account, unique id) was not listed by the previous check; for a server without unique ids,
// when that account's count grew. Only accounts whose whole list was read in this check take
// part; the others keep what the previous check saw.
class NewMailTracker {
public:
    void beginCheck();
    // A connection of this check starts listing the account (forgets what it listed before).
    void beginAccount(const QString &accountKey);
    void addMessage(const QString &accountKey, const QString &uniqueId);
    // The account's list was read to the end.
    void accountListed(const QString &accountKey);
    // Compares with the previous check and makes this check the previous one. True: new mail.
    bool finishCheck();

    // Which messages the last finishCheck() found new, until the next check begins: by unique id,
    // or, on a server without them, by number beyond the count the previous check saw there
    // (a server numbers arrivals after the messages it holds).
    bool isNew(const QString &accountKey, const QString &uniqueId, int messageNumber) const;
    int newCount() const { return m_newCount; }

private:
    // The unique ids of an account one after the other (their UTF-16 bytes), each ending at its
    // entry of `ends`: tens of thousands of ids keep in two blocks instead of as many strings.
    struct Mailbox {
        QByteArray ids;
        QList<qsizetype> ends;
        int count = 0;
        bool withoutIds = false;
    };
    QHash<QString, Mailbox> m_previous;
    QHash<QString, Mailbox> m_current;
    QSet<QString> m_listed;
    // Per account, the new ids: views into that account's ids in m_previous, which stay as they
    // are until finishCheck() replaces them, and clears these first.
    QHash<QString, QSet<QByteArrayView>> m_newIds;
    QHash<QString, int> m_newAfterNumber;  // accounts without ids: numbers above this are new
    int m_newCount = 0;
};

}  // namespace pelnoria
