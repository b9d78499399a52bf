// SPDX-License-Identifier: GPL-3.0-or-later
// The IMAP response parser: what it reads out of real responses, what it refuses, and that the
// way bytes arrive never changes the result.
#include "controls/imap/ImapParser.h"

#include <QtTest>

using namespace pelnoria::imap;

namespace {

// A short summary of a response, to compare in a table.
QByteArray summary(const Response &r) {
    // The parts are written in a fixed order, not in the order they had in the response.
    // Capabilities, for example, come before the kind of data, as in "*
    // caps=IMAP4REV1,UIDPLUS,MOVE CAPABILITY".
    QByteArray s;
    switch (r.kind) {
        case Response::Kind::Continuation:
            s = "+";
            break;
        case Response::Kind::Tagged:
            s = "tag=" + r.tag;
            break;
        case Response::Kind::Untagged:
            s = "*";
            break;
    }
    // Indexed by the value of the status, so the names must stay in the order of the enum. The
    // same holds for the data names below; a new value in the middle of either enum needs its name
    // at the same place.
    static const char *const statuses[] = {"", "OK", "NO", "BAD", "BYE", "PREAUTH"};
    if (r.status != Response::Status::None) s += QByteArray(" ") + statuses[int(r.status)];
    if (!r.code.isEmpty()) s += " [" + r.code + (r.codeArgs.isEmpty() ? "" : "=" + r.codeArgs) + "]";
    if (!r.capabilities.isEmpty()) s += " caps=" + r.capabilities.join(',');
    static const char *const data[] = {"",      "CAPABILITY", "EXISTS",   "EXPUNGE", "RECENT", "FETCH",
                                       "FLAGS", "LIST",       "VANISHED", "ENABLED", "other"};
    if (r.data != Response::Data::None) s += QByteArray(" ") + data[int(r.data)];
    if (r.data == Response::Data::Exists || r.data == Response::Data::Expunge)
        s += "=" + QByteArray::number(r.number);
    if (r.data == Response::Data::Fetch) {
        const FetchData &f = r.fetch;
        s += " seq=" + QByteArray::number(f.sequence);
        // The has flags keep an item that was not sent apart from one sent with an empty or zero
        // value.
        if (f.hasUid) s += " uid=" + QByteArray::number(f.uid);
        if (f.hasSize) s += " size=" + QByteArray::number(f.size);
        if (f.hasFlags) s += " flags=" + f.flags.join(',');
        if (f.hasModSeq) s += " modseq=" + QByteArray::number(f.modSeq);
        // A negative origin means that the response gave none. NIL is written out so that it
        // differs from an empty body, and percent-encoding makes line ends visible: CR LF becomes
        // %0D%0A, while spaces and colons stay readable.
        for (const BodySection &b : f.bodies)
            s += " body[" + b.section + "]" +
                 (b.origin >= 0 ? "<" + QByteArray::number(b.origin) + ">" : "") + "=" +
                 (b.nil ? "NIL" : b.data.toPercentEncoding(" :"));
    }
    // Without attributes two spaces remain before "delim=", and the expected text of such a row
    // has to contain both.
    if (r.data == Response::Data::List)
        s += " " + r.list.attributes.join(',') + " delim=" + r.list.delimiter + " name=" + r.list.mailbox;
    if (r.data == Response::Data::Vanished) {
        s += r.earlier ? " earlier" : "";
        // A single UID is a range too, with both ends equal: 20 is written as 20-20.
        for (const UidRange &u : r.uids)
            s += " " + QByteArray::number(u.first) + "-" + QByteArray::number(u.last);
    }
    if (!r.text.isEmpty()) s += " text=" + r.text;
    return s;
}

}  // namespace

class TestImapParser : public QObject {
    Q_OBJECT
private slots:
    void responses_data();
    void responses();
    void chunkingChangesNothing();
    void bounds_data();
    void bounds();
};

