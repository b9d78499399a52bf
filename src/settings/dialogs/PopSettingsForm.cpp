// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/dialogs/PopSettingsForm.h"

#include "platform/MessageBoxes.h"
#include "platform/ProgramFlags.h"
#include "platform/Services.h"
#include "settings/AccountTable.h"
#include "settings/dialogs/AccountEditForm.h"
#include "settings/dialogs/StayAbove.h"

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

namespace pelnoria {

namespace {

enum Column { NameColumn, ActiveColumn, ServerColumn, LoginColumn, TypeColumn, ColumnCount };

// The pictures of the list's image lists, by index; the list uses 2 (POP3), 3 (SMTP) and
// 4 (IMAP: a mailbox of folders on the server).
QIcon accountImage(const QStyle *style, int index) {
    switch (index) {
        case 2:
            return style->standardIcon(QStyle::SP_DriveNetIcon);
        case 3:
            return style->standardIcon(QStyle::SP_ArrowForward);
        case 4:
            return style->standardIcon(QStyle::SP_DirIcon);
        default:
            return {};
    }
}

QPushButton *panelButton(QWidget *panel, const QString &caption, const char *name) {
    auto *button = new QPushButton(caption, panel);
    button->setObjectName(QLatin1String(name));
    return button;
}

}  // namespace

TPopSettingsForm::TPopSettingsForm(Services &services, AccountTable &accounts, ProgramFlags &flags,
                                   TAccountEditForm &editForm, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      FServices(services),
      FAccounts(accounts),
      FFlags(flags),
      FEditForm(editForm),
      FCommands(accounts, flags) {
    setObjectName(QStringLiteral("PopSettingsForm"));
    setWindowTitle(tr("Email Account Settings"));
    setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    setModal(true);
    setSizeGripEnabled(true);

    buildList();
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("ButtonPanel"));
    panel->setMinimumWidth(104);  // wider when a caption needs it
    buildButtons(panel);
    buildContextMenu();

    auto *views = new QStackedWidget(this);
    views->setObjectName(QStringLiteral("AccountViews"));
    views->addWidget(AccountList);
    views->addWidget(AccountIcons);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(views, 1);
    layout->addWidget(panel);
    resize(631, 321);

    Refill();
}

void TPopSettingsForm::buildList() {
    FListModel = new QStandardItemModel(0, ColumnCount, this);
    FListModel->setHorizontalHeaderLabels(
        {tr("Account name"), tr("Active"), tr("Server"), tr("Login name"), tr("Type")});

    AccountList = new QTreeView(this);
    AccountList->setObjectName(QStringLiteral("AccountList"));
    AccountList->setModel(FListModel);
    AccountList->setRootIsDecorated(false);
    AccountList->setItemsExpandable(false);
    AccountList->setUniformRowHeights(true);
    AccountList->setAllColumnsShowFocus(true);
    AccountList->setIconSize(QSize(16, 16));
    AccountList->header()->setStretchLastSection(false);

    // Large and small symbols show the same rows; sharing the selection keeps the commands'
    // "first selected account" the same whichever view is up.
    AccountIcons = new QListView(this);
    AccountIcons->setObjectName(QStringLiteral("AccountIcons"));
    AccountIcons->setModel(FListModel);
    AccountIcons->setModelColumn(NameColumn);
    AccountIcons->setSelectionModel(AccountList->selectionModel());
    AccountIcons->setResizeMode(QListView::Adjust);
    AccountIcons->setMovement(QListView::Static);
    // One list in two looks: the same name in both.
    AccountList->setAccessibleName(tr("Accounts"));
    AccountIcons->setAccessibleName(tr("Accounts"));
    AccountIcons->setWrapping(true);

    FListViewport = AccountList->viewport();
    FIconsViewport = AccountIcons->viewport();
    for (QAbstractItemView *view :
         {static_cast<QAbstractItemView *>(AccountList), static_cast<QAbstractItemView *>(AccountIcons)}) {
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint &pos) {
            AccountListMenu->popup(view->viewport()->mapToGlobal(pos));
        });
    }
}

