// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace pelnoria;

namespace {

const QByteArray kSkin =
    "; a comment line\n"
    "Orphan=before any section\n"
    "[Sound]\n"
    "Repeat = 3 \n"
    "  pause=250\n"
    "Empty=\n"
    "Blanks=   \n"
    "Double=\"  spaced  \"\n"
    "Single='quoted'\n"
    "Half=\"open\n"
    "Mixed=\"a'\n"
    "Inner=a \"b\" c\n"
    "Twice=first\n"
    "TWICE=second\n"
    "NoEquals\n"
    "[sound]\n"
    "Later=hidden by the first section\n"
    "[ABOUT]\n"
    "Author=Someone\n";

}  // namespace

class TstIniFile : public QObject {
    Q_OBJECT

private slots:
    void readRules_data();
    void readRules();
    void listsFirstSpellingInFileOrder_data();
    void listsFirstSpellingInFileOrder();
    void manySectionsAndKeys();
    void longValueIsCut();
    void integers_data();
    void integers();
    void floats_data();
    void floats();
    void writeKeepsOtherLines();
    void writeAddsKeysAndSections();
    void writtenValuesReadBack_data();
    void writtenValuesReadBack();
    void writeRefusesLineBreaks();
    void latin1File();
    void byteOrderMarkReadOnceAndKept_data();
    void byteOrderMarkReadOnceAndKept();
    void missingAndUnwritable();
};

void TstIniFile::readRules_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");  // "<absent>" when the default applies
    QTest::newRow("blanks around the value") << "Sound"
                                             << "Repeat"
                                             << "3";
    QTest::newRow("names ignore case") << "SOUND"
                                       << "PAUSE"
                                       << "250";
    QTest::newRow("empty is not absent") << "Sound"
                                         << "Empty"
                                         << "";
    QTest::newRow("only blanks is empty") << "Sound"
                                          << "Blanks"
                                          << "";
    QTest::newRow("double quotes dropped") << "Sound"
                                           << "Double"
                                           << "  spaced  ";
    QTest::newRow("single quotes dropped") << "Sound"
                                           << "Single"
                                           << "quoted";
    QTest::newRow("one quote stays") << "Sound"
                                     << "Half"
                                     << "\"open";
    QTest::newRow("unlike quotes stay") << "Sound"
                                        << "Mixed"
                                        << "\"a'";
    QTest::newRow("inner quotes stay") << "Sound"
                                       << "Inner"
                                       << "a \"b\" c";
    QTest::newRow("first key wins") << "Sound"
                                    << "twice"
                                    << "first";
    QTest::newRow("first section wins") << "Sound"
                                        << "Later"
                                        << "<absent>";
    QTest::newRow("key before any section") << ""
                                            << "Orphan"
                                            << "<absent>";
    QTest::newRow("line without =") << "Sound"
                                    << "NoEquals"
                                    << "<absent>";
    QTest::newRow("other section") << "about"
                                   << "author"
                                   << "Someone";
    QTest::newRow("missing section") << "Info"
                                     << "Author"
                                     << "<absent>";
}

void TstIniFile::readRules() {
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    const IniFile ini = IniFile::fromText(kSkin);
    QCOMPARE(ini.readString(section, key, "<absent>"), expected);
    QCOMPARE(ini.value(section, key).has_value(), expected != "<absent>");
}

void TstIniFile::listsFirstSpellingInFileOrder_data() {
    QTest::addColumn<QByteArray>("text");
    // A file of a few lines is scanned, a longer one looked up through its index: both read alike.
    QTest::newRow("few lines") << QByteArray("[b]\nY=1\nx=2\ny=3\n[A]\n[B]\nz=4\n");
    QTest::newRow("many lines") << QByteArray("[b]\nY=1\nx=2\ny=3\n[A]\n[B]\nz=4\n") +
                                       QByteArray("; filler\n").repeated(100);
}

void TstIniFile::listsFirstSpellingInFileOrder() {
    QFETCH(QByteArray, text);
    const IniFile ini = IniFile::fromText(text);
    QCOMPARE(ini.sections(), QStringList({"b", "A"}));
    QCOMPARE(ini.keys("B"), QStringList({"Y", "x"}));
    QCOMPARE(ini.readString("B", "y", {}), "1");
    QVERIFY(!ini.value("b", "z"));  // in the second [B], hidden by the first
    QVERIFY(ini.keys("a").isEmpty());
}

