// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace pelnoria::bench {

// Messages shaped like the mail a mailbox really holds: a trace of Received fields from several
// hops, a DKIM signature and authentication results, encoded-word subjects and sender names in
// several scripts and charsets, mailing-list fields on about half of them, MIME structure. Each
// header is between 1 and 2 KB; the body is short (a few hundred bytes), so a client that fetches
// whole messages pays little more than one that fetches headers.
//
// Message n is always the same bytes (a pure function of n), so mailboxes of any size can be
// written one message at a time without holding them all, and runs on different days compare.
// Line ends are CRLF.
QByteArray corpusMessage(int number);

// The length of the header of a corpus message, up to and including the empty line.
qsizetype headerLength(const QByteArray &message);

}  // namespace pelnoria::bench
