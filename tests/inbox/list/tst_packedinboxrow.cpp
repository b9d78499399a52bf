// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/list/PackedInboxRow.h"
#include "inbox/list/PackedText.h"
#include "support/Differences.h"

#include <QTest>

Q_DECLARE_METATYPE(pelnoria::InboxRow)

using namespace pelnoria;

namespace {

// Bytes in no order, so that compressing cannot make them smaller.
QString randomText(int length, quint32 seed = 7) {
    QString text(length, Qt::Uninitialized);
    for (QChar &c : text) {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        c = QChar(char16_t(0x21 + seed % 0x5e));
    }
    return text;
}

QString realisticHeader(int n) {
    return QStringLiteral(
               "Return-Path: <anna@example.org>\r\nReceived: from mail.example.org "
               "(mail.example.org [192.0.2.7])\r\n\tby mx.example.net (Postfix) with ESMTPS id "
               "%1\r\n\tfor <bert@example.net>; Mon, 3 Mar 2025 10:0%2:00 +0100\r\n"
               "DKIM-Signature: v=1; a=rsa-sha256; c=relaxed/relaxed; d=example.org; b=%3\r\n"
               "From: Anna <anna@example.org>\r\nTo: bert@example.net\r\nSubject: Report %1\r\n"
               "Message-ID: <%1@example.org>\r\nMIME-Version: 1.0\r\n")
        .arg(n)
        .arg(n % 10)
        .arg(randomText(300, quint32(n + 1)));
}

InboxRow fullRow(const QString &caption, const QString &header) {
    InboxRow r;
    r.caption = caption;
    for (int v = 0; v < InboxRow::kValueCount; ++v) r.values << QStringLiteral("value %1").arg(v);
    r.values[InboxRow::HeaderText] = header;
    r.values[InboxRow::AccountIndex] = QStringLiteral("2");
    r.values[InboxRow::MessageNumber] = QStringLiteral("17");
    r.uniqueId = QStringLiteral("000001a5.5e3f9c21");
    r.sizeBytes = 123456;
    r.accountKey = QStringLiteral("pop.example.org\nanna");
    return r;
}

QString rowDifferences(const InboxRow &got, const InboxRow &want) {
    test::Differences d;
    d.compare("caption", got.caption, want.caption)
        .compare("values", got.values, want.values)
        .compare("uniqueId", got.uniqueId, want.uniqueId)
        .compare("sizeBytes", got.sizeBytes, want.sizeBytes)
        .compare("accountKey", got.accountKey, want.accountKey)
        .compare("shortened.size()", got.shortened.size(), want.shortened.size());
    for (qsizetype i = 0; d.isEmpty() && i < want.shortened.size(); ++i) {
        const QString at = QStringLiteral("shortened[%1].").arg(i);
        d.compare(at + "value", got.shortened[i].value, want.shortened[i].value)
            .compare(at + "received", got.shortened[i].received, want.shortened[i].received)
            .compare(at + "kept", got.shortened[i].kept, want.shortened[i].kept);
    }
    return d.compare("headerDigest", got.headerDigest, want.headerDigest);
}

}  // namespace