void TestImapParser::responses_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("expected");  // empty: refused

    // Capability names are expected in upper case, however the server spells them. They land in
    // their own list, so the code shows no arguments.
    QTest::newRow("greeting with capabilities")
        << QByteArray("* OK [CAPABILITY IMAP4rev1 SASL-IR IDLE STARTTLS AUTH=PLAIN] Dovecot ready.\r\n")
        << QByteArray(
               "* OK [CAPABILITY] caps=IMAP4REV1,SASL-IR,IDLE,STARTTLS,AUTH=PLAIN text=Dovecot ready.");
    QTest::newRow("CAPABILITY data") << QByteArray("* CAPABILITY IMAP4rev1 UIDPLUS MOVE\r\n")
                                     << QByteArray("* caps=IMAP4REV1,UIDPLUS,MOVE CAPABILITY");
    QTest::newRow("tagged NO with code")
        << QByteArray("a7 NO [AUTHENTICATIONFAILED] Authentication failed.\r\n")
        << QByteArray("tag=a7 NO [AUTHENTICATIONFAILED] text=Authentication failed.");
    QTest::newRow("tagged OK without text") << QByteArray("a1 OK\r\n") << QByteArray("tag=a1 OK");
    QTest::newRow("continuation") << QByteArray("+ idling\r\n") << QByteArray("+ text=idling");
    QTest::newRow("bare continuation") << QByteArray("+\r\n") << QByteArray("+");
    // A literal is not announced in free text: the response is complete at the line end, without
    // waiting for five more bytes.
    QTest::newRow("text ending like a literal is text")
        << QByteArray("* OK see {5}\r\n") << QByteArray("* OK text=see {5}");
    QTest::newRow("UIDVALIDITY") << QByteArray("* OK [UIDVALIDITY 1700000000] UIDs valid\r\n")
                                 << QByteArray("* OK [UIDVALIDITY=1700000000] text=UIDs valid");
    // This is 2^53 + 1, which a double cannot hold; passing through one would change the last
    // digit to 2.
    QTest::newRow("HIGHESTMODSEQ") << QByteArray("* OK [HIGHESTMODSEQ 9007199254740993] Highest\r\n")
                                   << QByteArray("* OK [HIGHESTMODSEQ=9007199254740993] text=Highest");
    QTest::newRow("EXISTS") << QByteArray("* 23 EXISTS\r\n") << QByteArray("* EXISTS=23");
    // 4294967296 is 2^32, one more than an unsigned 32-bit number can hold. It has to be refused,
    // not wrapped to 0.
    QTest::newRow("EXISTS past 32 bits") << QByteArray("* 4294967296 EXISTS\r\n") << QByteArray();
    QTest::newRow("EXPUNGE of message 0") << QByteArray("* 0 EXPUNGE\r\n") << QByteArray();
    // The 15 announced bytes are the 11 of "Subject: Hi" and two CR LF. The line ends inside the
    // literal must not end the response; the closing bracket after it belongs to the same FETCH.
    QTest::newRow("FETCH of the listing")
        << QByteArray(
               "* 12 FETCH (UID 4827 RFC822.SIZE 44827 FLAGS (\\Seen $Junk) "
               "BODY[HEADER.FIELDS (FROM SUBJECT)] {15}\r\nSubject: Hi\r\n\r\n)\r\n")
        << QByteArray(
               "* FETCH seq=12 uid=4827 size=44827 flags=\\Seen,$Junk "
               "body[HEADER.FIELDS (FROM SUBJECT)]=Subject: Hi%0D%0A%0D%0A");
    // INTERNALDATE and the nested ENVELOPE are read over without losing the place, so the UID and
    // body after them are still found. A body sent as a quoted string gives the same result as a
    // literal.
    QTest::newRow("FETCH of a preview, CONDSTORE and unused items")
        << QByteArray(
               "* 3 FETCH (MODSEQ (624140003) INTERNALDATE \"17-Jul-1996 02:44:25 -0700\" "
               "ENVELOPE (NIL \"s\" ((NIL NIL \"a\" \"b\")) NIL NIL NIL NIL NIL NIL NIL) UID 9 BODY[]<0> "
               "\"ab\")\r\n")
        << QByteArray("* FETCH seq=3 uid=9 modseq=624140003 body[]<0>=ab");
    QTest::newRow("FETCH with a NIL body")
        << QByteArray("* 3 FETCH (BODY[] NIL UID 1)\r\n") << QByteArray("* FETCH seq=3 uid=1 body[]=NIL");
    QTest::newRow("FETCH of UID 0") << QByteArray("* 3 FETCH (UID 0)\r\n") << QByteArray();
    // The list goes on after a literal, so one response spans three lines here. The literal of
    // length 0 is a body that is present but empty, not NIL.
    QTest::newRow("FETCH with a literal in a quoted list")
        << QByteArray("* 1 FETCH (UID 2 BODY[HEADER] {3}\r\nabc BODY[TEXT] {0}\r\n)\r\n")
        << QByteArray("* FETCH seq=1 uid=2 body[HEADER]=abc body[TEXT]=");
    QTest::newRow("LIST with \\Trash")
        << QByteArray("* LIST (\\HasNoChildren \\Trash) \"/\" \"Deleted Items\"\r\n")
        << QByteArray("* LIST \\HasNoChildren,\\Trash delim=/ name=Deleted Items");
    QTest::newRow("LIST with NIL delimiter and atom name")
        << QByteArray("* LIST () NIL INBOX\r\n") << QByteArray("* LIST  delim= name=INBOX");
    // A kind of data the parser does not know is no error. It is consumed up to its line end and
    // reported as other, which keeps the stream in step.
    QTest::newRow("unknown data is read over")
        << QByteArray("* ESEARCH (TAG \"a\") UID ALL 1:3\r\n") << QByteArray("* other");
    QTest::newRow("ENABLED") << QByteArray("* ENABLED CONDSTORE qresync\r\n")
                             << QByteArray("* caps=CONDSTORE,QRESYNC ENABLED");
    QTest::newRow("ENABLED, nothing") << QByteArray("* ENABLED\r\n") << QByteArray("* ENABLED");
    QTest::newRow("NOMODSEQ") << QByteArray("* OK [NOMODSEQ] No modseqs\r\n")
                              << QByteArray("* OK [NOMODSEQ] text=No modseqs");
    // 3:1 is turned round to 1-3 and joined by 4 into 1-4; 7:8 and 9 become 7-9. Adjacent ranges
    // are merged as well as overlapping ones.
    QTest::newRow("VANISHED, sorted and merged")
        << QByteArray("* VANISHED 9,3:1,4,7:8,20\r\n") << QByteArray("* VANISHED 1-4 7-9 20-20");
    // The widest range, up to 2^32 - 1, stays a single entry. Spelling out each UID would take
    // billions of them.
    QTest::newRow("VANISHED (EARLIER) of every UID there can be")
        << QByteArray("* VANISHED (EARLIER) 1:4294967295\r\n")
        << QByteArray("* VANISHED earlier 1-4294967295");
    QTest::newRow("VANISHED of UID 0") << QByteArray("* VANISHED 0:5\r\n") << QByteArray();
    QTest::newRow("VANISHED with *") << QByteArray("* VANISHED 5:*\r\n") << QByteArray();
    QTest::newRow("VANISHED with another modifier") << QByteArray("* VANISHED (LATER) 5\r\n") << QByteArray();
    QTest::newRow("VANISHED past 32 bits") << QByteArray("* VANISHED 4294967296\r\n") << QByteArray();
    QTest::newRow("FETCH MODSEQ of a flag change")
        << QByteArray("* 4 FETCH (UID 40 FLAGS (\\Seen) MODSEQ (12121231000))\r\n")
        << QByteArray("* FETCH seq=4 uid=40 flags=\\Seen modseq=12121231000");
    QTest::newRow("bare LF") << QByteArray("* OK ready\n") << QByteArray();
    QTest::newRow("tagged BYE") << QByteArray("a1 BYE no\r\n") << QByteArray();
    // The line is complete and the list still open, so the answer is an error and not a wait for
    // more bytes.
    QTest::newRow("unclosed list") << QByteArray("* 1 FETCH (UID 3\r\n") << QByteArray();
    QTest::newRow("unclosed quote") << QByteArray("* LIST () \"/ INBOX\r\n") << QByteArray();
    // The length is given because the constructor would otherwise stop at the NUL, and the row
    // would test a shorter line.
    QTest::newRow("NUL in text") << QByteArray("* OK a\0b\r\n", 10) << QByteArray();
    QTest::newRow("garbage after the response") << QByteArray("* 3 EXISTS junk\r\n") << QByteArray();
    // Forty levels, properly closed, so it is the depth and nothing else about the brackets that
    // is refused.
    QTest::newRow("lists nested too deeply")
        << QByteArray("* 1 FETCH (BODYSTRUCTURE " + QByteArray(40, '(') + QByteArray(40, ')') + ")\r\n")
        << QByteArray();
}

