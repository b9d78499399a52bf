// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/OptionalDigitFormat.h"
#include "preview/PreviewTexts.h"

#include <QTest>

using namespace pelnoria;

// Checks the texts the preview shows: the digit formatter by itself, then the progress, speed and
// limit texts, and the note added to a partial message. The tests are pure comparisons without
// shared state. The pictures matter for the longer texts too, since a number under a picture of
// only # signs can vanish completely, leaving a gap in the sentence.
class TestPreviewTexts : public QObject {
    Q_OBJECT
private slots:
    void optionalDigits_data() {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("# zero is empty") << "#" << 0.0 << "";
        QTest::newRow("# rounds down") << "#" << 24.4 << "24";
        // Rounding half to even would give 2 here; the expected 3 pins down rounding away from
        // zero.
        QTest::newRow("# half away from zero") << "#" << 2.5 << "3";
        QTest::newRow("# below one half") << "#" << 0.49 << "";
        QTest::newRow("## same as #") << "##" << 1234.5 << "1235";
        // The picture does not limit the digits before the point: 99.5 rounds to 100 and shows all
        // three.
        QTest::newRow("## carry into a new digit") << "##" << 99.5 << "100";
        QTest::newRow("#.## no leading zero") << "#.##" << 0.5 << ".5";
        QTest::newRow("#.## two decimals") << "#.##" << 12.345678 << "12.35";
        QTest::newRow("#.## no trailing zeros") << "#.##" << 3.1 << "3.1";
        QTest::newRow("#.## whole number has no point") << "#.##" << 7.0 << "7";
        QTest::newRow("#.## rounds to whole") << "#.##" << 1.999 << "2";
        // As a double, 1.005 lies slightly below its written value, so plain binary rounding would
        // give 1. The formatter has to round the decimal digits as they are written.
        QTest::newRow("#.## decimal half") << "#.##" << 1.005 << "1.01";
        // Half of the last place rounds up to .01, while 0.004 in the next row rounds to zero and
        // leaves an empty text.
        QTest::newRow("#.## smallest shown") << "#.##" << 0.005 << ".01";
        QTest::newRow("#.## too small to show") << "#.##" << 0.004 << "";
        // The sign stays although the leading zero is dropped.
        QTest::newRow("negative") << "#.##" << -0.25 << "-.25";
        QTest::newRow("large") << "#" << 123456789.0 << "123456789";
    }
    void optionalDigits() {
        QFETCH(QString, picture);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(formatOptionalDigits(picture, value), expected);
    }

    void progressText_data() {
        QTest::addColumn<qint64>("received");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("expected");
        QTest::newRow("complete") << qint64(204800) << qint64(204800)
                                  << "100% (200 kbytes) of 200 kbytes received";
        QTest::newRow("half") << qint64(51200) << qint64(102400) << "50% (50 kbytes) of 100 kbytes received";
        // Under half a kilobyte reads as nothing, as the picture has no mandatory digit.
        QTest::newRow("tiny") << qint64(100) << qint64(300) << "33% ( kbytes) of  kbytes received";
    }
    void progressText() {
        QFETCH(qint64, received);
        QFETCH(qint64, total);
        QFETCH(QString, expected);
        QCOMPARE(previewProgressText(received, total), expected);
    }

    void speedAndLimitTexts() {
        // 3584 bytes are 3.5 kilobytes; over two seconds that makes 1.75.
        QCOMPARE(previewSpeedText(3 * 1024 + 512, 2), QStringLiteral("1.75kb/sec"));
        // Half a kilobyte in one second shows no zero before the point.
        QCOMPARE(previewSpeedText(512, 1), QStringLiteral(".5kb/sec"));
        QCOMPARE(previewLimitText(25), QStringLiteral("Download aborted (25kb limit reached)"));
    }

    // The note begins with a line end, which sets it apart from whatever text was cut, and has
    // none at its end.
    void partialNote() {
        QCOMPARE(partialMessageNote(),
                 QByteArray(
                     "\r\nPelnoria:\r\n This message was only partly downloaded. The displayed message text "
                     "can be incomplete and attachments may miss or be corrupted."));
    }
};

QTEST_GUILESS_MAIN(TestPreviewTexts)
#include "tst_preview_texts.moc"
