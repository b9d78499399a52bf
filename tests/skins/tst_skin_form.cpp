// SPDX-License-Identifier: GPL-3.0-or-later
// The skin surface on its form, driven with the mouse the way a user does: presses, moves and
// releases on buttons, switches, a radio group and track bars, window moves and hints.
#include "SkinFixture.h"
#include "skins/TSkinForm.h"

#include <QApplication>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>

#include <memory>

using namespace pelnoria;
using pelnoria::test::SkinFolder;

namespace {

const QSize kSize(160, 80);
const QColor kThumb(Qt::yellow), kDrag(Qt::magenta);

// Buttons A and B, switch S, radio group G of R1 (selected), R2 and R3, a button O lying on track T
// (across, 100 long), upright track V (60 long), and track Z whose thumb cannot travel. The bottom
// right corner is cut out of the outline. Every other point is bare surface.
const QByteArray kInteractionSkin =
    "[Version]\nVer=150\n"
    "[BITMAPINFO]\nMaskBitmap=mask.png\nMouseUpBitmap=up.png\nMouseDownBitmap=down.png\nMouseOnBitmap=on."
    "png\n"
    "[HOTAREAINFO]\nCount=7\n"
    "1=A, 0, 0, 20, 20, Button A\n"
    "2=B, 20, 0, 20, 20, \"Button <b>B</b> & more\"\n"
    "3=S, 40, 0, 20, 20, Switch S, FALSE\n"
    "4=R1, 0, 20, 20, 20, First, TRUE, G\n"
    "5=R2, 20, 20, 20, 20, Second, FALSE, G\n"
    "6=R3, 40, 20, 20, 20, Third, FALSE, G\n"
    "7=O, 80, 50, 10, 10, Over the track\n"
    "[TRACKBARINFO]\nCount=3\n"
    "1=T, thumb.png, drag.png, 10, 50, 100, H, 0, Track T\n"
    "2=V, thumb.png, drag.png, 130, 0, 60, V, 0, Upright\n"
    "3=Z, thumb.png, drag.png, 120, 66, 10, H, 0, Stuck\n";

QString lookAt(const QImage &surface, QPoint p) {
    const QRgb c = surface.pixel(p);
    if (c == test::kUpColor.rgb()) return "up";
    if (c == test::kDownColor.rgb()) return "down";
    if (c == test::kOnColor.rgb()) return "on";
    if (c == kThumb.rgb()) return "thumb";
    if (c == kDrag.rgb()) return "drag";
    return QString::number(c, 16);
}

struct Notice {
    QString kind;  // "down", "up", "move", "track"
    QString id;
    int button;  // or the track position
    QPoint at;
};

}  // namespace

class TstSkinForm : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void parentRules();
    void loadShapesTheForm();
    void failedLoadKeepsWhatIsShown();
    void properties();
    void pressAndReleaseOnAButton();
    void releaseOverAnotherButton();
    void rightButtonPressesNothing();
    void switchTogglesAtEachPress();
    void radioGroup();
    void trackClicks_data();
    void trackClicks();
    void thumbDrags_data();
    void thumbDrags();
    void thumbThatCannotTravelIgnoresTheMouse();
    void bareSurfaceMovesTheWindow();
    void quickClicksOnTheSurface();
    void hoverHighlight();
    void noHighlightWhenOnLookIsDownLook();
    void hints_data();
    void hints();
    void hintIsEscaped();
    void emptyOutlineTakesNoInput();
    void pressOutsideTheOutlineIsIgnored();
    void handlerMayLoadAnotherSkin();
    void doubleClickIsAPress();
    void screenShowsTheSurface();

