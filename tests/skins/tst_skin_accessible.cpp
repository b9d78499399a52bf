// SPDX-License-Identifier: GPL-3.0-or-later
// The skin surface as a screen reader finds it: one child per hot area, track bar and display,
// named from the skin (made safe) or from what the owner does with the element, and buttons that
// a screen reader presses through the same handling as a click.
#include "SkinFixture.h"
#include "skins/TSkinForm.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace pelnoria;
using pelnoria::test::SkinFolder;

namespace {

const QSize kSize(160, 80);

// A plain button; a button without a hint that its owner names; one with neither; a hint that
// tries to pass for something else (direction override, line break, markup) and runs long; a
// switch that starts down; an area that an earlier one covers but for its last column; one that
// an earlier one covers wholly; one whose size runs far past the surface; a track bar and a display.
QByteArray interactionSkin() {
    return "[Version]\nVer=150\n"
           "[BITMAPINFO]\nMaskBitmap=mask.png\nMouseUpBitmap=up.png\nMouseDownBitmap=down.png\n"
           "[HOTAREAINFO]\nCount=9\n"
           "1=PLAIN, 0, 0, 20, 20, Check now\n"
           "2=OWNED, 20, 0, 20, 20, \"\"\n"
           "3=BARE_ID, 40, 0, 20, 20, \"\"\n"
           "4=HOSTILE, 60, 0, 20, 20, \"Invoice \xE2\x80\xAE"
           "fdp.exe\x01<b>x</b>" +
           QByteArray(400, 'y') +
           "\"\n"
           "5=SWITCH, 80, 0, 20, 20, Mute, TRUE\n"
           "6=COVER, 0, 40, 19, 20, Cover\n"
           "7=EDGE, 0, 40, 20, 20, Edge\n"
           "8=UNDER, 0, 40, 10, 10, Under\n"
           "9=HUGE, 150, 0, 2147483647, 2147483647, Far beyond\n"
           "[TRACKBARINFO]\nCount=1\n"
           "1=VOLUME, thumb.png, thumb.png, 10, 65, 100, H, 30, Volume\n"
           "[DISPLAYINFO]\nCount=1\n"
           "1=DISPLAY, DejaVu Sans, FALSE, FALSE, 9, $000000, 100, 40, Font, Ready\n";
}

QAccessibleInterface *childNamed(QAccessibleInterface *surface, const QString &name) {
    for (int i = 0; i < surface->childCount(); ++i)
        if (QAccessibleInterface *c = surface->child(i); c && c->text(QAccessible::Name) == name) return c;
    return nullptr;
}

}  // namespace

class SkinAccessibleTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qRegisterMetaType<pelnoria::SkinShift>(); }
    void init();
    void cleanup();

    void everyElementIsAChild();
    void hotAreasAreNamedSafely_data();
    void hotAreasAreNamedSafely();
    void pressActsAsAClickWhereTheAreaIsReached_data();
    void pressActsAsAClickWhereTheAreaIsReached();
    void sliderValueMovesTheThumbAsTheTrackDoes();
    void anotherSkinReplacesTheChildren();

private:
    QAccessibleInterface *surface() const { return QAccessible::queryAccessibleInterface(m_skin); }
    void load(SkinFolder &folder, const QByteArray &ini);

    std::unique_ptr<QWidget> m_form;
    TSkinForm *m_skin = nullptr;
    std::unique_ptr<SkinFolder> m_folder;
};

void SkinAccessibleTest::load(SkinFolder &f, const QByteArray &ini) {
    f.plain("mask.png", kSize, Qt::black);
    f.plain("up.png", kSize, test::kUpColor);
    f.plain("down.png", kSize, test::kDownColor);
    f.plain("thumb.png", QSize(10, 10), Qt::yellow);
    f.ini(ini);
    QString error;
    QVERIFY2(m_skin->LoadSkin(f.iniPath(), &error), qPrintable(error));
}

void SkinAccessibleTest::init() {
    m_form = std::make_unique<QWidget>();
    m_form->setWindowTitle("Notifier");
    m_skin = new TSkinForm;
    QVERIFY(m_skin->SetParent(m_form.get()));
    m_skin->setElementNames({{"OWNED", "Show the inbox"}, {"PLAIN", "Check for new mail"}});
    m_folder = std::make_unique<SkinFolder>();
    load(*m_folder, interactionSkin());
    m_form->move(200, 100);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void SkinAccessibleTest::cleanup() {
    m_form.reset();
    m_skin = nullptr;
    m_folder.reset();
}

void SkinAccessibleTest::everyElementIsAChild() {
    QAccessibleInterface *iface = surface();
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Name), QString("Notifier"));  // its window's, while it has no name
    QCOMPARE(iface->childCount(), 11);
    QList<QAccessible::Role> roles;
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *c = iface->child(i);
        QVERIFY(c && c->isValid());
        QCOMPARE(c->parent(), iface);
        QCOMPARE(iface->indexOfChild(c), i);
        QCOMPARE(iface->child(i), c);  // the same interface each time it is asked for
        roles << c->role();
    }
    QCOMPARE(roles, (QList<QAccessible::Role>(9, QAccessible::PushButton)
                     << QAccessible::Slider << QAccessible::StaticText));
    QAccessibleInterface *display = iface->child(10);
    QCOMPARE(display->text(QAccessible::Name), QString("Ready"));

    // Where the mouse would reach: the first area at a point, on the screen.
    QAccessibleInterface *plain = iface->child(0);
    QCOMPARE(plain->rect(), QRect(m_skin->mapToGlobal(QPoint(0, 0)), QSize(20, 20)));
    QCOMPARE(iface->childAt(m_skin->mapToGlobal(QPoint(5, 45)).x(), m_skin->mapToGlobal(QPoint(5, 45)).y()),
             iface->child(5));
    const QPoint onTrack = m_skin->mapToGlobal(QPoint(50, 70));
    QCOMPARE(iface->childAt(onTrack.x(), onTrack.y()), iface->child(9));
}

