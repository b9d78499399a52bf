// SPDX-License-Identifier: GPL-3.0-or-later
// Conversations as IMAP servers hold them: greeting, logon, SELECT data, the listing with header
// literals, a preview, IDLE with new mail, deletion, LIST with \Trash, refusals and BYE. Tags are
// those the session writes (p1, p2, ...). The first byte picks the chunk size and literal bound.
#include "Seeds.h"

// Builds the server's side of IMAP sessions from shared pieces and adds each stream behind a mode
// byte. The pieces depend on order: logon ends at tag p2, listing at p3, and after begins at p4,
// while starttls, resync and noModSeq start again from p1. Numbers in braces in the FETCH data are
// literal lengths and must equal the bytes that follow the line end.
PELNORIA_FUZZ_SEEDS(imap_responses) {
    const QByteArray logon =
        "* OK [CAPABILITY IMAP4rev1 SASL-IR AUTH=PLAIN UIDPLUS MOVE IDLE] ready\r\n"
        "p1 OK [CAPABILITY IMAP4rev1 UIDPLUS MOVE IDLE CONDSTORE] Logged in\r\n"
        "* FLAGS (\\Answered \\Seen)\r\n* 2 EXISTS\r\n* 0 RECENT\r\n"
        "* OK [UIDVALIDITY 7] ok\r\n* OK [UIDNEXT 12] ok\r\n* OK [HIGHESTMODSEQ 90] ok\r\n"
        "p2 OK [READ-WRITE] Select completed.\r\n";
    // "Subject: Hi" is 11 bytes and its two line ends are 4, hence {15}. The {0} literal is empty,
    // so the bracket follows at once.
    const QByteArray listing =
        "* 1 FETCH (UID 10 RFC822.SIZE 120 FLAGS (\\Seen) BODY[HEADER.FIELDS (FROM SUBJECT)] "
        "{15}\r\nSubject: Hi\r\n\r\n)\r\n"
        "* 2 FETCH (UID 11 RFC822.SIZE 9 FLAGS () MODSEQ (5) BODY[HEADER.FIELDS (FROM)] {0}\r\n)\r\n"
        "p3 OK Fetch completed.\r\n";
    const QByteArray after =
        "* 1 FETCH (UID 10 BODY[]<0> {5}\r\nHello)\r\np4 OK\r\n"
        "* LIST (\\HasNoChildren \\Trash) \"/\" Trash\r\np5 OK\r\n"
        "* 2 EXPUNGE\r\np6 OK\r\n+ idling\r\n* 3 EXISTS\r\np7 OK\r\n"
        "* 3 FETCH (UID 12 RFC822.SIZE 5 BODY[HEADER.FIELDS (FROM)] {2}\r\n\r\n)\r\np8 OK\r\n"
        "* BYE shutting down\r\n";
    // The second capability list lacks SASL-IR, so AUTH=PLAIN needs the empty + challenge first;
    // logon offers SASL-IR and has none.
    const QByteArray starttls =
        "* OK [CAPABILITY IMAP4rev1 STARTTLS LOGINDISABLED] ready\r\np1 OK Begin TLS\r\n"
        "* CAPABILITY IMAP4rev1 AUTH=PLAIN\r\np2 OK\r\n+ \r\np3 NO [AUTHENTICATIONFAILED] no\r\n";
    // UID 10 lies in the gap between 1:9 and 11, so it survives and is fetched. The last range
    // ends at the largest 32-bit number and spans over four billion UIDs.
    const QByteArray resync =
        "* OK [CAPABILITY IMAP4rev1 SASL-IR AUTH=PLAIN UIDPLUS IDLE QRESYNC] ready\r\n"
        "p1 OK [CAPABILITY IMAP4rev1 UIDPLUS IDLE CONDSTORE QRESYNC] Logged in\r\n"
        "* ENABLED QRESYNC\r\np2 OK\r\n"
        "* 3 EXISTS\r\n* OK [UIDVALIDITY 7] ok\r\n* OK [HIGHESTMODSEQ 95] ok\r\n"
        "* VANISHED (EARLIER) 1:9,11,40:4294967295\r\n"
        "* 1 FETCH (UID 10 FLAGS (\\Seen) MODSEQ (93))\r\np3 OK\r\n"
        "* 3 FETCH (UID 13 RFC822.SIZE 5 FLAGS () BODY[HEADER.FIELDS (FROM)] {2}\r\n\r\n)\r\n"
        "p4 OK\r\np5 OK\r\n* VANISHED 13\r\np6 OK\r\n+ idling\r\n";
    const QByteArray noModSeq =
        "* OK [CAPABILITY IMAP4rev1 SASL-IR AUTH=PLAIN QRESYNC] ready\r\n"
        "p1 OK Logged in\r\n* CAPABILITY IMAP4rev1 QRESYNC\r\np2 OK\r\n* ENABLED\r\np3 OK\r\n"
        "* 1 EXISTS\r\n* OK [UIDVALIDITY 8] ok\r\n* OK [NOMODSEQ] none\r\np4 OK\r\n";
    // The greeting with {5} is plain text that ends like a literal; read as one, it would swallow
    // "* CAP" from the next line.
    const QByteArray streams[] = {
        logon + listing + after,
        logon + listing,
        starttls,
        "* PREAUTH [CAPABILITY IMAP4rev2] hi\r\n* 0 EXISTS\r\n* OK [UIDVALIDITY 1] x\r\np1 OK\r\n",
        "* BYE Too many connections\r\n",
        "* OK hi {5}\r\n* CAPABILITY IMAP4rev1 AUTH=PLAIN\r\np1 OK\r\np2 BAD what\r\n",
        "* 1 FETCH (BODYSTRUCTURE ((\"text\" \"plain\" (\"charset\" \"utf-8\") NIL NIL \"7bit\" 3 1) "
        "\"mixed\") "
        "ENVELOPE (NIL \"s\" NIL NIL NIL NIL NIL NIL NIL NIL) INTERNALDATE \"17-Jul-1996 02:44:25 -0700\" "
        "UID 3)\r\n",
    };
    seeds.add(QStringLiteral("resync"), QByteArray(1, char(0x80 | 3)) + resync);
    seeds.add(QStringLiteral("resync-in-pieces"), QByteArray(1, char(0x80 | 3 | (5 << 2))) + resync);
    seeds.add(QStringLiteral("resync-nomodseq"), QByteArray(1, char(0x80 | 3)) + noModSeq);
    // One mode for each of the seven streams, by position. The first is 0, which would end a C
    // string, so the byte is added as a QByteArray of length 1.
    const char modes[] = {0, 3, 3 | (1 << 2), 2 | (7 << 2), 3 | (13 << 2), 1 | (2 << 2), 3};
    int n = 0;
    for (const QByteArray &s : streams) {
        seeds.add(QStringLiteral("conversation-%1").arg(n), QByteArray(1, modes[n % sizeof modes]) + s);
        ++n;
    }
}