private:
    void makeSkin(SkinFolder &folder, const QByteArray &ini = kInteractionSkin);
    void showSkin(const QByteArray &ini = kInteractionSkin);
    QString look(int x, int y) const { return lookAt(m_skin->engine().surface(), QPoint(x, y)); }
    void press(int x, int y, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mousePress(m_skin, b, {}, QPoint(x, y));
    }
    void release(int x, int y, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseRelease(m_skin, b, {}, QPoint(x, y));
    }
    // Moves are sent as events: a move without a button held never reaches a widget through QTest.
    void move(int x, int y) {
        const QPoint local(x, y);
        QMouseEvent event(QEvent::MouseMove, local, m_skin->mapToGlobal(local), Qt::NoButton,
                          QApplication::mouseButtons(), Qt::NoModifier);
        QApplication::sendEvent(m_skin, &event);
    }
    QList<Notice> take(const QString &kind) {
        QList<Notice> out;
        for (const Notice &n : std::as_const(m_notices))
            if (n.kind == kind) out.append(n);
        m_notices.removeIf([&](const Notice &n) { return n.kind == kind; });
        return out;
    }
    const TrackBarInfoRec &track(int i) const { return m_skin->engine().model().FTrackBars.at(i); }
    const HotAreaInfoRec &area(int i) const { return m_skin->engine().model().FHotAreas.at(i); }

    std::unique_ptr<SkinFolder> m_folder;
    std::unique_ptr<QWidget> m_form;
    TSkinForm *m_skin = nullptr;
    QList<Notice> m_notices;
};

void TstSkinForm::initTestCase() { qRegisterMetaType<pelnoria::SkinShift>(); }

void TstSkinForm::init() {
    m_form = std::make_unique<QWidget>();
    m_form->setObjectName("NotifierForm");
    m_skin = new TSkinForm;
    QVERIFY(m_skin->SetParent(m_form.get()));
    m_notices.clear();
    connect(m_skin, &TSkinForm::OnMouseDownNotify, this,
            [this](const QString &id, Qt::MouseButton b, SkinShift, int x, int y) {
                m_notices.append({"down", id, int(b), QPoint(x, y)});
            });
    connect(m_skin, &TSkinForm::OnMouseUpNotify, this,
            [this](const QString &id, Qt::MouseButton b, SkinShift, int x, int y) {
                m_notices.append({"up", id, int(b), QPoint(x, y)});
            });
    connect(m_skin, &TSkinForm::OnMouseMoveNotify, this, [this](const QString &id, SkinShift, int x, int y) {
        m_notices.append({"move", id, 0, QPoint(x, y)});
    });
    connect(m_skin, &TSkinForm::OnTrackBarNotify, this, [this](const QString &id, int position) {
        m_notices.append({"track", id, position, {}});
    });
}

void TstSkinForm::cleanup() {
    QToolTip::hideText();
    m_form.reset();
    m_skin = nullptr;
    m_folder.reset();
}

void TstSkinForm::makeSkin(SkinFolder &f, const QByteArray &ini) {
    QImage mask = SkinFolder::filled(kSize, Qt::black);
    for (int y = 75; y < 80; ++y)
        for (int x = 155; x < 160; ++x) mask.setPixel(x, y, qRgb(255, 255, 255));
    f.picture("mask.png", mask);
    f.plain("up.png", kSize, test::kUpColor);
    f.plain("down.png", kSize, test::kDownColor);
    f.plain("on.png", kSize, test::kOnColor);
    f.plain("thumb.png", QSize(10, 10), kThumb);
    f.plain("drag.png", QSize(10, 10), kDrag);
    f.ini(ini);
}

void TstSkinForm::showSkin(const QByteArray &ini) {
    m_folder = std::make_unique<SkinFolder>();
    makeSkin(*m_folder, ini);
    QString error;
    QVERIFY2(m_skin->LoadSkin(m_folder->iniPath(), &error), qPrintable(error));
    m_form->move(200, 100);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_notices.clear();
}

void TstSkinForm::parentRules() {
    QWidget window, inner(&window);
    TSkinForm skin;
    QString error;
    QVERIFY(!skin.SetParent(&inner, &error));
    QCOMPARE(error, QString("Please Drop on a Form"));
    QCOMPARE(skin.parentWidget(), nullptr);
    window.resize(300, 200);
    QVERIFY(skin.SetParent(&window, &error));
    QCOMPARE(skin.parentWidget(), &window);
    QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(window.testAttribute(Qt::WA_AlwaysShowToolTips));  // hints show on an inactive notifier
    QCOMPARE(skin.geometry(), QRect(0, 0, 300, 200));
    window.show();
    window.resize(250, 150);
    QCOMPARE(skin.geometry(), QRect(0, 0, 250, 150));
    QVERIFY(skin.SetParent(nullptr, &error));
    QCOMPARE(skin.parentWidget(), nullptr);
}

