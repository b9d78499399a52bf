// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/import/ThunderbirdSource.h"

#include "platform/Environment.h"
#include "platform/IniFile.h"
#include "settings/import/ImportFile.h"
#include "settings/import/MozillaPrefs.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace pelnoria {

namespace {

struct Family {
    const char *folder;  // below the home folder
    const char *program;
};

// Where each program keeps its profiles.ini, in the order they are read.
constexpr Family kFamily[] = {
    {".thunderbird", "Mozilla Thunderbird"},
    {"snap/thunderbird/common/.thunderbird", "Mozilla Thunderbird"},
    {".var/app/org.mozilla.Thunderbird/.thunderbird", "Mozilla Thunderbird"},
    {".icedove", "Icedove"},
    {".mozilla-thunderbird", "Mozilla Thunderbird"},
    {".var/app/eu.betterbird.Betterbird/.thunderbird", "Betterbird"},
    {".mozilla/seamonkey", "SeaMonkey"},
};

// nsMsgSocketType: 0 plain, 1 STARTTLS when offered (kept only in old profiles), 2 STARTTLS,
// 3 TLS from the first byte. The first "when offered" is read as required: never in the clear.
QString securityOf(qint64 socketType) {
    switch (socketType) {
        case 0:
            return QStringLiteral("none");
        case 1:
        case 2:
            return QStringLiteral("starttls");
        case 3:
            return QStringLiteral("tls");
        default:
            return QString();
    }
}

}  // namespace

ImportEntries ThunderbirdSource::readPrefs(QStringView prefsText, const QString &program) {
    const MozillaPrefs prefs = MozillaPrefs::parse(prefsText);
    static const QRegularExpression typeKey(QStringLiteral("^mail\\.server\\.server(\\d{1,9})\\.type$"));
    QList<qint64> servers;
    for (auto it = prefs.values().cbegin(); it != prefs.values().cend(); ++it) {
        const QRegularExpressionMatch m = typeKey.match(it.key());
        if (m.hasMatch() && it.value().typeId() == QMetaType::QString &&
            (it.value().toString() == QLatin1String("pop3") ||
             it.value().toString() == QLatin1String("imap")))
            servers.append(m.captured(1).toLongLong());
    }
    std::sort(servers.begin(), servers.end());

    ImportEntries entries;
    for (const qint64 n : servers) {
        if (entries.size() >= importLimits::kMaxEntriesPerSource) break;
        const QString base = QStringLiteral("mail.server.server%1.").arg(n);
        auto text = [&](const char *name) { return prefs.string(base + QLatin1String(name)); };
        // A server whose name the user changed keeps its first name and adds the "real" one.
        const std::optional<QString> host = text("realhostname") ? text("realhostname") : text("hostname");
        const std::optional<QString> user = text("realuserName") ? text("realuserName") : text("userName");
        if (!host) continue;

        const QVariant socketPref = prefs.value(base + QLatin1String("socketType"));
        qint64 socketType = 0;  // the program's default
        if (socketPref.isValid()) {
            if (socketPref.typeId() != QMetaType::LongLong) continue;
            socketType = socketPref.toLongLong();
        }
        ImportEntry entry;
        // Thunderbird lists every folder of an IMAP account; new mail arrives in INBOX.
        if (text("type") == QStringLiteral("imap")) entry.type = QStringLiteral("imap");
        entry.security = securityOf(socketType);
        if (entry.security.isEmpty()) continue;

        const QVariant portPref = prefs.value(base + QLatin1String("port"));
        if (portPref.isValid() && portPref.typeId() != QMetaType::LongLong) continue;
        entry.port = portText(portPref.toLongLong());  // -1 and 0 stand for the usual port
        if (entry.port.isEmpty()) entry.port = usualPortText(entry);

        entry.server = *host;
        entry.login = user.value_or(QString());
        const QString name = text("name").value_or(QString());
        entry.description = !name.isEmpty() ? name : entry.login + QLatin1Char('@') + entry.server;
        entry.name = entry.description;
        entry.program = program;
        if (acceptableEntry(entry)) entries.append(entry);
    }
    return entries;
}

QStringList ThunderbirdSource::profileFolders(const QByteArray &profilesIni, const QString &iniFolder) {
    const IniFile ini = IniFile::fromText(profilesIni);
    static const QRegularExpression profileSection(QStringLiteral("^Profile\\d+$"),
                                                   QRegularExpression::CaseInsensitiveOption);
    QStringList folders;
    for (const QString &section : ini.sections()) {
        if (!profileSection.match(section).hasMatch()) continue;
        const QString path = ini.readString(section, QStringLiteral("Path"), QString());
        if (path.isEmpty()) continue;
        const bool relative =
            ini.readString(section, QStringLiteral("IsRelative"), QStringLiteral("1")) != QLatin1String("0");
        if (relative) {
            folders.append(QDir::cleanPath(iniFolder + QLatin1Char('/') + path));
        } else if (QDir::isAbsolutePath(path)) {
            folders.append(QDir::cleanPath(path));
        }
    }
    return folders;
}

ImportEntries ThunderbirdSource::read(const Environment &environment) {
    const QString home = environment.home();
    if (home.isEmpty()) return {};
    ImportEntries entries;
    QSet<QString> seen;  // a profile named twice, or a folder that is a link to another
    for (const Family &member : kFamily) {
        const QString folder = home + QLatin1Char('/') + QLatin1String(member.folder);
        const std::optional<QByteArray> ini = readImportFile(folder + QStringLiteral("/profiles.ini"));
        if (!ini) continue;
        const QStringList profiles = profileFolders(*ini, folder);
        for (const QString &profile : profiles.mid(0, importLimits::kMaxFilesPerFolder)) {
            const QString prefsFile = profile + QStringLiteral("/prefs.js");
            const QString identity = QFileInfo(prefsFile).canonicalFilePath();
            if (identity.isEmpty() || seen.contains(identity)) continue;
            seen.insert(identity);
            const std::optional<QString> prefs = readImportText(prefsFile);
            if (!prefs) continue;
            entries += readPrefs(*prefs, QLatin1String(member.program));
            if (entries.size() >= importLimits::kMaxEntriesPerSource)
                return entries.mid(0, importLimits::kMaxEntriesPerSource);
        }
    }
    return entries;
}

}  // namespace pelnoria
