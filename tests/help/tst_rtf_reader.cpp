// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/RtfReader.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

using namespace pelnoria;

namespace {

// One line per document: paragraphs joined by " | ", a formatted run as [flags:text] with the
// flags b, i and u.
QString render(const RtfDocument &doc) {
    QStringList paragraphs;
    for (const RtfParagraph &p : doc.paragraphs) {
        QString line;
        for (const RtfRun &run : p.runs) {
            const QString flags =
                QString(run.bold ? "b" : "") + (run.italic ? "i" : "") + (run.underline ? "u" : "");
            line += flags.isEmpty() ? run.text : "[" + flags + ":" + run.text + "]";
        }
        paragraphs << line;
    }
    return paragraphs.join(" | ");
}

bool shownCharactersOnly(const QString &text) {
    for (char32_t c : text.toUcs4()) {
        if (c == U'\t' || c == 0x2028) continue;
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x200E || c == 0x200F ||
            (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069))
            return false;
    }
    return true;
}

}  // namespace

class TstRtfReader : public QObject {
    Q_OBJECT
private slots:
    void documents_data();
    void documents();
    void randomBytesGiveBoundedText();
    void shippedDescriptionReads();
    void fileThatCannotBeRead_data();
    void fileThatCannotBeRead();
    void filledDocumentKeepsFormatsAndTakesNoMarkup();
    void noncharactersNeverReachTheDocument_data();
    void noncharactersNeverReachTheDocument();
};

void TstRtfReader::documents_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    QTest::newRow("text") << QByteArray("{\\rtf1\\ansi Hello world}") << "Hello world";
    QTest::newRow("paragraphs, the last mark ends the text")
        << QByteArray("{\\rtf1 one\\par two\\par}") << "one | two";
    QTest::newRow("empty paragraph") << QByteArray("{\\rtf1 one\\par\\par two}") << "one |  | two";
    QTest::newRow("line ends of the source are no text") << QByteArray("{\\rtf1 on\r\ne}") << "one";
    QTest::newRow("backslash before a line end is a paragraph") << QByteArray("{\\rtf1 a\\\nb}") << "a | b";
    QTest::newRow("groups keep their format")
        << QByteArray("{\\rtf1 a{\\b b{\\i c}d}e}") << "a[b:b][bi:c][b:d]e";
    QTest::newRow("switched off by 0 and ulnone")
        << QByteArray("{\\rtf1 \\b x\\b0 y\\i z\\i0\\ul u\\ulnone v\\uldb w\\ul0 x}")
        << "[b:x]y[i:z][u:u]v[u:w]x";
    QTest::newRow("plain resets") << QByteArray("{\\rtf1\\b\\i a\\plain b}") << "[bi:a]b";
    QTest::newRow("a format outlives a paragraph") << QByteArray("{\\rtf1\\b a\\par b}") << "[b:a] | [b:b]";
    QTest::newRow("code page escapes, the blank after them is text")
        << QByteArray("{\\rtf1 caf\\'e9 \\'80\\'96}") << QString::fromUtf8("café €–");
    QTest::newRow("broken hex escape stands for nothing") << QByteArray("{\\rtf1 a\\'zb\\'4}") << "azb";
    QTest::newRow("unicode with its fallback")
        << QByteArray("{\\rtf1 a\\u8364?b}") << QString::fromUtf8("a€b");
    QTest::newRow("fallback of two, made of escapes")
        << QByteArray("{\\rtf1\\uc2 \\u8364\\'80\\'80x}") << QString::fromUtf8("€x");
    QTest::newRow("no fallback") << QByteArray("{\\rtf1\\uc0\\u8364 x}") << QString::fromUtf8("€x");
    QTest::newRow("fallback ends at the group's edge")
        << QByteArray("{\\rtf1\\uc3{\\u8364}ab}") << QString::fromUtf8("€ab");
    QTest::newRow("surrogate pair as negative numbers")
        << QByteArray("{\\rtf1\\u-10179?\\u-8704?}") << QString::fromUtf8("😀");
    QTest::newRow("lone surrogates") << QByteArray("{\\rtf1\\u-10179?x\\u-8704?}")
                                     << QString::fromUtf8("\xEF\xBF\xBDx\xEF\xBF\xBD");
    QTest::newRow("escaped symbols") << QByteArray("{\\rtf1 \\{a\\}\\\\ b\\~c\\-d\\_e}")
                                     << QString::fromUtf8("{a}\\ b\u00A0cd\u2011e");
    QTest::newRow("line and tab") << QByteArray("{\\rtf1 a\\line b\\tab c}")
                                  << QString::fromUtf8("a\u2028b\tc");
    QTest::newRow("typographic words")
        << QByteArray("{\\rtf1\\ldblquote x\\rdblquote\\emdash\\bullet\\lquote\\rquote}")
        << QString::fromUtf8("“x”—•‘’");
    QTest::newRow("tables, information and starred destinations are skipped")
        << QByteArray(
               "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0;}{\\*\\generator Foo;}"
               "{\\*\\unknown secret{\\b deeper}}{\\info{\\title T}}{\\stylesheet{\\s0 Normal;}}shown}")
        << "shown";
    QTest::newRow("binary data is passed over") << QByteArray("{\\rtf1 a{\\*\\blob\\bin3 }x{}b}") << "ab";
    QTest::newRow("unknown words and their numbers")
        << QByteArray("{\\rtf1\\fs24 big\\cf2 red\\fs99999999999999 \\sa-120 x}") << "bigredx";
    QTest::newRow("controls and direction marks are dropped") << QByteArray(
                                                                     "{\\rtf1 a\x01"
                                                                     "b\\'07c\\u8238?d\\'9de}")
                                                              << "abcde";
    QTest::newRow("text after the document") << QByteArray("{\\rtf1 in}out{\\b more}") << "in";
    QTest::newRow("document left open") << QByteArray("{\\rtf1 {\\b open") << "[b:open]";
    QTest::newRow("too many closing braces") << QByteArray("{\\rtf1 a}}}b") << "a";
    QTest::newRow("nesting beyond the bound loses only the deep text")
        << QByteArray("{\\rtf1 a" + QByteArray(100, '{') + "deep\\par" + QByteArray(100, '}') + "b}") << "ab";
    QTest::newRow("nesting within the bound is read")
        << QByteArray("{\\rtf1 a" + QByteArray(kRtfMaxDepth - 1, '{') + "\\b deep" +
                      QByteArray(kRtfMaxDepth - 1, '}') + "b}")
        << "a[b:deep]b";
    QTest::newRow("ends inside a control word") << QByteArray("{\\rtf1 a\\") << "a";
    QTest::newRow("not RTF: lines are paragraphs") << QByteArray("plain\r\nline two\n") << "plain | line two";
    QTest::newRow("not RTF, UTF-8") << QByteArray("caf\xc3\xa9") << QString::fromUtf8("café");
    QTest::newRow("not RTF, code page") << QByteArray("caf\xe9 \x80") << QString::fromUtf8("café €");
    QTest::newRow("nothing") << QByteArray() << "";
}