void TstSkinForm::loadShapesTheForm() {
    QSignalSpy changed(m_skin, &TSkinForm::OnSkinChanged);
    showSkin();
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).value<TSkinForm *>(), m_skin);
    QCOMPARE(m_form->size(), kSize);
    QCOMPARE(m_skin->geometry(), QRect(QPoint(0, 0), kSize));
    QCOMPARE(m_form->mask(), QRegion(0, 0, 160, 75) + QRegion(0, 75, 155, 5));
    QCOMPARE(m_skin->SkinFile(), m_folder->iniPath());
    QCOMPARE(look(5, 5), QString("up"));
    QCOMPARE(look(5, 25), QString("down"));  // R1 starts selected
    QCOMPARE(look(10, 50), QString("thumb"));
}

void TstSkinForm::failedLoadKeepsWhatIsShown() {
    showSkin();
    QSignalSpy changed(m_skin, &TSkinForm::OnSkinChanged);
    SkinFolder broken;
    broken.plain("mask.png", QSize(30, 30), Qt::black);
    broken.ini("[BITMAPINFO]\nMaskBitmap=mask.png\n[HOTAREAINFO]\nCount=1\n1=A, 1, 2\n");
    const QImage before = m_skin->engine().surface().copy();
    QString error;
    QVERIFY(!m_skin->LoadSkin(broken.iniPath(), &error));
    QVERIFY2(error.contains(broken.iniPath()), qPrintable(error));
    QCOMPARE(changed.size(), 0);
    QCOMPARE(m_skin->SkinFile(), m_folder->iniPath());
    QCOMPARE(m_form->size(), kSize);
    QCOMPARE(m_skin->engine().surface(), before);
    // Still fully working.
    press(5, 5);
    QCOMPARE(look(5, 5), QString("down"));
}

void TstSkinForm::properties() {
    QCOMPARE(m_skin->KeyColor(), kSkinWhite);
    QCOMPARE(m_skin->Tolerance(), kSkinBlack);
    m_skin->SetSkinEditor("Other");
    QCOMPARE(m_skin->SkinEditor(), QString("Run Editor"));
    m_skin->SetSkinFile("/somewhere/skin.ini");
    QCOMPARE(m_skin->SkinFile(), QString("/somewhere/skin.ini"));
    m_skin->SetSkinFile(QString());
    QCOMPARE(m_skin->SkinFile(), QString("/somewhere/skin.ini"));
    QVERIFY(!m_skin->engine().hasSkin());  // storing the name loads nothing
    QCOMPARE(m_skin->objectName(), QString("SkinForm"));
}

void TstSkinForm::pressAndReleaseOnAButton() {
    showSkin();
    press(5, 5);
    QCOMPARE(look(5, 5), QString("down"));
    QCOMPARE(look(25, 5), QString("up"));
    QVERIFY(area(0).Pressed);
    const QList<Notice> downs = take("down");
    QCOMPARE(downs.size(), 1);
    QCOMPARE(downs[0].id, QString("A"));
    QCOMPARE(downs[0].button, int(Qt::LeftButton));
    QCOMPARE(downs[0].at, QPoint(5, 5));
    release(6, 7);
    QCOMPARE(look(5, 5), QString("up"));
    QVERIFY(!area(0).Pressed);
    const QList<Notice> ups = take("up");
    QCOMPARE(ups.size(), 1);
    QCOMPARE(ups[0].id, QString("A"));
    QCOMPARE(ups[0].at, QPoint(6, 7));
}

void TstSkinForm::releaseOverAnotherButton() {
    showSkin();
    press(5, 5);
    move(25, 5);
    QVERIFY(!area(0).Pressed);
    QCOMPARE(take("move").last().id, QString("B"));
    release(25, 5);
    QCOMPARE(take("up").at(0).id, QString("B"));
    QCOMPARE(look(5, 5), QString("up"));
    // Off every button while held: the pressed look goes at the move after.
    press(5, 5);
    move(100, 10);
    move(101, 10);
    QCOMPARE(look(5, 5), QString("up"));
    release(101, 10);
    QCOMPARE(take("up").last().id, QString());
}