class TestPackedInboxRow : public QObject {
    Q_OBJECT
private slots:
    // Whatever a server sent comes back from the packed row as it went in, through unpack() and
    // through each text read on its own.
    void roundTrip_data() {
        QTest::addColumn<InboxRow>("row");
        QTest::newRow("no values at all") << InboxRow{};
        InboxRow few;
        few.caption = QStringLiteral("only three");
        few.values = {QStringLiteral("a"), QString(), QStringLiteral("c")};
        QTest::newRow("fewer values than the list shows") << few;
        QTest::newRow("realistic header") << fullRow(QStringLiteral("Report 1"), realisticHeader(1));

        const QString hostile = QString::fromUtf16(u"\u202egnp.exe\x1b[2J\a\r\n\t\uFEFF\uFFFF\U0001F4E7 ") +
                                QChar(0) + QStringLiteral("=?utf-8?b?AAAA?=") + QChar(0);
        InboxRow controls = fullRow(hostile, hostile + realisticHeader(2) + hostile);
        for (int v = 0; v < InboxRow::kValueCount; ++v)
            if (v != InboxRow::HeaderText) controls.values[v] = hostile + QString::number(v);
        controls.uniqueId = hostile;
        controls.accountKey = hostile;
        QTest::newRow("control, direction and astral characters everywhere") << controls;

        // Numbers at their extremes go through the base-128 numbers whole.
        InboxRow extremes = fullRow(QStringLiteral("x"), QStringLiteral("X: y\r\n"));
        extremes.sizeBytes = std::numeric_limits<qint64>::max();
        extremes.shortened = {{InboxRow::kCaption, std::numeric_limits<qsizetype>::max(), 0},
                              {InboxRow::HeaderText, 4096, 4095}};
        extremes.headerDigest = QByteArray(32, '\xff');
        QTest::newRow("numbers at their extremes") << extremes;
        InboxRow negative = extremes;
        negative.sizeBytes = -1;
        QTest::newRow("a negative size") << negative;

        QTest::newRow("huge header that compresses")
            << fullRow(QStringLiteral("big"), realisticHeader(3).repeated(150));  // some 130,000 characters
        QTest::newRow("huge header that does not compress")
            << fullRow(QString(8192, QChar(0x4e2d)), randomText(65536));
        QTest::newRow("empty texts") << fullRow(QString(), QString());
    }
    void roundTrip() {
        QFETCH(InboxRow, row);
        const PackedInboxRow packed(row);
        QCOMPARE(rowDifferences(packed.unpack(), row), QString());
        QCOMPARE(packed.caption(), row.caption);
        for (int v = -1; v <= InboxRow::kValueCount; ++v) QCOMPARE(packed.value(v), row.values.value(v));
        QCOMPARE(packed.uniqueId(), row.uniqueId);
        QCOMPARE(packed.accountKey(), row.accountKey);
        QCOMPARE(packed.messageNumber(), row.messageNumber());
        // A copy shares the block and reads the same (the copy is the case: no reference will do).
        const PackedInboxRow copy = packed;  // NOLINT(performance-unnecessary-copy-initialization)
        QCOMPARE(rowDifferences(copy.unpack(), row), QString());
        // Kept plain first and compressed later, as a list does with its first rows: the same row,
        // never larger.
        const PackedInboxRow plain(row, false);
        QVERIFY(!plain.settled() && packed.settled());
        QCOMPARE(rowDifferences(plain.unpack(), row), QString());
        const PackedInboxRow later = plain.compressed();
        QVERIFY(later.settled());
        QVERIFY(later.memoryBytes() <= plain.memoryBytes());
        QCOMPARE(rowDifferences(later.unpack(), row), QString());
        QCOMPARE(later.uniqueId(), row.uniqueId);
        QCOMPARE(later.memoryBytes(), packed.memoryBytes());
    }

    // Realistic headers keep in much less than the two bytes a character of their QString.
    void realisticRowsKeepSmall() {
        qint64 packed = 0, characters = 0;
        for (int n = 0; n < 200; ++n) {
            const InboxRow row = fullRow(QStringLiteral("Report %1").arg(n), realisticHeader(n));
            packed += PackedInboxRow(row).memoryBytes();
            characters += row.values.at(InboxRow::HeaderText).size();
        }
        QVERIFY2(packed < characters,
                 qPrintable(QStringLiteral("%1 bytes for %2 characters").arg(packed).arg(characters)));
    }

