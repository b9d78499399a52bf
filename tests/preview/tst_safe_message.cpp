// SPDX-License-Identifier: GPL-3.0-or-later
// The view of a downloaded message inside the program: decoding, bounded parts and nesting, and
// HTML that can load, run or submit nothing.
#include "preview/RefusingTextDocument.h"
#include "preview/SafeMessage.h"
#include "preview/TSafeMessageView.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextFrame>
#include <QTreeWidget>
#include <QtTest>

using namespace pelnoria;

namespace {

QByteArray headers(const QByteArray &contentType, const QByteArray &more = {}) {
    return "From: =?UTF-8?Q?J=C3=BCrgen?= <j@example.org>\r\nTo: me@example.org\r\nSubject: Test\r\n"
           "Date: Mon, 5 Jan 2026 10:00:00 +0100\r\nMIME-Version: 1.0\r\nContent-Type: " +
           contentType + "\r\n" + more + "\r\n";
}

const char *const kHostileHtml =
    "<html><head><title>t</title><link rel=stylesheet href=\"http://tracker.example/a.css\">"
    "<style>@import url(http://tracker.example/b.css); body{background:url(file:///etc/passwd)}</style>"
    "<script>alert(1)</script></head><body onload=\"evil()\">"
    "<p style=\"background-image:url(http://tracker.example/c.png)\">Hello <b>world</b> 1 < 2</p>"
    "<p>Invoice &#x202E;fdp.exe&#8236; <i>&#x1b;[31mred</i></p>"
    "<img src=\"http://tracker.example/pixel.gif\"><img src=\"file:///etc/passwd\">"
    "<a href=\"file:///home/user/.ssh/id_rsa\">click</a>"
    "<form action=\"http://tracker.example/post\"><input name=q value=secret><button>Go</button></form>"
    "<iframe src=\"http://tracker.example/\">frame text</iframe><svg><script>x()</script></svg>"
    "<table background=\"http://tracker.example/t.png\"><tr><td>cell</td></tr></table>"
    "<!-- <img src=http://tracker.example/comment.png> --><SCRIPT>more()</SCRIPT >"
    "</body></html>";

}  // namespace

class TestSafeMessage : public QObject {
    Q_OBJECT
private slots:
    void decodesTextParts_data();
    void decodesTextParts();
    void unflowsFlowedText();
    void cleanedHtmlHoldsNoUrlScriptOrForm();
    void theDocumentRefusesEveryResource();
    void listsAttachmentsWithoutOpeningThem();
    void tenThousandPartsAreBounded();
    void deepNestingIsBounded();
    void aPartialMessageSaysItIsCut();
    void theViewShowsTextsHeadersAndAttachments();
    void cleanedHtmlHoldsNoNoncharacter_data();
    void cleanedHtmlHoldsNoNoncharacter();
    void noncharactersNeverReachTheDocument();
};

void TestSafeMessage::decodesTextParts_data() {
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QString>("text");
    QTest::newRow("quoted-printable latin-2")
        << headers("text/plain; charset=iso-8859-2", "Content-Transfer-Encoding: quoted-printable\r\n") +
               "P=F8=EDli=B9 =BElu=BBou=E8k=FD k=F9=F2\r\n"
        << QString::fromUtf8("Příliš žluťoučký kůň\n");
    QTest::newRow("base64 utf-8") << headers("text/plain; charset=UTF-8",
                                             "Content-Transfer-Encoding: base64\r\n") +
                                         QByteArray("Grüße aus Köln\n").toBase64() + "\r\n"
                                  << QString::fromUtf8("Grüße aus Köln\n");
    QTest::newRow("unknown charset, valid utf-8")
        << headers("text/plain; charset=x-no-such-charset", "Content-Transfer-Encoding: 8bit\r\n") +
               "caf\xc3\xa9\r\n"
        << QString::fromUtf8("café\r\n");
    QTest::newRow("unknown charset, not utf-8")
        << headers("text/plain; charset=\"\xff\xfe bogus\"", "Content-Transfer-Encoding: 8bit\r\n") +
               "caf\xe9\r\n"
        << QString::fromUtf8("café\r\n");
    QTest::newRow("flowed") << headers("text/plain; charset=us-ascii; format=flowed; delsp=yes") +
                                   "one long \r\nline\r\n> quoted \r\n> too\r\n"
                            << QString("one longline\n> quotedtoo\n");
}

void TestSafeMessage::decodesTextParts() {
    QFETCH(QByteArray, raw);
    QFETCH(QString, text);
    const SafeMessage m = readSafeMessage(raw, false);
    QCOMPARE(m.from, QString::fromUtf8("Jürgen <j@example.org>"));
    QCOMPARE(m.subject, QStringLiteral("Test"));
    QCOMPARE(m.texts.size(), 1);
    QVERIFY(!m.texts[0].html);
    QCOMPARE(QString(m.texts[0].text).replace("\r\n", "\n"), QString(text).replace("\r\n", "\n"));
    QVERIFY(m.notes.isEmpty());
}

