// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/window/TInboxPreview.h"

#include "dialup/ConnectionStep.h"
#include "inbox/cycle/CheckCycle.h"
#include "inbox/list/InboxDevRows.h"
#include "inbox/list/InboxListModel.h"
#include "inbox/list/InboxSelection.h"
#include "inbox/window/InboxAdAreas.h"
#include "inbox/window/InboxListView.h"
#include "inbox/window/InboxStatusArea.h"
#include "platform/DeadlineTimer.h"
#include "platform/DisplayText.h"
#include "platform/ProgramFlags.h"
#include "platform/Registry.h"
#include "platform/ScreenPlacement.h"
#include "platform/Services.h"
#include "settings/AccountStore.h"
#include "settings/AccountTable.h"
#include "settings/KeyringSecrets.h"
#include "settings/RegistryErrorBox.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace pelnoria {

namespace {

constexpr int kDesignWidth = 510;
constexpr int kDesignHeight = 465;
constexpr int kDesignDocumentListHeight = 30;

void enableActions(const QList<QAction *> &actions, bool enabled) {
    for (QAction *action : actions)
        if (action) action->setEnabled(enabled);
}

}  // namespace

// What the preview session needs of the window. Kept apart from the window's own interface so
// that the window's signals and the session's calls stay distinct.
class TInboxPreview::SessionView final : public PreviewSessionWindow {
public:
    explicit SessionView(TInboxPreview &window) : w(window) {}

    bool lastRowInSight() const override { return w.m_list->lastRowInSight(); }
    void endRefill() override { w.m_list->endRefill(); }
    void clearSelection() override { w.clearSelection(); }
    bool selectRowShowing(int row, const InboxRow &message) override {
        return w.selectRowShowing(row, message);
    }
    void setStatusText(const QString &text) override { w.setStatusText(text); }
    void setNotifierText(const QString &text) override { w.setNotifierText(text); }
    void setBusy(bool busy) override { w.setBusy(busy); }
    bool isWindowHidden() const override { return !w.isVisible(); }
    void runAccountCommand(CheckStarter starter) override { w.ShowAccountBuilderClick(starter); }
    bool editAccount(Account &account) override {
        return w.m_accountEditor ? w.m_accountEditor(account) : false;
    }

private:
    TInboxPreview &w;
};

TInboxPreview::TInboxPreview(Services &services, const ProgramPaths &paths, AccountTable &accounts,
                             ProgramFlags &flags, ConnectionStep &connection, PreviewSession &session,
                             QStringList arguments, QWidget *parent)
    : QMainWindow(parent),
      m_services(services),
      m_paths(paths),
      m_accounts(accounts),
      m_flags(flags),
      m_connection(connection),
      m_arguments(std::move(arguments)),
      m_session(session),
      m_sessionView(std::make_unique<SessionView>(*this)) {
    m_statusTimer = new DeadlineTimer(SteadyClock::system(), this);
    connect(m_statusTimer, &DeadlineTimer::timeout, this, [this] {
        // Texts that came in during the interval are shown now, and the next interval starts.
        if (m_pendingPanelText || m_pendingNotifierText || !m_pendingLines.isEmpty()) {
            flushStatus();
            m_statusTimer->start(kDisplayIntervalMs);
        }
    });
    connect(&m_session, &PreviewSession::newMailAlert, this, &TInboxPreview::newMailAlert);
    connect(&m_session, &PreviewSession::autoCheckTimerEnableRequested, this,
            &TInboxPreview::autoCheckTimerEnableRequested);
    buildWindow();
    m_session.setWindow(m_sessionView.get());
    connectCommands();
    FormCreateStep();
}

TInboxPreview::~TInboxPreview() { m_session.setWindow(nullptr); }

