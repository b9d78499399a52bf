// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/AccountTable.h"

#include <QList>
#include <QString>

namespace pelnoria {

struct ProgramFlags;

// One line of the account window's list: the caption and the texts of the other columns.
struct AccountListRow {
    QString caption;  // "Account name"
    QString active;   // "Active": the check entry
    QString server;
    QString login;
    QString type;
    int imageIndex = -1;  // into the list's image lists; -1: no image
};

// Image 2 for "pop3", image 3 for "smtp", image 4 for "imap", compared in lower case; no
// image otherwise.
int accountImageIndex(const QString &type);

// The list's rows, one per table row, in table order.
QList<AccountListRow> accountListRows(const AccountTable &table);

// What the account window's commands do to the account table. Each command returns the row
// the list selects afterwards (-1: none), so the window only refills and selects.
class AccountListCommands {
public:
    AccountListCommands(AccountTable &table, ProgramFlags &flags);

    // Entered for a new account: description, login and password without leading and trailing
    // blanks, the host name in lower case without them, active. Security and port as chosen.
    static Account newAccountFrom(const Account &typed);

    int lastRow() const { return m_table.count() - 1; }

    // New account confirmed: appends it and returns its row.
    int addAccount(const Account &typed);
    // An edit started; the table counts as changed even when the edit is then cancelled.
    void editStarted();
    // Edit confirmed: the texts as entered, blanks kept; the row stays active or inactive.
    void replaceAccount(int row, const Account &typed);
    // Returns the row to select: the last one, or -1 when no account is left.
    int deleteAccount(int row);
    // "yes" becomes "no" and back; returns false (and changes nothing) for any other entry.
    bool toggleActive(int row);
    // Return the row the account moved to, or -1 when it is already at that end.
    int moveUp(int row);
    int moveDown(int row);

private:
    AccountTable &m_table;
    ProgramFlags &m_flags;
};

}  // namespace pelnoria
