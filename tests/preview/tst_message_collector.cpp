// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/MessageCollector.h"

#include <QTest>

using namespace pelnoria;

// Pieces as the mail control reports them: the RETR echo, the status line with or without data
// behind it, data pieces, and the end of the data.
class TestMessageCollector : public QObject {
    Q_OBJECT
private slots:
    // Each row is a sequence of pieces in order of arrival. The opening exchange is recognised by
    // its place before the data, not by its text alone.
    void collects_data() {
        QTest::addColumn<QStringList>("pieces");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("echo and status line dropped")
            << QStringList{"RETR 1\r\n", "+OK 12 octets\r\n", "Subject: a\r\n", "\r\nbody\r\n"}
            << QByteArray("Subject: a\r\n\r\nbody\r\n");
        QTest::newRow("data behind the status line kept")
            << QStringList{"RETR 1\r\n", "+OK 12 octets\r\nSubject: a\r\n"} << QByteArray("Subject: a\r\n");
        // A piece counts as a complete echo or status line even without CR LF, so the next piece
        // is data and is not joined to "+OK".
        QTest::newRow("status line without line end")
            << QStringList{"RETR 1", "+OK", "Subject: a\r\n"} << QByteArray("Subject: a\r\n");
        // Message lines that begin like the opening exchange are message data.
        QTest::newRow("data piece beginning with +OK")
            << QStringList{"RETR 1\r\n", "+OK\r\n", "+OK said the server\r\n"}
            << QByteArray("+OK said the server\r\n");
        QTest::newRow("data piece beginning with RETR")
            << QStringList{"RETR 1\r\n", "+OK\r\n", "RETR was the command\r\n"}
            << QByteArray("RETR was the command\r\n");
        // There is no echo in this row, so the status line may also come first. Each character
        // stands for one byte, 0xe4 for example; a conversion to UTF-8 would turn it into two.
        QTest::newRow("bytes above 127 kept one to one")
            << QStringList{"+OK\r\n", QString::fromLatin1("\xe4\xff\x80\r\n")}
            << QByteArray("\xe4\xff\x80\r\n");
    }
    void collects() {
        QFETCH(QStringList, pieces);
        QFETCH(QByteArray, expected);
        MessageCollector collector;
        for (const QString &piece : pieces) collector.addPiece(piece);
        QCOMPARE(collector.text(), expected);
    }

    // The limit is given in units of 1024 characters and is reached at exactly that count: 1023 is
    // not enough, one more is. The five characters of the status line do not count, or 1028 would
    // already have passed the limit.
    void limitCountsCollectedCharacters() {
        MessageCollector collector;
        collector.addPiece("+OK\r\n");
        collector.addPiece(QString(1023, 'x'));
        QVERIFY(!collector.reachedLimit(1));
        collector.addPiece("x");
        QVERIFY(collector.reachedLimit(1));
    }

    void cutEndOfData_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("expected");
        // What is left is the message without its last CR LF, which the file writer adds back.
        QTest::newRow("end of data") << QByteArray("a\r\n.b\r\n\r\n.\r\n") << QByteArray("a\r\n.b\r\n");
        // The extra line feed behind the end mark is cut too, six characters in all, so "a", CR LF
        // and "b" remain.
        QTest::newRow("end of data and one more") << QByteArray("a\r\nb\r\n.\r\n\n") << QByteArray("a\r\nb");
        QTest::newRow("empty message") << QByteArray(".\r\n") << QByteArray();
        // Without an end mark the last six characters go whatever they are: ten characters leave
        // four. Text shorter than six, as in the next row, becomes empty.
        QTest::newRow("stopped early: six cut") << QByteArray("line123456") << QByteArray("line");
        QTest::newRow("stopped early, short") << QByteArray("abc") << QByteArray();
    }
    // The data is added behind a status line, because the collector would otherwise still be
    // waiting for the opening exchange.
    void cutEndOfData() {
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, expected);
        MessageCollector collector;
        collector.addPiece("+OK\r\n");
        collector.addPiece(QString::fromLatin1(data));
        collector.cutEndOfData();
        QCOMPARE(collector.text(), expected);
    }

    // Two things must hold for a whole message: the text ends with the end mark, and at least the
    // server's size has arrived, where 0 means that the size is unknown.
    void wholeMessage_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<qint64>("serverSize");
        QTest::addColumn<bool>("whole");
        const QByteArray message = "Subject: x\r\n\r\nbody\r\n";  // 20 bytes
        QTest::newRow("all there") << message + ".\r\n" << qint64(message.size()) << true;
        QTest::newRow("all there, size unknown") << message + ".\r\n" << qint64(0) << true;
        // A message can itself contain a line with only a dot. With 20 of 400 bytes received, such
        // a line must not be taken for the end.
        QTest::newRow("a lone dot line, more to come") << message + ".\r\n" << qint64(400) << false;
        // The size alone is not enough either: all 20 bytes are there, but the end mark is still
        // to come.
        QTest::newRow("no end of data") << message << qint64(message.size()) << false;
    }
    void wholeMessage() {
        QFETCH(QByteArray, data);
        QFETCH(qint64, serverSize);
        QFETCH(bool, whole);
        MessageCollector collector;
        collector.addPiece("+OK\r\n");
        collector.addPiece(QString::fromLatin1(data));
        QCOMPARE(collector.holdsWholeMessage(serverSize), whole);
    }

    // clear() must forget the text and also that the status line has been seen. Otherwise the echo
    // and status line of the second message would be kept as data in front of "def".
    void clearStartsOver() {
        MessageCollector collector;
        collector.addPiece("+OK\r\nabc");
        collector.clear();
        collector.addPiece("RETR 2\r\n");
        collector.addPiece("+OK\r\ndef");
        QCOMPARE(collector.text(), QByteArray("def"));
    }
};

// The collector needs no window system, so this main function creates only a QCoreApplication.
QTEST_GUILESS_MAIN(TestMessageCollector)
#include "tst_message_collector.moc"
