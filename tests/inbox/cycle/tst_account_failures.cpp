// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/cycle/AccountFailures.h"
#include "platform/DisplayText.h"

#include <QtTest>

using namespace pelnoria;

class TestAccountFailures : public QObject {
    Q_OBJECT
private slots:
    void oneDisplayLine_data();
    void oneDisplayLine();
    void linesAreBoundedInNumberAndLength();
};

void TestAccountFailures::oneDisplayLine_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxChars");
    QTest::addColumn<QString>("shown");

    const QString bad(QChar(0xFFFD));
    QTest::newRow("plain") << "-ERR [AUTH] failed" << 40 << "-ERR [AUTH] failed";
    QTest::newRow("markup stays as typed") << "<b>&amp;</b>" << 40 << "<b>&amp;</b>";
    QTest::newRow("line breaks and tabs") << "one\r\ntwo\tthree" << 40 << "one  two three";
    QTest::newRow("C0, DEL and C1 controls") << QString(
                                                    "a\x01"
                                                    "b\x1b[0m\x7f"
                                                    "c") +
                                                    QChar(0x85)
                                             << 40 << "a" + bad + "b" + bad + "[0m" + bad + "c" + bad;
    QTest::newRow("direction overrides")
        << QString("x") + QChar(0x202E) + "gpj.exe" + QChar(0x2066) + QChar(0x200F) << 40
        << "xgpj.exe";  // dropped: shown in stored order
    QTest::newRow("line separators") << QString("a") + QChar(0x2028) + "b" + QChar(0x2029) << 40 << "a b ";
    QTest::newRow("lone surrogate") << QString("a") + QChar(0xD800) + "b" << 40 << "a" + bad + "b";
    QTest::newRow("exactly the bound") << "abcdefghij" << 10 << "abcdefghij";
    QTest::newRow("cut with an ellipsis") << "abcdefghijk" << 10 << QString("abcdefghij") + QChar(0x2026);
    // U+1F600 takes two UTF-16 units and is never cut in half.
    const QString face = QString::fromUcs4(U"\U0001F600");
    QTest::newRow("pairs fit whole") << face.repeated(5) << 10 << face.repeated(5);
    QTest::newRow("cut between pairs")
        << "a" + face.repeated(11) << 10 << "a" + face.repeated(4) + QChar(0x2026);
    QTest::newRow("empty") << "" << 10 << "";
}

void TestAccountFailures::oneDisplayLine() {
    QFETCH(QString, text);
    QFETCH(int, maxChars);
    QFETCH(QString, shown);
    QCOMPARE(pelnoria::oneDisplayLine(text, maxChars), shown);
}

void TestAccountFailures::linesAreBoundedInNumberAndLength() {
    AccountFailures failures;
    for (int i = 1; i <= AccountFailures::kMaxLines + 2; ++i)
        QVERIFY(failures.fail(QStringLiteral("key%1").arg(i), QStringLiteral("Account %1").arg(i),
                              QString(1000, QLatin1Char('e'))));
    QVERIFY(!failures.fail("key1", "Account 1", QString(1000, QLatin1Char('e'))));  // unchanged
    const QStringList lines = failures.lines();
    QCOMPARE(lines.size(), AccountFailures::kMaxLines + 1);
    QCOMPARE(lines.last(), QString("and 2 more accounts"));
    for (int i = 0; i < AccountFailures::kMaxLines; ++i) {
        QVERIFY(lines[i].startsWith(QStringLiteral("Account %1: eee").arg(i + 1)));
        QVERIFY(lines[i].endsWith(QChar(0x2026)));
        QVERIFY(lines[i].size() <= AccountFailures::kMaxDescription + 2 + AccountFailures::kMaxError);
    }

    QVERIFY(failures.succeed("key2"));
    QVERIFY(!failures.succeed("key2"));
    QVERIFY(failures.retainOnly({"key1", "key7"}));
    QCOMPARE(failures.lines().size(), 2);
    QVERIFY(failures.lines().last().startsWith("Account 7: "));
}

QTEST_GUILESS_MAIN(TestAccountFailures)
#include "tst_account_failures.moc"