void TstSkinForm::rightButtonPressesNothing() {
    showSkin();
    press(5, 5, Qt::RightButton);
    QCOMPARE(look(5, 5), QString("up"));
    QVERIFY(!area(0).Pressed);
    const QList<Notice> downs = take("down");
    QCOMPARE(downs.size(), 1);
    QCOMPARE(downs[0].id, QString());
    QCOMPARE(downs[0].button, int(Qt::RightButton));
    release(5, 5, Qt::RightButton);
    const QList<Notice> ups = take("up");
    QCOMPARE(ups.size(), 1);
    QCOMPARE(ups[0].id, QString("A"));
    QCOMPARE(ups[0].button, int(Qt::RightButton));
    QCOMPARE(m_form->pos(), QPoint(200, 100));  // no window move
}

void TstSkinForm::switchTogglesAtEachPress() {
    showSkin();
    press(45, 5);
    QVERIFY(m_skin->GetButtonState("S"));
    QCOMPARE(look(45, 5), QString("down"));
    release(45, 5);
    QCOMPARE(look(45, 5), QString("down"));  // a down switch keeps the pressed look
    press(45, 5);
    QVERIFY(!m_skin->GetButtonState("S"));
    QCOMPARE(look(45, 5), QString("up"));  // before the release
    release(45, 5);
    QCOMPARE(look(45, 5), QString("up"));
    m_skin->SetButtonState("S", true);
    QCOMPARE(look(45, 5), QString("down"));
}

void TstSkinForm::radioGroup() {
    showSkin();
    QCOMPARE(m_skin->engine().model().FGroupSelection, QStringList{"3"});
    press(25, 25);
    release(25, 25);
    QVERIFY(!m_skin->GetButtonState("R1"));
    QVERIFY(m_skin->GetButtonState("R2"));
    QCOMPARE(m_skin->engine().model().FGroupSelection, QStringList{"4"});
    QCOMPARE(look(5, 25), QString("up"));
    QCOMPARE(look(25, 25), QString("down"));
    // Pressing the selected member keeps it selected.
    press(25, 25);
    QVERIFY(m_skin->GetButtonState("R2"));
    release(25, 25);
    QVERIFY(m_skin->GetButtonState("R2"));
    QCOMPARE(look(25, 25), QString("down"));
    press(45, 25);
    release(45, 25);
    QVERIFY(!m_skin->GetButtonState("R1") && !m_skin->GetButtonState("R2") && m_skin->GetButtonState("R3"));
}

void TstSkinForm::trackClicks_data() {
    QTest::addColumn<int>("trackIndex");
    QTest::addColumn<QPoint>("click");
    QTest::addColumn<int>("position");  // -1: the click is not on the track
    QTest::addColumn<int>("offset");
    // T: 100 long from x 10, 10-pixel thumb, travel 90. A click centres the thumb on it.
    QTest::newRow("55 from the start") << 0 << QPoint(65, 55) << 55 << 49;
    QTest::newRow("near the start") << 0 << QPoint(22, 55) << 7 << 6;
    QTest::newRow("last pixel") << 0 << QPoint(109, 59) << 100 << 90;
    QTest::newRow("beyond the end") << 0 << QPoint(110, 55) << -1 << 0;
    QTest::newRow("below the thumb height") << 0 << QPoint(60, 60) << -1 << 0;
    // V: 60 long from y 0, travel 50; its clickable part ends one thumb height early.
    QTest::newRow("upright") << 1 << QPoint(135, 25) << 40 << 20;
    QTest::newRow("upright, last clickable row") << 1 << QPoint(135, 49) << 88 << 44;
    QTest::newRow("upright, past the clickable part") << 1 << QPoint(135, 55) << -1 << 0;
}