void TInboxPreview::buildWindow() {
    setObjectName(QStringLiteral("InboxPreview"));
    setWindowTitle(tr("Inbox Preview"));
    // System menu and maximise box, no minimise box: the window goes to the tray instead.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setMinimumSize(476, 225);
    resize(kDesignWidth, kDesignHeight);

    m_actions = buildInboxActions(*this);

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("WorkPanel"));
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_adArea = new InboxAdArea(central);
    m_list = new InboxListView(m_session.model(), central);
    m_documentList = new QListWidget(central);
    m_documentList->setObjectName(QStringLiteral("DocumentList"));
    m_documentList->setAccessibleName(tr("Activity list"));
    m_documentList->setUniformItemSizes(true);
    m_documentList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_splitter = new QSplitter(Qt::Vertical, central);
    m_splitter->setObjectName(QStringLiteral("Splitter1"));
    m_splitter->setHandleWidth(5);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(m_list);
    m_splitter->addWidget(m_documentList);
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);
    m_splitter->setSizes({kDesignHeight, kDesignDocumentListHeight});
    m_lowerAdArea = new InboxLowerAdArea(central);
    column->addWidget(m_adArea);
    column->addWidget(m_splitter, 1);
    column->addWidget(m_lowerAdArea);
    setCentralWidget(central);

    m_statusArea = new InboxStatusArea(this);
    setStatusBar(m_statusArea);
    keepToolBarWhole();
    resize(size().expandedTo(minimumSize()));
}

// Never so narrow that buttons go behind the toolbar's overflow arrow: at a large font the
// smallest width of the design does not hold them.
void TInboxPreview::keepToolBarWhole() {
    setMinimumSize(QSize(476, 225).expandedTo(QSize(m_actions.toolBar->sizeHint().width(), 0)));
}

void TInboxPreview::connectCommands() {
    InboxActions &a = m_actions;
    using S = CheckStarter;
    connect(a.checkButton, &QAction::triggered, this, [this] { CheckForEmailToolBttnClick(S::ToolButton); });
    connect(a.checkItem, &QAction::triggered, this, [this] { CheckForEmailToolBttnClick(S::MenuItem); });
    connect(a.checkRefresh, &QAction::triggered, this, [this] { CheckForEmailToolBttnClick(S::MenuItem); });
    for (QAction *action : a.previewActions())
        connect(action, &QAction::triggered, this, [this] { PreviewBttnClick(); });
    connect(a.deleteButton, &QAction::triggered, this, [this] { DeleBttnClick(S::ToolButton); });
    connect(a.deleteItem, &QAction::triggered, this, [this] { DeleBttnClick(S::MenuItem); });
    connect(a.deletePopup, &QAction::triggered, this, [this] { DeleBttnClick(S::MenuItem); });
    connect(m_list, &InboxListView::deleteKeyPressed, this, [this] {
        if (m_actions.deleteButton->isEnabled()) DeleBttnClick(S::InboxList);
    });
    for (QAction *action : a.detailsActions())
        connect(action, &QAction::triggered, this, [this] { DetailsBttnClick(); });
    for (QAction *action : a.replyActions())
        connect(action, &QAction::triggered, this, [this] { InboxListDblClick(); });
    for (QAction *action : {a.abortButton, a.abortItem})
        connect(action, &QAction::triggered, this, [this] { AbortBttnClick(); });
    connect(a.accountsButton, &QAction::triggered, this, [this] { ShowAccountBuilderClick(S::ToolButton); });
    connect(a.accountSetupItem, &QAction::triggered, this, [this] { ShowAccountBuilderClick(S::MenuItem); });
    for (QAction *action : {a.settingsButton, a.settingsItem})
        connect(action, &QAction::triggered, this, [this] { SettingsBttnClick(); });

    connect(a.showNotifier, &QAction::triggered, this, &TInboxPreview::showNotifierRequested);
    connect(a.endProgram, &QAction::triggered, this, &TInboxPreview::endProgramRequested);
    connect(a.minimizeToTray, &QAction::triggered, this, [this] { MinimizeToTrayClick(); });
    for (QAction *action : a.helpItems)
        connect(action, &QAction::triggered, this,
                [this, action] { emit helpCommandRequested(action->data().toString()); });
    connectSelectionAndView();
    connectListAndStatus();
}