void TestImapParser::responses() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, expected);
    Parser p;
    p.append(bytes);
    Response r;
    // The bytes are appended in one go, so the answer must be a response or an error. NeedMore
    // would fail the row in either case.
    const Parser::Result result = p.next(&r);
    if (expected.isEmpty()) {
        QCOMPARE(result, Parser::Result::Error);
        QVERIFY(!p.error().isEmpty());
        QCOMPARE(p.next(&r), Parser::Result::Error);  // nothing more after an error
        return;
    }
    QVERIFY2(result == Parser::Result::Response, qPrintable(p.error()));
    QCOMPARE(summary(r), expected);
    // No bytes may be left over, or the next response would start in the wrong place.
    QCOMPARE(p.pending(), 0);
}

// Byte by byte or all at once: the same responses.
void TestImapParser::chunkingChangesNothing() {
    // Five responses, among them one with a literal of 7 bytes and one with an empty literal.
    // Small chunks cut through line ends, through the announced length and through the literal
    // itself.
    const QByteArray stream =
        "* OK [CAPABILITY IMAP4rev1] hi\r\n* 2 EXISTS\r\n"
        "* 1 FETCH (UID 5 BODY[HEADER.FIELDS (FROM)] {7}\r\nFrom: x)\r\n"
        "* 2 FETCH (UID 6 BODY[HEADER.FIELDS (FROM)] {0}\r\n)\r\na2 OK done\r\n";
    // After each chunk, next is called until it gives no further response, since one chunk can
    // complete several. The error text goes into the result too, so a difference in failing would
    // also show.
    auto run = [&](qsizetype chunk) {
        Parser p;
        QByteArrayList out;
        for (qsizetype i = 0; i < stream.size(); i += chunk) {
            p.append(stream.mid(i, chunk));
            // One object serves all responses completed by the same chunk. With the whole stream
            // at once that is all five, so anything left over from the one before would appear in
            // the summary.
            Response r;
            Parser::Result result;
            while ((result = p.next(&r)) == Parser::Result::Response) out << summary(r);
            if (result == Parser::Result::Error) out << "error: " + p.error().toUtf8();
        }
        return out;
    };
    const QByteArrayList whole = run(stream.size());
    QCOMPARE(whole.size(), 5);
    // Size 1 stops at every possible boundary; the others put the cuts in different places and mix
    // the end of one response with the start of the next.
    for (qsizetype chunk : {1, 2, 3, 7, 13}) QCOMPARE(run(chunk), whole);
}

