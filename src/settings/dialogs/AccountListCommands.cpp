// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/dialogs/AccountListCommands.h"

#include "platform/ProgramFlags.h"

namespace pelnoria {

int accountImageIndex(const QString &type) {
    const QString t = type.toLower();
    if (t == QLatin1String("pop3")) return 2;
    if (t == QLatin1String("smtp")) return 3;
    if (t == QLatin1String("imap")) return 4;
    return -1;
}

QList<AccountListRow> accountListRows(const AccountTable &table) {
    QList<AccountListRow> rows;
    rows.reserve(table.count());
    for (int i = 0; i < table.count(); ++i) {
        rows.append({table.AccountDescriptions().at(i), table.AccountChecks().at(i),
                     table.AccountServers().at(i), table.AccountLogins().at(i), table.AccountTypes().at(i),
                     accountImageIndex(table.AccountTypes().at(i))});
    }
    return rows;
}

AccountListCommands::AccountListCommands(AccountTable &table, ProgramFlags &flags)
    : m_table(table), m_flags(flags) {}

Account AccountListCommands::newAccountFrom(const Account &typed) {
    Account account = typed;
    account.Description = typed.Description.trimmed();
    account.Login = typed.Login.trimmed();
    account.Password = typed.Password.trimmed();
    account.Server = typed.Server.toLower().trimmed();
    account.Check = QStringLiteral("yes");
    account.Port = typed.Port.trimmed();
    return account;
}

int AccountListCommands::addAccount(const Account &typed) {
    m_flags.AccountsChanged = true;
    m_table.append(newAccountFrom(typed));
    return lastRow();
}

void AccountListCommands::editStarted() { m_flags.AccountsChanged = true; }

void AccountListCommands::replaceAccount(int row, const Account &typed) {
    Account account = typed;
    account.Check = m_table.row(row).Check;
    account.Port = typed.Port.trimmed();
    m_table.replace(row, account);
}

int AccountListCommands::deleteAccount(int row) {
    m_table.remove(row);
    m_flags.AccountsChanged = true;
    return lastRow();
}

bool AccountListCommands::toggleActive(int row) {
    m_flags.AccountsChanged = true;
    Account account = m_table.row(row);
    if (account.Check == QLatin1String("yes")) {
        account.Check = QStringLiteral("no");
    } else if (account.Check == QLatin1String("no")) {
        account.Check = QStringLiteral("yes");
    } else {
        return false;
    }
    m_table.replace(row, account);
    return true;
}

int AccountListCommands::moveUp(int row) {
    if (row <= 0) return -1;
    m_table.swap(row, row - 1);
    m_flags.AccountsChanged = true;
    return row - 1;
}

int AccountListCommands::moveDown(int row) {
    if (row < 0 || row >= lastRow()) return -1;
    m_table.swap(row, row + 1);
    m_flags.AccountsChanged = true;
    return row + 1;
}

}  // namespace pelnoria
