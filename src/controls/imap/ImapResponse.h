// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>

namespace pelnoria::imap {

// Bounds against a hostile or broken server. Going past one is an error and ends the connection.
constexpr qsizetype kMaxLineLength = 64 * 1024;         // one line of a response, without literals
constexpr qint64 kDefaultMaxLiteral = 4 * 1024 * 1024;  // one literal unless the session allows more
constexpr int kMaxLiteralsPerResponse = 64;
constexpr int kMaxNesting = 16;      // parenthesised lists inside one another
constexpr int kMaxListItems = 4096;  // flags, capabilities, items of one list
constexpr qsizetype kMaxSectionLength = 1024;
constexpr int kMaxUidRanges = 32 * 1024;  // ranges of one VANISHED set

// first..last, both included: one range of a UID set as the server wrote it.
struct UidRange {
    quint32 first = 0;
    quint32 last = 0;
};

// One section of a FETCH response: BODY[section]<origin> and its data.
struct BodySection {
    QByteArray section;  // what stood between the brackets, e.g. "HEADER.FIELDS (FROM SUBJECT)"
    qint64 origin = -1;  // the <origin> of a partial fetch; -1 without one
    QByteArray data;
    bool nil = false;  // the server answered NIL
};

struct FetchData {
    quint32 sequence = 0;
    bool hasUid = false, hasSize = false, hasFlags = false, hasModSeq = false;
    quint32 uid = 0;
    quint32 size = 0;
    QList<QByteArray> flags;
    quint64 modSeq = 0;
    QList<BodySection> bodies;
};

struct ListData {
    QList<QByteArray> attributes;  // as sent, e.g. "\Trash", "\HasNoChildren"
    QByteArray delimiter;          // empty for NIL
    QByteArray mailbox;            // the raw name (modified UTF-7 or UTF-8)
};

// One complete response of the server.
struct Response {
    enum class Kind { Continuation, Tagged, Untagged } kind = Kind::Untagged;
    enum class Status { None, Ok, No, Bad, Bye, Preauth } status = Status::None;
    enum class Data {
        None,
        Capability,
        Exists,
        Expunge,
        Recent,
        Fetch,
        Flags,
        List,
        Vanished,  // UIDs gone (QRESYNC): `earlier` for those gone before the folder was opened
        Enabled,   // the extensions ENABLE turned on, in `capabilities`
        Other
    } data = Data::None;

    QByteArray tag;                  // of a tagged response
    QByteArray code;                 // the resp-text-code's name in capitals, e.g. "UIDVALIDITY"
    QByteArray codeArgs;             // what followed it inside the brackets
    QByteArray text;                 // the human-readable text (of a status or continuation)
    quint32 number = 0;              // EXISTS, EXPUNGE, RECENT count or number
    QList<QByteArray> capabilities;  // in capitals, from CAPABILITY data or a [CAPABILITY ...] code
    FetchData fetch;
    ListData list;
    QList<UidRange> uids;  // of VANISHED, sorted and merged
    bool earlier = false;
};

}  // namespace pelnoria::imap