void TInboxPreview::connectSelectionAndView() {
    InboxActions &a = m_actions;
    const int all = int(SelectionCommand::All), nothing = int(SelectionCommand::Nothing),
              inverse = int(SelectionCommand::Inverse);
    for (auto [action, command] : {std::pair{a.selectAllItem, all},
                                   {a.selectAllPopup, all},
                                   {a.selectNothingItem, nothing},
                                   {a.selectNothingPopup, nothing},
                                   {a.inverseSelectionItem, inverse},
                                   {a.inversePopup, inverse}})
        connect(action, &QAction::triggered, this,
                [this, command = command] { runSelectionCommand(command); });

    using V = InboxViewStyle;
    for (auto [action, style] : {std::pair{a.largeSymbol, V::LargeIcon},
                                 {a.smallSymbol, V::SmallIcon},
                                 {a.listView, V::List},
                                 {a.reportView, V::Report}})
        connect(action, &QAction::triggered, this, [this, style = style] { setViewStyle(style); });
}

void TInboxPreview::connectListAndStatus() {
    connect(m_list, &InboxListView::columnClicked, this,
            [this](int column) { InboxListColumnClick(column); });
    connect(m_list, &InboxListView::rowDoubleClicked, this,
            [this](int row) { InboxListRowDoubleClick(row); });
    connect(m_list, &InboxListView::contextMenuRequested, this,
            [this](const QPoint &at) { m_actions.contextMenu->popup(at); });
    connect(m_statusArea->documentListButton(), &QToolButton::clicked, this,
            [this] { DocumentListButtonClick(); });
    connect(m_statusArea, &InboxStatusArea::clicked, this, [this] { StatusBarClick(); });
    connect(&m_session.cycle(), &CheckCycle::failuresChanged, this,
            [this] { m_statusArea->setFailures(m_session.cycle().accountFailures().lines()); });
    connect(&m_session.cycle(), &CheckCycle::checkFinished, this, [this] { showCheckProgress(); });
}

void TInboxPreview::FormCreateStep() {
    setBusy(false);
    loadAccounts();
    InboxWindowLayout layout;
    // A damaged value is reported and keeps its design value; the others are applied.
    runRegistryStep(m_services.messageBoxes, [&] { InboxWindowLayout::load(m_services.registry, layout); });
    applyLayout(layout);
    if (const std::optional<InboxSortState> sort = inboxSortOf(layout)) {
        m_sort = *sort;
        m_list->model().sortRows(m_sort.key, m_sort.direction);
        m_list->showSortIndicator(m_sort.key + 1, m_sort.direction);
    }
}

void TInboxPreview::applyLayout(const InboxWindowLayout &layout) {
    QRect bounds = geometry();
    if (layout.Top) bounds.moveTop(*layout.Top);
    if (layout.Left) bounds.moveLeft(*layout.Left);
    if (layout.Width) bounds.setWidth(*layout.Width);
    if (layout.Height) bounds.setHeight(*layout.Height);
    if (!layout.Left) {
        const QScreen *shown = screen();
        const QSize screenSize = shown ? shown->geometry().size() : QSize(1024, 768);
        bounds.moveTo(screenSize.width() / 2 - bounds.width() / 2,
                      screenSize.height() / 2 - bounds.height() / 2);
    }
    setGeometry(keepOnScreen(bounds));

    if (auto style = InboxWindowLayout::viewStyleOf(layout.ViewStyle)) setViewStyle(*style);
    for (int c = 0; c < InboxWindowLayout::kColumnCount; ++c)
        if (layout.ColumnWidths[c]) m_list->setColumnWidth(c, *layout.ColumnWidths[c]);
    if (layout.DocumentListHeight) setDocumentListHeight(*layout.DocumentListHeight);
    setDocumentListShown(layout.DocumentListVisible.value_or(true));
}