void TestSafeMessage::unflowsFlowedText() {
    QCOMPARE(unflowText("Hello \r\nworld\r\n\r\n -- stuffed\r\n-- \r\nsig\r\n", false),
             QString("Hello world\n\n-- stuffed\n-- \nsig\n"));
    QCOMPARE(unflowText(">> a \n>> b\n> c \nd\n", false), QString(">> a b\n> c \nd\n"));
}

void TestSafeMessage::cleanedHtmlHoldsNoUrlScriptOrForm() {
    const QString clean = cleanHtml(QString::fromUtf8(kHostileHtml));
    for (const char *gone :
         {"http", "file:", "script", "alert", "import", "url(", "<form", "<input", "onload", "style", "<img",
          "<link", "iframe", "frame text", "background", "href", "src", "x()"})
        QVERIFY2(!clean.contains(QLatin1String(gone), Qt::CaseInsensitive), gone);
    for (const char *kept :
         {"<p>Hello <b>world</b> 1 &lt; 2</p>", "[image][image]", "<a>click</a>", "cell", "Go"})
        QVERIFY2(clean.contains(QLatin1String(kept)), qPrintable(clean));
    // An unclosed tag or quote swallows only what follows it.
    QCOMPARE(cleanHtml("a<b title='x>c"), QString("a"));
    QCOMPARE(cleanHtml("<script>never closed <b>x</b>"), QString());
}

void TestSafeMessage::theDocumentRefusesEveryResource() {
    // Even the uncleaned HTML: every image and style sheet it names is asked for and refused.
    RefusingTextDocument document;
    document.setHtml(QString::fromUtf8(kHostileHtml));
    QImage image(400, 800, QImage::Format_ARGB32);
    QPainter painter(&image);
    document.drawContents(&painter);
    painter.end();
    QVERIFY(document.refusedRequests() > 0);
    QVERIFY(!document.toPlainText().contains("alert"));
}

void TestSafeMessage::listsAttachmentsWithoutOpeningThem() {
    const QByteArray raw = headers("multipart/mixed; boundary=\"XX\"") +
                           "--XX\r\nContent-Type: text/plain\r\n\r\nSee attached.\r\n"
                           "--XX\r\nContent-Type: application/pdf; name=\"../../evil.pdf\"\r\n"
                           "Content-Disposition: attachment; filename=\"../../evil.pdf\"\r\n"
                           "Content-Transfer-Encoding: base64\r\n\r\n" +
                           QByteArray(3000, 'A').toBase64() +
                           "\r\n--XX\r\nContent-Type: text/plain; name=notes.txt\r\n"
                           "Content-Disposition: attachment; filename=notes.txt\r\n\r\nnot shown inline\r\n"
                           "--XX--\r\n";
    const SafeMessage m = readSafeMessage(raw, false);
    QCOMPARE(m.texts.size(), 1);
    QCOMPARE(m.texts[0].text.trimmed(), QStringLiteral("See attached."));
    QCOMPARE(m.attachments.size(), 2);
    QCOMPARE(m.attachments[0].name, QStringLiteral("../../evil.pdf"));
    QCOMPARE(m.attachments[0].type, QStringLiteral("application/pdf"));
    QCOMPARE(m.attachments[0].bytes, qint64(3000));
    QCOMPARE(m.attachments[1].type, QStringLiteral("text/plain"));
}

void TestSafeMessage::tenThousandPartsAreBounded() {
    QByteArray raw = headers("multipart/mixed; boundary=\"B\"");
    for (int i = 0; i < 10000; ++i)
        raw += "--B\r\nContent-Type: text/plain\r\n\r\npart " + QByteArray::number(i) + "\r\n";
    raw += "--B--\r\n";
    const SafeMessage m = readSafeMessage(raw, false);
    QVERIFY(m.texts.size() + m.attachments.size() < SafeMessage::kMaxParts);
    QVERIFY(m.notes.join(' ').contains("more than 500 parts"));
}

void TestSafeMessage::deepNestingIsBounded() {
    QByteArray raw = headers("multipart/mixed; boundary=\"b0\"");
    const int depth = 1000;
    for (int i = 1; i <= depth; ++i)
        raw += "--b" + QByteArray::number(i - 1) + "\r\nContent-Type: multipart/mixed; boundary=\"b" +
               QByteArray::number(i) + "\"\r\n\r\n";
    raw += "--b" + QByteArray::number(depth) + "\r\nContent-Type: text/plain\r\n\r\ndeep inside\r\n";
    for (int i = depth; i >= 0; --i) raw += "--b" + QByteArray::number(i) + "--\r\n";
    const SafeMessage m = readSafeMessage(raw, false);
    QVERIFY(m.texts.isEmpty());
    QVERIFY(m.notes.join(' ').contains("nested more than"));
}

