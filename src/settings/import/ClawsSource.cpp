// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/import/ClawsSource.h"

#include "platform/Environment.h"
#include "settings/import/ImportFile.h"
#include "settings/import/KeyFile.h"

namespace pelnoria {

namespace {

// The receiving protocols of an account: 0 is POP3 and 1 POP3 with APOP; the others (IMAP,
// news, local mailboxes, none) are not for us.
bool isPop3(const std::optional<qint64> &protocol) { return protocol && (*protocol == 0 || *protocol == 1); }

// ssl_pop: 0 none, 1 TLS from the first byte, 2 STARTTLS.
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
        if (!isPop3(keyFileNumber(file->value(group, QStringLiteral("protocol"))))) continue;
        const std::optional<QString> ssl = file->value(group, QStringLiteral("ssl_pop"));
        const std::optional<qint64> sslPop = ssl ? keyFileNumber(ssl) : std::optional<qint64>(0);
        if (!sslPop) continue;
        ImportEntry entry;
        entry.security = securityOf(*sslPop);
        if (entry.security.isEmpty()) continue;
        // The port is taken only when the account says it chose one.
        if (file->text(group, QStringLiteral("set_popport")) == QLatin1String("1")) {
            entry.port = portText(keyFileNumber(file->value(group, QStringLiteral("pop_port"))).value_or(0));
            if (entry.port.isEmpty()) continue;
        } else {
            entry.port =
                entry.security == QLatin1String("tls") ? QStringLiteral("995") : QStringLiteral("110");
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