InboxWindowLayout TInboxPreview::currentLayout() const {
    InboxWindowLayout layout;
    // A maximised or minimised window leaves the bounds of its normal state in the store.
    if (!isMaximized() && !isMinimized() && !isFullScreen()) {
        const QRect bounds = geometry();
        if (windowPlacesAreKnown()) {
            layout.Top = bounds.top();
            layout.Left = bounds.left();
        }
        layout.Width = bounds.width();
        layout.Height = bounds.height();
    }
    layout.DocumentListVisible = m_documentListShown;
    layout.DocumentListHeight = documentListHeight();
    layout.ViewStyle = int(m_list->viewStyle());
    // Only the widths the user gave: the others follow the list's width at the next start too.
    for (int c = 0; c < InboxWindowLayout::kColumnCount; ++c)
        if (m_list->columnSized(c)) layout.ColumnWidths[c] = m_list->columnWidth(c);
    return layout;
}

void TInboxPreview::FormCloseStep() {
    m_connection.hangUp();
    if (!m_flags.ProgramEnding) return;
    // At program end there is nobody left to tell of a failed save: each save is tried, and its
    // error is dropped so that the ones after it still run.
    saveAccounts();
    try {
        currentLayout().save(m_services.registry);
    } catch (const ERegistryException &) {
    }
    try {
        saveAppExename(m_services.registry, QCoreApplication::applicationFilePath());
    } catch (const ERegistryException &) {
    }
}

void TInboxPreview::closeEvent(QCloseEvent *event) {
    // The close box only hides the window; the program goes on in the tray.
    event->ignore();
    hide();
    FormCloseStep();
}

void TInboxPreview::changeEvent(QEvent *event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) m_flags.NewMailAcknowledged = true;
}

void TInboxPreview::setStatusText(const QString &text) {
    const QString shown = displayText(text);
    m_pendingPanelText = shown;
    m_pendingLines.append(shown);
    if (m_pendingLines.size() > kDocumentListLines) m_pendingLines.removeFirst();
    // A check sets a text per header: compared in place, without a lowered copy of each.
    if (text.compare(QLatin1String("ready"), Qt::CaseInsensitive) == 0 || text == tr("Ready"))
        m_pendingNotifierText = shown;
    showStatusSoon();
}

void TInboxPreview::setNotifierText(const QString &text) {
    m_pendingNotifierText = displayText(text);
    showStatusSoon();
}

void TInboxPreview::setSteadyClock(SteadyClock &clock) {
    m_session.setSteadyClock(clock);
    flushStatus();
    m_statusTimer->stop();
    m_statusTimer->setClock(clock);
}

// The first text after a quiet interval shows at once; the ones after it wait for the interval's end.
void TInboxPreview::showStatusSoon() {
    if (m_statusTimer->isActive()) return;
    flushStatus();
    m_statusTimer->start(kDisplayIntervalMs);
}

void TInboxPreview::flushStatus() {
    if (m_pendingPanelText) m_statusArea->setPanelText(*std::exchange(m_pendingPanelText, std::nullopt));
    if (!m_pendingLines.isEmpty()) {
        // Newest first, in one insertion.
        QStringList lines = std::exchange(m_pendingLines, {});
        std::reverse(lines.begin(), lines.end());
        m_documentList->insertItems(0, lines);
        // The oldest lines go in one removal, not one by one.
        const int excess = m_documentList->count() - kDocumentListLines;
        if (excess > 0) m_documentList->model()->removeRows(kDocumentListLines, excess);
    }
    if (m_pendingNotifierText) emit notifierTextChanged(*std::exchange(m_pendingNotifierText, std::nullopt));
    showCheckProgress();  // the bar moves with the texts that tell of the same steps
}

void TInboxPreview::showCheckProgress() {
    const CheckCycle &cycle = m_session.cycle();
    const CheckProgress &progress = cycle.progress();
    // An abort between two accounts leaves the check without a finish: the bar goes with it.
    const bool running =
        progress.running() && (cycle.commandRunning() || !cycle.isIdle() || cycle.checkFinishPending());
    m_statusArea->showCheckProgress(running, progress.value(), progress.listed(), progress.found());
}

void TInboxPreview::setBusy(bool partBusy, BusyPart part) {
    // The list and the texts are complete before the commands open or close.
    m_session.flushRows();
    m_session.endRefillIfCheckOver();
    const bool wasBusy = m_busy;
    const bool busy = m_busyParts.set(part, partBusy);
    m_busy = busy;
    m_statusArea->showBusy(busy);
    applyCommandStates(InboxCommandStates::forBusy(busy, rowCount()));
    if (!busy) setStatusText(tr("Ready"));
    flushStatus();
    if (!busy && wasBusy)
        m_list->model().returnFreedMemoryOnceSettled();  // what the work passed through goes back
    emit busyChanged(busy);
}