void TPopSettingsForm::buildButtons(QWidget *panel) {
    NewAccountBttn = panelButton(panel, tr("&New Account"), "NewAccountBttn");
    EditBttn = panelButton(panel, tr("&Edit"), "EditBttn");
    DeleteBttn = panelButton(panel, tr("&Delete"), "DeleteBttn");
    ImportBttn = panelButton(panel, tr("&Import"), "ImportBttn");
    ImportBttn->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    ImportBttn->setEnabled(false);  // until the application hands over the importer
    ActivateBttn = panelButton(panel, tr("De/&Activate"), "ActivateBttn");
    MoveUpBttn = panelButton(panel, tr("Move &up    "), "MoveUpBttn");
    MoveUpBttn->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    MoveDownBttn = panelButton(panel, tr("Move do&wn"), "MoveDownBttn");
    MoveDownBttn->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    OkBttn = panelButton(panel, tr("&Ok"), "OkBttn");
    // Enter presses it as the default button; Esc closes the dialog the same way.
    OkBttn->setDefault(true);

    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    for (QPushButton *b :
         {NewAccountBttn, EditBttn, DeleteBttn, ImportBttn, ActivateBttn, MoveUpBttn, MoveDownBttn})
        column->addWidget(b);
    column->addStretch(1);
    column->addWidget(OkBttn);

    connect(NewAccountBttn, &QPushButton::clicked, this, &TPopSettingsForm::NewAccountClick);
    connect(EditBttn, &QPushButton::clicked, this, &TPopSettingsForm::EditClick);
    connect(DeleteBttn, &QPushButton::clicked, this, &TPopSettingsForm::DeleteClick);
    connect(ImportBttn, &QPushButton::clicked, this, &TPopSettingsForm::ImportClick);
    connect(ActivateBttn, &QPushButton::clicked, this, &TPopSettingsForm::ActivateClick);
    connect(MoveUpBttn, &QPushButton::clicked, this, &TPopSettingsForm::MoveUpClick);
    connect(MoveDownBttn, &QPushButton::clicked, this, &TPopSettingsForm::MoveDownClick);
    connect(OkBttn, &QPushButton::clicked, this, &QDialog::accept);
}

void TPopSettingsForm::buildContextMenu() {
    AccountListMenu = new QMenu(this);
    AccountListMenu->setObjectName(QStringLiteral("AccountListMenu"));
    Edit1 = AccountListMenu->addAction(tr("&Edit"), this, &TPopSettingsForm::EditClick);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    AccountListMenu->setDefaultAction(Edit1);
    New1 = AccountListMenu->addAction(tr("&New"), this, &TPopSettingsForm::NewAccountClick);
    New1->setObjectName(QStringLiteral("New1"));
    Delete1 = AccountListMenu->addAction(tr("&Delete"), this, &TPopSettingsForm::DeleteClick);
    Delete1->setObjectName(QStringLiteral("Delete1"));
    AccountListMenu->addSeparator();

    QMenu *view = AccountListMenu->addMenu(tr("&View"));
    view->setObjectName(QStringLiteral("View1"));
    FViewGroup = new QActionGroup(this);
    FViewGroup->setExclusive(true);
    Report1 = view->addAction(tr("&Report"));
    Report1->setObjectName(QStringLiteral("Report1"));
    LargeSymbol1 = view->addAction(tr("&Large Symbol"));
    LargeSymbol1->setObjectName(QStringLiteral("LargeSymbol1"));
    SmallSymbol1 = view->addAction(tr("&Small Symbol"));
    SmallSymbol1->setObjectName(QStringLiteral("SmallSymbol1"));
    for (QAction *a : {Report1, LargeSymbol1, SmallSymbol1}) {
        a->setCheckable(true);
        FViewGroup->addAction(a);
    }
    Report1->setChecked(true);
    connect(FViewGroup, &QActionGroup::triggered, this, &TPopSettingsForm::setViewStyle);
}

void TPopSettingsForm::setViewStyle(QAction *choice) {
    auto *views = static_cast<QStackedWidget *>(AccountList->parentWidget());
    const bool hadFocus = views->currentWidget()->hasFocus();
    if (choice == Report1) {
        views->setCurrentWidget(AccountList);
    } else {
        const bool large = choice == LargeSymbol1;
        AccountIcons->setViewMode(large ? QListView::IconMode : QListView::ListMode);
        AccountIcons->setIconSize(large ? QSize(32, 32) : QSize(16, 16));
        AccountIcons->setFlow(large ? QListView::LeftToRight : QListView::TopToBottom);
        AccountIcons->setWrapping(true);
        views->setCurrentWidget(AccountIcons);
    }
    if (hadFocus) views->currentWidget()->setFocus();
}

void TPopSettingsForm::setImporter(std::function<void()> showImporter) {
    FShowImporter = std::move(showImporter);
    ImportBttn->setEnabled(bool(FShowImporter));
}

void TPopSettingsForm::setAutoCheckHooks(std::function<void()> onShow, std::function<void()> onClose) {
    FOnShow = std::move(onShow);
    FOnClose = std::move(onClose);
}

void TPopSettingsForm::execModal() {
    stayAboveActiveWindow(*this);
    exec();
}

