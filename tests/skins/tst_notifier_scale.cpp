// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ProgramFlags.h"
#include "platform/ProgramPaths.h"
#include "platform/SteadyClock.h"
#include "skins/SkinRegion.h"
#include "skins/TNotifierForm.h"
#include "skins/TSkinForm.h"
#include "support/TestServices.h"

#include <QApplication>
#include <QTransform>
#include <QtTest>

using namespace pelnoria;

// The Inbox Notifier on a display of scale 2: each pixel of the skin is two by two device
// pixels, and the window's outline must follow the picture's transparent pixels exactly there.
class NotifierScaleTest : public QObject {
    Q_OBJECT
private slots:
    void outlineFollowsTheMaskAtEveryDevicePixel();
    void outlinedPictureIsSeeThroughOutsideOnly();
};

void NotifierScaleTest::outlineFollowsTheMaskAtEveryDevicePixel() {
    test::TestEnvironment env;
    const QString programDir = qEnvironmentVariable("PELNORIA_PROGRAM_DIR");
    const ProgramPaths paths(programDir, env.profileDir());
    ManualSteadyClock steady;
    ProgramFlags flags;
    TNotifierForm form(env.services, paths, flags, steady, {});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.devicePixelRatio(), 2);

    // The default skin cuts out its pure white pixels.
    const QImage mask = QImage(programDir + "/skins/default/mask.png").convertToFormat(QImage::Format_RGB32);
    QVERIFY(!mask.isNull());
    QCOMPARE(form.size(), mask.size());
    const QImage surface = form.skinForm().engine().surface();
    const QImage shown = form.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shown.size(), mask.size() * 2);
    const QRegion shape = QTransform::fromScale(2, 2).map(form.mask());

    int wrongAlpha = 0, wrongShape = 0, wrongColour = 0;
    QString first;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const bool inside = (mask.pixel(x / 2, y / 2) & 0xFFFFFF) != 0xFFFFFF;
            const QRgb seen = shown.pixel(x, y);
            if (qAlpha(seen) != (inside ? 255 : 0)) {
                if (!wrongAlpha++) first = QString("alpha %1 at (%2, %3)").arg(qAlpha(seen)).arg(x).arg(y);
            } else if (inside && (seen & 0xFFFFFF) != (surface.pixel(x / 2, y / 2) & 0xFFFFFF)) {
                if (!wrongColour++) first = QString("colour at (%1, %2)").arg(x).arg(y);
            }
            if (shape.contains(QPoint(x, y)) != inside)
                if (!wrongShape++ && first.isEmpty()) first = QString("shape at (%1, %2)").arg(x).arg(y);
        }
    QVERIFY2(wrongAlpha == 0 && wrongColour == 0 && wrongShape == 0,
             qPrintable(QString("%1 alpha, %2 colour, %3 shape pixels wrong; first: %4")
                            .arg(wrongAlpha)
                            .arg(wrongColour)
                            .arg(wrongShape)
                            .arg(first)));
}

// A piece of the picture keeps its pixels inside the outline and is clear outside, also where
// the piece reaches past the outline's rectangles.
void NotifierScaleTest::outlinedPictureIsSeeThroughOutsideOnly() {
    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(qRgb(10, 20, 30));
    const QRegion outline = QRegion(1, 0, 3, 2) + QRegion(0, 2, 2, 2);
    const QRect area(1, 1, 5, 3);
    const QImage piece = OutlinedPicture(picture, outline, area);
    QCOMPARE(piece.size(), area.size());
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x) {
            const bool inside = outline.contains(area.topLeft() + QPoint(x, y));
            QCOMPARE(piece.pixel(x, y), inside ? qRgb(10, 20, 30) : qRgba(0, 0, 0, 0));
        }
    QCOMPARE(OutlinedPicture(picture, QRegion(), area).pixel(0, 0), qRgba(0, 0, 0, 0));
}

int main(int argc, char **argv) {
    // The scale is the screen's, fixed when the application is made.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    NotifierScaleTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_notifier_scale.moc"