void TstSkinForm::trackClicks() {
    QFETCH(int, trackIndex);
    QFETCH(QPoint, click);
    QFETCH(int, position);
    QFETCH(int, offset);
    showSkin();
    press(click.x(), click.y());
    const QList<Notice> tracks = take("track");
    if (position < 0) {
        QVERIFY(tracks.isEmpty());
    } else {
        QCOMPARE(tracks.size(), 1);
        QCOMPARE(tracks[0].id, trackIndex == 0 ? QString("T") : QString("V"));
        QCOMPARE(tracks[0].button, position);
    }
    QCOMPARE(int(track(trackIndex).Position), qMax(position, 0));
    QCOMPARE(track(trackIndex).Offset, offset);
    // A click on a track is no drag: the window moves with the pointer, and the press is reported
    // when the move ends.
    QCOMPARE(m_skin->engine().draggingThumb(), false);
    QVERIFY(take("down").isEmpty());
    move(click.x() + 7, click.y() + 3);
    QCOMPARE(m_form->pos(), QPoint(207, 103));
    release(click.x(), click.y());
    const QList<Notice> downs = take("down");
    QCOMPARE(downs.size(), 1);
    QCOMPARE(downs[0].id, position < 0 ? QString() : tracks[0].id);
    QVERIFY(take("up").isEmpty());
    if (position >= 0) {
        const QPoint thumb = trackIndex == 0 ? QPoint(10 + offset, 50) : QPoint(130, offset);
        QCOMPARE(look(thumb.x(), thumb.y()), QString("thumb"));
    }
}

void TstSkinForm::thumbDrags_data() {
    QTest::addColumn<QList<int>>("moves");  // pointer x along T, the press is at x 15 (grab 5)
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<int>("offset");
    QTest::newRow("to the middle") << QList<int>{60} << QList<int>{50} << 45;
    QTest::newRow("beyond the end stays at the last place inside")
        << QList<int>{60, 100, 111, 150} << QList<int>{50, 94} << 84;
    QTest::newRow("the track's end is inside") << QList<int>{110} << QList<int>{100} << 90;
    QTest::newRow("before the start") << QList<int>{40, 9, 10} << QList<int>{27, 0} << 0;
    QTest::newRow("back and forth") << QList<int>{80, 20, 35} << QList<int>{72, 5, 22} << 19;
}

void TstSkinForm::thumbDrags() {
    QFETCH(QList<int>, moves);
    QFETCH(QList<int>, positions);
    QFETCH(int, offset);
    showSkin();
    press(15, 55);
    QVERIFY(m_skin->engine().draggingThumb());
    QCOMPARE(take("down").at(0).id, QString("T"));
    for (int x : moves) move(x, 55);
    QList<int> reported;
    for (const Notice &n : take("track")) reported.append(n.button);
    // Each move inside the span reports; a position is reported again when the thumb stays put.
    reported.erase(std::unique(reported.begin(), reported.end()), reported.end());
    QCOMPARE(reported, positions);
    QCOMPARE(track(0).Offset, offset);
    QCOMPARE(look(10 + offset, 50), QString("drag"));
    release(moves.last(), 55);
    QCOMPARE(look(10 + offset, 50), QString("thumb"));
    QCOMPARE(m_form->pos(), QPoint(200, 100));
    QVERIFY(!m_skin->engine().draggingThumb());
}

void TstSkinForm::thumbThatCannotTravelIgnoresTheMouse() {
    showSkin();
    QCOMPARE(track(2).travel(), 0);
    press(125, 70);
    QVERIFY(!m_skin->engine().draggingThumb());
    QVERIFY(take("track").isEmpty());
    move(127, 70);
    QVERIFY(take("track").isEmpty());
    release(127, 70);
    QCOMPARE(take("down").at(0).id, QString());  // bare surface: a window move
}

void TstSkinForm::bareSurfaceMovesTheWindow() {
    showSkin();
    press(100, 10);
    QVERIFY(take("down").isEmpty());  // reported once the move has ended
    move(130, 30);                    // 30 right and 20 down of where the press was
    QCOMPARE(m_form->pos(), QPoint(230, 120));
    move(90, 5);  // the window came along: this is 10 left and 5 up of the grabbed point
    QCOMPARE(m_form->pos(), QPoint(220, 115));
    QVERIFY(take("move").isEmpty());  // the move takes the pointer's moves
    release(90, 5);
    const QList<Notice> downs = take("down");
    QCOMPARE(downs.size(), 1);
    QCOMPARE(downs[0].id, QString());
    QCOMPARE(downs[0].at, QPoint(100, 10));
    QVERIFY(take("up").isEmpty());
    // Afterwards the surface works as before.
    press(5, 5);
    release(5, 5);
    QCOMPARE(take("up").at(0).id, QString("A"));
}