void TInboxPreview::applyCommandStates(const InboxCommandStates &states) {
    m_states = states;
    InboxActions &a = m_actions;
    a.endProgram->setEnabled(states.startCommands);

    enableActions(a.previewActions(), states.rowCommands && bool(m_previewCommand));
    enableActions(a.deleteActions(), states.rowCommands);
    enableActions(a.detailsActions(), states.rowCommands && bool(m_detailsCommand));
    enableActions(a.replyActions(), states.rowCommands && bool(m_replyCommand));
    enableActions(a.selectionActions(), states.rowCommands);
    a.selectMenu->menuAction()->setEnabled(states.rowCommands);

    enableActions({a.checkButton, a.checkItem}, states.startCommands);
    enableActions({a.accountsButton, a.accountSetupItem},
                  states.startCommands && bool(m_accountWindowCommand));
    enableActions({a.settingsButton, a.settingsItem}, states.startCommands && bool(m_settingsCommand));
    enableActions({a.abortButton, a.abortItem}, states.abort);
}

QList<InboxRow> TInboxPreview::selectedRows() const {
    QList<InboxRow> rows;
    for (int r : m_list->selectedRowNumbers())
        if (std::optional<InboxRow> row = m_list->model().rowAt(r)) rows.append(std::move(*row));
    return rows;
}

void TInboxPreview::clearSelection() { m_list->selection().clearSelection(); }