void TestSafeMessage::aPartialMessageSaysItIsCut() {
    QByteArray raw =
        headers("multipart/mixed; boundary=\"XX\"") +
        "--XX\r\nContent-Type: text/plain\r\n\r\nThe start of the text\r\n"
        "--XX\r\nContent-Type: image/png\r\nContent-Transfer-Encoding: base64\r\n\r\niVBORw0KGgo";
    const SafeMessage m = readSafeMessage(raw, true);
    QVERIFY(m.partial);
    QVERIFY(m.notes.value(0).startsWith("The message is cut: only its first 1 KB arrived"));
    QCOMPARE(m.texts.value(0).text.trimmed(), QStringLiteral("The start of the text"));
    QCOMPARE(m.attachments.size(), 1);
    // Nothing at all that parses as a message still gives a view.
    QVERIFY(readSafeMessage(QByteArray("\x00\x01garbage", 9), true).texts.size() <= 1);
}

void TestSafeMessage::theViewShowsTextsHeadersAndAttachments() {
    const QByteArray raw = headers("multipart/alternative; boundary=\"A\"") +
                           "--A\r\nContent-Type: text/plain; charset=utf-8\r\n\r\nPlain \xe2\x80\xae"
                           "fdp.exe\r\n"
                           "--A\r\nContent-Type: text/html; charset=utf-8\r\n\r\n" +
                           QByteArray(kHostileHtml) + "\r\n--A--\r\n";
    TSafeMessageView view(raw, false);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.grab();  // paints the document, which would ask for any resource it still named
    QCOMPARE(view.document().refusedRequests(), 0);
    const QString shown = view.findChild<QTextEdit *>("ViewText")->toPlainText();
    QVERIFY2(shown.contains("Plain fdp.exe"), qPrintable(shown));  // no direction override
    QVERIFY(shown.contains("Hello world"));
    // Spelt as entities in the HTML, direction and control characters are neutralised as well.
    QVERIFY2(shown.contains(QString::fromUtf8("Invoice fdp.exe \uFFFD[31mred")), qPrintable(shown));
    QVERIFY(!shown.contains("alert"));
    QCOMPARE(view.findChild<QLabel *>("ViewFrom")->text(), QString::fromUtf8("Jürgen <j@example.org>"));
    QVERIFY(!view.findChild<QLabel *>("ViewNotes")->isVisible());
    QVERIFY(!view.findChild<QTreeWidget *>("ViewAttachments")->isVisible());
}

// A text document takes U+FDD0 and U+FDD1 for its own frame marks, and the HTML reader turns a
// reference into the character: written out or spelt as references, noncharacters and lone
// surrogates become U+FFFD; a "&#" that is no complete reference stays text.
void TestSafeMessage::cleanedHtmlHoldsNoNoncharacter_data() {
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("clean");
    const QString r(QChar::ReplacementCharacter);
    QTest::newRow("written out") << QString::fromUtf8("a\uFDD0b\uFFFE") << "a" + r + "b" + r;
    QTest::newRow("hexadecimal reference") << "a&#xFDD0;b&#XfDd1;"
                                           << "a" + r + "b" + r;
    QTest::newRow("decimal reference") << "&#64976;&#65535;&#131070;" << r + r + r;
    QTest::newRow("surrogate, NUL, past U+10FFFF")
        << "&#xD800;&#0;&#x110000;&#99999999999999999999;" << r + r + r + r;
    QTest::newRow("good references are written plainly") << "&#65;&#x20AC;&#x1F600;"
                                                         << "&#65;&#8364;&#128512;";
    QTest::newRow("an incomplete reference is text") << "&#xFDD0 &#;&#x;"
                                                     << "&amp;#xFDD0 &amp;#;&amp;#x;";
    QTest::newRow("named entities stay") << "&lt;&amp;&nbsp;"
                                         << "&lt;&amp;&nbsp;";
    QTest::newRow("in dropped content") << "<script>&#xFDD0;</script>x"
                                        << "x";
}

void TestSafeMessage::cleanedHtmlHoldsNoNoncharacter() {
    QFETCH(QString, html);
    QFETCH(QString, clean);
    QCOMPARE(cleanHtml(html), clean);
}

void TestSafeMessage::noncharactersNeverReachTheDocument() {
    const QByteArray raw = headers("multipart/alternative; boundary=\"A\"") +
                           "--A\r\nContent-Type: text/plain; charset=utf-8\r\n\r\nplain \xef\xb7\x90 one\r\n"
                           "--A\r\nContent-Type: text/html; charset=utf-8\r\n\r\n"
                           "<p>html &#xFDD0; two \xef\xb7\x91 three &#64976;</p>\r\n--A--\r\n";
    TSafeMessageView view(raw, false);
    const QTextDocument &document = view.document();
    const QString shown = document.toPlainText();
    const QString r(QChar::ReplacementCharacter);
    QVERIFY2(shown.contains("plain " + r + " one"), qPrintable(shown));
    QVERIFY2(shown.contains("html " + r + " two " + r + " three " + r), qPrintable(shown));
    // One block for each line of text, none made by a character taken for a frame mark.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (const QChar c : block.text()) QVERIFY(!c.isNonCharacter() && !c.isSurrogate());
    QCOMPARE(document.rootFrame()->childFrames().size(), 0);
}

QTEST_MAIN(TestSafeMessage)
#include "tst_safe_message.moc"
