// SPDX-License-Identifier: GPL-3.0-or-later
// Times the outline builder on a 1024 × 1024 mask with a rounded outline and on a 1024 × 1024
// checkerboard (524,288 runs, the worst case), and a full redraw and a clock tick of the default
// skin. Prints the median of several runs.
#include "skins/SkinEngine.h"
#include "skins/SkinRegion.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace pelnoria;

namespace {

template <typename Work>
double medianMs(int runs, Work work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

QImage roundedMask() {
    QImage mask(1024, 1024, QImage::Format_RGB32);
    mask.fill(Qt::white);
    QPainter p(&mask);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(150, 30, 850, 960), 140, 140);
    QPainterPath bulge;
    bulge.addEllipse(QPointF(170, 512), 160, 160);
    QPainterPath notch;
    notch.addEllipse(QPointF(1000, 300), 60, 60);
    p.fillPath(shape.united(bulge).subtracted(notch), Qt::black);
    return mask;
}

QImage checkerboard() {
    QImage mask(1024, 1024, QImage::Format_RGB32);
    for (int y = 0; y < 1024; ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(mask.scanLine(y));
        for (int x = 0; x < 1024; ++x) row[x] = ((x + y) % 2) ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    }
    return mask;
}

void report(const char *what, double ms, double goal) {
    if (goal > 0)
        std::printf("%-48s %8.2f ms   (goal %.0f ms: %s)\n", what, ms, goal, ms <= goal ? "met" : "MISSED");
    else
        std::printf("%-48s %8.3f ms\n", what, ms);
}

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);

    const QImage rounded = roundedMask(), board = checkerboard();
    QRegion region;
    const double roundedMs = medianMs(31, [&] { RegionFromMask(rounded, kSkinWhite, kSkinBlack, &region); });
    std::printf("rounded outline: %d rectangles\n", region.rectCount());
    const double boardMs = medianMs(15, [&] { RegionFromMask(board, kSkinWhite, kSkinBlack, &region); });
    std::printf("checkerboard: %d rectangles\n", region.rectCount());
    report("RegionFromMask, 1024 x 1024 rounded outline", roundedMs, 15);
    report("RegionFromMask, 1024 x 1024 checkerboard", boardMs, 60);

    SkinEngine engine;
    QString error;
    const QString file = QStringLiteral(PELNORIA_BUILD_DIR "/skins/default/skin.ini");
    const double loadMs = medianMs(9, [&] { engine.LoadSkin(file, &error); });
    if (!engine.hasSkin()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    engine.SetDisplayText("TIME", "16:42:07");
    engine.SetDisplayText("DATE", "Wednesday, 24/ Dec");
    engine.SetDisplayText("DISPLAY", "3 new messages in 2 accounts");
    report("LoadSkin of the default skin", loadMs, 0);
    report("Redraw of the default skin", medianMs(501, [&] { engine.Redraw(); }), 0);
    report("clock tick (TIME and DATE set, two redraws)",
           medianMs(501,
                    [&] {
                        engine.SetDisplayText("TIME", "16:42:08");
                        engine.SetDisplayText("DATE", "Wednesday, 24/ Dec");
                    }),
           0);
    return 0;
}
