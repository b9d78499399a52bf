// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccessibleNames.h"
#include "TabOrder.h"
#include "app/ProgramWindows.h"
#include "help/ProgramHelp.h"
#include "help/TWizard.h"
#include "inbox/PreviewSession.h"
#include "inbox/cycle/CheckCycle.h"
#include "inbox/cycle/FakeMailControl.h"
#include "inbox/window/TInboxPreview.h"
#include "preview/TEmailPreviewForm.h"
#include "preview/TSafeMessageView.h"
#include "settings/AccountStore.h"
#include "settings/StorePaths.h"
#include "support/TestServices.h"
#include "update/DesktopUpdateWindows.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>
#include <QTreeView>
#include <QtTest>

#include <memory>
#include <vector>

using namespace pelnoria;
using test::FakeMailControl;
using test::fakeMessage;

namespace {

// The smallest screen the windows must fit on, a laptop's.
constexpr QSize kSmallScreen(1366, 768);
// Set as the application font before any window is made, so the layouts are computed at this size
// from the start.
constexpr int kLargeFontPoints = 14;

// Gives the text as it is drawn. The doubled ampersand is parked as \x01 first, or the removal of
// single ones would take it too: "Save && E&xit" becomes "Save \x01 E&xit", then "Save \x01 Exit",
// then "Save & Exit".
QString withoutMnemonics(QString text) {
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// The key Alt+key reaches in a caption ("Dry r&un": U), or a null char without one.
QChar mnemonicOf(const QString &text) {
    // The loop ends one character early so that text[i + 1] exists; an ampersand at the very end
    // marks no key, and an empty text never enters the loop.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) continue;
        // A doubled ampersand is a drawn one. Both characters are passed over, or the second in "A
        // &&B" would be taken for the mark of B.
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        // Upper case, so that "&reply" and "&Run" count as the same key.
        return text[i + 1].toUpper();
    }
    return {};
}

// Whether the user sees the widget once `window` is shown; every page of a stack counts as seen.
bool shownIn(const QWidget *widget, const QWidget *window) {
    // isHidden() asks for the widget's own state, so this also answers for a window that is not on
    // screen. A stack hides the pages it does not show; that is why a hidden widget directly under
    // a stack passes.
    for (const QWidget *w = widget; w && w != window; w = w->parentWidget())
        if (w->isHidden() && !qobject_cast<const QStackedWidget *>(w->parentWidget())) return false;
    return true;
}

using Pages = QList<QPair<const QStackedWidget *, int>>;

// The pages of stacks (tab pages, wizard pages) a widget lies on. Two controls on different
// pages of one stack are never reachable at the same moment.
Pages pagesOf(const QWidget *widget, const QWidget *window) {
    // Prepending puts the outermost stack first: a control on tab 2 inside wizard page 1 gives
    // {wizard, 1}, {tabs, 2}. A control on no stack gives an empty list.
    Pages pages;
    for (const QWidget *w = widget; w && w != window; w = w->parentWidget())
        if (auto *stack = qobject_cast<const QStackedWidget *>(w->parentWidget()))
            pages.prepend({stack, stack->indexOf(const_cast<QWidget *>(w))});
    return pages;
}

// One shared stack with differing pages is enough, whatever else the lists hold. A control outside
// every stack has an empty list and so is never kept apart from another: its key must be free on
// all pages.
bool onePageAtATime(const Pages &a, const Pages &b) {
    for (const auto &pa : a)
        for (const auto &pb : b)
            if (pa.first == pb.first && pa.second != pb.second) return true;
    return false;
}

// Returns one line per fault, and an empty list when all fits. Only visible widgets are measured,
// so the caller has to show the window and turn to each page before asking.
QStringList clippedTexts(const QWidget *window) {
    QStringList clipped;
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if (!label->isVisible() || label->text().isEmpty()) continue;
        // Font metrics would count the tags of rich text as drawn characters. For AutoText the
        // same Qt guess is asked that the label itself goes by.
        if (label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
            continue;
        // contentsRect() leaves out the frame but not the label's own margin: with a margin of 4,
        // contents of 100 x 20 leave 92 x 12 for the text.
        const int m = label->margin();
        const QRect room = label->contentsRect().adjusted(m, m, -m, -m);
        // A label takes an ampersand as a mnemonic mark only when it has a buddy; without one it
        // is drawn and needs its width.
        const QString shown = label->buddy() ? withoutMnemonics(label->text()) : label->text();
        const QFontMetrics metrics = label->fontMetrics();
        bool fits = true;
        if (label->wordWrap()) {
            // Wrapped text has no fixed lines to measure, so the label is asked what height it
            // needs at its present width.
            fits = label->heightForWidth(label->width()) <= label->height();
        } else {
            const QStringList lines = shown.split(QLatin1Char('\n'));
            for (const QString &line : lines) fits = fits && metrics.horizontalAdvance(line) <= room.width();
            // One leading is allowed for, as it is space between lines and not ink. With a height
            // of 22 and a leading of 1, two lines need 44 and still pass in 43.
            fits = fits && metrics.height() * lines.size() <= room.height() + metrics.leading();
        }
        if (!fits)
            clipped << QStringLiteral("label %1 \"%2\" in %3 x %4")
                           .arg(label->objectName(), shown)
                           .arg(room.width())
                           .arg(room.height());
    }
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (!button->isVisible() || button->text().isEmpty()) continue;
        if (qobject_cast<const QToolBar *>(button->parentWidget())) continue;  // the toolbars' own check
        // The least size comes from the style, with the font, icon and padding counted in, so it
        // is a better measure than the width of the text alone.
        const QSize least = button->minimumSizeHint();
        if (button->width() < least.width() || button->height() < least.height())
            clipped << QStringLiteral("button %1 \"%2\" %3 x %4, needs %5 x %6")
                           .arg(button->objectName(), button->text())
                           .arg(button->width())
                           .arg(button->height())
                           .arg(least.width())
                           .arg(least.height());
    }
    for (const QToolBar *toolBar : window->findChildren<QToolBar *>()) {
        // Qt's own name for the arrow button a toolbar brings out when its actions do not fit.
        // Buttons behind it are hidden, so measuring the buttons would not find them.
        const auto *more = toolBar->findChild<QWidget *>(QStringLiteral("qt_toolbar_ext_button"));
        if (toolBar->isVisible() && more && !more->isHidden())
            clipped
                << QStringLiteral("toolbar %1 hides buttons behind its overflow").arg(toolBar->objectName());
    }
    for (const QAbstractItemView *view : window->findChildren<QAbstractItemView *>()) {
        // The list of a combo box's popup has a private class, so it is known by name only. A
        // header is an item view as well, but one row high by nature, and would fail the
        // three-line rule.
        if (!view->isVisible() || view->inherits("QComboBoxListView") ||
            qobject_cast<const QHeaderView *>(view))
            continue;
        // Three lines of text at the least, or the list is of little use.
        if (view->viewport()->height() < 3 * view->fontMetrics().height())
            clipped << QStringLiteral("list %1 shows %2 px")
                           .arg(view->objectName())
                           .arg(view->viewport()->height());
    }
    // Column captions whole, and the sizes of a Size column ("21 kb", not "21…").
    for (const QTreeView *tree : window->findChildren<QTreeView *>()) {
        const QHeaderView *header = tree->header();
        const QAbstractItemModel *model = tree->model();
        if (!tree->isVisible() || !model || header->isHidden()) continue;
        for (int c = 0; c < model->columnCount(); ++c) {
            // A hidden section has the size 0 and would be reported for any caption.
            if (header->isSectionHidden(c)) continue;
            const QString caption = model->headerData(c, Qt::Horizontal).toString();
            if (header->sectionSize(c) < header->fontMetrics().horizontalAdvance(caption))
                clipped << QStringLiteral("column \"%1\" of %2 is %3 px")
                               .arg(caption, tree->objectName())
                               .arg(header->sectionSize(c));
            if (caption != QLatin1String("Size")) continue;
            for (int r = 0; r < model->rowCount(); ++r) {
                const QString size = model->index(r, c).data().toString();
                // Item views keep the focus margin plus one pixel free on each side of a text.
                // With a margin of 3 that is 2 * 3 + 2 = 8 px on top of the text; a column
                // narrower than this shortens it.
                if (header->sectionSize(c) <
                    tree->fontMetrics().horizontalAdvance(size) +
                        2 * tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 2)
                    clipped << QStringLiteral("size \"%1\" in %2 px of %3")
                                   .arg(size)
                                   .arg(header->sectionSize(c))
                                   .arg(tree->objectName());
            }
        }
    }
    return clipped;
}

