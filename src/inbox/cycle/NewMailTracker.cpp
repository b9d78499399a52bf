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
    if (uniqueId.isEmpty()) {
        box.withoutIds = true;
        return;
    }
    box.ids.append(reinterpret_cast<const char *>(uniqueId.utf16()),
                   uniqueId.size() * qsizetype(sizeof(char16_t)));
    box.ends.append(box.ids.size());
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
        } else if (!newMail) {
            QSet<QByteArrayView> known;
            known.reserve(before.ends.size());
            qsizetype start = 0;
            for (const qsizetype end : before.ends) {
                known.insert(QByteArrayView(before.ids).sliced(start, end - start));
                start = end;
            }
            start = 0;
            for (const qsizetype end : now.ends) {
                if (!known.contains(QByteArrayView(now.ids).sliced(start, end - start))) {
                    newMail = true;
                    break;
                }
                start = end;
            }
        }
        m_previous[key] = now;
    }
    m_current.clear();
    m_listed.clear();
    return newMail;
}

}  // namespace pelnoria
