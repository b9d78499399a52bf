// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

class QAction;
class QActionGroup;
class QMainWindow;
class QMenu;
class QToolBar;

namespace pelnoria {

// The commands of the Inbox Preview window as the toolbar, the menu bar and the list's context
// menu offer them. Each place has its own item (named as the window's layout names it), so that
// the busy-state switch can treat them alike and tests can find each one.
struct InboxActions {
    // Toolbar
    QToolBar *toolBar = nullptr;
    QAction *checkButton = nullptr, *previewButton = nullptr, *deleteButton = nullptr,
            *detailsButton = nullptr, *replyButton = nullptr, *abortButton = nullptr,
            *accountsButton = nullptr, *settingsButton = nullptr;

    // "Inbox &Preview"
    QAction *showNotifier = nullptr, *endProgram = nullptr, *minimizeToTray = nullptr;
    // "&Actions"
    QAction *checkItem = nullptr, *previewItem = nullptr, *deleteItem = nullptr, *detailsItem = nullptr,
            *replyItem = nullptr, *abortItem = nullptr, *selectAllItem = nullptr,
            *selectNothingItem = nullptr, *inverseSelectionItem = nullptr;
    // "&Actions", after the selection items: the rules and the mailbox size windows
    QAction *rulesItem = nullptr, *mailboxSizeItem = nullptr;
    // "&Options"
    QAction *accountSetupItem = nullptr, *settingsItem = nullptr;
    // "&Help": each emits a help command named by the action's data
    QList<QAction *> helpItems;

    // Context menu of the list
    QMenu *contextMenu = nullptr;
    QMenu *viewMenu = nullptr;
    QActionGroup *viewGroup = nullptr;
    QAction *largeSymbol = nullptr, *smallSymbol = nullptr, *listView = nullptr, *reportView = nullptr;
    QAction *checkRefresh = nullptr, *previewPopup = nullptr, *deletePopup = nullptr, *detailsPopup = nullptr,
            *replyPopup = nullptr;
    QMenu *selectMenu = nullptr;
    QAction *selectAllPopup = nullptr, *selectNothingPopup = nullptr, *inversePopup = nullptr;

    QList<QAction *> previewActions() const { return {previewButton, previewItem, previewPopup}; }
    QList<QAction *> deleteActions() const { return {deleteButton, deleteItem, deletePopup}; }
    QList<QAction *> detailsActions() const { return {detailsButton, detailsItem, detailsPopup}; }
    QList<QAction *> replyActions() const { return {replyButton, replyItem, replyPopup}; }
    QList<QAction *> selectionActions() const {
        return {selectAllItem,  selectNothingItem,  inverseSelectionItem,
                selectAllPopup, selectNothingPopup, inversePopup};
    }
};

// Builds the toolbar, the menu bar and the context menu into window. Nothing is connected yet.
InboxActions buildInboxActions(QMainWindow &window);

// The help commands' names, as helpCommandRequested() reports them.
namespace help_command {
inline constexpr const char *kHomepage = "homepage";
inline constexpr const char *kMakerHomepage = "makerHomepage";
inline constexpr const char *kTutorial = "tutorial";
inline constexpr const char *kDescription = "description";
inline constexpr const char *kSubscribe = "subscribe";
inline constexpr const char *kUnsubscribe = "unsubscribe";
inline constexpr const char *kWizard = "wizard";
inline constexpr const char *kAutoUpdate = "autoUpdate";
inline constexpr const char *kAbout = "about";
}  // namespace help_command

}  // namespace pelnoria