void SkinAccessibleTest::hotAreasAreNamedSafely_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("checkable");
    QTest::newRow("the skin's hint, and what it does as its description") << 0 << "Check now"
                                                                          << "Check for new mail" << false;
    QTest::newRow("no hint: what the owner does with it") << 1 << "Show the inbox"
                                                          << "" << false;
    QTest::newRow("neither: its ID") << 2 << "BARE_ID"
                                     << "" << false;
    QTest::newRow("a switch that is down") << 4 << "Mute"
                                           << "" << true;
}

void SkinAccessibleTest::hotAreasAreNamedSafely() {
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(bool, checkable);
    QAccessibleInterface *area = surface()->child(index);
    QCOMPARE(area->text(QAccessible::Name), name);
    QCOMPARE(area->text(QAccessible::Description), description);
    QCOMPARE(bool(area->state().checkable), checkable);
    QCOMPARE(bool(area->state().checked), checkable);
    QVERIFY(area->actionInterface());
    QCOMPARE(area->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
}

void SkinAccessibleTest::pressActsAsAClickWhereTheAreaIsReached_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("reported");  // the ID the release reports, empty when nothing happens
    QTest::newRow("a button") << 0 << "PLAIN";
    QTest::newRow("covered but for its edge: pressed there") << 6 << "EDGE";
    QTest::newRow("covered wholly: no click reaches it") << 7 << "";
    QTest::newRow("far past the surface: pressed where it lies on it") << 8 << "HUGE";
}

void SkinAccessibleTest::pressActsAsAClickWhereTheAreaIsReached() {
    QFETCH(int, index);
    QFETCH(QString, reported);
    // The hostile hint's area comes first: its name is one bounded line without its tricks.
    const QString hostile = surface()->child(3)->text(QAccessible::Name);
    QVERIFY2(hostile.size() <= 201 && !hostile.contains(QChar(0x202E)) && !hostile.contains(QChar(1)) &&
                 hostile.startsWith("Invoice fdp.exe"),
             qPrintable(hostile));

    QSignalSpy downs(m_skin, &TSkinForm::OnMouseDownNotify);
    QSignalSpy ups(m_skin, &TSkinForm::OnMouseUpNotify);
    surface()->child(index)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(ups.size(), 0);  // after the screen reader has its answer
    if (reported.isEmpty()) {
        QTest::qWait(0);
        QCoreApplication::processEvents();
        QCOMPARE(ups.size(), 0);
        return;
    }
    QTRY_COMPARE(ups.size(), 1);
    QCOMPARE(downs.size(), 1);
    QCOMPARE(downs.at(0).at(0).toString(), reported);
    QCOMPARE(downs.at(0).at(1).value<Qt::MouseButton>(), Qt::LeftButton);
    QCOMPARE(ups.at(0).at(0).toString(), reported);
    QCOMPARE(ups.at(0).at(1).value<Qt::MouseButton>(), Qt::LeftButton);
}

void SkinAccessibleTest::sliderValueMovesTheThumbAsTheTrackDoes() {
    QAccessibleInterface *slider = surface()->child(9);
    QCOMPARE(slider->text(QAccessible::Name), QString("Volume"));
    QAccessibleValueInterface *value = slider->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toInt(), 30);
    QCOMPARE(value->minimumValue().toInt(), 0);
    QCOMPARE(value->maximumValue().toInt(), 100);
    QSignalSpy track(m_skin, &TSkinForm::OnTrackBarNotify);
    value->setCurrentValue(55);
    QCOMPARE(track.size(), 1);
    QCOMPARE(track.at(0).at(0).toString(), QString("VOLUME"));
    QCOMPARE(track.at(0).at(1).toInt(), 55);
    const TrackBarInfoRec &bar = m_skin->engine().model().FTrackBars[0];
    QCOMPARE(bar.Offset, 49);  // 55 x 90 div 100, as a click on the track puts it
    value->setCurrentValue(250);
    QCOMPARE(value->currentValue().toInt(), 100);
}

void SkinAccessibleTest::anotherSkinReplacesTheChildren() {
    QAccessible::setActive(true);  // the announcements are made only while someone listens
    QAccessibleInterface *iface = surface();
    QAccessibleInterface *old = iface->child(0);
    QVERIFY(old->isValid());
    SkinFolder other;
    load(other,
         "[Version]\nVer=150\n[BITMAPINFO]\nMaskBitmap=mask.png\nMouseUpBitmap=up.png\nMouseDownBitmap=down."
         "png\n"
         "[HOTAREAINFO]\nCount=1\n1=ONLY, 5, 5, 30, 30, The only one\n");
    QCOMPARE(QAccessible::queryAccessibleInterface(m_skin), iface);
    QCOMPARE(iface->childCount(), 1);
    QCOMPARE(iface->child(0)->text(QAccessible::Name), QString("The only one"));
    QVERIFY(childNamed(iface, "Check now") == nullptr);
    QAccessible::setActive(false);
}

QTEST_MAIN(SkinAccessibleTest)
#include "tst_skin_accessible.moc"
