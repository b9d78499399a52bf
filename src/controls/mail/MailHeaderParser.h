// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/mail/MailControl.h"

#include <QByteArray>

namespace pelnoria {

// Fills every header field from a message header as the server sent it (lines with CR LF ends,
// without the blank line that ends the header). Subject, the names in From and To, the
// description and plain parameter values are decoded as decodeEncodedWords() says (RFC 2047
// encoded words in any charset, raw 8-bit text as UTF-8 or Windows-1252); parameters follow
// RFC 2231. Addresses, the date and the ids are no text: they keep their encoded words as sent.
// HeaderText keeps the bytes as sent: UTF-8 when they are valid UTF-8, else one character per
// byte. A header that cannot be parsed leaves the other fields empty. Lines is the "Lines:"
// field (0 when absent); Parts is 0, as no header field tells it.
MailHeaderFields parseMailHeader(const QByteArray &header);

}  // namespace pelnoria