// Texts and buttons standing on one another: siblings whose places overlap.
QStringList overlappingControls(const QWidget *window) {
    QStringList overlaps;
    // What counts as content: visible buttons, and labels with a text. An empty label covers
    // nothing, and a child that is a window has its place on the screen, not in its parent.
    const auto content = [window](const QWidget *w) {
        if (w->isWindow() || !w->isVisible()) return false;
        if (auto *label = qobject_cast<const QLabel *>(w)) return !label->text().isEmpty();
        return qobject_cast<const QAbstractButton *>(w) != nullptr;
    };
    // findChildren() leaves out the window itself, so it is put in first for its direct children.
    QList<const QWidget *> parents{window};
    for (const QWidget *w : window->findChildren<QWidget *>()) parents << w;
    for (const QWidget *parent : parents) {
        if (qobject_cast<const QToolBar *>(parent) || qobject_cast<const QAbstractItemView *>(parent))
            continue;
        // Geometry is relative to the parent, so only children of one parent can be compared.
        QList<const QWidget *> children;
        for (QObject *o : parent->children())
            if (auto *w = qobject_cast<QWidget *>(o); w && content(w)) children << w;
        // Starting j after i takes each pair once. Neighbours that merely touch do not intersect:
        // one 50 px wide at x = 0 ends at 49, the next begins at 50.
        for (qsizetype i = 0; i < children.size(); ++i)
            for (qsizetype j = i + 1; j < children.size(); ++j)
                if (children[i]->geometry().intersects(children[j]->geometry()))
                    overlaps << QStringLiteral("%1 and %2 overlap")
                                    .arg(children[i]->objectName(), children[j]->objectName());
    }
    return overlaps;
}

