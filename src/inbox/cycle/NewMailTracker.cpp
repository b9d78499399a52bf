#include "inbox/cycle/NewMailTracker.h"

namespace pelnoria {

void NewMailTracker::beginCheck() {
    m_current.clear();
    m_listed.clear();
}

void NewMailTracker::beginAccount(const QString &accountKey) {
    m_current.remove(accountKey);
    m_listed.remove(accountKey);
}

void NewMailTracker::addMessage(const QString &accountKey, const QString &uniqueId) {
    Mailbox &box = m_current[accountKey];
    ++box.count;
    if (uniqueId.isEmpty())
        box.withoutIds = true;
    else
        box.uniqueIds.insert(uniqueId);
}

void NewMailTracker::accountListed(const QString &accountKey) {
    m_current[accountKey];  // an empty mailbox is listed too
    m_listed.insert(accountKey);
}

bool NewMailTracker::finishCheck() {
    bool newMail = false;
    for (const QString &key : std::as_const(m_listed)) {
        const Mailbox &now = m_current[key];
        const Mailbox before = m_previous.value(key);
        if (now.withoutIds || before.withoutIds) {
            newMail = newMail || now.count > before.count;
        } else {
            for (const QString &id : now.uniqueIds)
                if (!before.uniqueIds.contains(id)) newMail = true;
        }
        m_previous[key] = now;
    }
    m_current.clear();
    m_listed.clear();
    return newMail;
}

}  // namespace pelnoria