bool TInboxPreview::selectRowShowing(int row, const InboxRow &message) {
    const PackedInboxRow *now = m_list->model().packedRowAt(row);
    if (!now || now->uniqueId() != message.uniqueId || now->caption() != message.caption ||
        now->accountKey() != message.accountKey)
        return false;
    m_list->selection().select(m_list->model().index(row, 0),
                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
    return true;
}

void TInboxPreview::setPreviewCommand(std::function<void(const InboxRow &)> command) {
    m_previewCommand = std::move(command);
    applyCommandStates(m_states);
}

void TInboxPreview::setDetailsCommand(std::function<void(const InboxRow &)> command) {
    m_detailsCommand = std::move(command);
    applyCommandStates(m_states);
}

void TInboxPreview::setReplyCommand(std::function<void(const QList<InboxRow> &)> command) {
    m_replyCommand = std::move(command);
    applyCommandStates(m_states);
}

void TInboxPreview::setAccountWindowCommand(std::function<void()> command) {
    m_accountWindowCommand = std::move(command);
    applyCommandStates(m_states);
}

void TInboxPreview::setAccountEditor(std::function<bool(Account &)> editor) {
    m_accountEditor = std::move(editor);
}

void TInboxPreview::setSettingsCommand(std::function<void()> command) {
    m_settingsCommand = std::move(command);
    applyCommandStates(m_states);
}

void TInboxPreview::CheckForEmailToolBttnClick(CheckStarter starter) { m_session.checkNow(starter); }

void TInboxPreview::ShowAccountBuilderClick(CheckStarter starter) {
    if (!m_accountWindowCommand) return;
    // The account window starts every showing with the flag cleared; clearing it here as well
    // keeps a check that found no accounts from starting itself again when nothing changed.
    m_flags.AccountsChanged = false;
    m_accountWindowCommand();
    if (m_flags.AccountsChanged) CheckForEmailToolBttnClick(starter);
}

void TInboxPreview::AbortBttnClick() { m_session.abortCheck(); }

// The command takes copies of the selected rows, which name their messages (account, unique id,
// size, header); a check that moves the rows meanwhile changes nothing of what it deletes.
void TInboxPreview::DeleBttnClick(CheckStarter starter) { m_session.deleteRows(selectedRows(), starter); }

bool TInboxPreview::haveSelection() {
    if (rowCount() == 0) return false;
    if (!m_list->selectedRowNumbers().isEmpty()) return true;
    m_services.messageBoxes.show(MessageBoxes::Icon::Warning, tr("Nothing selected"),
                                 tr("Please select a mail from the list"));
    return false;
}

void TInboxPreview::PreviewBttnClick() {
    if (!m_previewCommand || !haveSelection()) return;
    const InboxRow row = selectedRows().first();
    m_previewCommand(row);
}

void TInboxPreview::DetailsBttnClick() {
    if (!m_detailsCommand || !haveSelection()) return;
    const InboxRow row = selectedRows().first();
    m_detailsCommand(row);
}

void TInboxPreview::InboxListDblClick() {
    if (!m_replyCommand || !haveSelection()) return;
    m_replyCommand(selectedRows());
}

void TInboxPreview::SettingsBttnClick() {
    if (m_settingsCommand) m_settingsCommand();
}

// The sort stays for the checks after, and is stored for the next start.
void TInboxPreview::InboxListColumnClick(int column) {
    m_session.flushRows();
    m_sort.columnClicked(column);
    m_list->model().sortRows(m_sort.key, m_sort.direction);
    m_list->showSortIndicator(column, m_sort.direction);
    try {
        saveInboxSorting(m_services.registry, column, m_sort.direction);
    } catch (const ERegistryException &e) {
        setStatusText(e.message());
    }
}

// A double click runs the preview, as the Preview button would; not while the list is busy.
void TInboxPreview::InboxListRowDoubleClick(int row) {
    if (row < 0 || !m_actions.previewButton->isEnabled()) return;
    PreviewBttnClick();
}

InboxViewStyle TInboxPreview::viewStyle() const { return m_list->viewStyle(); }

void TInboxPreview::setViewStyle(InboxViewStyle style) {
    m_list->setViewStyle(style);
    QAction *item = style == InboxViewStyle::LargeIcon   ? m_actions.largeSymbol
                    : style == InboxViewStyle::SmallIcon ? m_actions.smallSymbol
                    : style == InboxViewStyle::List      ? m_actions.listView
                                                         : m_actions.reportView;
    item->setChecked(true);
}

void TInboxPreview::runSelectionCommand(int command) {
    applySelectionCommand(m_list->selection(), SelectionCommand(command));
}

// The activity list's own height is the true one once the window has been laid out, also after
// the window went back into hiding; before that, and while the list is hidden, the remembered one.
bool TInboxPreview::documentListLaidOut() const { return m_laidOut && !m_documentList->isHidden(); }

int TInboxPreview::documentListHeight() const {
    return documentListLaidOut() ? m_documentList->height() : m_documentListHeight;
}

void TInboxPreview::setDocumentListHeight(int height) {
    m_documentListHeight = qMax(0, height);
    const int total = qMax(m_splitter->height(), m_documentListHeight + 1);
    m_splitter->setSizes({total - m_documentListHeight, m_documentListHeight});
}

// The splitter hides its handle together with the activity list, so the two come and go as one.
void TInboxPreview::setDocumentListShown(bool shown) {
    if (!shown && documentListLaidOut()) m_documentListHeight = m_documentList->height();
    m_documentListShown = shown;
    m_documentList->setHidden(!shown);
    if (shown) setDocumentListHeight(m_documentListHeight);
    m_statusArea->showDocumentListVisible(shown);
}

void TInboxPreview::showEvent(QShowEvent *event) {
    keepToolBarWhole();  // the buttons are measured in the style the window now shows them in
    QMainWindow::showEvent(event);
    m_laidOut = true;
}

void TInboxPreview::DocumentListButtonClick() { setDocumentListShown(!m_documentListShown); }

void TInboxPreview::StatusBarClick() {
    if (!hasDevArgument(m_arguments)) return;
    m_session.flushRows();
    m_list->model().addRows(inboxDevRows());
    m_list->selectOnly(0);
    InboxCommandStates states = m_states;
    states.rowCommands = true;
    applyCommandStates(states);
}

void TInboxPreview::MinimizeToTrayClick() {
    m_connection.hangUp();
    hide();
    emit minimizeToTrayRequested();
}

}  // namespace pelnoria