void TPopSettingsForm::Refill() {
    FListModel->removeRows(0, FListModel->rowCount());
    const QStyle *s = style();
    for (const AccountListRow &row : accountListRows(FAccounts)) {
        QList<QStandardItem *> items;
        for (const QString &text : {row.caption, row.active, row.server, row.login, row.type}) {
            auto *item = new QStandardItem(text);
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            items.append(item);
        }
        items[NameColumn]->setIcon(accountImage(s, row.imageIndex));
        items[NameColumn]->setData(row.imageIndex, Qt::UserRole);
        FListModel->appendRow(items);
    }
    for (int c : {NameColumn, ServerColumn, LoginColumn, TypeColumn}) AccountList->resizeColumnToContents(c);
    AccountList->resizeColumnToContents(ActiveColumn);  // "Active" itself is wider than "yes" at most fonts
}

int TPopSettingsForm::firstSelectedRow() const {
    int first = -1;
    for (const QModelIndex &index : AccountList->selectionModel()->selectedIndexes())
        if (first < 0 || index.row() < first) first = index.row();
    return first;
}

void TPopSettingsForm::selectRow(int row) {
    auto *views = static_cast<QStackedWidget *>(AccountList->parentWidget());
    if (row >= 0 && row < FListModel->rowCount()) {
        const QModelIndex index = FListModel->index(row, NameColumn);
        AccountList->selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    views->currentWidget()->setFocus();
}

int TPopSettingsForm::selectedRowOrComplain() {
    const int row = firstSelectedRow();
    if (row < 0) {
        FServices.messageBoxes.show(MessageBoxes::Icon::None, tr("Attention"), tr("No account selected!"));
    }
    return row;
}

void TPopSettingsForm::NewAccountClick() {
    FEditForm.clearBoxes();
    if (FEditForm.execModal() == QDialog::Accepted) {
        FCommands.addAccount(FEditForm.account());
        Refill();
    }
    selectRow(FCommands.lastRow());
}

void TPopSettingsForm::EditClick() {
    const int row = selectedRowOrComplain();
    if (row < 0) return;
    FCommands.editStarted();
    FEditForm.setAccount(FAccounts.row(row));
    if (FEditForm.execModal() == QDialog::Accepted) FCommands.replaceAccount(row, FEditForm.account());
    Refill();
    selectRow(row);
}

void TPopSettingsForm::DeleteClick() {
    const int row = selectedRowOrComplain();
    if (row < 0) return;
    const int next = FCommands.deleteAccount(row);
    Refill();
    selectRow(next);
}

void TPopSettingsForm::ImportClick() {
    if (!FShowImporter) return;
    FShowImporter();
    Refill();
    selectRow(FCommands.lastRow());
}

void TPopSettingsForm::ActivateClick() {
    const int row = selectedRowOrComplain();
    if (row < 0) return;
    if (FCommands.toggleActive(row)) {
        Refill();
        selectRow(row);
    }
}

void TPopSettingsForm::MoveUpClick() {
    const int row = selectedRowOrComplain();
    if (row < 0) return;
    const int to = FCommands.moveUp(row);
    if (to >= 0) Refill();
    selectRow(to);  // only gives the list the focus when nothing moved
}

void TPopSettingsForm::MoveDownClick() {
    const int row = selectedRowOrComplain();
    if (row < 0) return;
    const int to = FCommands.moveDown(row);
    if (to >= 0) Refill();
    selectRow(to);
}

bool TPopSettingsForm::eventFilter(QObject *watched, QEvent *event) {
    // Pointers are only compared here: the filter also sees events while the views are destroyed.
    const bool onView = watched == AccountList || watched == AccountIcons;
    const bool onViewport = watched == FListViewport || watched == FIconsViewport;
    if (onViewport && event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // The first click has already set the selection; a double click on empty space has
        // cleared it and gets the usual "No account selected!".
        EditClick();
        return true;
    }
    if (onView && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        DeleteClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TPopSettingsForm::showEvent(QShowEvent *e) {
    if (!e->spontaneous()) {
        if (!FGeometry.isEmpty()) restoreGeometry(FGeometry);
        if (FOnShow) FOnShow();
        FFlags.AccountsChanged = false;
        // Other windows may have changed rows since the last command here (the check cycle's
        // missing-settings dialog, the importer); show the table as it is, keeping the selection.
        QList<int> selected;
        for (const QModelIndex &index : AccountList->selectionModel()->selectedRows())
            selected.append(index.row());
        Refill();
        for (int row : selected) {
            if (row < FListModel->rowCount())
                AccountList->selectionModel()->select(
                    FListModel->index(row, NameColumn),
                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    QDialog::showEvent(e);
}

void TPopSettingsForm::hideEvent(QHideEvent *e) {
    if (!e->spontaneous()) {
        FGeometry = saveGeometry();
        if (FOnClose) FOnClose();
    }
    QDialog::hideEvent(e);
}

}  // namespace pelnoria
