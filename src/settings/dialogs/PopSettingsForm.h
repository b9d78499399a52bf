// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/dialogs/AccountListCommands.h"

#include <QByteArray>
#include <QDialog>

#include <functional>

class QAction;
class QActionGroup;
class QListView;
class QMenu;
class QPushButton;
class QStandardItemModel;
class QTreeView;

namespace pelnoria {

struct ProgramFlags;
struct Services;
class AccountTable;
class TAccountEditForm;

// "Email Account Settings": the list of accounts with new, edit, delete, import, de/activate and
// reorder. It works on the in-memory account table only and reports changes through
// ProgramFlags::AccountsChanged, which it clears whenever it is shown.
class TPopSettingsForm : public QDialog {
    Q_OBJECT
public:
    TPopSettingsForm(Services &services, AccountTable &accounts, ProgramFlags &flags,
                     TAccountEditForm &editForm, QWidget *parent = nullptr);

    // Shows the window modally until "&Ok" (or Enter, Esc, the close box) closes it.
    void execModal();

    // The importer, shown modally by "&Import". Until one is set the button is disabled.
    void setImporter(std::function<void()> showImporter);
    // Called when the window is shown (stop the auto-check timer) and when it closes (start it
    // again when automatic checks are on). Either may be empty.
    void setAutoCheckHooks(std::function<void()> onShow, std::function<void()> onClose);

    // The first selected row in list order, or -1.
    int firstSelectedRow() const;

    // The commands of the buttons and the context menu.
    void NewAccountClick();
    void EditClick();
    void DeleteClick();
    void ImportClick();
    void ActivateClick();
    void MoveUpClick();
    void MoveDownClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;

private:
    void buildList();
    void buildButtons(QWidget *panel);
    void buildContextMenu();
    void Refill();
    void selectRow(int row);
    // The first selected row; shows "No account selected!" and returns -1 when there is none.
    int selectedRowOrComplain();
    void setViewStyle(QAction *choice);

    Services &FServices;
    AccountTable &FAccounts;
    ProgramFlags &FFlags;
    TAccountEditForm &FEditForm;
    AccountListCommands FCommands;

    QStandardItemModel *FListModel;
    QTreeView *AccountList;                   // report view
    QListView *AccountIcons;                  // large and small symbols; shares the model and the selection
    QObject *FListViewport, *FIconsViewport;  // where double clicks arrive
    QMenu *AccountListMenu;
    QAction *Edit1, *New1, *Delete1, *Report1, *LargeSymbol1, *SmallSymbol1;
    QActionGroup *FViewGroup;
    QPushButton *NewAccountBttn, *EditBttn, *DeleteBttn, *ImportBttn, *ActivateBttn, *MoveUpBttn,
        *MoveDownBttn, *OkBttn;

    std::function<void()> FShowImporter;
    std::function<void()> FOnShow, FOnClose;
    QByteArray FGeometry;
};

}  // namespace pelnoria
