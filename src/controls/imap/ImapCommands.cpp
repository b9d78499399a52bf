// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/imap/ImapCommands.h"

#include <algorithm>

namespace pelnoria::imap {

bool quoteString(const QByteArray &value, QByteArray *quoted) {
    quoted->clear();
    quoted->append('"');
    for (char c : value) {
        const auto u = static_cast<unsigned char>(c);
        if (u == 0 || c == '\r' || c == '\n' || u >= 0x80) return false;
        if (c == '"' || c == '\\') quoted->append('\\');
        quoted->append(c);
    }
    quoted->append('"');
    return true;
}

QByteArray quotedFolder(const QString &name) {
    QByteArray out;
    QString pending;  // characters outside printable ASCII, written as one base64 run
    auto flush = [&] {
        if (pending.isEmpty()) return;
        QByteArray utf16;
        for (QChar c : pending) {
            utf16.append(char(c.unicode() >> 8));
            utf16.append(char(c.unicode() & 0xff));
        }
        QByteArray b64 = utf16.toBase64(QByteArray::OmitTrailingEquals);
        b64.replace('/', ',');
        out += '&' + b64 + '-';
        pending.clear();
    };
    for (QChar c : name) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u <= 0x7e) {
            flush();
            out += u == '&' ? QByteArray("&-") : QByteArray(1, char(u));
        } else {
            pending += c;
        }
    }
    flush();
    QByteArray quoted;
    quoteString(out, &quoted);  // modified UTF-7 is printable ASCII: always quotes
    return quoted;
}

QByteArray uidSet(QList<quint32> uids) {
    std::sort(uids.begin(), uids.end());
    uids.erase(std::unique(uids.begin(), uids.end()), uids.end());
    QByteArray out;
    for (qsizetype i = 0; i < uids.size();) {
        qsizetype j = i;
        while (j + 1 < uids.size() && uids.at(j + 1) == uids.at(j) + 1) ++j;
        if (!out.isEmpty()) out += ',';
        out += QByteArray::number(uids.at(i));
        if (j > i) out += ':' + QByteArray::number(uids.at(j));
        i = j + 1;
    }
    return out;
}

}  // namespace pelnoria::imap
