// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/cycle/NewMailTracker.h"

namespace pelnoria {

namespace {

QByteArrayView idBytes(const QString &uniqueId) {
    return QByteArrayView(reinterpret_cast<const char *>(uniqueId.utf16()),
                          uniqueId.size() * qsizetype(sizeof(char16_t)));
}

// Calls f with each id of the block, as the view of its bytes.
template <typename F>
void forEachId(const QByteArray &ids, const QList<qsizetype> &ends, F f) {
    qsizetype start = 0;
    for (const qsizetype end : ends) {
        f(QByteArrayView(ids).sliced(start, end - start));
        start = end;
    }
}

}  // namespace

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
    if (uniqueId.isEmpty()) {
        box.withoutIds = true;
        return;
    }
    box.ids.append(idBytes(uniqueId));
    box.ends.append(box.ids.size());
}

void NewMailTracker::accountListed(const QString &accountKey) {
    m_current[accountKey];  // an empty mailbox is listed too
    m_listed.insert(accountKey);
}

bool NewMailTracker::finishCheck() {
    m_newIds.clear();  // before the ids they point into go
    m_newAfterNumber.clear();
    m_newCount = 0;
    for (const QString &key : std::as_const(m_listed)) {
        const Mailbox &now = m_current[key];
        const Mailbox before = m_previous.value(key);
        m_previous[key] = now;
        if (now.withoutIds || before.withoutIds) {
            if (now.count > before.count) {
                m_newAfterNumber.insert(key, before.count);
                m_newCount += now.count - before.count;
            }
            continue;
        }
        QSet<QByteArrayView> known;
        known.reserve(before.ends.size());
        forEachId(before.ids, before.ends, [&](QByteArrayView id) { known.insert(id); });
        // The views point into the block that m_previous now keeps.
        const Mailbox &kept = m_previous[key];
        QSet<QByteArrayView> fresh;
        forEachId(kept.ids, kept.ends, [&](QByteArrayView id) {
            if (!known.contains(id)) fresh.insert(id);
        });
        if (fresh.isEmpty()) continue;
        m_newCount += int(fresh.size());
        m_newIds.insert(key, fresh);  // shared, not copied: QHash::insert takes no rvalue
    }
    m_current.clear();
    m_listed.clear();
    return m_newCount > 0;
}

bool NewMailTracker::isNew(const QString &accountKey, const QString &uniqueId, int messageNumber) const {
    const auto after = m_newAfterNumber.constFind(accountKey);
    if (after != m_newAfterNumber.cend()) return messageNumber > *after;
    if (uniqueId.isEmpty()) return false;
    const auto ids = m_newIds.constFind(accountKey);
    return ids != m_newIds.cend() && ids->contains(idBytes(uniqueId));
}

}  // namespace pelnoria
