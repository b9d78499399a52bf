// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/window/InboxMenus.h"

#include "inbox/window/InboxArtwork.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolBar>
#include <QToolButton>

namespace pelnoria {

namespace {

QAction *item(QMenu *menu, const char *name, const QString &caption, const QKeySequence &shortcut = {}) {
    QAction *action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    return action;
}

// The captions carry blanks that gave the buttons of the first toolbar their widths. The button
// keeps the caption as it stands but sizes and draws itself by the visible letters, so that all
// buttons fit the window's design width whatever the font.
class CaptionToolButton : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    void paintEvent(QPaintEvent *) override {
        QStylePainter painter(this);
        QStyleOptionToolButton option;
        initStyleOption(&option);
        option.text = option.text.trimmed();
        painter.drawComplexControl(QStyle::CC_ToolButton, option);
    }

public:
    QSize sizeHint() const override {
        QSize hint = QToolButton::sizeHint();
        const QString shown = QString(text()).remove(QLatin1Char('&'));
        const int blanks =
            fontMetrics().horizontalAdvance(shown) - fontMetrics().horizontalAdvance(shown.trimmed());
        hint.setWidth(qMax(hint.width() - blanks, hint.height()));
        return hint;
    }
    QSize minimumSizeHint() const override { return sizeHint(); }
};

QAction *button(QToolBar *bar, const char *name, const QString &caption, artwork::Picture picture) {
    auto *action = new QAction(artwork::icon(picture), caption, bar);
    action->setObjectName(QString::fromLatin1(name) + QStringLiteral("Action"));
    action->setIconText(caption);  // as it stands: the default would drop the blanks and the mnemonic
    action->setToolTip(QString(caption).remove(QLatin1Char('&')).trimmed());
    auto *widget = new CaptionToolButton(bar);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setDefaultAction(action);
    widget->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    widget->setAutoRaise(true);
    widget->setIconSize(bar->iconSize());
    widget->setMinimumHeight(52);
    bar->addWidget(widget);
    return action;
}

QAction *helpItem(QMenu *menu, QList<QAction *> &all, const char *name, const QString &caption,
                  const char *command, const QKeySequence &shortcut = {}) {
    QAction *action = item(menu, name, caption, shortcut);
    action->setData(QString::fromLatin1(command));
    // Enabled by the application once it has a handler for helpCommandRequested.
    action->setEnabled(false);
    all.append(action);
    return action;
}

void buildToolBar(QMainWindow &window, InboxActions &a) {
    a.toolBar = new QToolBar(QCoreApplication::translate("InboxMenus", "Commands"), &window);
    a.toolBar->setObjectName(QStringLiteral("ToolBar1"));
    a.toolBar->setMovable(false);
    a.toolBar->setFloatable(false);
    a.toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    a.toolBar->setIconSize(QSize(24, 24));
    a.toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    window.addToolBar(Qt::TopToolBarArea, a.toolBar);
    // Qt's button for the commands a narrow window cannot show comes without a name.
    if (auto *more = a.toolBar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(QCoreApplication::translate("pelnoria::TInboxPreview", "More commands"));
    using P = artwork::Picture;
    a.checkButton = button(a.toolBar, "CheckForEmailToolBttn",
                           QCoreApplication::translate("InboxMenus", "  &Check  "), P::Check);
    a.toolBar->addSeparator();
    a.previewButton =
        button(a.toolBar, "PreviewBttn", QCoreApplication::translate("InboxMenus", "&Preview"), P::Preview);
    a.deleteButton =
        button(a.toolBar, "DeleBttn", QCoreApplication::translate("InboxMenus", "  &Delete  "), P::Delete);
    a.detailsButton = button(a.toolBar, "DetailsBttn",
                             QCoreApplication::translate("InboxMenus", "  De&tails  "), P::Details);
    a.replyButton =
        button(a.toolBar, "ReplyBttn", QCoreApplication::translate("InboxMenus", "   &Reply   "), P::Reply);
    a.abortButton =
        button(a.toolBar, "AbortBttn", QCoreApplication::translate("InboxMenus", "    &Abort   "), P::Abort);
    a.toolBar->addSeparator();
    a.accountsButton = button(a.toolBar, "AccountsBttn",
                              QCoreApplication::translate("InboxMenus", "&Accounts"), P::Accounts);
    a.settingsButton = button(a.toolBar, "SettingsBttn",
                              QCoreApplication::translate("InboxMenus", " &Settings "), P::Settings);
}

void buildInboxMenu(QMenuBar *bar, InboxActions &a) {
    QMenu *inbox = bar->addMenu(QCoreApplication::translate("InboxMenus", "Inbox &Preview"));
    inbox->setObjectName(QStringLiteral("InboxPreview1"));
    a.showNotifier =
        item(inbox, "ShowInboxNotifier1", QCoreApplication::translate("InboxMenus", "Show Inbox &Notifier"),
             QKeySequence(Qt::CTRL | Qt::Key_N));
    a.endProgram = item(inbox, "End1", QCoreApplication::translate("InboxMenus", "&End whole program"),
                        QKeySequence(Qt::CTRL | Qt::Key_E));
    inbox->addSeparator();
    a.minimizeToTray =
        item(inbox, "MinimizetoTray1", QCoreApplication::translate("InboxMenus", "Minimize to &Tray"),
             QKeySequence(Qt::CTRL | Qt::Key_M));
}

void buildActionsMenu(QMenuBar *bar, InboxActions &a) {
    QMenu *actions = bar->addMenu(QCoreApplication::translate("InboxMenus", "&Actions"));
    actions->setObjectName(QStringLiteral("Actions1"));
    a.checkItem = item(actions, "Checkfornewemail1",
                       QCoreApplication::translate("InboxMenus", "&Check email"), QKeySequence(Qt::Key_F5));
    a.previewItem = item(actions, "Preview1", QCoreApplication::translate("InboxMenus", "&Preview"),
                         QKeySequence(Qt::CTRL | Qt::Key_P));
    a.deleteItem = item(actions, "Delete1", QCoreApplication::translate("InboxMenus", "&Delete"),
                        QKeySequence(Qt::Key_Delete));
    a.detailsItem = item(actions, "Details1", QCoreApplication::translate("InboxMenus", "De&tails"),
                         QKeySequence(Qt::CTRL | Qt::Key_D));
    a.replyItem = item(actions, "Reply1", QCoreApplication::translate("InboxMenus", "&Reply"),
                       QKeySequence(Qt::CTRL | Qt::Key_R));
    actions->addSeparator();
    a.abortItem = item(actions, "Abort1", QCoreApplication::translate("InboxMenus", "&Abort"));
    actions->addSeparator();
    a.selectAllItem = item(actions, "SelectAll1", QCoreApplication::translate("InboxMenus", "Select A&ll"),
                           QKeySequence(Qt::CTRL | Qt::Key_A));
    // Ctrl+N belongs to "Show Inbox Notifier", the first item that has it; this item only shows
    // the key, so that the two never make the key ambiguous.
    a.selectNothingItem =
        item(actions, "SelectNothing1", QCoreApplication::translate("InboxMenus", "Select &Nothing\tCtrl+N"));
    a.inverseSelectionItem =
        item(actions, "InverseSelection1", QCoreApplication::translate("InboxMenus", "&Inverse Selection"));
    actions->addSeparator();
    a.rulesItem = item(actions, "Rules1", QCoreApplication::translate("InboxMenus", "R&ules..."));
    a.mailboxSizeItem =
        item(actions, "MailboxSize1", QCoreApplication::translate("InboxMenus", "Mailbox si&ze..."));
}

void buildOptionsMenu(QMenuBar *bar, InboxActions &a) {
    QMenu *options = bar->addMenu(QCoreApplication::translate("InboxMenus", "&Options"));
    options->setObjectName(QStringLiteral("Options1"));
    a.accountSetupItem =
        item(options, "AccountSetup1", QCoreApplication::translate("InboxMenus", "&Account setup..."));
    a.settingsItem = item(options, "Settings1", QCoreApplication::translate("InboxMenus", "&Settings..."));
}

void buildHelpMenu(QMenuBar *bar, InboxActions &a) {
    QMenu *help = bar->addMenu(QCoreApplication::translate("InboxMenus", "&Help"));
    help->setObjectName(QStringLiteral("Help1"));
    namespace hc = help_command;
    helpItem(help, a.helpItems, "PelnoriaHomepage1",
             QCoreApplication::translate("InboxMenus", "&Pelnoria Homepage"), hc::kHomepage,
             QKeySequence(Qt::Key_F1));
    helpItem(help, a.helpItems, "QuorvaneHomepage1",
             QCoreApplication::translate("InboxMenus", "&Quorvane Homepage"), hc::kMakerHomepage);
    helpItem(help, a.helpItems, "Tutorial1",
             QCoreApplication::translate("InboxMenus", "&Read the tutorial \"How to use Pelnoria\""),
             hc::kTutorial);
    helpItem(help, a.helpItems, "WhatIsPelnoria1",
             QCoreApplication::translate("InboxMenus", "&What is Pelnoria good for?"), hc::kDescription);
    QMenu *mailingList = help->addMenu(QCoreApplication::translate("InboxMenus", "&Mailing List"));
    mailingList->setObjectName(QStringLiteral("MailingList1"));
    helpItem(mailingList, a.helpItems, "Subscribe1", QCoreApplication::translate("InboxMenus", "&Subscribe"),
             hc::kSubscribe);
    helpItem(mailingList, a.helpItems, "Unsubscribe1",
             QCoreApplication::translate("InboxMenus", "&Unsubscribe"), hc::kUnsubscribe);
    helpItem(help, a.helpItems, "ShowWizard1", QCoreApplication::translate("InboxMenus", "&Show Wizard"),
             hc::kWizard);
    help->addSeparator();
    helpItem(help, a.helpItems, "AutoUpdate1",
             QCoreApplication::translate("InboxMenus", "Auto&Update Pelnoria"), hc::kAutoUpdate);
    help->addSeparator();
    helpItem(help, a.helpItems, "About1", QCoreApplication::translate("InboxMenus", "&About"), hc::kAbout);
}

void buildContextMenu(QMainWindow &window, InboxActions &a) {
    a.contextMenu = new QMenu(&window);
    a.contextMenu->setObjectName(QStringLiteral("PopupMenu1"));
    a.viewMenu = a.contextMenu->addMenu(QCoreApplication::translate("InboxMenus", "View"));
    a.viewMenu->setObjectName(QStringLiteral("View1"));
    a.viewGroup = new QActionGroup(&window);
    a.viewGroup->setExclusive(true);
    a.largeSymbol =
        item(a.viewMenu, "LargeSymbol1", QCoreApplication::translate("InboxMenus", "&Large Symbol"));
    a.smallSymbol =
        item(a.viewMenu, "SmallSymbol1", QCoreApplication::translate("InboxMenus", "&Small Symbol"));
    a.listView = item(a.viewMenu, "List1", QCoreApplication::translate("InboxMenus", "L&ist"));
    a.reportView = item(a.viewMenu, "Report1", QCoreApplication::translate("InboxMenus", "&Report"));
    for (QAction *view : {a.largeSymbol, a.smallSymbol, a.listView, a.reportView}) {
        view->setCheckable(true);
        a.viewGroup->addAction(view);
    }
    a.reportView->setChecked(true);
    a.contextMenu->addSeparator();
    a.checkRefresh =
        item(a.contextMenu, "Check2", QCoreApplication::translate("InboxMenus", "Check/Refresh"));
    a.contextMenu->addSeparator();
    a.previewPopup = item(a.contextMenu, "Preview2", QCoreApplication::translate("InboxMenus", "Preview"));
    a.contextMenu->setDefaultAction(a.previewPopup);
    a.deletePopup = item(a.contextMenu, "Delete2", QCoreApplication::translate("InboxMenus", "Delete"));
    a.detailsPopup = item(a.contextMenu, "Details2", QCoreApplication::translate("InboxMenus", "Details"));
    a.replyPopup = item(a.contextMenu, "Reply2", QCoreApplication::translate("InboxMenus", "Reply"));
    a.contextMenu->addSeparator();
    a.selectMenu = a.contextMenu->addMenu(QCoreApplication::translate("InboxMenus", "&Select"));
    a.selectMenu->setObjectName(QStringLiteral("Select1"));
    a.selectAllPopup = item(a.selectMenu, "All1", QCoreApplication::translate("InboxMenus", "&All"));
    a.selectNothingPopup =
        item(a.selectMenu, "Nothing1", QCoreApplication::translate("InboxMenus", "&Nothing"));
    a.inversePopup = item(a.selectMenu, "Inverse1", QCoreApplication::translate("InboxMenus", "&Inverse"));
}

}  // namespace

InboxActions buildInboxActions(QMainWindow &window) {
    InboxActions a;
    buildToolBar(window, a);
    QMenuBar *bar = window.menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    buildInboxMenu(bar, a);
    buildActionsMenu(bar, a);
    buildOptionsMenu(bar, a);
    buildHelpMenu(bar, a);
    buildContextMenu(window, a);
    return a;
}

}  // namespace pelnoria
