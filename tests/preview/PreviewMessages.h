// SPDX-License-Identifier: GPL-3.0-or-later
// Messages as the preview tests feed them to a fake mail control, and the file a preview wrote.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

namespace pelnoria::test {

// The pieces the control reports for a message: the RETR echo, the status line, the data in
// chunks of `chunk` characters (0: one line each) and the end of the data.
inline QStringList serverPieces(const QByteArray &message, int chunk = 4096) {
    QStringList pieces{QStringLiteral("RETR 3\r\n"), QStringLiteral("+OK %1 octets\r\n").arg(message.size())};
    const QByteArray data = message + ".\r\n\x04";  // the end of the data as TmMail reports it
    for (qsizetype at = 0; at < data.size();) {
        const qsizetype lineEnd = data.indexOf('\n', at);
        const qsizetype n = chunk > 0 ? chunk : (lineEnd < 0 ? data.size() : lineEnd + 1) - at;
        pieces.append(QString::fromLatin1(data.mid(at, n)));
        at += n;
    }
    return pieces;
}

inline QByteArray bigMessage(int bytes) {
    QByteArray m = "Subject: big\r\n\r\n";
    while (m.size() < bytes)
        m += "0123456789abcdefghijklmnopqrstuvwxyz0123456789abcdefghijklmnopqrstuvwxyz\r\n";
    return m;
}

inline QByteArray readAll(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

}  // namespace pelnoria::test