void TestImapParser::bounds_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("maxLiteral");
    QTest::addColumn<bool>("refused");  // at once, without waiting for the announced bytes
    // 100 is still allowed, so the parser asks for the announced bytes. 101 in the next row is
    // refused from the announcement alone, before any of them is held.
    QTest::newRow("literal at the bound")
        << QByteArray("* 1 FETCH (BODY[] {100}\r\n") << qint64(100) << false;
    QTest::newRow("literal past the bound")
        << QByteArray("* 1 FETCH (BODY[] {101}\r\n") << qint64(100) << true;
    // The number is larger than 64 bits can hold. It must be refused as too large and not wrap
    // round to a small length that would pass.
    QTest::newRow("literal of 20 digits")
        << QByteArray("* 1 FETCH (BODY[] {99999999999999999999}\r\n") << qint64(100) << true;
    QTest::newRow("line at the bound") << QByteArray(kMaxLineLength, 'x') << qint64(0) << false;
    // The refusal has to come from the length alone. Waiting for a line end would let a server
    // that never sends one fill the memory.
    QTest::newRow("line past the bound, no line end yet")
        << QByteArray(kMaxLineLength + 2, 'x') << qint64(0) << true;
    // Each literal is empty, so their size is well within the limit of 10. It is their number, one
    // above the maximum, that is refused.
    QTest::newRow("too many literals in one response")
        << QByteArray("* 1 FETCH (X ") + QByteArray("{0}\r\n ").repeated(kMaxLiteralsPerResponse + 1)
        << qint64(10) << true;
}

void TestImapParser::bounds() {
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, maxLiteral);
    QFETCH(bool, refused);
    Parser p;
    p.setMaxLiteral(maxLiteral);
    p.append(bytes);
    Response r;
    // No row holds a complete response, so NeedMore is the right answer wherever the bound is
    // kept.
    QCOMPARE(p.next(&r), refused ? Parser::Result::Error : Parser::Result::NeedMore);
    if (refused) QCOMPARE(p.pending(), 0);  // what was held is let go
}

QTEST_GUILESS_MAIN(TestImapParser)
#include "tst_imap_parser.moc"
