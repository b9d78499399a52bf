// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/import/EvolutionSource.h"

#include "platform/Environment.h"
#include "settings/import/ImportFile.h"
#include "settings/import/KeyFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace pelnoria {

namespace {

// The network security methods of Evolution's mail sources; a source without one connects in
// the clear, as ESourceSecurity's default says.
QString securityOf(const std::optional<QString> &method) {
    if (!method || *method == QLatin1String("none")) return QStringLiteral("none");
    if (*method == QLatin1String("ssl-on-alternate-port")) return QStringLiteral("tls");
    if (*method == QLatin1String("starttls-on-standard-port")) return QStringLiteral("starttls");
    return QString();
}

}  // namespace

std::optional<ImportEntry> EvolutionSource::readSource(QStringView text) {
    const std::optional<KeyFile> file = KeyFile::parse(text, KeyFile::Dialect::GLib);
    if (!file) return std::nullopt;
    // "imapx" is the IMAP backend of today's Evolution, "imap" that of older ones.
    const std::optional<QString> backend =
        file->value(QStringLiteral("Mail Account"), QStringLiteral("BackendName"));
    const bool imap = backend == QStringLiteral("imapx") || backend == QStringLiteral("imap");
    if (!imap && backend != QStringLiteral("pop")) return std::nullopt;
    const QString auth = QStringLiteral("Authentication");
    ImportEntry entry;
    if (imap) entry.type = QStringLiteral("imap");
    entry.program = QStringLiteral("Evolution");
    entry.server = file->text(auth, QStringLiteral("Host"));
    entry.login = file->text(auth, QStringLiteral("User"));
    entry.security = securityOf(file->value(QStringLiteral("Security"), QStringLiteral("Method")));
    if (entry.security.isEmpty()) return std::nullopt;
    const std::optional<QString> portValue = file->value(auth, QStringLiteral("Port"));
    const std::optional<qint64> port = keyFileNumber(portValue);
    if (portValue && !port) return std::nullopt;
    entry.port = portText(port.value_or(0));  // 0 stands for the usual port
    if (entry.port.isEmpty()) entry.port = usualPortText(entry);
    const QString shown = file->text(QStringLiteral("Data Source"), QStringLiteral("DisplayName"));
    entry.description = !shown.isEmpty() ? shown : entry.login + QLatin1Char('@') + entry.server;
    entry.name = entry.description;
    if (!acceptableEntry(entry)) return std::nullopt;
    return entry;
}

ImportEntries EvolutionSource::read(const Environment &environment) {
    QStringList folders;
    const QString config = environment.xdgConfigHome();
    if (!config.isEmpty()) folders << config + QStringLiteral("/evolution/sources");
    const QString home = environment.home();
    if (!home.isEmpty())
        folders << home + QStringLiteral("/.var/app/org.gnome.Evolution/config/evolution/sources");

    ImportEntries entries;
    QSet<QString> seen;
    for (const QString &folder : folders) {
        const QFileInfoList files =
            QDir(folder).entryInfoList({QStringLiteral("*.source")}, QDir::Files, QDir::Name);
        for (const QFileInfo &info : files.mid(0, importLimits::kMaxFilesPerFolder)) {
            const QString identity = info.canonicalFilePath();
            if (identity.isEmpty() || seen.contains(identity)) continue;
            seen.insert(identity);
            const std::optional<QString> text = readImportText(info.filePath());
            if (!text) continue;
            if (const std::optional<ImportEntry> entry = readSource(*text)) entries.append(*entry);
            if (entries.size() >= importLimits::kMaxEntriesPerSource) return entries;
        }
    }
    return entries;
}

}  // namespace pelnoria