// Each Alt+key of a window reaches one control: buttons, labels with a buddy, group boxes, tabs
// and the menu bar's titles share the window; each menu is a scope of its own.
QStringList equalMnemonics(QWidget *window) {
    QStringList clashes;
    struct Keyed {
        QString caption;
        Pages pages;
    };
    // Every caption met so far under its key, with its pages; the order of the walks below decides
    // only which of two is named first.
    QHash<QChar, QList<Keyed>> keys;
    // Compares with all earlier holders of the key, not just the last. "&Check" on page 0 and
    // "&Close" on page 1 of one stack are no clash, but a "&Cancel" outside the stack clashes with
    // both.
    const auto add = [&](const QString &caption, const QWidget *where) {
        const QChar key = mnemonicOf(caption);
        if (key.isNull()) return;
        const Keyed keyed{caption, pagesOf(where, window)};
        for (const Keyed &other : keys.value(key))
            if (!onePageAtATime(other.pages, keyed.pages))
                clashes << QStringLiteral("\"%1\" and \"%2\"").arg(other.caption, caption);
        // Kept after a clash as well, so that a third control with the key is compared with this
        // one too.
        keys[key] << keyed;
    };
    for (const QAbstractButton *b : window->findChildren<QAbstractButton *>())
        if (shownIn(b, window) && !qobject_cast<const QToolBar *>(b->parentWidget())) add(b->text(), b);
    for (const QLabel *l : window->findChildren<QLabel *>())
        if (shownIn(l, window) && l->buddy()) add(l->text(), l);
    for (const QGroupBox *g : window->findChildren<QGroupBox *>())
        if (shownIn(g, window)) add(g->title(), g);
    // The tabs are entered with the bar as their place, not with the pages they open: a tab can be
    // reached whichever of its pages is showing.
    for (const QTabBar *bar : window->findChildren<QTabBar *>())
        if (shownIn(bar, window))
            for (int i = 0; i < bar->count(); ++i) add(bar->tabText(i), bar);
    for (const QMenuBar *bar : window->findChildren<QMenuBar *>())
        for (const QAction *a : bar->actions()) add(a->text(), bar);

    // Menus attached to the window's own actions may belong to another parent, so they are added
    // to those found as children. A menu found both ways has its clashes listed twice, which
    // changes only the message.
    QList<QMenu *> menus = window->findChildren<QMenu *>();
    for (QAction *a : window->actions())
        if (a->menu()) menus << a->menu();
    for (const QMenu *menu : menus) {
        // A new table for each menu, as a key may return in another one. Stacks play no part here.
        QHash<QChar, QString> inMenu;
        for (const QAction *a : menu->actions()) {
            const QChar key = mnemonicOf(a->text());
            if (key.isNull() || !a->isVisible()) continue;
            if (inMenu.contains(key))
                clashes << QStringLiteral("menu %1: \"%2\" and \"%3\"")
                               .arg(menu->objectName(), inMenu.value(key), a->text());
            inMenu.insert(key, a->text());
        }
    }
    return clashes;
}

