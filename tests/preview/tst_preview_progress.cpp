// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SteadyClock.h"
#include "preview/PreviewProgress.h"

#include <QTest>

#include <limits>

using namespace pelnoria;

namespace {
using Piece = QPair<qint64, qint64>;  // milliseconds since the last piece, bytes received so far
}

// A download as the control reports it, piece by piece on a clock the test moves: the bar, the
// text and the speed follow the bytes against the server's size and never pass it.
class TestPreviewProgress : public QObject {
    Q_OBJECT
private slots:
    void followsTheBytes_data() {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QList<Piece>>("pieces");
        QTest::addColumn<QList<int>>("bar");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("speeds");
        // 100 kB over four seconds in four pieces: every piece moves the bar.
        QTest::newRow("steady") << qint64(102400)
                                << QList<Piece>{{1000, 25600}, {1000, 51200}, {1000, 76800}, {1000, 102400}}
                                << QList<int>{25600, 51200, 76800, 102400}
                                << QStringList{"25% (25 kbytes) of 100 kbytes received",
                                               "50% (50 kbytes) of 100 kbytes received",
                                               "75% (75 kbytes) of 100 kbytes received",
                                               "100% (100 kbytes) of 100 kbytes received"}
                                << QStringList{"25kb/sec", "25kb/sec", "25kb/sec", "25kb/sec"};
        // Line ends and dot-stuffing bring more over the line than the server counted.
        QTest::newRow("more than listed")
            << qint64(4096) << QList<Piece>{{500, 2048}, {1500, 4300}, {0, 4400}}
            << QList<int>{2048, 4096, 4096}
            << QStringList{"50% (2 kbytes) of 4 kbytes received", "100% (4 kbytes) of 4 kbytes received",
                           "100% (4 kbytes) of 4 kbytes received"}
            << QStringList{"", "2kb/sec", "2kb/sec"};
        // Within the first second there is no speed to tell yet; nothing received shows no text.
        QTest::newRow("fast and small")
            << qint64(3000) << QList<Piece>{{0, 0}, {40, 3000}} << QList<int>{0, 3000}
            << QStringList{"", "100% (3 kbytes) of 3 kbytes received"} << QStringList{"", ""};
        // A count that would go back (a late report) leaves the bar where it was.
        QTest::newRow("never back") << qint64(10240) << QList<Piece>{{1000, 5120}, {0, 1024}}
                                    << QList<int>{5120, 5120}
                                    << QStringList{"50% (5 kbytes) of 10 kbytes received",
                                                   "50% (5 kbytes) of 10 kbytes received"}
                                    << QStringList{"5kb/sec", "5kb/sec"};
    }
    void followsTheBytes() {
        QFETCH(qint64, total);
        QFETCH(QList<Piece>, pieces);
        QFETCH(QList<int>, bar);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, speeds);
        ManualSteadyClock clock;
        PreviewProgress progress(clock);
        progress.start();
        clock.advance(7000);  // a slow log-on: not part of the download's speed
        progress.serverReached();
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            clock.advance(pieces[i].first);
            progress.update(pieces[i].second, total);
            QCOMPARE(progress.barMaximum(), int(total));
            QCOMPARE(progress.barValue(), bar[i]);
            QVERIFY(progress.barValue() <= progress.barMaximum());
            QCOMPARE(progress.text(), texts[i]);
            QCOMPARE(progress.speedText(), speeds[i]);
        }
    }

    // Once the download is over the seconds stand still: a speed read later is the same.
    void stoppedSpeedStands() {
        ManualSteadyClock clock;
        PreviewProgress progress(clock);
        progress.start();
        progress.serverReached();
        clock.advance(2000);
        progress.update(20480, 40960);
        progress.stop();
        clock.advance(60000);
        QCOMPARE(progress.elapsedSeconds(), 2);
        QCOMPARE(progress.speedText(), QStringLiteral("10kb/sec"));
    }

    // A message beyond what a progress bar counts is shown at a coarser step, still in order.
    void hugeMessageFitsTheBar() {
        ManualSteadyClock clock;
        PreviewProgress progress(clock);
        const qint64 total = 6LL * 1024 * 1024 * 1024;
        progress.update(total / 2, total);
        QVERIFY(progress.barMaximum() > 0);
        QVERIFY(progress.barMaximum() <= std::numeric_limits<int>::max());
        QCOMPARE(progress.barValue(), progress.barMaximum() / 2);
        progress.update(total + 5, total);
        QCOMPARE(progress.barValue(), progress.barMaximum());
        QCOMPARE(progress.text(), QStringLiteral("100% (6291456 kbytes) of 6291456 kbytes received"));
    }
};

QTEST_GUILESS_MAIN(TestPreviewProgress)
#include "tst_preview_progress.moc"
