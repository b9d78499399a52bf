// SPDX-License-Identifier: GPL-3.0-or-later
#include "skins/SkinFields.h"

#include <QtTest>

#include <limits>

using namespace pelnoria;

Q_DECLARE_METATYPE(std::optional<qint32>)

class TstSkinFields : public QObject {
    Q_OBJECT

private slots:
    void splitFields_data();
    void splitFields();
    void otherSeparator();
    void fieldIntegers_data();
    void fieldIntegers();
};

void TstSkinFields::splitFields_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("fields");
    const QStringList none;
    QTest::newRow("blank between commas is an empty field") << "a, , b" << QStringList{"a", "", "b"};
    QTest::newRow("trailing comma adds nothing") << "a, b," << QStringList{"a", "b"};
    QTest::newRow("trailing comma and blanks add nothing") << "a, b,  " << QStringList{"a", "b"};
    QTest::newRow("leading blanks dropped") << "   a,b" << QStringList{"a", "b"};
    QTest::newRow("blank before the comma stays") << "10 ,20" << QStringList{"10 ", "20"};
    QTest::newRow("blank after the comma goes") << "10, 20" << QStringList{"10", "20"};
    QTest::newRow("blanks inside stay") << "a b , c" << QStringList{"a b ", "c"};
    QTest::newRow("quoted field holds commas") << "\"a, b\", c" << QStringList{"a, b", "c"};
    QTest::newRow("doubled mark is one mark") << "\"say \"\"hi\"\"\", x" << QStringList{"say \"hi\"", "x"};
    QTest::newRow("unclosed quote takes the rest") << "x, \"open, still" << QStringList{"x", "open, still"};
    QTest::newRow("empty quoted field") << "\"\", x" << QStringList{"", "x"};
    QTest::newRow("quote inside a field is plain") << "a\"b, c" << QStringList{"a\"b", "c"};
    QTest::newRow("text after a closing mark is a new field") << "\"a\"b, c" << QStringList{"a", "b", "c"};
    QTest::newRow("empty entry") << "" << none;
    QTest::newRow("only blanks") << "   " << none;
    QTest::newRow("lone comma") << "," << QStringList{""};
    QTest::newRow("two commas") << ",," << QStringList{"", ""};
    QTest::newRow("leading comma") << ",a" << QStringList{"", "a"};
    QTest::newRow("control character ends a field") << "a\tb" << QStringList{"a", "b"};
    QTest::newRow("control character before a comma") << "a\t, b" << QStringList{"a", "b"};
    QTest::newRow("code 1 ends a field") << QString(
                                                "a\x01"
                                                "b")
                                         << QStringList{"a", "b"};
    QTest::newRow("code 0 ends the text") << QString::fromUtf16(u"a\0b, c", 6) << QStringList{"a"};
    QTest::newRow("letters beyond ASCII are text") << "é , ü" << QStringList{"é ", "ü"};
    QTest::newRow("hot area of version 150")
        << "BUTTON_CLOSE, 340, 18, 24, 24, \"Close, then hide\", FALSE"
        << QStringList{"BUTTON_CLOSE", "340", "18", "24", "24", "Close, then hide", "FALSE"};
}

void TstSkinFields::splitFields() {
    QFETCH(QString, entry);
    QFETCH(QStringList, fields);
    QCOMPARE(SplitFields(entry), fields);
}

void TstSkinFields::otherSeparator() {
    QCOMPARE(SplitFields("a;b, c; d", QLatin1Char(';')), (QStringList{"a", "b, c", "d"}));
}

void TstSkinFields::fieldIntegers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<qint32>>("value");
    const std::optional<qint32> no;
    QTest::newRow("zero") << "0" << std::optional<qint32>(0);
    QTest::newRow("decimal") << "42" << std::optional<qint32>(42);
    QTest::newRow("leading zeros") << "007" << std::optional<qint32>(7);
    QTest::newRow("minus") << "-7" << std::optional<qint32>(-7);
    QTest::newRow("plus") << "+7" << std::optional<qint32>(7);
    QTest::newRow("hex upper") << "$FF" << std::optional<qint32>(255);
    QTest::newRow("hex lower") << "$00ff00" << std::optional<qint32>(0xff00);
    QTest::newRow("negative hex") << "-$10" << std::optional<qint32>(-16);
    QTest::newRow("hex uses all 32 bits") << "$FFFFFFFF" << std::optional<qint32>(-1);
    QTest::newRow("hex lowest") << "$80000000" << std::optional<qint32>(std::numeric_limits<qint32>::min());
    QTest::newRow("largest") << "2147483647" << std::optional<qint32>(std::numeric_limits<qint32>::max());
    QTest::newRow("lowest") << "-2147483648" << std::optional<qint32>(std::numeric_limits<qint32>::min());
    QTest::newRow("above 32 bits") << "2147483648" << no;
    QTest::newRow("below 32 bits") << "-2147483649" << no;
    QTest::newRow("hex above 32 bits") << "$100000000" << no;
    QTest::newRow("very long") << "99999999999999999999999" << no;
    QTest::newRow("0x is not a field prefix") << "0x10" << no;
    QTest::newRow("blank after") << "10 " << no;
    QTest::newRow("blank before") << " 10" << no;
    QTest::newRow("empty") << "" << no;
    QTest::newRow("sign alone") << "-" << no;
    QTest::newRow("dollar alone") << "$" << no;
    QTest::newRow("letter o for zero") << "1O" << no;
    QTest::newRow("exponent") << "1e3" << no;
    QTest::newRow("fraction") << "1.5" << no;
    QTest::newRow("two signs") << "--1" << no;
}

void TstSkinFields::fieldIntegers() {
    QFETCH(QString, text);
    QFETCH(std::optional<qint32>, value);
    QCOMPARE(parseFieldInteger(text), value);
}

QTEST_APPLESS_MAIN(TstSkinFields)
#include "tst_skin_fields.moc"
