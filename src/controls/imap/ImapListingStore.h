// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/imap/ImapSession.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>

namespace pelnoria::imap {

// What a listing of a folder left for the next connection to resynchronise from (QRESYNC): the
// folder's UIDVALIDITY and HIGHESTMODSEQ at the listing, and its messages in the server's order,
// each header compressed with qCompress.
struct KeptListing {
    quint32 uidValidity = 0;
    quint64 modSeq = 0;  // 0: nothing kept
    QList<ImapMessage> messages;
};

// The kept listings of the process, by account and folder. A check lists its accounts on controls
// made for the occasion, so what one control kept must be there for the next.
class ImapListingStore {
public:
    static ImapListingStore &instance();

    KeptListing get(const QString &key) const;
    void put(const QString &key, const KeptListing &listing);
    void forget(const QString &key);

private:
    mutable QMutex m_mutex;
    QHash<QString, KeptListing> m_listings;
};

}  // namespace pelnoria::imap