// The class name tells windows apart whose titles are empty, alike or translated.
QString describe(const QWidget *window) {
    return QStringLiteral("%1 (%2)").arg(window->windowTitle(),
                                         QLatin1String(window->metaObject()->className()));
}

}  // namespace

// Every window of the program at a large font: nothing clipped, nothing on top of another
// control, every window on a small laptop screen, and no Alt+key that reaches two controls.
// Besides, what a screen reader and the keyboard find in each: names, and a Tab that reads along.
class WindowLayoutTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before any data function, so m_windows is filled when windowRows() makes
    // its rows.
    void initTestCase();
    void cleanupTestCase();
    // Qt Test pairs a test with its rows by the _data ending; the tests that take a window all get
    // the same rows.
    void everyWindowShowsItsTextsWhole_data() { windowRows(); }
    void everyWindowShowsItsTextsWhole();
    void everyWindowHasOneControlPerMnemonic_data() { windowRows(); }
    void everyWindowHasOneControlPerMnemonic();
    // What a screen reader finds: a name for every control, menu item and skin button.
    void everyControlHasAnAccessibleName_data() { windowRows(); }
    void everyControlHasAnAccessibleName();
    void everyWindowTabsInReadingOrder_data() { windowRows(); }
    void everyWindowTabsInReadingOrder();
    void walksFindWhatAScreenReaderMisses();

private:
    void windowRows();

    // The program as the executable makes it, with one account of two listed messages.
    struct Program {
        // Writes the store to disk first and then lets the program read it. The hive here is
        // local, so the account and the setting reach the program only through the saved file:
        // save() has to come before loadStore().
        Program() {
            paths.ensureFolders();
            RegistryHive hive;
            hive.load(paths.registryFile());
            AccountTable table;
            table.append({"Work", "user", "secret", "a.example", "yes", "pop3", "tls", "", "", "", ""});
            AccountStore(hive).save(table);
            TRegistry reg(hive);
            reg.OpenKey(storeKeyPath("Settings"), true);
            reg.WriteBool("ShowWizard", false);  // not the first start: no wizard in the way
            hive.save();
            // initTestCase() waits for exactly two rows; another message here changes that count.
            servers["a.example"].messages = {fakeMessage("a1", 21 * 1024 + 300, "A subject of some length"),
                                             fakeMessage("a2", 2300000, "Large")};
            // Each call gives a new control filled from `servers` at that moment. The explicit
            // unique_ptr makes the lambda return the base type, not the fake's.
            program.setMailControlFactory([this] {
                auto mail = std::make_unique<FakeMailControl>();
                mail->servers = servers;
                return std::unique_ptr<MailControl>(std::move(mail));
            });
            program.loadStore();
            program.createWindows();
        }
        // The order of these members matters: paths is built from env, and program from paths, env
        // and steady. They go in reverse, so the program ends before the services it was given.
        test::TestEnvironment env;
        ManualSteadyClock steady;
        ProgramPaths paths{ProgramPaths::defaultProgramDir(), env.profileDir(), env.profileDir() + "/config"};
        ProgramWindows program{
            {},
            paths,
            {env.messageBoxes, env.fileDialogs, env.urlOpener, env.processRunner, env.clock, steady}};
        QHash<QString, test::FakeMailbox> servers;
    };
    std::unique_ptr<Program> m_program;
    std::vector<std::unique_ptr<QWidget>> m_onDemand;  // windows the program makes only when asked
    // Borrowed pointers to windows of m_program and m_onDemand, good until cleanupTestCase().
    QList<QWidget *> m_windows;
};

