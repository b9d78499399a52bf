// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeMailControl.h"
#include "preview/PreviewedMessage.h"

#include <QtTest>

using namespace pelnoria;

// The preview finds the message the check listed again, though other clients may have removed
// or added messages since; it never takes another message for it.
class TstPreviewedMessage : public QObject {
    Q_OBJECT
private slots:
    void found_data();
    void found();
};

void TstPreviewedMessage::found_data() {
    QTest::addColumn<QStringList>("uniqueIds");  // the mailbox now; empty: no UIDL
    QTest::addColumn<QList<qint64>>("sizes");
    QTest::addColumn<int>("number");  // as the check listed it
    QTest::addColumn<QString>("uniqueId");
    QTest::addColumn<qint64>("sizeBytes");
    QTest::addColumn<int>("expected");  // 0: not found

    const QList<qint64> sizes{100, 200, 300};
    // The plain case: the id, the number and the size all agree on message 2.
    QTest::newRow("id in place") << QStringList{"a", "b", "c"} << sizes << 2 << "b" << qint64(200) << 2;
    QTest::newRow("id moved down") << QStringList{"b", "c"} << QList<qint64>{200, 300} << 2 << "b"
                                   << qint64(200) << 1;
    // Number 2 even has the right size, but the ids are usable and none is "b". A match by size
    // must not overrule that.
    QTest::newRow("id gone, same size elsewhere")
        << QStringList{"a", "c"} << QList<qint64>{100, 200} << 2 << "b" << qint64(200) << 0;
    // Id "b" stands at 1 and 2 with sizes 100 and 200, so the listed size of 200 picks number 2.
    QTest::newRow("id twice: the size decides")
        << QStringList{"b", "b", "c"} << sizes << 3 << "b" << qint64(200) << 2;
    // Both copies match in id and size; the listed number 1 is one of them and therefore wins.
    QTest::newRow("id twice, size in place")
        << QStringList{"b", "b"} << QList<qint64>{200, 200} << 1 << "b" << qint64(200) << 1;
    QTest::newRow("no UIDL, size in place") << QStringList{} << sizes << 3 << "c" << qint64(300) << 3;
    // Number 2 now holds 300 bytes, while the listed 200 occur only at number 1.
    QTest::newRow("no UIDL, size moved")
        << QStringList{} << QList<qint64>{200, 300} << 2 << "b" << qint64(200) << 1;
    // Number 3 exists but holds 300 bytes instead of 250, so the number alone is not accepted.
    QTest::newRow("no UIDL, size nowhere")
        << QStringList{} << QList<qint64>{200, 200, 300} << 3 << "" << qint64(250) << 0;
    // Two messages fit the size and the listed number 3 is past the end, which leaves nothing to
    // decide between them.
    QTest::newRow("no UIDL, size ambiguous")
        << QStringList{} << QList<qint64>{200, 200} << 3 << "" << qint64(200) << 0;
    QTest::newRow("no UIDL, number past the end, size unique")
        << QStringList{} << QList<qint64>{100, 200} << 5 << "" << qint64(200) << 2;
    // A size of 0 means that none is known, so it cannot contradict the listed number.
    QTest::newRow("no size known: the number stands")
        << QStringList{} << QList<qint64>{100, 200} << 2 << "" << qint64(0) << 2;
}

void TstPreviewedMessage::found() {
    QFETCH(QStringList, uniqueIds);
    QFETCH(QList<qint64>, sizes);
    QFETCH(int, number);
    QFETCH(QString, uniqueId);
    QFETCH(qint64, sizeBytes);
    QFETCH(int, expected);
    test::FakeMailControl mail;
    // The message count is taken from the sizes, so each row has to list a size for every message,
    // even where the ids decide.
    mail.messageCount = int(sizes.size());
    mail.sizes = sizes;
    mail.uniqueIds = uniqueIds;
    // The search returns an empty optional when nothing matches. Zero can stand for that because
    // POP3 numbers messages from 1.
    QCOMPARE(findPreviewedMessage(mail, number, uniqueId, sizeBytes).value_or(0), expected);
}

QTEST_GUILESS_MAIN(TstPreviewedMessage)
#include "tst_previewed_message.moc"