// Press and release with no move between, as a click of xdotool sends them: on a blank point no
// window move is left waiting for a release that is gone, so the release is reported and the
// next click on a button acts, every time.
void TstSkinForm::quickClicksOnTheSurface() {
    showSkin();
    int moveEnds = 0;
    connect(m_skin, &TSkinForm::windowMoveEnded, this, [&] { ++moveEnds; });
    for (int round = 0; round < 3; ++round) {
        press(100, 10);
        release(100, 10);
        QCOMPARE(m_form->pos(), QPoint(200, 100));
        const QList<Notice> downs = take("down"), ups = take("up");
        QCOMPARE(downs.size(), 1);
        QCOMPARE(downs[0].at, QPoint(100, 10));
        QCOMPARE(ups.size(), 1);
        QCOMPARE(ups[0].id, QString());
        QCOMPARE(ups[0].at, QPoint(100, 10));
        press(5, 5);
        release(5, 5);
        QCOMPARE(take("down").at(0).id, QString("A"));
        QCOMPARE(take("up").at(0).id, QString("A"));
    }
    QCOMPARE(moveEnds, 0);  // no move happened
    press(100, 10);
    move(130, 30);
    release(130, 30);
    QCOMPARE(m_form->pos(), QPoint(230, 120));
    QCOMPARE(moveEnds, 1);
}

void TstSkinForm::hoverHighlight() {
    showSkin();
    move(100, 10);
    move(5, 5);
    QCOMPARE(look(5, 5), QString("on"));
    QVERIFY(m_skin->engine().repaintPending());  // entered from outside
    move(25, 5);  // the pending redraw removes A's highlight, then B is highlighted
    QCOMPARE(look(5, 5), QString("up"));
    QCOMPARE(look(25, 5), QString("on"));
    move(100, 10);
    QCOMPARE(look(25, 5), QString("on"));  // still there until the next move
    move(101, 10);
    QCOMPARE(look(25, 5), QString("up"));
    QCOMPARE(take("move").last().id, QString());
    // Leaving the window from a highlighted button leaves no highlight behind.
    move(5, 5);
    QCOMPARE(look(5, 5), QString("on"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(m_skin, &leave);
    QCOMPARE(look(5, 5), QString("up"));
    QVERIFY(m_skin->engine().hintText().isEmpty());
}

void TstSkinForm::noHighlightWhenOnLookIsDownLook() {
    QByteArray ini = kInteractionSkin;
    ini.replace("MouseOnBitmap=on.png", "MouseOnBitmap=down.png");
    showSkin(ini);
    QVERIFY(!m_skin->engine().model().FHoverEnabled);
    move(5, 5);
    move(6, 5);
    QCOMPARE(look(5, 5), QString("up"));
}

void TstSkinForm::hints_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("hint");
    QTest::newRow("button") << QPoint(5, 5) << "Button A";
    QTest::newRow("track") << QPoint(40, 55) << "Track T";
    QTest::newRow("button on the track wins") << QPoint(85, 55) << "Over the track";
    QTest::newRow("upright track, all its length") << QPoint(135, 58) << "Upright";
    QTest::newRow("bare surface") << QPoint(100, 10) << "";
}

void TstSkinForm::hints() {
    QFETCH(QPoint, at);
    QFETCH(QString, hint);
    showSkin();
    move(at.x(), at.y());
    QCOMPARE(m_skin->engine().hintText(), hint);
    QHelpEvent help(QEvent::ToolTip, at, m_skin->mapToGlobal(at));
    QApplication::sendEvent(m_skin, &help);
    if (hint.isEmpty()) {
        QVERIFY(!QToolTip::isVisible());
    } else {
        QVERIFY(QToolTip::isVisible());
        QVERIFY2(QToolTip::text().contains(">" + hint + "</p>"), qPrintable(QToolTip::text()));
        // The hint follows the element under the pointer.
        move(25, 5);
        QVERIFY2(QToolTip::text().contains(">Button &lt;b&gt;B&lt;/b&gt; &amp; more</p>"),
                 qPrintable(QToolTip::text()));
        move(100, 10);
        QTRY_VERIFY(!QToolTip::isVisible());
    }
}

void TstSkinForm::hintIsEscaped() {
    QByteArray ini = kInteractionSkin;
    ini.replace("Button A",
                "<img src=x>\xe2\x80\xae"
                "evil\x01");
    showSkin(ini);
    move(5, 5);
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), m_skin->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(m_skin, &help);
    const QString shown = QToolTip::text();
    QVERIFY2(!shown.contains("<img"), qPrintable(shown));
    QVERIFY2(shown.contains("&lt;img src=x&gt;"), qPrintable(shown));
    QVERIFY2(!shown.contains(QChar(0x202E)) && !shown.contains(QChar(1)), qPrintable(shown));
}

