#include "inbox/cycle/NewMailTracker.h"

namespace pelnoria {

void NewMailTracker::beginCheck() {
    m_current.clear();
    m_listed.clear();
    m_newIds.clear();
    m_newAfterNumber.clear();
    m_newCount = 0;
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
    m_newIds.clear();
    m_newAfterNumber.clear();
    m_newCount = 0;
    for (const QString &key : std::as_const(m_listed)) {
        const Mailbox &now = m_current[key];
        const Mailbox before = m_previous.value(key);
        if (now.withoutIds || before.withoutIds) {
            if (now.count > before.count) {
                m_newAfterNumber.insert(key, before.count);
                m_newCount += now.count - before.count;
            }
        } else {
            for (const QString &id : now.uniqueIds)
                if (!before.uniqueIds.contains(id)) m_newIds[key].insert(id);
            m_newCount += int(m_newIds.value(key).size());
        }
        m_previous[key] = now;
    }
    m_current.clear();
    m_listed.clear();
    return m_newCount > 0;
}

bool NewMailTracker::isNew(const QString &accountKey, const QString &uniqueId, int messageNumber) const {
    const auto after = m_newAfterNumber.constFind(accountKey);
    if (after != m_newAfterNumber.cend()) return messageNumber > *after;
    return !uniqueId.isEmpty() && m_newIds.value(accountKey).contains(uniqueId);
}

}  // namespace pelnoria
