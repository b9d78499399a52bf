// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace pelnoria {

// The Western European Windows code page (1252), the one-byte character set of the Windows
// programs and mailers whose data this program reads. It differs from Latin-1 only in the bytes
// 0x80 to 0x9F, which hold the euro sign, typographic quotes, dashes and a few letters; the five
// bytes it leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 control characters of
// the same number, so that every byte has a character and every such character its byte.

// Each byte as its code page character; never fails.
QString fromCodePage1252(QByteArrayView bytes);
// One byte's character: for a reader that takes bytes one at a time.
char16_t codePage1252Char(uchar byte);

// The code page bytes of text; false, leaving *bytes unspecified, when a character has none.
bool toCodePage1252(QStringView text, QByteArray *bytes);

}  // namespace pelnoria
