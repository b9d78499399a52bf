// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/import/MpopSource.h"

#include "platform/Environment.h"
#include "settings/import/ImportFile.h"

#include <QFileInfo>
#include <QHash>

namespace pelnoria {

namespace {

struct Settings {
    std::optional<QString> host, port, user, tls, starttls;
};

Settings inherit(Settings base, const Settings &over) {
    for (auto member :
         {&Settings::host, &Settings::port, &Settings::user, &Settings::tls, &Settings::starttls})
        if (over.*member) base.*member = over.*member;
    return base;
}

// An argument as mpop reads it: the rest of the line, or a text enclosed in double quotes in
// which a backslash takes the next character as it is. Nothing when a quote is left open or
// something follows the closing one.
std::optional<QString> argument(QStringView rest) {
    rest = rest.trimmed();
    if (!rest.startsWith(QLatin1Char('"'))) return rest.toString();
    QString out;
    for (qsizetype i = 1; i < rest.size(); ++i) {
        const QChar c = rest[i];
        if (c == QLatin1Char('"')) return i == rest.size() - 1 ? std::optional<QString>(out) : std::nullopt;
        if (c == QLatin1Char('\\')) {
            if (++i >= rest.size()) return std::nullopt;
            out += rest[i];
        } else {
            out += c;
        }
    }
    return std::nullopt;
}

// "on" and an empty argument turn a switch on, "off" turns it off.
std::optional<bool> onOff(const std::optional<QString> &value) {
    if (!value) return std::nullopt;
    if (value->isEmpty() || *value == QLatin1String("on")) return true;
    if (*value == QLatin1String("off")) return false;
    return std::nullopt;
}

struct Account {
    QString name;
    Settings settings;
    bool broken = false;
    // "account default : name" and the like: one parent and nothing of its own, so it is only
    // another name for an account that is offered already.
    int parents = 0;
    bool ownSettings = false;
    bool alias() const { return parents == 1 && !ownSettings; }
};

// "account NAME" or "account NAME : PARENT, …": the account's name and what it inherits from the
// accounts defined before it.
void nameAccount(Account &account, const QString &arg, const QHash<QString, Settings> &defined) {
    const qsizetype colon = arg.indexOf(QLatin1Char(':'));
    account.name = (colon < 0 ? arg : arg.left(colon)).trimmed();
    if (account.name.isEmpty()) account.broken = true;
    if (colon < 0) return;
    for (const QString &parent : arg.mid(colon + 1).split(QLatin1Char(','))) {
        ++account.parents;
        const auto it = defined.constFind(parent.trimmed());
        if (it == defined.cend())
            account.broken = true;
        else
            account.settings = inherit(account.settings, *it);
    }
}

// Takes the value of a setting an import uses; false for every other command, which is passed over.
bool setSetting(Settings &settings, QStringView command, const QString &value) {
    if (command == QLatin1String("host"))
        settings.host = value;
    else if (command == QLatin1String("port"))
        settings.port = value;
    else if (command == QLatin1String("user"))
        settings.user = value;
    else if (command == QLatin1String("tls"))
        settings.tls = value;
    else if (command == QLatin1String("tls_starttls"))
        settings.starttls = value;
    else
        return false;
    return true;
}

std::optional<ImportEntry> entryOf(const Account &a) {
    if (a.broken || !a.settings.host) return std::nullopt;
    ImportEntry entry;
    entry.program = QStringLiteral("mpop");
    entry.server = *a.settings.host;
    entry.login = a.settings.user.value_or(QString());
    // mpop's default for "tls" has changed between versions; an account that does not say is
    // taken as encrypted, so it never logs on in the clear.
    const std::optional<bool> tls = a.settings.tls ? onOff(a.settings.tls) : std::optional<bool>(true);
    const std::optional<bool> starttls =
        a.settings.starttls ? onOff(a.settings.starttls) : std::optional<bool>(true);
    if (!tls || !starttls) return std::nullopt;
    entry.security = !*tls       ? QStringLiteral("none")
                     : *starttls ? QStringLiteral("starttls")
                                 : QStringLiteral("tls");
    if (a.settings.port) {
        bool ok = false;
        entry.port = portText(a.settings.port->toLongLong(&ok));
        if (!ok || entry.port.isEmpty()) return std::nullopt;
    } else {
        entry.port = entry.security == QLatin1String("tls") ? QStringLiteral("995") : QStringLiteral("110");
    }
    entry.description = a.name;
    entry.name = a.name;
    if (!acceptableEntry(entry)) return std::nullopt;
    return entry;
}

}  // namespace

ImportEntries MpopSource::readRc(QStringView text) {
    QList<Account> accounts;
    QHash<QString, Settings> defined;  // accounts by name, for inheriting
    Settings defaults;
    Settings *current = &defaults;
    Account *account = nullptr;
    auto close = [&] {
        if (account) defined.insert(account->name, account->settings);
        account = nullptr;
    };

    for (QStringView line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        qsizetype split = 0;
        while (split < line.size() && !line[split].isSpace()) ++split;
        const QStringView command = line.left(split);
        const std::optional<QString> arg = argument(line.mid(split));

        if (command == QLatin1String("defaults")) {
            close();
            current = &defaults;
            continue;
        }
        if (command == QLatin1String("account")) {
            close();
            if (accounts.size() >= importLimits::kMaxEntriesPerSource) break;
            accounts.append(Account{});
            account = &accounts.last();
            account->settings = defaults;
            current = &account->settings;
            if (!arg) {
                account->broken = true;
                continue;
            }
            nameAccount(*account, *arg, defined);
            continue;
        }
        if (!arg || command == QLatin1String("eval")) {
            if (account) account->broken = true;
            continue;
        }
        if (setSetting(*current, command, *arg) && account) account->ownSettings = true;
    }
    close();

    ImportEntries entries;
    for (const Account &a : accounts)
        if (!a.alias())
            if (const std::optional<ImportEntry> e = entryOf(a)) entries.append(*e);
    return entries;
}

ImportEntries MpopSource::read(const Environment &environment) {
    QString file;
    const QString home = environment.home();
    if (!home.isEmpty() && QFileInfo::exists(home + QStringLiteral("/.mpoprc"))) {
        file = home + QStringLiteral("/.mpoprc");
    } else if (!environment.xdgConfigHome().isEmpty()) {
        file = environment.xdgConfigHome() + QStringLiteral("/mpop/config");
    }
    const std::optional<QString> rc = readImportText(file);
    return rc ? readRc(*rc) : ImportEntries();
}

}  // namespace pelnoria
