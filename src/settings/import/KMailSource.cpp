// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/import/KMailSource.h"

#include "platform/Environment.h"
#include "settings/import/ImportFile.h"
#include "settings/import/KeyFile.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

namespace pelnoria {

std::optional<ImportEntry> KMailSource::readResource(QStringView settings, QStringView agentConfig) {
    const std::optional<KeyFile> file = KeyFile::parse(settings, KeyFile::Dialect::KConfig);
    if (!file) return std::nullopt;
    const QString general = QStringLiteral("General");
    // Both are off unless the file turns one on; a value that is no boolean is not understood.
    auto flag = [&](const char *key) -> std::optional<bool> {
        const std::optional<QString> v = file->value(general, QLatin1String(key));
        return v ? keyFileBool(v) : std::optional<bool>(false);
    };
    const std::optional<bool> ssl = flag("useSSL"), tls = flag("useTLS");
    if (!ssl || !tls || (*ssl && *tls)) return std::nullopt;

    ImportEntry entry;
    entry.program = QStringLiteral("KMail");
    entry.security = *ssl   ? QStringLiteral("tls")
                     : *tls ? QStringLiteral("starttls")
                            : QStringLiteral("none");
    // The resource's own default port is 110, whatever the security.
    const std::optional<QString> portValue = file->value(general, QStringLiteral("port"));
    entry.port = portValue ? portText(keyFileNumber(portValue).value_or(0)) : QStringLiteral("110");
    if (entry.port.isEmpty()) return std::nullopt;
    entry.server = file->text(general, QStringLiteral("host"));
    entry.login = file->text(general, QStringLiteral("login"));

    QString name;
    if (const std::optional<KeyFile> agent = KeyFile::parse(agentConfig, KeyFile::Dialect::KConfig)) {
        name = agent->text(QStringLiteral("Agent"), QStringLiteral("Name"));
        // Written through QSettings, which quotes texts with blanks at their ends.
        if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
            name = name.mid(1, name.size() - 2);
    }
    entry.description = !name.isEmpty() ? name : entry.login + QLatin1Char('@') + entry.server;
    entry.name = entry.description;
    if (!acceptableEntry(entry)) return std::nullopt;
    return entry;
}

ImportEntries KMailSource::read(const Environment &environment) {
    const QString config = environment.xdgConfigHome();
    if (config.isEmpty()) return {};
    static const QRegularExpression resourceFile(QStringLiteral("^akonadi_pop3_resource_(\\d{1,9})rc$"));
    QList<std::pair<qint64, QString>> resources;
    for (const QString &name :
         QDir(config).entryList({QStringLiteral("akonadi_pop3_resource_*rc")}, QDir::Files)) {
        const QRegularExpressionMatch m = resourceFile.match(name);
        if (m.hasMatch()) resources.append({m.captured(1).toLongLong(), name});
    }
    std::sort(resources.begin(), resources.end());

    ImportEntries entries;
    for (const auto &[number, name] : resources.mid(0, importLimits::kMaxFilesPerFolder)) {
        const std::optional<QString> settings = readImportText(config + QLatin1Char('/') + name);
        if (!settings) continue;
        const QString instance = name.chopped(2);  // without "rc"
        const QString agent =
            readImportText(config + QStringLiteral("/akonadi/agent_config_") + instance).value_or(QString());
        if (const std::optional<ImportEntry> entry = readResource(*settings, agent)) entries.append(*entry);
        if (entries.size() >= importLimits::kMaxEntriesPerSource) break;
    }
    return entries;
}

}  // namespace pelnoria
