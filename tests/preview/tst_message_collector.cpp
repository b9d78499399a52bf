#include "preview/MessageCollector.h"

#include <QTest>

using namespace pelnoria;

// Pieces as the mail control reports them: the RETR echo, the status line with or without data
// behind it, data pieces, and the end of the data.
class TestMessageCollector : public QObject {
    Q_OBJECT
private slots:
    void collects_data() {
        QTest::addColumn<QStringList>("pieces");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("echo and status line dropped")
            << QStringList{"RETR 1\r\n", "+OK 12 octets\r\n", "Subject: a\r\n", "\r\nbody\r\n"}
            << QByteArray("Subject: a\r\n\r\nbody\r\n");
        QTest::newRow("data behind the status line kept")
            << QStringList{"RETR 1\r\n", "+OK 12 octets\r\nSubject: a\r\n"} << QByteArray("Subject: a\r\n");
        QTest::newRow("status line without line end")
            << QStringList{"RETR 1", "+OK", "Subject: a\r\n"} << QByteArray("Subject: a\r\n");
        // Message lines that begin like the opening exchange are message data.
        QTest::newRow("data piece beginning with +OK")
            << QStringList{"RETR 1\r\n", "+OK\r\n", "+OK said the server\r\n"} << QByteArray("+OK said the server\r\n");
        QTest::newRow("data piece beginning with RETR")
            << QStringList{"RETR 1\r\n", "+OK\r\n", "RETR was the command\r\n"}
            << QByteArray("RETR was the command\r\n");
        QTest::newRow("bytes above 127 kept one to one")
            << QStringList{"+OK\r\n", QString::fromLatin1("\xe4\xff\x80\r\n")} << QByteArray("\xe4\xff\x80\r\n");
    }
    void collects() {
        QFETCH(QStringList, pieces);
        QFETCH(QByteArray, expected);
        MessageCollector collector;
        for (const QString &piece : pieces) collector.addPiece(piece);
        QCOMPARE(collector.text(), expected);
    }

    void limitCountsCollectedCharacters() {
        MessageCollector collector;
        collector.addPiece("+OK\r\n");
        collector.addPiece(QString(1023, 'x'));
        QVERIFY(!collector.reachedLimit(1));
        collector.addPiece("x");
        QVERIFY(collector.reachedLimit(1));
    }

    void cutEndOfDataTakesSixCharacters() {
        MessageCollector collector;
        collector.addPiece("+OK\r\n");
        collector.addPiece("line123456");
        collector.cutEndOfData();
        QCOMPARE(collector.text(), QByteArray("line"));

        MessageCollector shortOne;
        shortOne.addPiece("+OK\r\nabc");
        shortOne.cutEndOfData();
        QCOMPARE(shortOne.text(), QByteArray());
    }

    void wholeMessageNeedsTheServerSize() {
        // A 20-byte message arrives as its 18 bytes without the final CR LF plus six.
        MessageCollector collector;
        collector.addPiece("+OK\r\n");
        collector.addPiece(QString(18 + 5, 'x'));
        QVERIFY(!collector.holdsWholeMessage(20));
        collector.addPiece("x");
        QVERIFY(collector.holdsWholeMessage(20));
        QVERIFY(!collector.holdsWholeMessage(0));  // unknown size: taken as cut
    }

    void clearStartsOver() {
        MessageCollector collector;
        collector.addPiece("+OK\r\nabc");
        collector.clear();
        collector.addPiece("RETR 2\r\n");
        collector.addPiece("+OK\r\ndef");
        QCOMPARE(collector.text(), QByteArray("def"));
    }
};

QTEST_GUILESS_MAIN(TestMessageCollector)
#include "tst_message_collector.moc"
