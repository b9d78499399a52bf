// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The messages the preview tests put on a real server, and what they read back.
namespace pelnoria::test {

inline QByteArray readAll(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline QByteArray message(const QByteArray &subject, const QByteArray &body) {
    return "From: Anna <anna@example.test>\r\nTo: you@example.test\r\nSubject: " + subject +
           "\r\nDate: Mon, 21 Dec 2026 10:00:00 +0000\r\n\r\n" + body;
}

inline QByteArray largeBody(int bytes) {
    QByteArray body;
    for (int line = 0; body.size() < bytes; ++line)
        body += "Line " + QByteArray::number(line) + " of a large attachment, base64 or not, it is long.\r\n";
    return body;
}

}  // namespace pelnoria::test