void TstIniFile::manySectionsAndKeys() {
    // Equal names in other cases, and the same key name in every section: each lookup finds the
    // first of its own section, after writes that add lines in the middle and at the end.
    QByteArray text;
    for (int s = 0; s < 300; ++s) {
        text += "[Section" + QByteArray::number(s) + "]\n";
        for (int k = 0; k < 10; ++k)
            text += "Key" + QByteArray::number(k) + "=" + QByteArray::number(s * 10 + k) + "\n";
        text += "KEY3=hidden\n\n";
    }
    text += "[SECTION7]\nKey0=hidden\n";
    IniFile ini = IniFile::fromText(text);
    QCOMPARE(ini.sections().size(), 300);
    QVERIFY(ini.writeString("section150", "Added", "a"));
    QVERIFY(ini.writeString("New", "Key0", "n"));
    for (int s = 0; s < 300; s += 7) {
        QCOMPARE(ini.keys("SECTION" + QString::number(s)).size(), s == 150 ? 11 : 10);
        for (int k = 0; k < 10; ++k)
            QCOMPARE(ini.readInteger("section" + QString::number(s), "key" + QString::number(k), -1),
                     s * 10 + k);
    }
    QCOMPARE(ini.readString("Section150", "added", {}), "a");
    QCOMPARE(ini.readString("new", "KEY0", {}), "n");
    QVERIFY(!ini.value("Section299", "Added"));
}

void TstIniFile::longValueIsCut() {
    const QString value(5000, 'v');
    const IniFile ini = IniFile::fromText("[S]\nK=\"" + value.toLatin1() + "\"\nNext=1\n");
    QCOMPARE(ini.readString("S", "K", {}), value.left(2047));  // the quote came off before the cut
    QCOMPARE(ini.readString("S", "Next", {}), QString("1"));
}

void TstIniFile::integers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");  // default is -7
    QTest::newRow("decimal") << "42" << 42;
    QTest::newRow("negative") << "-42" << -42;
    QTest::newRow("dollar hex") << "$1F" << 31;
    QTest::newRow("0x hex") << "0x1f" << 31;
    QTest::newRow("0X hex") << "0X10" << 16;
    QTest::newRow("all bits") << "$FFFFFFFF" << -1;
    QTest::newRow("quoted") << "\"12\"" << 12;
    QTest::newRow("empty") << "" << -7;
    QTest::newRow("words") << "ten" << -7;
    QTest::newRow("trailing junk") << "12px" << -7;
    QTest::newRow("decimal point") << "1.5" << -7;
    QTest::newRow("too large") << "4294967296" << -7;
    QTest::newRow("bare dollar") << "$" << -7;
    QTest::newRow("double sign") << "--1" << -7;
}

void TstIniFile::integers() {
    QFETCH(QString, text);
    QFETCH(int, expected);
    const IniFile ini = IniFile::fromText("[HOTAREAINFO]\nCount=" + text.toUtf8() + "\n");
    QCOMPARE(ini.readInteger("hotareainfo", "count", -7), expected);
}

void TstIniFile::floats_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");  // default is 99
    QTest::newRow("whole") << "1500" << 1500.0;
    QTest::newRow("point") << "2.5" << 2.5;
    QTest::newRow("negative") << "-3" << -3.0;
    QTest::newRow("missing number") << "" << 99.0;
    QTest::newRow("words") << "often" << 99.0;
    QTest::newRow("not finite") << "inf" << 99.0;
}

void TstIniFile::floats() {
    QFETCH(QString, text);
    QFETCH(double, expected);
    const IniFile ini = IniFile::fromText("[Sound]\nRepeat=" + text.toUtf8() + "\n");
    QCOMPARE(ini.readFloat("Sound", "Repeat", 99), expected);
}

void TstIniFile::writeKeepsOtherLines() {
    IniFile ini = IniFile::fromText("; mine\r\n[sound]\r\nREPEAT=3\r\nOther=x\r\n\r\n[About]\r\nA=b\r\n");
    QVERIFY(ini.writeString("Sound", "Repeat", "5"));
    QCOMPARE(ini.toText(), QByteArray("; mine\r\n[sound]\r\nREPEAT=5\r\nOther=x\r\n\r\n[About]\r\nA=b\r\n"));
}