    // UTF-8 cannot carry an unpaired surrogate: it comes back as U+FFFD, the rest as it was.
    // (Header texts cannot hold one: they are decoded UTF-8 or Latin-1.)
    void unpairedSurrogateBecomesReplacement() {
        InboxRow row =
            fullRow(QStringLiteral("a") + QChar(0xd800) + QStringLiteral("b"), QStringLiteral("H: v\r\n"));
        const PackedInboxRow packed(row);
        QCOMPARE(packed.caption(), QStringLiteral("a\uFFFDb"));
        row.caption = QStringLiteral("a\uFFFDb");
        QCOMPARE(rowDifferences(packed.unpack(), row), QString());
    }

    // Rows share chunks: each row keeps its own block readable however many rows around it are
    // gone, and rows larger than a chunk's share get their own.
    void rowsOutliveTheirNeighbours() {
        QList<PackedInboxRow> kept;
        QList<InboxRow> originals;
        for (int n = 0; n < 3000; ++n) {
            const QString header = n % 97 == 0 ? randomText(20000, quint32(n + 3)) : realisticHeader(n);
            const InboxRow row = fullRow(QStringLiteral("Report %1").arg(n), header);
            PackedInboxRow packed(row);
            if (n % 7 == 0) {
                kept << packed;
                originals << row;
            }
        }
        for (qsizetype i = 0; i < kept.size(); ++i) {
            const QString differences = rowDifferences(kept.at(i).unpack(), originals.at(i));
            QVERIFY2(differences.isEmpty(), qPrintable(QStringLiteral("row %1: %2").arg(i).arg(differences)));
        }
    }

    void packedText_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("shorter than worth packing") << QString(127, QLatin1Char('a'));
        QTest::newRow("just long enough, compresses") << QString(128, QLatin1Char('a'));
        QTest::newRow("just long enough, does not compress") << randomText(128);
        QTest::newRow("a mebibyte that compresses") << QString(1 << 20, QLatin1Char('x'));
        QTest::newRow("a mebibyte that does not compress") << randomText(1 << 20);
        QTest::newRow("not ASCII") << QString::fromUtf16(u"\u00e4\u4e2d\U0001F600").repeated(100);
    }
    void packedText() {
        QFETCH(QString, text);
        const QByteArray packed = packText(text);
        QCOMPARE(unpackText(packed), text);
        // Never larger than the UTF-8 and the one byte saying how it is kept.
        QVERIFY(packed.size() <= text.toUtf8().size() + 1);
    }

    // Bytes that packText did not write give an empty text, never a crash or a wrong length.
    void damagedPackedTextGivesNothing_data() {
        QTest::addColumn<QByteArray>("packed");
        const QByteArray good = packText(realisticHeader(5));
        QVERIFY(good.startsWith('Z'));
        QTest::newRow("unknown form") << QByteArray("Xabc");
        QTest::newRow("cut short") << good.left(good.size() / 2);
        QTest::newRow("length only") << good.left(2);
        QTest::newRow("length that never ends")
            << QByteArray("Z\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff");
        // The length is two base-128 bytes here; the same stream with a length one more or less.
        const QByteArray utf8 = realisticHeader(5).toUtf8();
        QVERIFY(utf8.size() >= 128 && utf8.size() < 16384);
        auto withLength = [&](qsizetype length) {
            return QByteArray("Z") + char(0x80 | (length & 0x7f)) + char(length >> 7) + good.mid(3);
        };
        QCOMPARE(unpackText(withLength(utf8.size())), realisticHeader(5));
        QTest::newRow("length one more") << withLength(utf8.size() + 1);
        QTest::newRow("length one less") << withLength(utf8.size() - 1);
        QByteArray garbage = good;
        for (qsizetype i = 4; i < garbage.size(); ++i) garbage[i] = char(i * 37);
        QTest::newRow("garbage stream") << garbage;
    }
    void damagedPackedTextGivesNothing() {
        QFETCH(QByteArray, packed);
        QCOMPARE(unpackText(packed), QString());
    }
};

QTEST_GUILESS_MAIN(TestPackedInboxRow)
#include "tst_packedinboxrow.moc"
