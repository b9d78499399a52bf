// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/import/KMailSource.h"

#include "platform/Environment.h"
#include "settings/import/ImportFile.h"
#include "settings/import/KeyFile.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

namespace pelnoria {

namespace {

// The resource's name as Akonadi's agent configuration gives it, or an empty text.
QString agentName(QStringView agentConfig) {
    QString name;
    if (const std::optional<KeyFile> agent = KeyFile::parse(agentConfig, KeyFile::Dialect::KConfig)) {
        name = agent->text(QStringLiteral("Agent"), QStringLiteral("Name"));
        // Written through QSettings, which quotes texts with blanks at their ends.
        if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
            name = name.mid(1, name.size() - 2);
    }
    return name;
}

std::optional<ImportEntry> named(ImportEntry entry, QStringView agentConfig) {
    const QString name = agentName(agentConfig);
    entry.description = !name.isEmpty() ? name : entry.login + QLatin1Char('@') + entry.server;
    entry.name = entry.description;
    if (!acceptableEntry(entry)) return std::nullopt;
    return entry;
}

// The settings files of one kind of resource, akonadi_<kind>_resource_<n>rc, each read with the
// agent configuration of its resource, in resource number order.
void readResources(const QString &config, const QString &kind, ImportEntries &entries,
                   std::optional<ImportEntry> (*read)(QStringView, QStringView)) {
    const QString prefix = QStringLiteral("akonadi_") + kind + QStringLiteral("_resource_");
    const QRegularExpression resourceFile(QLatin1Char('^') + prefix + QStringLiteral("(\\d{1,9})rc$"));
    QList<std::pair<qint64, QString>> resources;
    for (const QString &name : QDir(config).entryList({prefix + QStringLiteral("*rc")}, QDir::Files)) {
        const QRegularExpressionMatch m = resourceFile.match(name);
        if (m.hasMatch()) resources.append({m.captured(1).toLongLong(), name});
    }
    std::sort(resources.begin(), resources.end());

    for (const auto &[number, name] : resources.mid(0, importLimits::kMaxFilesPerFolder)) {
        if (entries.size() >= importLimits::kMaxEntriesPerSource) return;
        const std::optional<QString> settings = readImportText(config + QLatin1Char('/') + name);
        if (!settings) continue;
        const QString instance = name.chopped(2);  // without "rc"
        const QString agent =
            readImportText(config + QStringLiteral("/akonadi/agent_config_") + instance).value_or(QString());
        if (const std::optional<ImportEntry> entry = read(*settings, agent)) entries.append(*entry);
    }
}

}  // namespace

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
    return named(entry, agentConfig);
}

std::optional<ImportEntry> KMailSource::readImapResource(QStringView settings, QStringView agentConfig) {
    const std::optional<KeyFile> file = KeyFile::parse(settings, KeyFile::Dialect::KConfig);
    if (!file) return std::nullopt;
    const QString network = QStringLiteral("network");
    ImportEntry entry;
    entry.program = QStringLiteral("KMail");
    entry.type = QStringLiteral("imap");
    // The resource encrypts from the first byte unless its settings say otherwise.
    const QString safety = file->value(network, QStringLiteral("Safety")).value_or(QStringLiteral("SSL"));
    if (safety == QLatin1String("SSL"))
        entry.security = QStringLiteral("tls");
    else if (safety == QLatin1String("STARTTLS"))
        entry.security = QStringLiteral("starttls");
    else if (safety == QLatin1String("NONE"))
        entry.security = QStringLiteral("none");
    else
        return std::nullopt;
    const std::optional<QString> portValue = file->value(network, QStringLiteral("ImapPort"));
    entry.port = portValue ? portText(keyFileNumber(portValue).value_or(0)) : usualPortText(entry);
    if (entry.port.isEmpty()) return std::nullopt;
    entry.server = file->text(network, QStringLiteral("ImapServer"));
    entry.login = file->text(network, QStringLiteral("UserName"));
    return named(entry, agentConfig);
}

ImportEntries KMailSource::read(const Environment &environment) {
    const QString config = environment.xdgConfigHome();
    if (config.isEmpty()) return {};
    ImportEntries entries;
    readResources(config, QStringLiteral("pop3"), entries, &KMailSource::readResource);
    readResources(config, QStringLiteral("imap"), entries, &KMailSource::readImapResource);
    return entries.mid(0, importLimits::kMaxEntriesPerSource);
}

}  // namespace pelnoria