void TstRtfReader::documents() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QCOMPARE(render(readRtf(rtf)), expected);
}

// Whatever the bytes, the reader ends, shows no control character, and gives no more characters
// and paragraphs than there were bytes.
void TstRtfReader::randomBytesGiveBoundedText() {
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    static const QByteArray alphabet = "{}{}\\\\\\\\'*uucbiparlnbin0123456789-  ?\r\n\x01\x80\x9d\xe9\xff";
    for (int round = 0; round < 3000; ++round) {
        QByteArray data = random.bounded(2) ? QByteArray("{\\rtf1 ") : QByteArray();
        const int length = random.bounded(1500);
        for (int i = 0; i < length; ++i)
            data += random.bounded(4) ? alphabet.at(random.bounded(int(alphabet.size())))
                                      : char(random.bounded(256));
        const RtfDocument doc = readRtf(data);
        const QByteArray why = "seed " + QByteArray::number(seed) + ", round " + QByteArray::number(round);
        QVERIFY2(doc.paragraphs.size() <= data.size() + 1, why.constData());
        qsizetype characters = 0;
        for (const RtfParagraph &p : doc.paragraphs) {
            characters += p.text().size();
            QVERIFY2(shownCharactersOnly(p.text()), why.constData());
            for (const RtfRun &run : p.runs) QVERIFY2(!run.text.isEmpty(), why.constData());
        }
        QVERIFY2(characters <= data.size(), why.constData());
        if (round % 100 == 0) {
            QTextDocument document;
            fillTextDocument(doc, document);
            QCOMPARE(document.blockCount(), qMax<qsizetype>(1, doc.paragraphs.size()));
            QTextBlock block = document.firstBlock();
            for (const RtfParagraph &p : doc.paragraphs) {
                QCOMPARE(block.text(), p.text());
                block = block.next();
            }
        }
    }
}

