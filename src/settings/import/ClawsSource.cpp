// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/import/ClawsSource.h"

#include "platform/Environment.h"
#include "settings/import/ImportFile.h"
#include "settings/import/KeyFile.h"

namespace pelnoria {

namespace {

// The receiving protocols of an account: 0 is POP3, 1 POP3 with APOP and 3 IMAP; the others
// (news, local mailboxes, none) are not for us.
bool isPop3(const std::optional<qint64> &protocol) { return protocol && (*protocol == 0 || *protocol == 1); }
bool isImap(const std::optional<qint64> &protocol) { return protocol && *protocol == 3; }

// ssl_pop and ssl_imap: 0 none, 1 TLS from the first byte, 2 STARTTLS.
QString securityOf(qint64 sslPop) {
    switch (sslPop) {
        case 0:
            return QStringLiteral("none");
        case 1:
            return QStringLiteral("tls");
        case 2:
            return QStringLiteral("starttls");
        default:
            return QString();
    }
}

}  // namespace

ImportEntries ClawsSource::readAccountrc(QStringView text) {
    const std::optional<KeyFile> file = KeyFile::parse(text, KeyFile::Dialect::Plain);
    ImportEntries entries;
    if (!file) return entries;
    for (const QString &group : file->groups()) {
        if (!group.startsWith(QLatin1String("Account: "))) continue;
        if (entries.size() >= importLimits::kMaxEntriesPerSource) break;
        const std::optional<qint64> protocol = keyFileNumber(file->value(group, QStringLiteral("protocol")));
        const bool imap = isImap(protocol);
        if (!imap && !isPop3(protocol)) continue;
        // The keys of the two protocols differ only in their names.
        auto key = [imap](const char *pop, const char *imapKey) {
            return QLatin1String(imap ? imapKey : pop);
        };
        const std::optional<QString> ssl = file->value(group, key("ssl_pop", "ssl_imap"));
        const std::optional<qint64> sslLevel = ssl ? keyFileNumber(ssl) : std::optional<qint64>(0);
        if (!sslLevel) continue;
        ImportEntry entry;
        if (imap) entry.type = QStringLiteral("imap");
        entry.security = securityOf(*sslLevel);
        if (entry.security.isEmpty()) continue;
        // The port is taken only when the account says it chose one.
        if (file->text(group, key("set_popport", "set_imapport")) == QLatin1String("1")) {
            entry.port =
                portText(keyFileNumber(file->value(group, key("pop_port", "imap_port"))).value_or(0));
            if (entry.port.isEmpty()) continue;
        } else {
            entry.port = usualPortText(entry);
        }
        entry.program = QStringLiteral("Claws Mail");
        entry.server = file->text(group, QStringLiteral("receive_server"));
        entry.login = file->text(group, QStringLiteral("user_id"));
        const QString name = file->text(group, QStringLiteral("account_name"));
        entry.description = !name.isEmpty() ? name : entry.login + QLatin1Char('@') + entry.server;
        entry.name = entry.description;
        if (acceptableEntry(entry)) entries.append(entry);
    }
    return entries;
}

ImportEntries ClawsSource::read(const Environment &environment) {
    const QString home = environment.home();
    if (home.isEmpty()) return {};
    const std::optional<QString> text = readImportText(home + QStringLiteral("/.claws-mail/accountrc"));
    return text ? readAccountrc(*text) : ImportEntries();
}

}  // namespace pelnoria
