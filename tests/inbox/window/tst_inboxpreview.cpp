// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/ads/AdLayout.h"
#include "controls/ads/HouseAdSlot.h"
#include "dialup/ConnectionStep.h"
#include "inbox/PreviewSession.h"
#include "inbox/cycle/CheckCycle.h"
#include "inbox/cycle/FakeMailControl.h"
#include "inbox/window/InboxListView.h"
#include "inbox/window/TInboxPreview.h"
#include "platform/DisplayText.h"
#include "platform/ProgramFlags.h"
#include "platform/ProgramPaths.h"
#include "platform/Registry.h"
#include "platform/SteadyClock.h"
#include "settings/AccountStore.h"
#include "settings/AccountTable.h"
#include "settings/ProgramSettings.h"
#include "settings/StorePaths.h"
#include "support/TestServices.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QSplitter>
#include <QStyle>
#include <QTest>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>
#include <QtMath>

using namespace pelnoria;

namespace {

class RecordingConnection final : public ConnectionStep {
public:
    bool connect() override { return true; }
    void hangUp() override { ++hangUps; }
    int hangUps = 0;
};

InboxRow row(const QString &subject, const QString &size = QStringLiteral("1kb")) {
    InboxRow r;
    r.caption = subject;
    r.values = QStringList(InboxRow::kValueCount, QString());
    r.values[InboxRow::Size] = size;
    r.values[InboxRow::AccountIndex] = QStringLiteral("0");
    r.values[InboxRow::MessageNumber] = QStringLiteral("1");
    return r;
}

const QString kLayoutKey = storeKeyPath(QStringLiteral("InboxPreviewWindow"));

void storeLayout(RegistryHive &hive, const QList<std::pair<QString, int>> &values) {
    TRegistry reg(hive);
    QVERIFY2(reg.OpenKey(kLayoutKey, true), "the layout key was not opened to store values in");
    for (const auto &[name, value] : values) reg.WriteInteger(name, value);
}

std::optional<int> storedInteger(RegistryHive &hive, const QString &name) {
    TRegistry reg(hive);
    if (!reg.OpenKey(kLayoutKey, false) || !reg.ValueExists(name)) return std::nullopt;
    return reg.ReadInteger(name);
}

// One window with its surroundings, as the application would make it.
struct Rig {
    explicit Rig(const QStringList &arguments = {}, const std::function<void(Rig &)> &beforeWindow = {})
        : paths(env.profileDir(), env.profileDir()) {
        if (beforeWindow) beforeWindow(*this);
        session = std::make_unique<PreviewSession>(
            [this] {
                auto fake = std::make_unique<test::FakeMailControl>();
                mail = fake.get();
                return std::unique_ptr<MailControl>(std::move(fake));
            },
            accounts, flags, settings, connection, env.services.messageBoxes);
        window = std::make_unique<TInboxPreview>(env.services, paths, accounts, flags, connection, *session,
                                                 arguments);
        window->setSteadyClock(steady);
        // Every change the window makes to its list keeps the model consistent for its views.
        modelTester = std::make_unique<QAbstractItemModelTester>(
            &window->inboxList().model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    template <typename T = QWidget>
    T *find(const char *name) const {
        return window->findChild<T *>(QString::fromLatin1(name));
    }
    QAction *action(const char *name) const { return find<QAction>(name); }
    bool enabled(const char *name) const {
        if (QAction *a = action(name)) return a->isEnabled();
        if (QWidget *w = find(name)) return w->isEnabled();
        qFatal("no control named %s", name);
    }
    void addRows(int n) {
        for (int i = 0; i < n; ++i) session->addRow(row(QStringLiteral("m%1").arg(i)));
    }
    void setAllCommands() {
        window->setPreviewCommand([this](const InboxRow &r) { previewed << r.caption; });
        window->setDetailsCommand([this](const InboxRow &r) { detailed << r.caption; });
        window->setReplyCommand([this](const QList<InboxRow> &rows) {
            for (const InboxRow &r : rows) replied << r.caption;
        });
        window->setAccountWindowCommand([this] { ++accountWindows; });
        window->setSettingsCommand([this] { ++settingsWindows; });
    }

    test::TestEnvironment env;
    ManualSteadyClock steady;
    ProgramPaths paths;
    AccountTable accounts;
    ProgramFlags flags;
    ProgramSettings settings;
    RecordingConnection connection;
    test::FakeMailControl *mail = nullptr;
    std::unique_ptr<PreviewSession> session;
    std::unique_ptr<TInboxPreview> window;
    std::unique_ptr<QAbstractItemModelTester> modelTester;  // gone before the window
    QStringList previewed, detailed, replied;
    int accountWindows = 0, settingsWindows = 0;
};

const char *const kRowCommandButtons[] = {"PreviewBttn", "DeleBttn", "DetailsBttn", "ReplyBttn"};
const char *const kRowCommandItems[] = {"Preview1", "Delete1", "Details1", "Reply1",
                                        "Preview2", "Delete2", "Details2", "Reply2"};
const char *const kSelectionItems[] = {"SelectAll1", "SelectNothing1", "InverseSelection1",
                                       "All1",       "Nothing1",       "Inverse1"};
const char *const kStartCommands[] = {
    "CheckForEmailToolBttn", "AccountsBttn", "SettingsBttn", "Checkfornewemail1",
    "AccountSetup1",         "Settings1",    "End1"};

}  // namespace

class TestInboxPreview : public QObject {
    Q_OBJECT
private slots:
    void startsReadyWithRowCommandsClosed();
    void toolBarPicturesComeInEverySizeAndState();
    void busySwitch_data();
    void busySwitch();
    void unsetCommandsStayClosed();
    void statusTextAndActivityList();
    void statusTextsAreShownSafely();
    void rowsEnterTheListInBatches();
    void rowsOutOfSightWaitLonger();
    void htmlSubjectsStayText_data();
    void htmlSubjectsStayText();
    void defaultColumnsFitTheFont_data();
    void defaultColumnsFitTheFont();
    void sortIndicatorFollowsTheSort();
    void symbolCaptionsKeepToTheirCells_data();
    void symbolCaptionsKeepToTheirCells();
    void adSlotsAreBanners();
    void commandsNeedASelection();
    void previewRunsOnFirstSelectedRowAndDoubleClick();
    void deleteKeyRunsTheDeleteCommand();
    void selectionItemsOnEmptyList();
    void columnClickSortsAndStoresTheColumn();
    void viewStyles();
    void activityListButtonToggles();
    void adSlotsFollowTheWidth();
    void devRows_data();
    void devRows();
    void layoutRestoredAndSaved();
    void maximisedWindowKeepsNormalBounds();
    void splitterHeightSavedFromAHiddenWindow();
    void damagedLayoutValueIsReported();
    void firstStartCentres();
    void closeBoxHidesAndSavesNothing();
    void accountsLoadedAtCreationAndSavedAtProgramEnd();
    void minimizeToTray();
    void activationAcknowledgesNewMail();
    void checkWithoutAccountsOpensTheAccountWindow();
    void checkFillsTheListAndLeavesTheBusyState();
    void aCheckKeepsTheUsersPlace();
    void aCheckKeepsTheScrollPlace();
    void sortIsRememberedAcrossStarts();
    void columnsFillTheWindow();
};

// The toolbar's pictures are looked up or drawn only when first shown; they still come in the
// sizes and states the buttons ask for.
void TestInboxPreview::toolBarPicturesComeInEverySizeAndState() {
    Rig rig;
    for (const char *button : {"CheckForEmailToolBttn", "AbortBttn"}) {
        const QIcon icon = rig.find<QToolButton>(button)->icon();
        QVERIFY2(!icon.isNull(), button);
        for (int side : {16, 24, 48}) {
            const QImage normal = icon.pixmap(side, side).toImage();
            QCOMPARE(normal.size(), QSize(side, side));
            bool painted = false;
            for (int y = 0; y < side && !painted; ++y)
                for (int x = 0; x < side && !painted; ++x) painted = qAlpha(normal.pixel(x, y)) > 0;
            QVERIFY2(painted, button);
            QVERIFY2(icon.pixmap(side, side, QIcon::Disabled).toImage() != normal, button);
        }
    }
}

void TestInboxPreview::startsReadyWithRowCommandsClosed() {
    Rig rig;
    rig.setAllCommands();
    TInboxPreview &w = *rig.window;
    QCOMPARE(w.windowTitle(), QString("Inbox Preview"));
    // The design's smallest size, wider when the toolbar's buttons need it at this font.
    const int toolBarWidth = rig.find<QToolBar>("ToolBar1")->sizeHint().width();
    QCOMPARE(w.minimumSize(), QSize(std::max(476, toolBarWidth), 225));
    for (const char *name : kRowCommandButtons) QVERIFY2(!rig.enabled(name), name);
    for (const char *name : kRowCommandItems) QVERIFY2(!rig.enabled(name), name);
    for (const char *name : kSelectionItems) QVERIFY2(!rig.enabled(name), name);
    for (const char *name : kStartCommands) QVERIFY2(rig.enabled(name), name);
    QVERIFY(!rig.enabled("AbortBttn"));
    QVERIFY(!rig.enabled("Abort1"));
    QVERIFY(rig.enabled("Check2"));
    QVERIFY(rig.action("Report1")->isChecked());
    QCOMPARE(rig.find<QToolButton>("CheckForEmailToolBttn")->text(), QString("  &Check  "));
    QCOMPARE(rig.find<QToolButton>("AbortBttn")->text(), QString("    &Abort   "));
    QCOMPARE(rig.find("StateImageLeft")->property("ball").toString(), QString("green"));
    QCOMPARE(rig.find("StateImageRight")->property("ball").toString(), QString("grey"));
    QCOMPARE(rig.find<QListWidget>("DocumentList")->item(0)->text(), QString("Ready"));

    auto *report = rig.find<QTreeView>("InboxListReport");
    QVERIFY(report);
    const QStringList captions{"Subject", "From", "", "", "Size", "Date", "To:", "Account"};
    for (int c = 0; c < 8; ++c) {
        QCOMPARE(report->model()->headerData(c, Qt::Horizontal).toString(), captions.at(c));
        QCOMPARE(report->columnWidth(c), w.inboxList().defaultColumnWidths()[c]);
    }
    QCOMPARE(rig.action("ShowInboxNotifier1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    QVERIFY(rig.action("SelectNothing1")->shortcut().isEmpty());  // Ctrl+N runs the notifier item only
    QCOMPARE(rig.action("Delete1")->shortcut(), QKeySequence(Qt::Key_Delete));
}

void TestInboxPreview::busySwitch_data() {
    QTest::addColumn<bool>("busy");
    QTest::addColumn<int>("rows");
    QTest::newRow("busy with rows") << true << 2;
    QTest::newRow("busy, empty list") << true << 0;
    QTest::newRow("idle with rows") << false << 2;
    QTest::newRow("idle, empty list") << false << 0;
}

void TestInboxPreview::busySwitch() {
    QFETCH(bool, busy);
    QFETCH(int, rows);
    Rig rig;
    rig.setAllCommands();
    rig.addRows(rows);
    QSignalSpy busyChanged(rig.window.get(), &TInboxPreview::busyChanged);
    rig.window->setBusy(busy);

    const bool rowCommands = !busy && rows > 0;
    for (const char *name : kRowCommandButtons) QCOMPARE(rig.enabled(name), rowCommands);
    for (const char *name : kRowCommandItems) QCOMPARE(rig.enabled(name), rowCommands);
    for (const char *name : kSelectionItems) QCOMPARE(rig.enabled(name), rowCommands);
    QCOMPARE(rig.find<QMenu>("Select1")->menuAction()->isEnabled(), rowCommands);
    for (const char *name : kStartCommands) QCOMPARE(rig.enabled(name), !busy);
    QCOMPARE(rig.enabled("AbortBttn"), busy);
    QCOMPARE(rig.enabled("Abort1"), busy);
    QVERIFY(rig.find("InboxList")->isEnabled());  // a check keeps the keyboard focus in the list
    QCOMPARE(rig.find("StateImageLeft")->property("ball").toString(), QString(busy ? "grey" : "green"));
    QCOMPARE(rig.find("StateImageRight")->property("ball").toString(), QString(busy ? "red" : "grey"));
    // A screen reader hears what the colours show.
    QCOMPARE(rig.find("StateImageLeft")->accessibleName(), QString(busy ? "Working" : "Ready"));
    QCOMPARE(rig.find("StateImageRight")->accessibleName(), QString(busy ? "Working" : "No account failed"));
    QCOMPARE(busyChanged.size(), 1);
    QCOMPARE(busyChanged.at(0).at(0).toBool(), busy);
    QCOMPARE(rig.window->isBusy(), busy);
}

void TestInboxPreview::unsetCommandsStayClosed() {
    Rig rig;
    rig.addRows(1);
    rig.window->setBusy(false);
    for (const char *name : {"PreviewBttn", "DetailsBttn", "ReplyBttn", "AccountsBttn", "SettingsBttn"})
        QVERIFY2(!rig.enabled(name), name);
    QVERIFY(rig.enabled("DeleBttn"));
    rig.window->setPreviewCommand([](const InboxRow &) {});
    QVERIFY(rig.enabled("PreviewBttn"));
    QVERIFY(rig.enabled("Preview2"));
}

void TestInboxPreview::statusTextAndActivityList() {
    Rig rig;
    QSignalSpy notifier(rig.window.get(), &TInboxPreview::notifierTextChanged);
    auto *list = rig.find<QListWidget>("DocumentList");
    auto *panel = rig.find<QLabel>("StatusPanel");
    // The first text after a quiet spell shows at once.
    rig.window->setStatusText("Connecting to pop.example.org ...");
    QCOMPARE(panel->text(), QString(" Connecting to pop.example.org ..."));
    QCOMPARE(list->item(0)->text(), QString("Connecting to pop.example.org ..."));
    QCOMPARE(notifier.size(), 0);
    // The ones after it within the interval wait for its end, and then all reach the activity
    // list, newest first; the notifier gets the last one.
    rig.window->setStatusText("Connected");
    rig.window->setNotifierText("Retrieving #1");
    rig.window->setStatusText("READY");
    QCOMPARE(panel->text(), QString(" Connecting to pop.example.org ..."));
    QCOMPARE(notifier.size(), 0);
    rig.steady.advance(TInboxPreview::kDisplayIntervalMs - 1);
    QCOMPARE(list->count(), 2);
    rig.steady.advance(1);
    QCOMPARE(panel->text(), QString(" READY"));
    QCOMPARE(list->item(0)->text(), QString("READY"));
    QCOMPARE(list->item(1)->text(), QString("Connected"));
    QCOMPARE(notifier.size(), 1);
    QCOMPARE(notifier.at(0).at(0).toString(), QString("READY"));

    // After a long idle spell the first text is immediate again.
    rig.steady.advance(10 * 60 * 1000);
    rig.window->setStatusText("Disconnected");
    QCOMPARE(list->item(0)->text(), QString("Disconnected"));

    for (int i = 0; i < TInboxPreview::kDocumentListLines + 50; ++i)
        rig.window->setStatusText(QString::number(i));
    rig.steady.advance(TInboxPreview::kDisplayIntervalMs);
    QCOMPARE(list->count(), TInboxPreview::kDocumentListLines);
    QCOMPARE(list->item(0)->text(), QString::number(TInboxPreview::kDocumentListLines + 49));
    QCOMPARE(list->item(TInboxPreview::kDocumentListLines - 1)->text(), QString::number(50));
}

// Server texts reach the status bar and the activity list as plain, neutralised, bounded text.
void TestInboxPreview::statusTextsAreShownSafely() {
    Rig rig;
    auto *list = rig.find<QListWidget>("DocumentList");
    auto *panel = rig.find<QLabel>("StatusPanel");
    rig.window->setStatusText(QString::fromUtf8("-ERR <font size=7>\u202eno\x1b[5m") +
                              QString(100000, QChar('x')));
    QCOMPARE(panel->textFormat(), Qt::PlainText);
    const QString expected = QString::fromUtf8("-ERR <font size=7>no\uFFFD[5m");
    QVERIFY(panel->text().startsWith(" " + expected));
    QVERIFY(list->item(0)->text().startsWith(expected));
    QVERIFY(list->item(0)->text().size() <= kDisplayTextChars + 1);
    QVERIFY(panel->text().size() <= kDisplayTextChars + 2);

    QSignalSpy notifier(rig.window.get(), &TInboxPreview::notifierTextChanged);
    rig.window->setNotifierText(QString::fromUtf8("pop.\u202eexample\x07..."));
    rig.steady.advance(TInboxPreview::kDisplayIntervalMs);
    QCOMPARE(notifier.size(), 1);
    QCOMPARE(notifier.at(0).at(0).toString(), QString::fromUtf8("pop.example\uFFFD..."));
}

// A check adds one row per header; the window lists them together on the event loop's next
// turn, then at most once per display interval, with the count the cycle sees already
// including the waiting ones.
void TestInboxPreview::rowsEnterTheListInBatches() {
    Rig rig;
    auto &model = rig.window->inboxList().model();
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    rig.addRows(300);
    QCOMPARE(rig.window->rowCount(), 300);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(rig.session->rowAt(299)->caption, QString("m299"));
    QTRY_COMPARE(model.rowCount(), 300);
    QCOMPARE(inserted.size(), 1);

    // Rows within the interval wait for its end, however many turns of the event loop pass.
    rig.addRows(2);
    QTest::qWait(20);
    rig.addRows(1);
    QTest::qWait(20);
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(rig.window->rowCount(), 303);
    rig.steady.advance(TInboxPreview::kDisplayIntervalMs);
    QCOMPARE(inserted.size(), 2);
    QCOMPARE(model.rowCount(), 303);
    // After a quiet interval, an hour long here, the next row goes in on the next turn.
    rig.steady.advance(TInboxPreview::kDisplayIntervalMs);
    rig.steady.advance(60 * 60 * 1000);
    rig.addRows(1);
    QTRY_COMPARE(inserted.size(), 3);
    QCOMPARE(model.rowCount(), 304);

    // A new check lists anew: the rows that wait still go in, and the rows the check does not
    // list again go when it ends (this one lists nothing), the waiting ones as well.
    rig.addRows(5);
    rig.session->clearRows();
    QCOMPARE(model.rowCount(), 309);
    rig.window->setBusy(false);
    QCOMPARE(rig.window->rowCount(), 0);
    QTest::qWait(20);
    rig.steady.advance(TInboxPreview::kDisplayIntervalMs);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(inserted.size(), 4);

    // Leaving the busy state lists what waits at once, so the commands find their rows.
    rig.setAllCommands();
    rig.window->setBusy(true);
    rig.addRows(3);
    rig.window->setBusy(false);
    QCOMPARE(model.rowCount(), 3);
    QVERIFY(rig.enabled("PreviewBttn"));

    // A waiting row keeps no more of a huge header than a listed one.
    InboxRow huge = row("huge");
    huge.values[InboxRow::HeaderText] = QString(1024 * 1024, QChar('h'));
    rig.session->addRow(huge);
    QCOMPARE(rig.session->rowAt(3)->values.at(InboxRow::HeaderText).size(), InboxRowBudget::kHeaderChars);
}

// Rows that go in below the visible part of the list change only its scroll bar: they wait
// longer, until the list's end comes into sight again.
void TestInboxPreview::rowsOutOfSightWaitLonger() {
    Rig rig;
    rig.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
    auto &model = rig.window->inboxList().model();
    auto *report = rig.find<QTreeView>("InboxListReport");
    rig.addRows(200);
    QTRY_COMPARE(model.rowCount(), 200);
    rig.steady.advance(TInboxPreview::kDisplayIntervalMs);  // a quiet interval
    rig.addRows(1);
    QTRY_COMPARE(model.rowCount(), 201);  // the first row after it goes in at once
    rig.addRows(1);
    rig.steady.advance(TInboxPreview::kDisplayIntervalMs);
    QTest::qWait(10);
    QCOMPARE(model.rowCount(), 201);
    rig.steady.advance(TInboxPreview::kOutOfSightRowsIntervalMs - TInboxPreview::kDisplayIntervalMs);
    QCOMPARE(model.rowCount(), 202);

    // Scrolled to the end, new rows go in at the short interval again.
    report->scrollToBottom();
    QTRY_VERIFY(rig.window->inboxList().lastRowInSight());
    rig.steady.advance(TInboxPreview::kOutOfSightRowsIntervalMs);
    rig.addRows(1);
    QTRY_COMPARE(model.rowCount(), 203);
    rig.addRows(1);
    rig.steady.advance(TInboxPreview::kDisplayIntervalMs);
    QCOMPARE(model.rowCount(), 204);
}

// A subject that looks like HTML is shown as the characters it is made of: in the cell and in
// the tool tip that Qt shows for it.
void TestInboxPreview::htmlSubjectsStayText_data() {
    QTest::addColumn<QString>("subject");
    QTest::newRow("image of an endless file") << "<img src=\"/dev/zero\">Invoice";
    QTest::newRow("big red font") << "<font size=7 color=red>Invoice</font>";
}

void TestInboxPreview::htmlSubjectsStayText() {
    QFETCH(QString, subject);
    Rig rig;
    rig.session->addRow(row(subject));
    rig.window->setBusy(false);
    rig.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
    auto *report = rig.find<QTreeView>("InboxListReport");
    const QModelIndex cell = report->model()->index(0, 0);
    QCOMPARE(report->model()->data(cell).toString(), subject);
    const QString tip = report->model()->data(cell, Qt::ToolTipRole).toString();
    QVERIFY2(!tip.contains("<img") && !tip.contains("<font"), qPrintable(tip));

    const QPoint at = report->visualRect(cell).center();
    QHelpEvent help(QEvent::ToolTip, at, report->viewport()->mapToGlobal(at));
    QApplication::sendEvent(report->viewport(), &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), tip);
    QTextDocument shown;
    shown.setHtml(QToolTip::text());
    QCOMPARE(shown.toPlainText(), subject);
    QToolTip::hideText();
}

// At the default widths the short fixed texts show whole, whatever the font's size; the
// columns grow with the font against the design's 8 points at 96 dpi.
void TestInboxPreview::defaultColumnsFitTheFont_data() {
    QTest::addColumn<int>("points");
    for (int points : {6, 8, 9, 12, 16}) QTest::addRow("%d pt", points) << points;
}

void TestInboxPreview::defaultColumnsFitTheFont() {
    QFETCH(int, points);
    const QFont before = QApplication::font();
    const auto restore = qScopeGuard([&] { QApplication::setFont(before); });
    QFont font = before;
    font.setPointSize(points);
    QApplication::setFont(font);
    Rig rig;
    auto *report = rig.find<QTreeView>("InboxListReport");
    const QFontMetrics metrics(report->font());
    const double scale = points * report->logicalDpiY() / 72.0 / (8.0 * 96 / 72);
    const QList<int> design{83, 81, 18, 28, 43, 81, 81, 81};
    for (int c = 0; c < 8; ++c)
        QVERIFY2(report->columnWidth(c) >= qFloor(design.at(c) * scale),
                 qPrintable(QStringLiteral("column %1: %2").arg(c).arg(report->columnWidth(c))));
    const auto fits = [&](int column, const QString &text) {
        // What the item delegate leaves for the text: the focus frame's margin and a pixel each side.
        const int margin =
            2 * (report->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, report) + 1);
        return metrics.horizontalAdvance(text) + margin <= report->columnWidth(column);
    };
    for (const char *text : {"High", "Low"}) QVERIFY2(fits(InboxListModel::PriorityColumn, text), text);
    QVERIFY(fits(InboxListModel::AttachmentColumn, "yes"));
    QVERIFY(fits(InboxListModel::SizeColumn, "99999kb"));
    const QFontMetrics headerMetrics(report->header()->font());
    QVERIFY(headerMetrics.horizontalAdvance("Size") <= report->columnWidth(InboxListModel::SizeColumn));
}

void TestInboxPreview::sortIndicatorFollowsTheSort() {
    Rig rig;
    rig.addRows(3);
    rig.window->setBusy(false);
    QHeaderView *header = rig.find<QTreeView>("InboxListReport")->header();
    QVERIFY(header->isSortIndicatorShown());
    QCOMPARE(header->sortIndicatorSection(), -1);             // server order
    emit header->sectionClicked(InboxListModel::SizeColumn);  // larger first
    QCOMPARE(header->sortIndicatorSection(), int(InboxListModel::SizeColumn));
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    emit header->sectionClicked(InboxListModel::SizeColumn);
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    emit header->sectionClicked(InboxListModel::SubjectColumn);  // keeps the direction
    QCOMPARE(header->sortIndicatorSection(), int(InboxListModel::SubjectColumn));
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    QCOMPARE(rig.session->rowAt(0)->caption, QString("m0"));
    rig.session->clearRows();  // a new check keeps the sort
    rig.window->setBusy(false);
    QCOMPARE(header->sortIndicatorSection(), int(InboxListModel::SubjectColumn));
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
}

// In every symbol view each caption stays inside its own cell, however long it is.
void TestInboxPreview::symbolCaptionsKeepToTheirCells_data() {
    QTest::addColumn<QString>("view");
    QTest::newRow("small symbols") << "SmallSymbol1";
    QTest::newRow("large symbols") << "LargeSymbol1";
    QTest::newRow("list") << "List1";
}

void TestInboxPreview::symbolCaptionsKeepToTheirCells() {
    QFETCH(QString, view);
    Rig rig;
    rig.window->resize(700, 465);
    rig.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
    rig.action(qPrintable(view))->trigger();
    const QStringList captions{QString(300, QChar('W')), "b", "Quarterly report for the board, draft 3",
                               QString(60, QChar('m')),  "e", "f"};
    for (const QString &caption : captions) rig.session->addRow(row(caption));
    rig.window->setBusy(false);
    auto *symbols = rig.find<QListView>("InboxListSymbols");
    QTRY_VERIFY(symbols->visualRect(symbols->model()->index(0, 0)).isValid());
    QList<QRect> cells;
    for (int r = 0; r < captions.size(); ++r)
        cells.append(symbols->visualRect(symbols->model()->index(r, 0)));
    for (int a = 0; a < cells.size(); ++a) {
        QVERIFY2(cells.at(a).width() < symbols->viewport()->width(), qPrintable(view));
        for (int b = a + 1; b < cells.size(); ++b)
            QVERIFY2(!cells.at(a).intersects(cells.at(b)),
                     qPrintable(QStringLiteral("%1: cell %2 overlaps cell %3").arg(view).arg(a).arg(b)));
    }
    // All cells have one size, so the first caption's length decides nothing, and each has room
    // for its symbol and a dozen characters of its caption.
    const int room = (view == "LargeSymbol1" ? 0 : symbols->iconSize().width()) +
                     12 * symbols->fontMetrics().averageCharWidth();
    for (const QRect &cell : cells) {
        QCOMPARE(cell.size(), cells.first().size());
        QVERIFY2(cell.width() >= room,
                 qPrintable(QStringLiteral("%1 wide, %2 needed").arg(cell.width()).arg(room)));
        QVERIFY(cell.height() >= symbols->fontMetrics().height());
    }
}

// The ad slots are banners: they do not look or act like the window's commands.
void TestInboxPreview::adSlotsAreBanners() {
    Rig rig;
    rig.setAllCommands();
    rig.addRows(1);
    rig.window->setBusy(false);
    rig.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
    QStringList commands;
    const QList<QAction *> helpItems = rig.window->actions().helpItems;
    for (QAction *action : rig.window->findChildren<QAction *>()) {
        if (helpItems.contains(action)) continue;  // links that name the program
        const QString name = action->text().remove('&').trimmed();
        if (!name.isEmpty()) commands << name.split(' ').first().toLower();
    }
    QVERIFY(commands.contains("delete") && commands.contains("preview"));
    const QList<THouseAdSlot *> adSlots = rig.window->findChildren<THouseAdSlot *>();
    QCOMPARE(adSlots.size(), 5);
    for (THouseAdSlot *slot : adSlots) {
        QCOMPARE(slot->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(slot->focusPolicy(), Qt::NoFocus);
        for (const QString &text : {slot->headline(), slot->tagline()}) {
            const QString first = text.split(' ').first().toLower();
            QVERIFY2(!commands.contains(first), qPrintable(slot->objectName() + ": " + text));
        }
        QTest::mouseClick(slot, Qt::LeftButton);
    }
    // A click on a banner runs nothing.
    QVERIFY(rig.previewed.isEmpty() && rig.detailed.isEmpty() && rig.replied.isEmpty());
    QVERIFY(rig.env.messageBoxes.shown.isEmpty());
    QCOMPARE(rig.accountWindows + rig.settingsWindows, 0);
}

void TestInboxPreview::commandsNeedASelection() {
    Rig rig;
    rig.setAllCommands();
    rig.addRows(2);
    rig.window->setBusy(false);
    for (const char *name : {"Preview1", "Details1", "Reply1", "Delete1"}) {
        rig.env.messageBoxes.answerNext(MessageBoxes::Answer::Ok);
        rig.action(name)->trigger();
        QCOMPARE(rig.env.messageBoxes.shown.size(), 1);
        QCOMPARE(rig.env.messageBoxes.shown.last().caption, QString("Nothing selected"));
        QCOMPARE(rig.env.messageBoxes.shown.last().text, QString("Please select a mail from the list"));
        rig.env.messageBoxes.shown.clear();
    }
    QVERIFY(rig.previewed.isEmpty() && rig.detailed.isEmpty() && rig.replied.isEmpty());
    QVERIFY(rig.mail->commands.isEmpty());
}

void TestInboxPreview::previewRunsOnFirstSelectedRowAndDoubleClick() {
    Rig rig;
    rig.setAllCommands();
    rig.addRows(3);
    rig.window->setBusy(false);
    auto &selection = rig.window->inboxList().selection();
    auto &model = rig.window->inboxList().model();
    for (int r : {2, 1})
        selection.select(model.index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    rig.action("PreviewBttnAction")->trigger();
    QCOMPARE(rig.previewed, QStringList{"m1"});
    rig.action("Reply2")->trigger();
    QCOMPARE(rig.replied, (QStringList{"m1", "m2"}));
    rig.action("Details1")->trigger();
    QCOMPARE(rig.detailed, QStringList{"m1"});

    rig.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
    auto *report = rig.find<QTreeView>("InboxListReport");
    const QRect cell = report->visualRect(model.index(0, 0));
    QTest::mousePress(report->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseRelease(report->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(report->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(rig.previewed.size(), 2);

    rig.window->setBusy(true);  // a double click on a busy list does nothing
    emit report->doubleClicked(model.index(0, 0));
    QCOMPARE(rig.previewed.size(), 2);
}

// Del with the list's Delete open reaches the deletion; with nothing selected that is its warning.
void TestInboxPreview::deleteKeyRunsTheDeleteCommand() {
    Rig rig;
    rig.addRows(1);
    rig.window->setBusy(false);
    rig.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
    auto *report = rig.find<QTreeView>("InboxListReport");
    report->setFocus();
    rig.env.messageBoxes.answerNext(MessageBoxes::Answer::Ok);
    QTest::keyClick(report, Qt::Key_Delete);
    QCOMPARE(rig.env.messageBoxes.shown.size(), 1);
    QCOMPARE(rig.env.messageBoxes.shown.at(0).caption, QString("Nothing selected"));
}

void TestInboxPreview::selectionItemsOnEmptyList() {
    Rig rig;
    rig.window->setBusy(false);
    for (const char *name : kSelectionItems) rig.action(name)->trigger();
    QVERIFY(!rig.window->inboxList().selection().hasSelection());

    rig.addRows(3);
    rig.window->setBusy(false);
    rig.action("InverseSelection1")->trigger();
    QCOMPARE(rig.window->inboxList().selectedRowNumbers(), (QList<int>{1, 2}));
    rig.action("Nothing1")->trigger();
    QVERIFY(rig.window->selectedRows().isEmpty());
    rig.action("SelectAll1")->trigger();
    QCOMPARE(rig.window->selectedRows().size(), 3);
}

void TestInboxPreview::columnClickSortsAndStoresTheColumn() {
    Rig rig;
    rig.session->addRow(row("a", "900kb"));
    rig.session->addRow(row("b", "1000kb"));
    rig.session->addRow(row("c", "kb"));
    auto *header = rig.find<QTreeView>("InboxListReport")->header();
    emit header->sectionClicked(4);
    QCOMPARE(rig.session->rowAt(0)->caption, QString("b"));
    QCOMPARE(rig.session->rowAt(1)->caption, QString("a"));
    QCOMPARE(storedInteger(rig.env.hive, "Sorting"), std::optional<int>(4));
    QCOMPARE(storedInteger(rig.env.hive, "SortDirection"), std::optional<int>(1));
    emit header->sectionClicked(4);
    QCOMPARE(rig.session->rowAt(0)->caption, QString("c"));
    QCOMPARE(rig.window->sortState().direction, -1);
    QCOMPARE(storedInteger(rig.env.hive, "SortDirection"), std::optional<int>(-1));
}

void TestInboxPreview::viewStyles() {
    Rig rig;
    auto *stack = rig.find<QStackedWidget>("InboxList");
    auto *symbols = rig.find<QListView>("InboxListSymbols");
    rig.action("LargeSymbol1")->trigger();
    QCOMPARE(stack->currentWidget(), symbols);
    QCOMPARE(symbols->viewMode(), QListView::IconMode);
    QVERIFY(rig.action("LargeSymbol1")->isChecked());
    QVERIFY(!rig.action("Report1")->isChecked());
    rig.action("List1")->trigger();
    QCOMPARE(symbols->viewMode(), QListView::ListMode);
    QCOMPARE(symbols->flow(), QListView::TopToBottom);
    rig.action("Report1")->trigger();
    QCOMPARE(stack->currentWidget(), rig.find("InboxListReport"));

    // A row picked in the symbol view is a selected row for the commands, in the report too.
    rig.addRows(3);
    rig.action("LargeSymbol1")->trigger();
    rig.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
    const QModelIndex second = rig.window->inboxList().model().index(1, 0);
    QTest::mouseClick(symbols->viewport(), Qt::LeftButton, {}, symbols->visualRect(second).center());
    QCOMPARE(rig.window->inboxList().selectedRowNumbers(), QList<int>{1});
    rig.action("Report1")->trigger();
    QCOMPARE(rig.window->selectedRows().size(), 1);
    QCOMPARE(rig.window->selectedRows().first().caption, QString("m1"));
}

void TestInboxPreview::activityListButtonToggles() {
    Rig rig;
    rig.window->show();
    auto *button = rig.find<QToolButton>("DocumentListBttn");
    auto *list = rig.find<QListWidget>("DocumentList");
    QVERIFY(list->isVisible());
    QCOMPARE(button->property("glyph").toString(), QString("DocuGoDownGlyph"));
    button->click();
    QVERIFY(!list->isVisible());
    QCOMPARE(button->property("glyph").toString(), QString("DocuComeUpGlyph"));
    button->click();
    QVERIFY(list->isVisible());
    QCOMPARE(button->property("glyph").toString(), QString("DocuGoDownGlyph"));
}

void TestInboxPreview::adSlotsFollowTheWidth() {
    Rig rig;
    rig.window->show();
    for (int width : {510, 777}) {
        rig.window->resize(width, 465);
        QTest::qWait(0);
        QWidget *upper = rig.find("AdPanel");
        QWidget *lower = rig.find("LowerAdPanel");
        QTRY_COMPARE(upper->width(), rig.window->centralWidget()->width());
        QCOMPARE(rig.find("FlexActive")->geometry(), QRect(adBannerLeft(upper->width()), 0, 468, 60));
        const QList<int> lefts = adButtonLefts(lower->width());
        for (int i = 0; i < 4; ++i) {
            QWidget *button = rig.find(qPrintable(QStringLiteral("Button%1").arg(i + 1)));
            QCOMPARE(button->x(), lefts.at(i));
            QCOMPARE(button->size(), QSize(88, 31));
        }
    }
}

void TestInboxPreview::devRows_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("rows");
    QTest::newRow("/dev") << QStringList{"/dev"} << 3;
    QTest::newRow("upper case") << QStringList{"/tray", "/DEV"} << 3;
    QTest::newRow("without it") << QStringList{"/tray"} << 0;
    QTest::newRow("only a part of it") << QStringList{"/developer"} << 0;
}

void TestInboxPreview::devRows() {
    QFETCH(QStringList, arguments);
    QFETCH(int, rows);
    Rig rig(arguments);
    rig.window->setPreviewCommand([](const InboxRow &) {});
    rig.window->show();
    QTest::mouseClick(rig.find("StatusPanel"), Qt::LeftButton);
    QCOMPARE(rig.window->rowCount(), rows);
    QCOMPARE(rig.enabled("PreviewBttn"), rows > 0);
    QCOMPARE(rig.enabled("SelectAll1"), rows > 0);
    if (rows == 0) return;
    QCOMPARE(rig.session->rowAt(0)->caption, QString("EmailSubjex"));
    QCOMPARE(rig.session->rowAt(1)->caption, QString("aEmailSubjex"));
    QCOMPARE(rig.session->rowAt(2)->caption, QString("asdfEmailSubjex"));
    for (int r = 0; r < 3; ++r) QCOMPARE(rig.session->rowAt(r)->values.size(), InboxRow::kValueCount);
    QCOMPARE(rig.window->selectedRows().size(), 1);
    QCOMPARE(rig.window->selectedRows().first().caption, QString("EmailSubjex"));
}

void TestInboxPreview::layoutRestoredAndSaved() {
    Rig rig({}, [](Rig &r) {
        storeLayout(r.env.hive, {{"Top", 40},
                                 {"Left", 50},
                                 {"Width", 600},
                                 {"Height", 400},
                                 {"ViewStyle", 2},
                                 {"ColumnWidth0", 200},
                                 {"ColumnWidth4", 60},
                                 {"DocumentListHeight", 70}});
        TRegistry reg(r.env.hive);
        reg.OpenKey(kLayoutKey, true);
        reg.WriteBool("DocumentListVisible", false);
    });
    TInboxPreview &w = *rig.window;
    QCOMPARE(w.geometry(), QRect(50, 40, 600, 400));
    QCOMPARE(w.viewStyle(), InboxViewStyle::List);
    QVERIFY(rig.action("List1")->isChecked());
    QCOMPARE(w.inboxList().columnWidth(1), w.inboxList().defaultColumnWidths()[1]);
    QCOMPARE(w.inboxList().columnWidth(4), 60);
    QVERIFY(!w.documentListShown());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The subject fills what the others leave, whatever width was stored for it.
    rig.action("Report1")->trigger();
    auto *report = rig.find<QTreeView>("InboxListReport");
    QTRY_COMPARE(report->header()->length(), report->viewport()->width());
    QVERIFY(w.inboxList().columnWidth(0) != 200);
    // A column the user drags keeps its width, in a wider window too.
    report->header()->resizeSection(5, 150);
    w.resize(w.width() + 100, w.height());
    QTRY_COMPARE(report->header()->length(), report->viewport()->width());
    QCOMPARE(w.inboxList().columnWidth(5), 150);
    QCOMPARE(w.inboxList().columnWidth(4), 60);
    rig.action("List1")->trigger();
    QVERIFY(!rig.find("DocumentList")->isVisible());
    rig.find<QToolButton>("DocumentListBttn")->click();
    QTRY_COMPARE(rig.find("DocumentList")->height(), 70);

    // Changed during the run, saved only at program end.
    w.setGeometry(60, 70, 640, 420);
    w.inboxList().setColumnWidth(7, 99);
    rig.action("SmallSymbol1")->trigger();
    w.FormCloseStep();
    QCOMPARE(storedInteger(rig.env.hive, "Left"), std::optional<int>(50));
    rig.flags.ProgramEnding = true;
    w.FormCloseStep();
    QCOMPARE(storedInteger(rig.env.hive, "Top"), std::optional<int>(70));
    QCOMPARE(storedInteger(rig.env.hive, "Left"), std::optional<int>(60));
    QCOMPARE(storedInteger(rig.env.hive, "Width"), std::optional<int>(640));
    QCOMPARE(storedInteger(rig.env.hive, "Height"), std::optional<int>(420));
    QCOMPARE(storedInteger(rig.env.hive, "ViewStyle"), std::optional<int>(0));
    QCOMPARE(storedInteger(rig.env.hive, "ColumnWidth7"), std::optional<int>(99));
    QCOMPARE(storedInteger(rig.env.hive, "ColumnWidth5"), std::optional<int>(150));
    // Only the widths the user gave are kept; the others follow the window's width.
    QVERIFY(!storedInteger(rig.env.hive, "ColumnWidth1"));
    QCOMPARE(storedInteger(rig.env.hive, "DocumentListHeight"), std::optional<int>(70));
    TRegistry reg(rig.env.hive);
    QVERIFY(reg.OpenKey(kLayoutKey, false));
    QCOMPARE(reg.ReadBool("DocumentListVisible"), true);
    QVERIFY(reg.OpenKey(storeKeyPath("Settings"), false));
    QCOMPARE(reg.ReadString("AppExename"), QCoreApplication::applicationFilePath());
    QVERIFY(rig.connection.hangUps >= 2);
}

void TestInboxPreview::maximisedWindowKeepsNormalBounds() {
    Rig rig({}, [](Rig &r) {
        storeLayout(r.env.hive, {{"Top", 30}, {"Left", 20}, {"Width", 520}, {"Height", 470}});
    });
    rig.window->showMaximized();
    QTRY_VERIFY(rig.window->isMaximized());
    rig.flags.ProgramEnding = true;
    rig.window->FormCloseStep();
    QCOMPARE(storedInteger(rig.env.hive, "Top"), std::optional<int>(30));
    QCOMPARE(storedInteger(rig.env.hive, "Left"), std::optional<int>(20));
    QCOMPARE(storedInteger(rig.env.hive, "Width"), std::optional<int>(520));
    QCOMPARE(storedInteger(rig.env.hive, "Height"), std::optional<int>(470));
    QVERIFY(storedInteger(rig.env.hive, "ViewStyle"));  // the rest of the layout is written
}

void TestInboxPreview::splitterHeightSavedFromAHiddenWindow() {
    Rig rig;
    rig.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
    auto *splitter = rig.find<QSplitter>("Splitter1");
    const int total = splitter->sizes().at(0) + splitter->sizes().at(1);
    splitter->setSizes({total - 90, 90});
    QTRY_COMPARE(rig.find("DocumentList")->height(), 90);
    rig.window->hide();  // in the tray at program end
    rig.flags.ProgramEnding = true;
    rig.window->FormCloseStep();
    QCOMPARE(storedInteger(rig.env.hive, "DocumentListHeight"), std::optional<int>(90));
}

// A value of the wrong type is reported in the standard error box and keeps its design value;
// the values after it are still read, so the layout saved at program end keeps them.
void TestInboxPreview::damagedLayoutValueIsReported() {
    Rig rig({}, [](Rig &r) {
        storeLayout(r.env.hive, {{"Top", 40}, {"Left", 50}, {"ViewStyle", 1}});
        TRegistry reg(r.env.hive);
        reg.OpenKey(kLayoutKey, true);
        reg.WriteString("Width", "wide");
        r.env.messageBoxes.answerNext(MessageBoxes::Answer::Ok);
    });
    QCOMPARE(rig.env.messageBoxes.shown.size(), 1);
    QCOMPARE(rig.env.messageBoxes.shown.at(0).icon, MessageBoxes::Icon::Error);
    QCOMPARE(rig.window->geometry(), QRect(50, 40, 510, 465));
    QCOMPARE(rig.window->viewStyle(), InboxViewStyle::LargeIcon);
}

void TestInboxPreview::firstStartCentres() {
    Rig rig;
    const QSize screen = rig.window->screen()->geometry().size();
    QCOMPARE(rig.window->size(), QSize(510, 465));
    QCOMPARE(rig.window->x(), screen.width() / 2 - 510 / 2);
    QCOMPARE(rig.window->y(), screen.height() / 2 - 465 / 2);
    QCOMPARE(rig.window->viewStyle(), InboxViewStyle::Report);
    QVERIFY(rig.window->documentListShown());
}

void TestInboxPreview::closeBoxHidesAndSavesNothing() {
    Rig rig;
    rig.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
    QVERIFY(!rig.window->close());  // the close is refused: the window only hides
    QVERIFY(rig.window->isHidden());
    QCOMPARE(rig.connection.hangUps, 1);
    QVERIFY(!storedInteger(rig.env.hive, "Left"));
    QVERIFY(!storedInteger(rig.env.hive, "ColumnWidth0"));
}

void TestInboxPreview::accountsLoadedAtCreationAndSavedAtProgramEnd() {
    const Account home{"Home", "ann", "secret", "pop.example.org", "yes", "pop3", "tls", "995"};
    Rig rig({}, [&](Rig &r) {
        AccountTable stored;
        stored.append(home);
        AccountStore(r.env.hive).save(stored);
    });
    QCOMPARE(rig.accounts.count(), 1);
    QCOMPARE(rig.accounts.row(0).Password, QString("secret"));

    rig.accounts.append({"Work", "bob", "pw", "pop.example.net", "no", "pop3", "tls", "995"});
    rig.window->close();  // hides only: nothing is saved
    AccountTable reread;
    AccountStore(rig.env.hive).load(reread);
    QCOMPARE(reread.count(), 1);

    rig.flags.ProgramEnding = true;
    rig.window->FormCloseStep();
    AccountStore(rig.env.hive).load(reread);
    QCOMPARE(reread.AccountDescriptions(), (QStringList{"Home", "Work"}));
}

void TestInboxPreview::minimizeToTray() {
    Rig rig;
    QSignalSpy tray(rig.window.get(), &TInboxPreview::minimizeToTrayRequested);
    rig.window->show();
    rig.action("MinimizetoTray1")->trigger();
    QVERIFY(rig.window->isHidden());
    QCOMPARE(rig.connection.hangUps, 1);
    QCOMPARE(tray.size(), 1);
}

void TestInboxPreview::activationAcknowledgesNewMail() {
    Rig rig;
    rig.flags.NewMailAcknowledged = false;
    rig.window->show();
    rig.window->activateWindow();
    if (!QTest::qWaitForWindowActive(rig.window.get())) QSKIP("this platform does not activate windows");
    QVERIFY(rig.flags.NewMailAcknowledged);
}

void TestInboxPreview::checkWithoutAccountsOpensTheAccountWindow() {
    Rig rig;
    rig.setAllCommands();
    rig.env.messageBoxes.answerNext(MessageBoxes::Answer::Ok);
    rig.find<QToolButton>("CheckForEmailToolBttn")->click();
    QCOMPARE(rig.env.messageBoxes.shown.size(), 1);
    QCOMPARE(rig.env.messageBoxes.shown.at(0).caption, QString("Missing Settings:"));
    QCOMPARE(rig.accountWindows, 1);
    QVERIFY(rig.mail->commands.isEmpty());
}

// A whole check through the window: the cycle's rows reach the list, the window is busy while
// the connection runs, and afterwards the commands on rows are open.
void TestInboxPreview::checkFillsTheListAndLeavesTheBusyState() {
    Rig rig;
    rig.setAllCommands();
    rig.accounts.append({"Home", "ann", "secret", "pop.example.org", "yes", "pop3", "tls", "995"});
    rig.mail->servers["pop.example.org"].messages = {test::fakeMessage("u1", 300, "first"),
                                                     test::fakeMessage("u2", 1536, "second")};
    QList<bool> busyStates;
    connect(rig.window.get(), &TInboxPreview::busyChanged, [&](bool busy) { busyStates << busy; });
    // The status bar's progress bar comes with the check, follows it and goes when it is over.
    auto *bar = rig.find<QProgressBar>("CheckProgress");
    QVERIFY(bar->isHidden());
    QList<int> barValues;
    connect(bar, &QProgressBar::valueChanged, [&](int value) {
        if (!bar->isHidden()) barValues << value;
    });
    rig.window->CheckForEmailToolBttnClick(CheckStarter::ToolButton);
    QVERIFY(rig.window->isBusy());
    QVERIFY(rig.enabled("AbortBttn"));
    QVERIFY(!rig.enabled("CheckForEmailToolBttn"));
    QTRY_VERIFY(!rig.window->isBusy());
    QCOMPARE(rig.window->rowCount(), 2);
    QCOMPARE(rig.session->rowAt(0)->caption, QString("first"));
    QCOMPARE(rig.session->rowAt(0)->values.at(InboxRow::Size), QString("kb"));
    QCOMPARE(rig.session->rowAt(1)->values.at(InboxRow::Size), QString("2kb"));
    QCOMPARE(rig.session->rowAt(1)->values.at(InboxRow::Account), QString("Home"));
    QVERIFY(busyStates.contains(true));
    QCOMPARE(busyStates.last(), false);
    for (const char *name : kRowCommandButtons) QVERIFY2(rig.enabled(name), name);
    QVERIFY(!rig.enabled("AbortBttn"));
    auto *log = rig.find<QListWidget>("DocumentList");
    QCOMPARE(log->item(0)->text(), QString("Ready"));
    QVERIFY(!log->findItems("Connecting to pop.example.org ...", Qt::MatchExactly).isEmpty());
    QVERIFY(rig.mail->violations.isEmpty());
    QTRY_VERIFY(bar->isHidden());
    QVERIFY2(!barValues.isEmpty() && barValues.last() == bar->maximum(),
             qPrintable(QDebug::toString(barValues)));
    QVERIFY(std::is_sorted(barValues.begin(), barValues.end()));
    QVERIFY(barValues.first() < bar->maximum());  // it did not start at the end
}

namespace {

QStringList captionsOf(const QList<InboxRow> &rows) {
    QStringList captions;
    for (const InboxRow &r : rows) captions << r.caption;
    return captions;
}

QStringList listedCaptions(const PreviewSession &session) {
    QStringList captions;
    for (int r = 0; r < session.rowCount(); ++r) captions << session.rowAt(r)->caption;
    return captions;
}

QStringList serverUids(const test::FakeMailControl &mail) {
    QStringList uids;
    for (const test::FakeMessage &m : mail.servers["pop.example.org"].messages) uids << m.uniqueId;
    return uids;
}

int rowOf(const PreviewSession &session, const QString &caption) {
    return listedCaptions(session).indexOf(caption);
}

// Starts a check and waits for its end; false when it did not end in time.
bool checkToTheEnd(Rig &rig, CheckStarter starter) {
    rig.window->CheckForEmailToolBttnClick(starter);
    return QTest::qWaitFor([&] {
        return !rig.window->isBusy() && rig.session->cycle().isIdle() &&
               !rig.session->cycle().checkFinishPending();
    });
}

}  // namespace

// An automatic check while the user works in the list: the sort, the selection, the current
// row and the keyboard focus stay with their messages, though the server's numbers moved, and
// the deletion then takes the messages selected.
void TestInboxPreview::aCheckKeepsTheUsersPlace() {
    Rig rig;
    rig.accounts.append({"Home", "ann", "secret", "pop.example.org", "yes", "pop3", "tls", "995"});
    auto &box = rig.mail->servers["pop.example.org"].messages;
    box = {test::fakeMessage("u1", 1000, "delta"), test::fakeMessage("u2", 1000, "bravo"),
           test::fakeMessage("u3", 1000, "echo"), test::fakeMessage("u4", 1000, "charlie")};
    rig.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
    QVERIFY(checkToTheEnd(rig, CheckStarter::ToolButton));
    auto *report = rig.find<QTreeView>("InboxListReport");
    emit report->header()->sectionClicked(InboxListModel::SubjectColumn);
    emit report->header()->sectionClicked(InboxListModel::SubjectColumn);  // ascending
    QCOMPARE(listedCaptions(*rig.session), QString("bravo charlie delta echo").split(' '));
    auto &selection = rig.window->inboxList().selection();
    auto &model = rig.window->inboxList().model();
    for (const char *caption : {"charlie", "echo"})
        selection.select(model.index(rowOf(*rig.session, caption), 0),
                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selection.setCurrentIndex(model.index(rowOf(*rig.session, "delta"), 0), QItemSelectionModel::NoUpdate);
    rig.window->activateWindow();
    report->setFocus();
    const bool focusable = QTest::qWaitForWindowActive(rig.window.get()) && report->hasFocus();

    // The first message went, so every other one has moved up a number; a new one sorts first.
    box.removeFirst();
    box.append(test::fakeMessage("u5", 1000, "alpha"));
    bool listOpenWhileBusy = true, focusKept = true;
    const auto watch = connect(rig.window.get(), &TInboxPreview::busyChanged, [&](bool busy) {
        if (!busy) return;
        listOpenWhileBusy = listOpenWhileBusy && rig.find("InboxList")->isEnabled();
        focusKept = focusKept && (!focusable || report->hasFocus());
    });
    QVERIFY(checkToTheEnd(rig, CheckStarter::AutoCheckTimer));
    disconnect(watch);
    QVERIFY(listOpenWhileBusy);
    QVERIFY(focusKept);
    QCOMPARE(listedCaptions(*rig.session), QString("alpha bravo charlie echo").split(' '));
    QCOMPARE(report->header()->sortIndicatorSection(), int(InboxListModel::SubjectColumn));
    QCOMPARE(captionsOf(rig.window->selectedRows()), QString("charlie echo").split(' '));
    // "delta" went: the row now standing where it stood is current.
    QCOMPARE(selection.currentIndex().row(), 2);
    if (focusable) QVERIFY(report->hasFocus());

    rig.window->DeleBttnClick();
    QTRY_VERIFY(!rig.window->isBusy() && rig.session->cycle().isIdle() &&
                !rig.session->cycle().commandRunning());
    QCOMPARE(serverUids(*rig.mail), QString("u2 u5").split(' '));
    QTRY_COMPARE(listedCaptions(*rig.session), QString("alpha bravo").split(' '));
    QVERIFY(rig.mail->violations.isEmpty());
}

// The message at the top of the list stays at the top, though rows above it went.
void TestInboxPreview::aCheckKeepsTheScrollPlace() {
    Rig rig;
    rig.accounts.append({"Home", "ann", "secret", "pop.example.org", "yes", "pop3", "tls", "995"});
    auto &box = rig.mail->servers["pop.example.org"].messages;
    for (int i = 0; i < 150; ++i)
        box.append(
            test::fakeMessage(QStringLiteral("u%1").arg(i), 1000, QStringLiteral("message %1").arg(i)));
    rig.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
    QVERIFY(checkToTheEnd(rig, CheckStarter::ToolButton));
    auto *report = rig.find<QTreeView>("InboxListReport");
    auto &model = rig.window->inboxList().model();
    report->scrollTo(model.index(80, 0), QAbstractItemView::PositionAtTop);
    QTRY_COMPARE(report->indexAt(QPoint(1, 1)).row(), 80);

    box.remove(10, 5);
    box.append(test::fakeMessage("u150", 1000, "message 150"));
    QVERIFY(checkToTheEnd(rig, CheckStarter::AutoCheckTimer));
    QCOMPARE(model.rowCount(), 146);
    QTRY_COMPARE(model.rowAt(report->indexAt(QPoint(1, 1)).row())->caption, QString("message 80"));
}

// The sort the user chose last is the list's at the next start, for the first check too.
void TestInboxPreview::sortIsRememberedAcrossStarts() {
    Rig rig({}, [](Rig &r) { storeLayout(r.env.hive, {{"Sorting", 4}, {"SortDirection", -1}}); });
    QCOMPARE(rig.window->sortState().key, int(InboxRow::Size));
    QCOMPARE(rig.window->sortState().direction, -1);
    QHeaderView *header = rig.find<QTreeView>("InboxListReport")->header();
    QCOMPARE(header->sortIndicatorSection(), int(InboxListModel::SizeColumn));
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);

    rig.accounts.append({"Home", "ann", "secret", "pop.example.org", "yes", "pop3", "tls", "995"});
    rig.mail->servers["pop.example.org"].messages = {test::fakeMessage("u1", 900 * 1024, "big"),
                                                     test::fakeMessage("u2", 2 * 1024, "small"),
                                                     test::fakeMessage("u3", 1000 * 1024, "bigger")};
    QVERIFY(checkToTheEnd(rig, CheckStarter::ToolButton));
    QCOMPARE(listedCaptions(*rig.session), QString("small big bigger").split(' '));

    // A stored value that makes no sense leaves the servers' order.
    Rig odd({}, [](Rig &r) { storeLayout(r.env.hive, {{"Sorting", 12}, {"SortDirection", -1}}); });
    QCOMPARE(odd.find<QTreeView>("InboxListReport")->header()->sortIndicatorSection(), -1);
    QVERIFY(!odd.window->inboxList().model().sortOrder());
}

// The columns fill the window: in a narrow one the columns of texts of any length give up width
// for the subject, down to their minimum, and take it back in a wide one; a width the user gave
// stays.
void TestInboxPreview::columnsFillTheWindow() {
    Rig rig({}, [](Rig &r) { storeLayout(r.env.hive, {{"ColumnWidth6", 70}}); });
    rig.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
    auto *report = rig.find<QTreeView>("InboxListReport");
    const InboxListView &list = rig.window->inboxList();
    for (int width : {510, 1200, 600}) {
        rig.window->resize(width, rig.window->height());
        QTRY_COMPARE(report->header()->length(), report->viewport()->width());
        const int available = report->viewport()->width();
        bool allAtMinimum = true, allAtDefault = true;
        for (int c : {1, 5, 7}) {
            QVERIFY(list.columnWidth(c) >= list.minimumColumnWidths()[c]);
            QVERIFY(list.columnWidth(c) <= list.defaultColumnWidths()[c]);
            allAtMinimum = allAtMinimum && list.columnWidth(c) == list.minimumColumnWidths()[c];
            allAtDefault = allAtDefault && list.columnWidth(c) == list.defaultColumnWidths()[c];
        }
        const QString widths =
            QStringLiteral("%1 wide: subject %2 of %3").arg(width).arg(list.columnWidth(0)).arg(available);
        QVERIFY2(list.columnWidth(0) >= int(kSubjectShare * available) - 4 || allAtMinimum,
                 qPrintable(widths));
        if (width == 1200) QVERIFY2(allAtDefault, qPrintable(widths));
        QCOMPARE(list.columnWidth(6), 70);
        for (int c : {2, 3, 4}) QCOMPARE(list.columnWidth(c), list.defaultColumnWidths()[c]);
    }
}

QTEST_MAIN(TestInboxPreview)
#include "tst_inboxpreview.moc"
