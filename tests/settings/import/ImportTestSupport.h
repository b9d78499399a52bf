// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Sample settings of other mail programs in a temporary home folder. The samples are written
// here, in the formats those programs document.

#include "platform/Environment.h"
#include "settings/import/ImportEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace pelnoria::test {

// A home folder of its own, with HOME pointing at it and no other variable set.
struct SampleHome {
    QTemporaryDir dir;
    FixedEnvironment env;

    SampleHome() { env.set(QStringLiteral("HOME"), dir.path()); }

    QString path(const QString &relative) const { return dir.path() + QLatin1Char('/') + relative; }

    // Writes the file (and its folders) below the home folder.
    bool write(const QString &relative, const QByteArray &text) const {
        const QString file = path(relative);
        if (!QDir().mkpath(QFileInfo(file).absolutePath())) return false;
        QFile out(file);
        return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(text) == text.size();
    }

    // A Thunderbird profiles.ini naming one relative profile, and that profile's prefs.js.
    bool thunderbird(const QByteArray &prefs, const QString &folder = QStringLiteral(".thunderbird")) const {
        return write(folder + QStringLiteral("/profiles.ini"),
                     "[General]\nStartWithLastProfile=1\nVersion=2\n\n"
                     "[Profile0]\nName=default\nIsRelative=1\nPath=x1y2z3.default\nDefault=1\n") &&
               write(folder + QStringLiteral("/x1y2z3.default/prefs.js"),
                     "// Mozilla User Preferences\n\n" + prefs);
    }
};

// One POP3 server of a prefs.js, as Thunderbird writes them.
inline QByteArray thunderbirdServer(int n, const QByteArray &name, const QByteArray &host,
                                    const QByteArray &user, int port, int socketType) {
    const QByteArray p = "user_pref(\"mail.server.server" + QByteArray::number(n) + ".";
    return p + "hostname\", \"" + host + "\");\n" + p + "name\", \"" + name + "\");\n" + p + "port\", " +
           QByteArray::number(port) + ");\n" + p + "socketType\", " + QByteArray::number(socketType) +
           ");\n" + p + "type\", \"pop3\");\n" + p + "userName\", \"" + user + "\");\n";
}

// "name|login|server|security|port", and "|imap|folder" for an IMAP entry: what a test compares
// of an entry.
inline QString summary(const ImportEntry &e) {
    QStringList parts{e.name, e.login, e.server, e.security, e.port};
    if (!e.type.isEmpty() || !e.folder.isEmpty()) parts << e.type << e.folder;
    return parts.join(QLatin1Char('|'));
}
inline QStringList summaries(const ImportEntries &entries) {
    QStringList out;
    for (const ImportEntry &e : entries) out << summary(e);
    return out;
}

}  // namespace pelnoria::test