// The description the program ships: every bit of its RTF is understood, so no control word or
// brace shows up as text.
void TstRtfReader::shippedDescriptionReads() {
    const std::optional<RtfDocument> doc =
        readRtfFile(PELNORIA_SOURCE_DIR "/resources/program/description.rtf");
    QVERIFY(doc);
    QVERIFY(doc->paragraphs.size() > 10);
    const RtfParagraph &title = doc->paragraphs.first();
    QCOMPARE(title.text(), QString("What is Pelnoria good for?"));
    QVERIFY(std::all_of(title.runs.begin(), title.runs.end(), [](const RtfRun &r) { return r.bold; }));
    const QString text = doc->plainText();
    for (const char *leak : {"\\", "{", "}", "Sans;", "Quorvane"})  // the font table and \info stay out
        QVERIFY2(!text.contains(QLatin1String(leak)), leak);
    QVERIFY(text.contains(QString::fromUtf8("server’s certificate")));
    bool italic = false;
    for (const RtfParagraph &p : doc->paragraphs) {
        QVERIFY(shownCharactersOnly(p.text()));
        for (const RtfRun &r : p.runs) italic = italic || r.italic;
    }
    QVERIFY(italic);
}

void TstRtfReader::fileThatCannotBeRead_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << "missing";
    QTest::newRow("a folder in its place") << "folder";
    QTest::newRow("larger than any description") << "huge";
}

void TstRtfReader::fileThatCannotBeRead() {
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath("description.rtf");
    if (kind == "folder") QVERIFY(QDir(dir.path()).mkdir("description.rtf"));
    if (kind == "huge") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(kRtfMaxFileBytes + 1));
    }
    QVERIFY(!readRtfFile(path));
}

void TstRtfReader::filledDocumentKeepsFormatsAndTakesNoMarkup() {
    QTextDocument document;
    fillTextDocument(readRtf("{\\rtf1 <b>not bold</b>\\par {\\b\\i\\ul all}\\par\\par end}"), document);
    QCOMPARE(document.blockCount(), 4);
    QCOMPARE(document.toPlainText(), QString("<b>not bold</b>\nall\n\nend"));
    const QTextCharFormat plain = document.firstBlock().begin().fragment().charFormat();
    QCOMPARE(plain.fontWeight(), int(QFont::Normal));
    const QTextCharFormat all = document.firstBlock().next().begin().fragment().charFormat();
    QCOMPARE(all.fontWeight(), int(QFont::Bold));
    QVERIFY(all.fontItalic());
    QVERIFY(all.fontUnderline());
}

// A text document takes U+FDD0 and U+FDD1 for its own frame marks: given as text, they would
// make it show other paragraphs than the reader read. Noncharacters and lone surrogates show as
// U+FFFD instead, in the reader's text and in the document.
void TstRtfReader::noncharactersNeverReachTheDocument_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");  // the reader's plain text; empty: only the document is compared
    const QString r(QChar::ReplacementCharacter);
    QTest::newRow("U+FDD0, the document's frame start") << QByteArray("{\\rtf\\u-560") << r;
    QTest::newRow("U+FDD1, the document's frame end") << QByteArray("{\\rtf1 a\\u-559?b}") << "a" + r + "b";
    QTest::newRow("U+FFFE and U+FFFF") << QByteArray("{\\rtf1 \\u-2?\\u-1?}") << r + r;
    QTest::newRow("U+1FFFE as a surrogate pair")
        << QByteArray("{\\rtf1 x\\u-10177?\\u-8194?y}") << "x" + r + "y";
    QTest::newRow("a lone high surrogate") << QByteArray("{\\rtf1 x\\u-10240?y}") << "x" + r + "y";
    QTest::newRow("not RTF: U+FDD0 in UTF-8") << QByteArray(
                                                     "a\xef\xb7\x90"
                                                     "b")
                                              << "a" + r + "b";
    QTest::newRow("not RTF: U+FDEF in UTF-8") << QByteArray("\xef\xb7\xaf") << r;
    for (const char *finding : {"noncharacter.rtf", "noncharacter-long.rtf"}) {
        QFile file(QStringLiteral(PELNORIA_SOURCE_DIR "/fuzz/regressions/rtf_reader/") + finding);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QTest::addRow("fuzz finding %s", finding) << file.readAll() << QString();
    }
}

void TstRtfReader::noncharactersNeverReachTheDocument() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    const RtfDocument doc = readRtf(rtf);
    if (!expected.isEmpty()) QCOMPARE(doc.plainText(), expected);
    for (const char32_t c : doc.plainText().toUcs4())
        QVERIFY2(!QChar::isNonCharacter(c) && !QChar::isSurrogate(c), qPrintable(QString::number(c, 16)));
    QTextDocument document;
    fillTextDocument(doc, document);
    QCOMPARE(document.blockCount(), qMax<qsizetype>(1, doc.paragraphs.size()));
    QString shown = doc.plainText();
    shown.replace(QChar::LineSeparator, QLatin1Char('\n')).replace(QChar::Nbsp, QLatin1Char(' '));
    QCOMPARE(document.toPlainText(), shown);
}

QTEST_GUILESS_MAIN(TstRtfReader)
#include "tst_rtf_reader.moc"