// The order is fixed: translators and font first, then the program, then the windows made on
// demand, and the list of windows last. A window made before the translators would keep its
// captions in the source language.
void WindowLayoutTest::initTestCase() {
    // app_window_layout_german runs the windows in a translation (and Qt's own for its language).
    if (const QString file = qEnvironmentVariable("PELNORIA_TEST_TRANSLATION"); !file.isEmpty()) {
        // Installing does not hand over ownership; qApp as parent keeps the translator until the
        // end.
        auto *own = new QTranslator(qApp);
        QVERIFY2(own->load(file), qPrintable(file));
        QCoreApplication::installTranslator(own);
        // Qt's own texts are optional: without a catalogue for the language the test goes on,
        // while the program's translation above has to load.
        auto *qt = new QTranslator(qApp);
        if (qt->load(QLocale(own->language()), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(qt);
    }
    QFont large = QApplication::font();
    large.setPointSize(kLargeFontPoints);
    QApplication::setFont(large);

    m_program = std::make_unique<Program>();
    TInboxPreview &inbox = m_program->program.inboxPreview();
    // A listed inbox, so that its columns show real sizes and dates.
    inbox.CheckForEmailToolBttnClick(CheckStarter::ToolButton);
    // The check runs through the event loop. The row count is asked for as well, since a check
    // that listed nothing would also come to rest, and the columns would then be measured empty.
    QTRY_VERIFY(m_program->program.previewSession().cycle().isIdle() &&
                !m_program->program.previewSession().cycle().commandRunning() && inbox.rowCount() == 2);

    // The Email Preview window as a preview makes it; its row names no account, so it stays idle.
    InboxRow row;
    // All values are made first, as the list may only be indexed within its size.
    row.values = QStringList(InboxRow::kValueCount, QString());
    row.values[InboxRow::AccountIndex] = QStringLiteral("7");
    m_program->program.startPreview(row);
    QVERIFY(m_program->program.emailPreview());

    // These have to exist before the top-level windows are gathered below, or they would get no
    // rows.
    m_onDemand.push_back(m_program->program.help().makeWizard());
    m_onDemand.push_back(std::make_unique<TSafeMessageView>(
        QByteArrayLiteral("Subject: Hello\r\nFrom: a@example.org\r\n\r\nText\r\n"), true));
    m_onDemand.push_back(std::make_unique<TWebDlProgress>(QApplication::font()));
    m_onDemand.push_back(std::make_unique<TWebWaitForm>(QApplication::font()));
    m_onDemand.push_back(std::make_unique<TWebReadMeForm>(QApplication::font(), QStringLiteral("Read me")));
    for (const auto &w : m_onDemand) QVERIFY(w);

    // Takes hidden windows too. Menus, popups and tool tips are top-level widgets for Qt but not
    // windows of the program; the menus are checked through the windows they belong to.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip && !qobject_cast<QMenu *>(w))
            m_windows << w;
}

void WindowLayoutTest::cleanupTestCase() {
    // The wizard came from the program's help, so the windows made on demand go while the program
    // still lives.
    m_onDemand.clear();
    m_program.reset();
}

void WindowLayoutTest::windowRows() {
    QTest::addColumn<QWidget *>("window");
    QSet<QString> names;
    for (QWidget *w : m_windows) {
        QString name = QLatin1String(w->metaObject()->className());
        // A row is named by class and object name. A name already taken gets a plus sign, and one
        // more for each further window, so that a failing row can be told from its namesakes.
        if (!w->objectName().isEmpty()) name += QLatin1Char(' ') + w->objectName();
        while (names.contains(name)) name += QLatin1Char('+');
        names.insert(name);
        QTest::newRow(qPrintable(name)) << w;
    }
}

void WindowLayoutTest::everyWindowShowsItsTextsWhole() {
    QFETCH(QWidget *, window);
    // The windows are shared by all tests, so each is put back as it was found.
    const bool wasVisible = window->isVisible();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Lets layout requests still in the queue finish, or the sizes measured could be old ones.
    QCoreApplication::processEvents();

    QStringList faults = clippedTexts(window) + overlappingControls(window);
    // Every page of every stack (tabs, wizard pages) as the user turns to it.
    for (QStackedWidget *stack : window->findChildren<QStackedWidget *>()) {
        if (!stack->isVisible()) continue;
        const int shown = stack->currentIndex();
        for (int page = 0; page < stack->count(); ++page) {
            if (page == shown) continue;
            // The page has no final sizes until it is shown and its events have run; only then is
            // it measured. The page that was already showing has been measured above.
            stack->setCurrentIndex(page);
            QCoreApplication::processEvents();
            for (const QString &fault : clippedTexts(window) + overlappingControls(window))
                faults << QStringLiteral("page %1 of %2: %3").arg(page).arg(stack->objectName(), fault);
        }
        stack->setCurrentIndex(shown);
        QCoreApplication::processEvents();
    }
    faults.removeDuplicates();
    // The size with its frame, but at least the minimum, each direction for itself: 1200 x 700
    // with a minimum of 1400 x 600 counts as 1400 x 700 and is too wide for 1366.
    const QSize size = window->frameGeometry().size().expandedTo(window->minimumSize());
    if (size.width() > kSmallScreen.width() || size.height() > kSmallScreen.height())
        faults << QStringLiteral("%1 x %2, larger than the screen").arg(size.width()).arg(size.height());
    // Before the check, because QVERIFY2 leaves the function on a failure and the window would
    // stay open for the tests that follow.
    if (!wasVisible) window->hide();
    QVERIFY2(faults.isEmpty(),
             qPrintable(describe(window) + QStringLiteral(": ") + faults.join(QStringLiteral("; "))));
}

void WindowLayoutTest::everyWindowHasOneControlPerMnemonic() {
    QFETCH(QWidget *, window);
    // The window need not be shown: the walk goes by each widget's own hidden state and takes in
    // all pages at once.
    const QStringList clashes = equalMnemonics(window);
    QVERIFY2(clashes.isEmpty(),
             qPrintable(describe(window) + QStringLiteral(": ") + clashes.join(QStringLiteral("; "))));
}

void WindowLayoutTest::everyControlHasAnAccessibleName() {
    QFETCH(QWidget *, window);
    const QStringList unnamed = test::unnamedControls(window);
    QVERIFY2(unnamed.isEmpty(), qPrintable(describe(window) + QStringLiteral(": nameless ") +
                                           unnamed.join(QStringLiteral("; "))));
}

// Tab on every page: it goes through the window as it is read.
void WindowLayoutTest::everyWindowTabsInReadingOrder() {
    QFETCH(QWidget *, window);
    const bool wasVisible = window->isVisible();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCoreApplication::processEvents();
    // The page that is showing is walked here; the loop leaves it out and turns to the others.
    QStringList jumps = test::tabOrderJumps(window);
    // Tab pages, wizard pages and the views of a list each in turn.
    for (QStackedWidget *pages : window->findChildren<QStackedWidget *>()) {
        const int current = pages->currentIndex();
        for (int i = 0; i < pages->count(); ++i) {
            if (i == current) continue;
            pages->setCurrentIndex(i);
            QCoreApplication::processEvents();
            jumps += test::tabOrderJumps(window);
        }
        // Back to the page found, for the tests that share this window.
        pages->setCurrentIndex(current);
    }
    if (!wasVisible) window->hide();
    // Controls outside the stack are walked again with every page, so the same jump can come up
    // several times.
    jumps.removeDuplicates();
    QVERIFY2(jumps.isEmpty(), qPrintable(describe(window) + QStringLiteral(": Tab jumps from ") +
                                         jumps.join(QStringLiteral("; "))));
}

// The two walks on a window made to fail them: nameless controls (a combo box with a name but no
// label, an icon-only button, a menu item without text) and a Tab that goes back up.
void WindowLayoutTest::walksFindWhatAScreenReaderMisses() {
    // The controls and the menu are children of this window and go with it at the end of the test.
    QWidget window;
    auto *layout = new QGridLayout(&window);
    auto *label = new QLabel(QStringLiteral("Name:"), &window);
    auto *edit = new QLineEdit(&window);
    edit->setObjectName(QStringLiteral("LabelledEdit"));
    // The buddy is what gives the edit its name, so the edit must not be reported.
    label->setBuddy(edit);
    auto *combo = new QComboBox(&window);
    combo->setObjectName(QStringLiteral("UnlabelledCombo"));
    // The item on show is the combo's value, not its name; the combo must be reported in spite of
    // it.
    combo->addItem(QStringLiteral("Shown item"));
    auto *icon = new QToolButton(&window);
    icon->setObjectName(QStringLiteral("IconOnly"));
    icon->setIcon(window.style()->standardIcon(QStyle::SP_DialogOkButton));
    // It has no text either, but nobody meets a hidden button, so the walk must pass over it.
    auto *hidden = new QPushButton(&window);
    hidden->setObjectName(QStringLiteral("HiddenOnPurpose"));
    hidden->hide();
    layout->addWidget(label, 0, 0);
    layout->addWidget(edit, 0, 1);
    layout->addWidget(combo, 1, 1);
    layout->addWidget(icon, 2, 1);
    auto *menu = new QMenu(&window);
    menu->addAction(QStringLiteral("&Named"));
    // Without a text the item can be recognised in the report only by its object name.
    menu->addAction(QString())->setObjectName(QStringLiteral("EmptyItem"));
    menu->addSeparator();

    const QString unnamed = test::unnamedControls(&window).join(QLatin1Char('|'));
    for (const char *name : {"UnlabelledCombo", "IconOnly", "EmptyItem"})
        QVERIFY2(unnamed.contains(QLatin1String(name)), qPrintable(unnamed));
    for (const char *name : {"LabelledEdit", "HiddenOnPurpose", "Separator"})
        QVERIFY2(!unnamed.contains(QLatin1String(name)), qPrintable(unnamed));

    // Chains the controls from the bottom up: icon in row 2, combo in row 1, edit in row 0. The
    // step from combo to edit therefore goes back up.
    QWidget::setTabOrder(icon, combo);
    QWidget::setTabOrder(combo, edit);
    // The walk needs real places, which the layout gives only once the window is shown.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(test::tabOrderJumps(&window).contains(QStringLiteral("UnlabelledCombo to LabelledEdit")));
    // The same controls in reading order must give an empty list; this shows that the walk does
    // not simply report every window.
    QWidget::setTabOrder(edit, combo);
    QWidget::setTabOrder(combo, icon);
    QCOMPARE(test::tabOrderJumps(&window), QStringList());
}

// Makes a QApplication, which widgets need, before the test object.
QTEST_MAIN(WindowLayoutTest)
#include "tst_window_layout.moc"
