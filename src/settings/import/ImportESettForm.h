// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/import/ImportTable.h"

#include <QDialog>

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

namespace pelnoria {

class AccountTable;
class Environment;
struct ProgramFlags;
struct Services;

// "Email Settings Importer": the POP3 and IMAP accounts other mail programs on this computer have set
// up, gathered once, when the window first shows: nothing of other programs' files is read
// before the user asks for it (a large or slow file must not hold up the program's start).
// "&Import" adds the selected ones to the account table and runs the check cycle's connect step
// for each, which asks for its password.
class TImportESettForm : public QDialog {
    Q_OBJECT
public:
    // connectStep runs the check cycle's connect step for an account-table row.
    TImportESettForm(Services &services, AccountTable &accounts, ProgramFlags &flags,
                     const Environment &environment, std::function<void(int)> connectStep,
                     QWidget *parent = nullptr);

    // Shows the window modally until "&Cancel" (Esc, the close box) or an import closes it.
    void execModal();

    bool gathered() const { return FGathered; }

    void ImportBttnClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void gather();

    Services &FServices;
    AccountTable &FAccounts;
    ProgramFlags &FFlags;
    std::function<void(int)> FConnectStep;
    const Environment &FEnvironment;
    bool FGathered = false;
    ImportTable FImportTable;
    bool FImporting = false;  // the connect steps of an import are running

    QListWidget *ImportList;
    QLabel *ImportProblems;  // why files of other programs were left out
    QLabel *NothingFound;    // shown in the list's place when no program offers an account
    QPushButton *ImportBttn;
    QPushButton *CancelBttn;
};

}  // namespace pelnoria
