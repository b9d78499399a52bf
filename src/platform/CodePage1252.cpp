// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CodePage1252.h"

namespace pelnoria {

namespace {

// The characters of the bytes 0x80 to 0x9F.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool isInTable(char16_t c) { return c >= 0x80 && c < 0xA0; }

}  // namespace

char16_t codePage1252Char(uchar byte) {
    return isInTable(byte) ? kHighControls[byte - 0x80] : char16_t(byte);
}

QString fromCodePage1252(QByteArrayView bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char b : bytes) text.append(QChar(codePage1252Char(uchar(b))));
    return text;
}

bool toCodePage1252(QStringView text, QByteArray *bytes) {
    bytes->clear();
    bytes->reserve(text.size());
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < 0x100 && !isInTable(c)) {
            bytes->append(char(c));
            continue;
        }
        int at = 0;
        while (at < 32 && kHighControls[at] != c) ++at;
        if (at == 32) return false;
        bytes->append(char(0x80 + at));
    }
    return true;
}

}  // namespace pelnoria
