// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/imap/ImapListingStore.h"

#include <QMutexLocker>

namespace pelnoria::imap {

ImapListingStore &ImapListingStore::instance() {
    static ImapListingStore store;
    return store;
}

KeptListing ImapListingStore::get(const QString &key) const {
    const QMutexLocker lock(&m_mutex);
    return m_listings.value(key);
}

void ImapListingStore::put(const QString &key, const KeptListing &listing) {
    const QMutexLocker lock(&m_mutex);
    m_listings.insert(key, listing);
}

void ImapListingStore::forget(const QString &key) {
    const QMutexLocker lock(&m_mutex);
    m_listings.remove(key);
}

}  // namespace pelnoria::imap