void TstIniFile::writeAddsKeysAndSections() {
    IniFile ini = IniFile::fromText("[Sound]\nRepeat=3\n\n[About]\nA=b\n");
    QVERIFY(ini.writeFloat("sound", "Pause", 1500));
    QVERIFY(ini.writeString("New", "Key", "v"));
    QCOMPARE(ini.toText(), QByteArray("[Sound]\nRepeat=3\nPause=1500\n\n[About]\nA=b\n\n[New]\nKey=v\n"));

    IniFile empty;
    QVERIFY(empty.writeFloat("Sound", "Repeat", 99));
    QCOMPARE(empty.toText(), QByteArray("[Sound]\nRepeat=99\n"));
}

void TstIniFile::writtenValuesReadBack_data() {
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << "C:\\Sounds\\a.wav";
    QTest::newRow("empty") << "";
    QTest::newRow("blanks at the ends") << "  padded ";
    QTest::newRow("enclosed in quotes") << "\"quoted\"";
    QTest::newRow("enclosed in single quotes") << "'x'";
    QTest::newRow("equals sign") << "a=b";
    QTest::newRow("non-ASCII") << "Grüße 😀";
}

void TstIniFile::writtenValuesReadBack() {
    QFETCH(QString, value);
    IniFile ini;
    QVERIFY(ini.writeString("S", "K", value));
    QCOMPARE(IniFile::fromText(ini.toText()).readString("S", "K", "<absent>"), value);
}

void TstIniFile::writeRefusesLineBreaks() {
    IniFile ini;
    QVERIFY(!ini.writeString("S", "K", "two\nlines"));
    QVERIFY(!ini.writeString("S", "K=", "v"));
    QVERIFY(!ini.writeString("S]", "K", "v"));
    QVERIFY(!ini.writeString("", "K", "v"));
    QVERIFY(ini.toText().isEmpty());
}

void TstIniFile::latin1File() {
    const IniFile ini = IniFile::fromText("[About]\nAuthor=Jos\xe9\n");
    QCOMPARE(ini.readString("About", "Author", {}), QString::fromUtf16(u"José"));
}

// One byte order mark is no text; a second one is the first character of the first line, also
// when the file is read again after a save.
void TstIniFile::byteOrderMarkReadOnceAndKept_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("soundSection");
    const QByteArray bom = "\xEF\xBB\xBF";
    QTest::newRow("none") << QByteArray("[Sound]\nRepeat=3\n") << true;
    QTest::newRow("one") << bom + "[Sound]\nRepeat=3\n" << true;
    QTest::newRow("two") << bom + bom + "[Sound]\nRepeat=3\n" << false;
    QTest::newRow("three") << bom + bom + bom + "[Sound]\nRepeat=3\n" << false;
}

void TstIniFile::byteOrderMarkReadOnceAndKept() {
    QFETCH(QByteArray, text);
    QFETCH(bool, soundSection);
    IniFile ini = IniFile::fromText(text);
    QCOMPARE(ini.hasSection("Sound"), soundSection);
    QCOMPARE(ini.toText(), text);
    QVERIFY(ini.writeString("Other", "Key", "v"));
    const IniFile again = IniFile::fromText(ini.toText());
    QCOMPARE(again.hasSection("Sound"), soundSection);
    QCOMPARE(again.readString("Other", "Key", {}), QStringLiteral("v"));
}

void TstIniFile::missingAndUnwritable() {
    QTemporaryDir dir;
    IniFile ini;
    QVERIFY(ini.load(dir.filePath("own.ini")));  // missing: empty, no error
    QVERIFY(ini.sections().isEmpty());

    QFile blocker(dir.filePath("file"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString why;
    QVERIFY(!ini.save(dir.filePath("file/own.ini"), &why));
    QVERIFY(!why.isEmpty());

    QVERIFY(ini.writeString("Sound", "Repeat", "2"));
    QVERIFY(ini.save(dir.filePath("own.ini")));
    IniFile again;
    QVERIFY(again.load(dir.filePath("own.ini")));
    QCOMPARE(again.readInteger("Sound", "Repeat", 0), 2);
}

QTEST_GUILESS_MAIN(TstIniFile)
#include "tst_inifile.moc"