void TstSkinForm::emptyOutlineTakesNoInput() {
    m_folder = std::make_unique<SkinFolder>();
    m_folder->plain("mask.png", QSize(50, 40), Qt::white);
    m_folder->plain("up.png", QSize(50, 40), test::kUpColor);
    m_folder->ini(
        "[BITMAPINFO]\nMaskBitmap=mask.png\nMouseUpBitmap=up.png\n[HOTAREAINFO]\nCount=1\n1=A, 0, 0, 50, "
        "40\n");
    QVERIFY(m_skin->LoadSkin(m_folder->iniPath()));
    m_form->show();
    QVERIFY(m_skin->engine().model().FRegion.isEmpty());
    // Qt would take an empty mask for no mask; the form shows no pixel of itself.
    QVERIFY(!m_form->mask().isEmpty());
    QVERIFY(m_form->mask().intersected(m_form->rect()).isEmpty());
    m_notices.clear();
    press(10, 10);
    move(11, 11);
    release(11, 11);
    QVERIFY(m_notices.isEmpty());
    QVERIFY(!area(0).Pressed);
}

void TstSkinForm::pressOutsideTheOutlineIsIgnored() {
    showSkin();
    press(157, 77);
    release(157, 77);
    QVERIFY(m_notices.isEmpty());
    QCOMPARE(m_form->pos(), QPoint(200, 100));
}

void TstSkinForm::handlerMayLoadAnotherSkin() {
    showSkin();
    SkinFolder plain;
    makeSkin(plain, "[BITMAPINFO]\nMaskBitmap=mask.png\nMouseUpBitmap=up.png\n");
    int loads = 0;
    connect(m_skin, &TSkinForm::OnTrackBarNotify, this, [&] { loads += m_skin->LoadSkin(plain.iniPath()); });
    press(15, 55);  // grab T's thumb
    move(60, 55);   // the handler replaces the skin: no track bars remain
    move(70, 55);
    release(70, 55);
    QCOMPARE(loads, 1);
    QVERIFY(m_skin->engine().model().FTrackBars.isEmpty());
    QCOMPARE(m_skin->SkinFile(), plain.iniPath());
    // The release still ended the drag: moves give hints again.
    QVERIFY(!m_skin->engine().draggingThumb());
}

void TstSkinForm::doubleClickIsAPress() {
    showSkin();
    // A double click as Qt delivers it: the second press comes as a press and then as a double click.
    const QPoint at(45, 5), global = m_skin->mapToGlobal(at);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonPress,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        const bool down = type != QEvent::MouseButtonRelease;
        QMouseEvent event(type, at, global, Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(m_skin, &event);
    }
    // The switch toggled twice.
    QVERIFY(!m_skin->GetButtonState("S"));
    QCOMPARE(take("down").size(), 2);
}

void TstSkinForm::screenShowsTheSurface() {
    showSkin();
    press(5, 5);
    const QImage shown = m_form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), kSize);
    QCOMPARE(lookAt(shown, QPoint(5, 5)), QString("down"));
    QCOMPARE(lookAt(shown, QPoint(30, 5)), QString("up"));
    QCOMPARE(lookAt(shown, QPoint(12, 52)), QString("thumb"));
    release(5, 5);
}

QTEST_MAIN(TstSkinForm)
#include "tst_skin_form.moc"
