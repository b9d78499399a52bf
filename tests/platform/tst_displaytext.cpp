// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DisplayText.h"

#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

using namespace pelnoria;

namespace {

const QString kBad = QString(QChar(0xFFFD));

QString withCodePoint(const QString &before, char32_t c, const QString &after) {
    return before + QString::fromUcs4(&c, 1) + after;
}

}  // namespace

class TestDisplayText : public QObject {
    Q_OBJECT
private slots:
    void oneLine_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << "Invoice 42"
                               << "Invoice 42";
        QTest::newRow("escape sequence") << "a\x1b[31mred"
                                         << "a" + kBad + "[31mred";
        QTest::newRow("bell, NUL, DEL") << QString::fromLatin1(
                                               "a\x07"
                                               "b\0c\x7f",
                                               6)
                                        << "a" + kBad + "b" + kBad + "c" + kBad;
        QTest::newRow("C1 controls") << QString::fromUtf8("a\u0085b\u009bc") << "a" + kBad + "b" + kBad + "c";
        QTest::newRow("line breaks") << "one\r\ntwo\nthree"
                                     << "one" + kBad + kBad + "two" + kBad + "three";
        QTest::newRow("line separator")
            << QString::fromUtf8("a\u2028b\u2029c") << "a" + kBad + "b" + kBad + "c";
        QTest::newRow("tab") << "a\tb"
                             << "a b";
        QTest::newRow("right-to-left override")
            << QString::fromUtf8("Invoice \u202efdp.exe") << "Invoice fdp.exe";
        QTest::newRow("embeddings and pop")
            << QString::fromUtf8("\u202aa\u202bb\u202cc\u202dd\u202e") << "abcd";
        QTest::newRow("isolates") << QString::fromUtf8("\u2066a\u2067b\u2068c\u2069") << "abc";
        QTest::newRow("marks") << QString::fromUtf8("a\u200eb\u200fc\u061cd") << "abcd";
        QTest::newRow("zero-width") << QString::fromUtf8("pay\u200bp\u200ca\u200dl\u2060\ufeff") << "paypal";
        QTest::newRow("tag characters") << withCodePoint("a", 0xE0041, "b") << "ab";
        QTest::newRow("noncharacter") << withCodePoint("a", 0xFFFE, "b") << "a" + kBad + "b";
        QTest::newRow("lone surrogates")
            << QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b") + QChar(0xDC00)
            << "a" + kBad + "b" + kBad;
        QTest::newRow("emoji and accents stay")
            << QString::fromUtf8("Grüße 日本 \U0001F600 é") << QString::fromUtf8("Grüße 日本 \U0001F600 é");
        QTest::newRow("hebrew stays") << QString::fromUtf8("שלום abc") << QString::fromUtf8("שלום abc");
        QTest::newRow("markup stays text") << "<b>x</b>"
                                           << "<b>x</b>";
    }
    void oneLine() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(displayText(text), shown);
    }

    void lengthBounded_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("shown");
        const QString ellipsis(QChar(0x2026));
        QTest::newRow("fits") << "abcd" << 4 << "abcd";
        QTest::newRow("cut") << "abcdef" << 4 << "abcd" + ellipsis;
        QTest::newRow("never half a pair") << QString::fromUtf8("abc\U0001F600") << 4 << "abc" + ellipsis;
        QTest::newRow("dropped characters take no room")
            << QString::fromUtf8("a\u202eb\u200bcd") << 4 << "abcd";
        QTest::newRow("nothing but format characters is read no further")
            << QString(100000, QChar(0x200B)) + "visible" << 10 << ellipsis;
    }
    void lengthBounded() {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(QString, shown);
        QCOMPARE(displayText(text, limit), shown);
    }

    void hugeTextIsCutCheaply() {
        const QString huge(4 * 1024 * 1024, QLatin1Char('x'));
        const QString shown = displayText(huge);
        QCOMPARE(shown.size(), kDisplayTextChars + 1);
        QVERIFY(shown.endsWith(QChar(0x2026)));
    }

    void block_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("header lines") << "Subject: a\r\nFrom: b\r\n\tfolded\r\n"
                                      << "Subject: a\nFrom: b\n\tfolded\n";
        QTest::newRow("lone CR and LF") << "a\rb\nc"
                                        << "a\nb\nc";
        QTest::newRow("controls and overrides")
            << QString::fromUtf8("Subject: \u202efdp.exe\x1b\r\n") << "Subject: fdp.exe" + kBad + "\n";
    }
    void block() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(displayTextBlock(text, 1000), shown);
    }

    // Qt reads a tool tip as HTML when it looks like HTML; the tip must be HTML whose text is
    // exactly the cleaned text, with no element of the sender's.
    void toolTipIsLiteral_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("image of an endless file") << "<img src=\"/dev/zero\">Invoice";
        QTest::newRow("big red font") << "<font size=7 color=red>WIN</font>";
        QTest::newRow("entities") << "&lt;b&gt; & \"quotes\" 'single'";
        QTest::newRow("plain") << "Lunch at noon";
    }
    void toolTipIsLiteral() {
        QFETCH(QString, text);
        const QString tip = displayToolTip(text);
        QVERIFY(Qt::mightBeRichText(tip));
        QVERIFY(!tip.contains(QLatin1String("<img")));
        QVERIFY(!tip.contains(QLatin1String("<font")));
        QTextDocument document;
        document.setHtml(tip);
        QCOMPARE(document.toPlainText(), text);
    }

    // What goes into a text document keeps every character but those a document cannot hold as
    // text: given U+FDD0 or U+FDD1, it would begin or end a frame of its own.
    void documentTextKeepsAllButNoncharacters_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const QString r(QChar::ReplacementCharacter);
        QTest::newRow("frame marks") << QStringView(u"a\uFDD0b\uFDD1c").toString() << "a" + r + "b" + r + "c";
        QTest::newRow("the last two of a plane") << QStringView(u"\uFFFE\uFFFF").toString() << r + r;
        QTest::newRow("a plane's last two as pairs")
            << QStringView(u"x\U0001FFFE\U0010FFFF").toString() << "x" + r + r;
        QTest::newRow("lone surrogates") << (QString(QChar(0xD800)) + "a" + QChar(0xDC00)) << r + "a" + r;
        QTest::newRow("a high surrogate at the end") << (QString("a") + QChar(0xDBFF)) << "a" + r;
        QTest::newRow("everything else stays")
            << QStringView(u"tab\tline\nRLO\u202E\u00e9\U0001F600\uFDCF\uFDF0").toString()
            << QStringView(u"tab\tline\nRLO\u202E\u00e9\U0001F600\uFDCF\uFDF0").toString();
    }
    void documentTextKeepsAllButNoncharacters() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(documentText(text), expected);
        QTextDocument document;
        QTextCursor(&document).insertText(documentText(text));
        QCOMPARE(document.blockCount(), int(text.count(QLatin1Char('\n'))) + 1);
    }
};

QTEST_GUILESS_MAIN(TestDisplayText)
#include "tst_displaytext.moc"
