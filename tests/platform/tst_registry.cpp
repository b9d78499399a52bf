// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DurableFile.h"
#include "platform/RegText.h"
#include "platform/Registry.h"
#include "platform/RegistryTree.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace pelnoria;

namespace {

const QString kSettings = QStringLiteral("\\Software\\Quorvane\\Pelnoria\\Settings");

QByteArray readAll(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &data) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

QByteArray regFile(const QByteArray &body) {
    return "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Quorvane\\Pelnoria\\Settings]\n" + body + "\n";
}

// Lowers the largest file this process may write, so that the next write fails after that many
// bytes, and restores it when it goes out of scope.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

}  // namespace

class TstRegistry : public QObject {
    Q_OBJECT

private slots:
    void textRoundTrip_data();
    void textRoundTrip();
    void numbersRoundTrip();
    void dateTimeRoundTrip();
    void dateTimeStoredAsDays();
    void savedTextForm();
    void wrongType_data();
    void wrongType();
    void booleanTwoReadsTrue();
    void missingValues();
    void namesIgnoreCase();
    void pathsAndKeys();
    void deleteKeyTakesSubkeys();
    void openKeyFollowsOtherAccessors();
    void moveKey();
    void readOnlyRoots();
    void emptyKeysSurvive();
    void hostileFile_data();
    void hostileFile();
    void faultNamesItsLine_data();
    void faultNamesItsLine();
    void missingFileIsEmptyHive();
    void saveFailureKeepsOldFile();
    void saveUnderAFileFails();
    void freedAccessorSaves();
    void rewritingTheHeldValueSavesNothing_data();
    void rewritingTheHeldValueSavesNothing();
    void freedAccessorReportsFailure();
    void savedFileIsPrivate();
    void unreadableFileIsLeftAlone_data();
    void unreadableFileIsLeftAlone();
    void heldSavesWriteOnce();
    void stoppedHiveWritesNothing();
    void durableWriteFlushesBeforeReplacing();
    void unflushableWriteKeepsOldFile();
};

void TstRegistry::textRoundTrip_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << "DefaultExtension"
                           << "eml";
    QTest::newRow("empty") << "Empty"
                           << "";
    QTest::newRow("quotes and backslashes") << "Path"
                                            << R"(C:\Mail\"quoted" \\ end\)";
    QTest::newRow("line breaks") << "Multi"
                                 << "one\ntwo\r\nthree\r";
    QTest::newRow("control characters") << "Ctl"
                                        << QString::fromUtf16(
                                               u"a\tb\x01\x1f\x7f"
                                               "c");
    QTest::newRow("nul inside") << "Nul" << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
    QTest::newRow("non-ASCII") << "Übersicht" << QString::fromUtf16(u"Grüße, Привет, 日本, 😀");
    QTest::newRow("lone surrogate") << "Lone" << QString(QChar(0xd800)) + QStringLiteral("x");
    QTest::newRow("escape lookalikes") << "Esc"
                                       << R"(\n \x41 \u0041 =dword:00000001)";
    QTest::newRow("default value") << ""
                                   << "the key's own value";
    QTest::newRow("name with quote") << "Say \"hi\"\n"
                                     << "x";
}

void TstRegistry::textRoundTrip() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString file = dir.filePath("user.reg");
    {
        RegistryHive hive;
        hive.load(file);
        TRegistry reg(hive);
        QVERIFY(reg.OpenKey(kSettings, true));
        reg.WriteString(name, text);
    }
    RegistryHive again;
    QVERIFY(again.load(file).ok);
    TRegistry reg(again);
    QVERIFY(reg.OpenKey(kSettings, false));
    QVERIFY(reg.ValueExists(name));
    QCOMPARE(reg.ReadString(name), text);
}

void TstRegistry::numbersRoundTrip() {
    QTemporaryDir dir;
    const QString file = dir.filePath("user.reg");
    {
        RegistryHive hive;
        hive.load(file);
        TRegistry reg(hive);
        reg.OpenKey(kSettings, true);
        reg.WriteInteger("Min", std::numeric_limits<int>::min());
        reg.WriteInteger("Minus", -1);
        reg.WriteInteger("Max", std::numeric_limits<int>::max());
        reg.WriteBool("On", true);
        reg.WriteBool("Off", false);
        reg.WriteFloat("Days", 14);
        reg.WriteFloat("Fraction", -0.1);
        reg.WriteFloat("Tiny", 5e-324);
    }
    RegistryHive again;
    QVERIFY(again.load(file).ok);
    TRegistry reg(again);
    reg.OpenKey(kSettings, false);
    QCOMPARE(reg.ReadInteger("Min"), std::numeric_limits<int>::min());
    QCOMPARE(reg.ReadInteger("Minus"), -1);
    QCOMPARE(reg.ReadInteger("Max"), std::numeric_limits<int>::max());
    QCOMPARE(reg.ReadBool("On"), true);
    QCOMPARE(reg.ReadBool("Off"), false);
    QCOMPARE(reg.ReadFloat("Days"), 14.0);
    QCOMPARE(reg.ReadFloat("Fraction"), -0.1);
    QCOMPARE(reg.ReadFloat("Tiny"), 5e-324);
}

void TstRegistry::dateTimeRoundTrip() {
    RegistryHive hive;
    TRegistry reg(hive);
    reg.OpenKey(kSettings, true);
    const QDateTime moments[] = {
        QDateTime(QDate(2026, 1, 2), QTime(10, 0)),  QDateTime(QDate(2026, 7, 15), QTime(23, 59, 59, 999)),
        QDateTime(QDate(1899, 12, 30), QTime(0, 0)), QDateTime(QDate(1899, 12, 29), QTime(6, 0)),
        QDateTime(QDate(1850, 3, 1), QTime(18, 30)),
    };
    for (const QDateTime &moment : moments) {
        reg.WriteDateTime("LastUpdateCheck", moment);
        QCOMPARE(reg.ReadDateTime("LastUpdateCheck"), moment);
    }
    QVERIFY_THROWS_EXCEPTION(ERegistryException, reg.WriteDateTime("Never", QDateTime()));
    QVERIFY(!reg.ValueExists("Never"));
}

void TstRegistry::dateTimeStoredAsDays() {
    // 2 January 2026 is day 46024 after 30 December 1899; 06:00 adds a quarter day. Before the
    // epoch the sign belongs to the days alone: -1.25 is 29 December 1899, 06:00.
    QTemporaryDir dir;
    const QString file = dir.filePath("user.reg");
    QVERIFY(writeFile(file, regFile("\"A\"=hex:00,00,00,00,08,79,e6,40\n\"B\"=hex:00,00,00,00,00,00,f4,bf")));
    RegistryHive hive;
    QVERIFY(hive.load(file).ok);
    TRegistry reg(hive);
    reg.OpenKey(kSettings, false);
    QCOMPARE(reg.ReadDateTime("A"), QDateTime(QDate(2026, 1, 2), QTime(6, 0)));
    QCOMPARE(reg.ReadDateTime("B"), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    QCOMPARE(reg.ReadFloat("A"), 46024.25);
}

void TstRegistry::savedTextForm() {
    RegistryHive hive;
    {
        TRegistry reg(hive);
        reg.OpenKey(kSettings, true);
        reg.WriteString("DefaultExtension", "e\"m\\l");
        reg.WriteInteger("DownloadLimit", 25);
        reg.WriteBool("FlashTray", true);
        reg.WriteFloat("AutoUpdateDays", 14);
        reg.OpenKey("\\Software\\Quorvane\\Pelnoria\\PopAccounts\\0", true);
    }
    QCOMPARE(hive.toRegText(),
             QByteArray("REGEDIT4\n"
                        "\n"
                        "[HKEY_CURRENT_USER\\Software]\n"
                        "\n"
                        "[HKEY_CURRENT_USER\\Software\\Quorvane]\n"
                        "\n"
                        "[HKEY_CURRENT_USER\\Software\\Quorvane\\Pelnoria]\n"
                        "\n"
                        "[HKEY_CURRENT_USER\\Software\\Quorvane\\Pelnoria\\Settings]\n"
                        "\"DefaultExtension\"=\"e\\\"m\\\\l\"\n"
                        "\"DownloadLimit\"=dword:00000019\n"
                        "\"FlashTray\"=dword:00000001\n"
                        "\"AutoUpdateDays\"=hex:00,00,00,00,00,00,2c,40\n"
                        "\n"
                        "[HKEY_CURRENT_USER\\Software\\Quorvane\\Pelnoria\\PopAccounts]\n"
                        "\n"
                        "[HKEY_CURRENT_USER\\Software\\Quorvane\\Pelnoria\\PopAccounts\\0]\n"
                        "\n"));
}

void TstRegistry::wrongType_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("readAs");
    QTest::newRow("number read as text") << QByteArray("dword:00000001") << "string";
    QTest::newRow("text read as number") << QByteArray("\"1\"") << "integer";
    QTest::newRow("text read as boolean") << QByteArray("\"yes\"") << "bool";
    QTest::newRow("number read as float") << QByteArray("dword:00000001") << "float";
    QTest::newRow("binary read as number") << QByteArray("hex:01,00,00,00") << "integer";
    QTest::newRow("4 bytes read as float") << QByteArray("hex:00,00,80,3f") << "float";
    QTest::newRow("9 bytes read as date") << QByteArray("hex:00,00,00,00,00,00,2c,40,00") << "datetime";
    QTest::newRow("no bytes read as float") << QByteArray("hex:") << "float";
    QTest::newRow("text read as date") << QByteArray("\"2026-01-02\"") << "datetime";
}

void TstRegistry::wrongType() {
    QFETCH(QByteArray, stored);
    QFETCH(QString, readAs);
    QTemporaryDir dir;
    const QString file = dir.filePath("user.reg");
    QVERIFY(writeFile(file, regFile("\"Odd\"=" + stored)));
    RegistryHive hive;
    QVERIFY(hive.load(file).ok);
    TRegistry reg(hive);
    QVERIFY(reg.OpenKey(kSettings, false));
    try {
        if (readAs == "string") reg.ReadString("Odd");
        if (readAs == "integer") reg.ReadInteger("Odd");
        if (readAs == "bool") reg.ReadBool("Odd");
        if (readAs == "float") reg.ReadFloat("Odd");
        if (readAs == "datetime") reg.ReadDateTime("Odd");
        QFAIL("no exception");
    } catch (const ERegistryException &e) {
        QVERIFY2(e.message().contains("\"Odd\""), qPrintable(e.message()));
        QVERIFY2(e.message().contains("Pelnoria\\Settings"), qPrintable(e.message()));
    }
}

void TstRegistry::booleanTwoReadsTrue() {
    QTemporaryDir dir;
    const QString file = dir.filePath("user.reg");
    QVERIFY(writeFile(file, regFile("\"FlashTray\"=dword:00000002\n\"All\"=dword:ffffffff")));
    RegistryHive hive;
    QVERIFY(hive.load(file).ok);
    TRegistry reg(hive);
    reg.OpenKey(kSettings, false);
    QCOMPARE(reg.ReadBool("FlashTray"), true);
    QCOMPARE(reg.ReadBool("All"), true);
    QCOMPARE(reg.ReadInteger("All"), -1);
    reg.WriteBool("FlashTray", reg.ReadBool("FlashTray"));
    QVERIFY(hive.toRegText().contains("\"FlashTray\"=dword:00000001\n"));
}

void TstRegistry::missingValues() {
    RegistryHive hive;
    TRegistry reg(hive);
    reg.OpenKey(kSettings, true);
    QVERIFY(!reg.ValueExists("SoundFile"));
    QCOMPARE(reg.ReadString("SoundFile"), QString());
    QVERIFY_THROWS_EXCEPTION(ERegistryException, reg.ReadInteger("DownloadLimit"));
    QVERIFY_THROWS_EXCEPTION(ERegistryException, reg.ReadBool("FlashTray"));
    QVERIFY_THROWS_EXCEPTION(ERegistryException, reg.ReadFloat("AutoUpdateDays"));
    QVERIFY(!reg.DeleteValue("SoundFile"));
}

void TstRegistry::namesIgnoreCase() {
    RegistryHive hive;
    TRegistry reg(hive);
    QVERIFY(reg.OpenKey("\\Software\\Quorvane\\Pelnoria\\NotifierForm", true));
    reg.WriteString("CurrentSkin", "a");
    reg.WriteString("CURRENTSKIN", "b");
    QCOMPARE(reg.GetValueNames(), QStringList{"CurrentSkin"});
    QCOMPARE(reg.ReadString("currentskin"), QString("b"));
    QVERIFY(reg.OpenKey("\\software\\QUORVANE\\pelnoria\\notifierform", false));
    QCOMPARE(reg.ReadString("CurrentSkin"), QString("b"));
    QVERIFY(reg.OpenKey("\\Software\\Quorvane", false));
    QCOMPARE(reg.GetKeyNames(), QStringList{"Pelnoria"});
}

void TstRegistry::pathsAndKeys() {
    RegistryHive hive;
    TRegistry reg(hive);
    QVERIFY(!reg.OpenKey("\\Software\\Quorvane", false));
    QVERIFY(!reg.KeyExists("\\Software"));
    QVERIFY(reg.CreateKey("\\Software\\Quorvane\\Pelnoria"));
    QVERIFY(reg.KeyExists("\\Software\\Quorvane\\Pelnoria"));
    QCOMPARE(reg.CurrentPath(), QString());  // creating does not open

    QVERIFY(reg.OpenKey("\\Software\\Quorvane\\Pelnoria", false));
    QCOMPARE(reg.CurrentPath(), QString("Software\\Quorvane\\Pelnoria"));
    // A path without the leading backslash is taken from the open key.
    QVERIFY(reg.OpenKey("PopAccounts\\0", true));
    QCOMPARE(reg.CurrentPath(), QString("Software\\Quorvane\\Pelnoria\\PopAccounts\\0"));
    QVERIFY(reg.KeyExists("\\Software\\Quorvane\\Pelnoria\\PopAccounts\\0"));
    QVERIFY(!reg.KeyExists("1"));

    reg.CloseKey();
    QVERIFY_THROWS_EXCEPTION(ERegistryException, reg.WriteString("Loose", "x"));
    QVERIFY(!reg.CreateKey("\\Software\\bad\nname"));
}

void TstRegistry::deleteKeyTakesSubkeys() {
    RegistryHive hive;
    TRegistry reg(hive);
    reg.OpenKey("\\Software\\Quorvane\\Pelnoria\\PopAccounts\\0\\deeper", true);
    reg.WriteString("x", "y");
    reg.OpenKey("\\Software\\Quorvane\\Pelnoria\\PopAccounts\\1", true);
    QVERIFY(reg.DeleteKey("\\Software\\Quorvane\\Pelnoria\\PopAccounts\\0"));
    QVERIFY(!reg.KeyExists("\\Software\\Quorvane\\Pelnoria\\PopAccounts\\0\\deeper"));
    QVERIFY(!reg.DeleteKey("\\Software\\Quorvane\\Pelnoria\\PopAccounts\\0"));
    QVERIFY(reg.OpenKey("\\Software\\Quorvane\\Pelnoria\\PopAccounts", false));
    QCOMPARE(reg.GetKeyNames(), QStringList{"1"});

    // The open key itself deleted: nothing more can be written into it.
    QVERIFY(reg.OpenKey("1", false));
    QVERIFY(reg.DeleteKey("\\Software\\Quorvane\\Pelnoria\\PopAccounts\\1"));
    QVERIFY(!reg.ValueExists("x"));
    QVERIFY_THROWS_EXCEPTION(ERegistryException, reg.WriteString("x", "y"));
}

void TstRegistry::openKeyFollowsOtherAccessors() {
    // An accessor keeps its open key while it stays open: what another accessor deletes,
    // moves away or makes anew at that path is what the first one sees next.
    RegistryHive hive;
    TRegistry reader(hive), writer(hive);
    QVERIFY(reader.OpenKey("\\A\\B", true));
    reader.WriteInteger("n", 1);
    QVERIFY(writer.DeleteKey("\\A"));
    QVERIFY(!reader.ValueExists("n"));
    QVERIFY(writer.OpenKey("\\a\\b", true));
    writer.WriteInteger("N", 2);
    QCOMPARE(reader.ReadInteger("n"), 2);
    QVERIFY(writer.MoveKey("\\A", "\\C", true));
    QVERIFY(!reader.ValueExists("n"));
    QVERIFY(writer.OpenKey("\\C\\B", false));
    writer.WriteInteger("m", 3);  // a new value beside the moved one, in the key it moved to
    QVERIFY(reader.OpenKey("\\C\\B", false));
    QCOMPARE(reader.GetValueNames(), QStringList({"N", "m"}));
}

void TstRegistry::moveKey() {
    RegistryHive hive;
    TRegistry reg(hive);
    reg.OpenKey("\\A\\B\\C", true);
    reg.WriteInteger("n", 7);
    QVERIFY(reg.MoveKey("\\A\\B", "\\X\\Y", true));
    QVERIFY(!reg.KeyExists("\\A\\B"));
    QVERIFY(reg.OpenKey("\\X\\Y\\C", false));
    QCOMPARE(reg.ReadInteger("n"), 7);
    QVERIFY(!reg.MoveKey("\\X", "\\X\\Y\\Z", false));  // into itself
    QVERIFY(!reg.MoveKey("\\X\\Y", "\\X", false));     // onto an existing key
    QVERIFY(!reg.MoveKey("\\Nothing", "\\Q", false));
}

void TstRegistry::readOnlyRoots() {
    RegistryHive hive;
    TRegistry reg(hive);
    reg.setRootKey(RootKey::LocalMachine);
    const QString run = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
    QVERIFY(!reg.OpenKey(run, true));
    QVERIFY(!reg.CreateKey(run));
    QVERIFY(!reg.ValueExists("Pelnoria"));

    hive.setWritableForTest(RootKey::LocalMachine, true);
    QVERIFY(reg.OpenKey(run, true));
    reg.WriteString("Pelnoria", "x");
    hive.setWritableForTest(RootKey::LocalMachine, false);
    QVERIFY(reg.ValueExists("Pelnoria"));
    QVERIFY(!reg.DeleteValue("Pelnoria"));
    QVERIFY_THROWS_EXCEPTION(ERegistryException, reg.WriteString("Other", "y"));
    // Nothing of another root reaches the current user's file.
    QVERIFY(!hive.isDirty());
    QCOMPARE(hive.toRegText(), QByteArray("REGEDIT4\n\n"));
}

void TstRegistry::emptyKeysSurvive() {
    QTemporaryDir dir;
    const QString file = dir.filePath("user.reg");
    {
        RegistryHive hive;
        hive.load(file);
        TRegistry reg(hive);
        reg.OpenKey("\\Software\\Quorvane\\Pelnoria\\PopAccounts\\0", true);
    }
    RegistryHive again;
    QVERIFY(again.load(file).ok);
    TRegistry reg(again);
    QVERIFY(reg.OpenKey("\\Software\\Quorvane\\Pelnoria\\PopAccounts\\0", false));
    QVERIFY(reg.GetValueNames().isEmpty());
}

void TstRegistry::hostileFile_data() {
    QTest::addColumn<QByteArray>("content");
    const QByteArray good = regFile("\"DefaultExtension\"=\"eml\"\n\"DownloadLimit\"=dword:00000019");
    QTest::newRow("truncated in a text") << good.left(good.indexOf("eml") + 2);
    QTest::newRow("truncated in a number") << regFile("\"DownloadLimit\"=dword:0000");
    QTest::newRow("truncated in binary") << regFile("\"AutoUpdateDays\"=hex:00,00,00,0");
    QTest::newRow("missing header") << good.mid(good.indexOf('['));
    QTest::newRow("other header") << "Windows Registry Editor Version 5.00\n" + good.mid(8);
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("binary garbage") << QByteArray("REGEDIT4\n\x00\xff\xfe\x01garbage", 20);
    QTest::newRow("not UTF-8") << regFile("\"Name\"=\"Gr\xfc\xdf\"");
    QTest::newRow("unknown type") << regFile("\"Path\"=hex(2):25,00");
    QTest::newRow("dword too long") << regFile("\"DownloadLimit\"=dword:000000019");
    QTest::newRow("value outside a key") << QByteArray("REGEDIT4\n\"A\"=\"b\"\n");
    QTest::newRow("other root") << QByteArray("REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software]\n");
    QTest::newRow("deleting section") << QByteArray("REGEDIT4\n[-HKEY_CURRENT_USER\\Software]\n");
    QTest::newRow("empty key name") << QByteArray("REGEDIT4\n[HKEY_CURRENT_USER\\Software\\\\X]\n");
    QTest::newRow("unknown escape") << regFile("\"A\"=\"\\q\"");
    QTest::newRow("junk line") << regFile("DownloadLimit=25");
    QTest::newRow("junk after text") << regFile("\"A\"=\"b\" c");
    QByteArray deep = "REGEDIT4\n[HKEY_CURRENT_USER";
    for (int i = 0; i < 200000; ++i) deep += "\\a";
    QTest::newRow("keys nested 200000 deep") << deep + "]\n";
    QByteArray wide = "REGEDIT4\n";
    for (int i = 0; i <= 65536; ++i) wide += "[HKEY_CURRENT_USER\\k" + QByteArray::number(i) + "]\n";
    QTest::newRow("65537 keys") << wide;
    QByteArray many = "REGEDIT4\n[HKEY_CURRENT_USER\\k]\n";
    for (int i = 0; i <= 65536; ++i) many += "\"v" + QByteArray::number(i) + "\"=hex:\n";
    QTest::newRow("65537 values") << many;
    QTest::newRow("larger than 16 MB") << regFile("\"Big\"=hex:" + QByteArray(17 * 1024 * 1024, '0'));
    QTest::newRow("10 MB line") << regFile("\"Big\"=\"" + QByteArray(10 * 1024 * 1024, 'x') + "\"");
}

void TstRegistry::hostileFile() {
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString file = dir.filePath("user.reg");
    QVERIFY(writeFile(file, content));

    RegistryHive hive;
    const RegistryHive::LoadResult result = hive.load(file);
    QVERIFY(!result.ok);
    QVERIFY(!QFile::exists(file));
    QVERIFY2(result.damagedCopy.startsWith(file + ".damaged-"), qPrintable(result.damagedCopy));
    QVERIFY(QRegularExpression("\\.damaged-\\d{8}-\\d{6}$").match(result.damagedCopy).hasMatch());
    QVERIFY(readAll(result.damagedCopy) == content);  // kept whole
    QVERIFY(result.message.contains(QDir::toNativeSeparators(result.damagedCopy)));
    QCOMPARE(hive.toRegText(), QByteArray("REGEDIT4\n\n"));

    // The next save writes a fresh file beside the damaged copy.
    {
        TRegistry reg(hive);
        reg.OpenKey(kSettings, true);
        reg.WriteInteger("DownloadLimit", 30);
    }
    QVERIFY(readAll(result.damagedCopy) == content);
    RegistryHive again;
    QVERIFY(again.load(file).ok);
}

// The reason a damaged file gives counts the lines as an editor does, the header being line 1,
// and the keys and values read before the fault are dropped with it.
void TstRegistry::faultNamesItsLine_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("why");
    const QByteArray good = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software]\n\"A\"=\"b\"\n";
    QTest::newRow("empty") << QByteArray() << "the file is empty";
    QTest::newRow("binary") << QByteArray("REGEDIT4\n\0", 10) << "the file holds binary data";
    QTest::newRow("not UTF-8") << QByteArray("REGEDIT4\n\xff\n") << "the file is not UTF-8 text";
    QTest::newRow("header") << QByteArray("REGEDIT5\n")
                            << "line 1: the file does not begin with \"REGEDIT4\"";
    QTest::newRow("key without ]") << good + "[HKEY_CURRENT_USER\\X\n"
                                   << "line 5: a key line without \"]\"";
    QTest::newRow("other root") << good + "; note\n[HKEY_USERS\\X]\n"
                                << "line 6: a key outside of HKEY_CURRENT_USER";
    QTest::newRow("invalid key name") << good + "[HKEY_CURRENT_USER\\Software\\\\X]\n"
                                      << "line 5: a key with an empty or invalid name";
    QTest::newRow("value outside a key")
        << QByteArray("REGEDIT4\n\n\"A\"=\"b\"\n") << "line 3: a value outside of any key";
    QTest::newRow("neither key nor value") << good + "A=b\n"
                                           << "line 5: a line that is neither a key nor a value";
    QTest::newRow("value of an unknown type") << good + "\"B\"=hex(2):25,00\n"
                                              << "line 5: a value of an unknown type";
}

void TstRegistry::faultNamesItsLine() {
    QFETCH(QByteArray, content);
    QFETCH(QString, why);
    RegistryHiveData root;
    QString error;
    QVERIFY(!parseRegText(content, root, &error));
    QCOMPARE(error, why);
    QVERIFY(root.isEmpty());
}

void TstRegistry::missingFileIsEmptyHive() {
    QTemporaryDir dir;
    RegistryHive hive;
    const RegistryHive::LoadResult result = hive.load(dir.filePath("user.reg"));
    QVERIFY(result.ok);
    QVERIFY(result.message.isEmpty());
    QVERIFY(!hive.isDirty());
    QVERIFY(hive.save());
    QVERIFY(!QFile::exists(dir.filePath("user.reg")));  // nothing changed, nothing written
}

void TstRegistry::saveFailureKeepsOldFile() {
    QTemporaryDir dir;
    const QString file = dir.filePath("user.reg");
    RegistryHive hive;
    hive.load(file);
    {
        TRegistry reg(hive);
        reg.OpenKey(kSettings, true);
        reg.WriteString("DefaultExtension", "eml");
    }
    const QByteArray old = readAll(file);
    QVERIFY(!old.isEmpty());

    TRegistry reg(hive);
    reg.OpenKey(kSettings, true);
    reg.WriteString("SoundFile", QString(200000, 'x'));
    QString why;
    bool saved;
    {
        FileSizeLimit limit(4096);  // the disk is full after 4 kB
        saved = hive.save(&why);
    }
    QVERIFY(!saved);
    QVERIFY2(why.contains(QDir::toNativeSeparators(file)), qPrintable(why));
    QVERIFY(hive.isDirty());
    QVERIFY(readAll(file) == old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"user.reg"});  // no leftovers

    QVERIFY(hive.save());  // room again: the changes were kept
    QVERIFY(readAll(file).contains("SoundFile"));
}

void TstRegistry::saveUnderAFileFails() {
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("profile"), "not a folder"));
    RegistryHive hive;
    QVERIFY(hive.load(dir.filePath("profile/user.reg")).ok);
    TRegistry reg(hive);
    reg.OpenKey(kSettings, true);
    reg.WriteBool("FlashTray", true);
    QString why;
    QVERIFY(!hive.save(&why));
    QVERIFY(!why.isEmpty());
    QVERIFY(readAll(dir.filePath("profile")) == "not a folder");
}

void TstRegistry::freedAccessorSaves() {
    QTemporaryDir dir;
    const QString file = dir.filePath("user.reg");
    RegistryHive hive;
    hive.load(file);
    {
        TRegistry reg(hive);
        reg.OpenKey(kSettings, true);
        reg.WriteInteger("DownloadLimit", 40);
        QVERIFY(!QFile::exists(file));  // not before the accessor is freed
    }
    QVERIFY(!hive.isDirty());
    QVERIFY(readAll(file).contains("\"DownloadLimit\"=dword:00000028"));
    {
        TRegistry reader(hive);
        reader.OpenKey(kSettings, false);
        QCOMPARE(reader.ReadInteger("DownloadLimit"), 40);
    }
    QVERIFY(!hive.isDirty());
}

// The windows write back what they read as they start: only a write that changes the value, or
// its type, saves the file again.
void TstRegistry::rewritingTheHeldValueSavesNothing_data() {
    QTest::addColumn<std::function<void(TRegistry &)>>("write");
    QTest::addColumn<bool>("saves");
    using W = std::function<void(TRegistry &)>;
    QTest::newRow("same text") << W([](TRegistry &r) { r.WriteString("Skin", "a/skin.ini"); }) << false;
    QTest::newRow("same text, name in other case")
        << W([](TRegistry &r) { r.WriteString("SKIN", "a/skin.ini"); }) << false;
    QTest::newRow("same number") << W([](TRegistry &r) { r.WriteInteger("Limit", 40); }) << false;
    QTest::newRow("other text") << W([](TRegistry &r) { r.WriteString("Skin", "b/skin.ini"); }) << true;
    QTest::newRow("text in other case")
        << W([](TRegistry &r) { r.WriteString("Skin", "A/skin.ini"); }) << true;
    QTest::newRow("other number") << W([](TRegistry &r) { r.WriteInteger("Limit", 41); }) << true;
    QTest::newRow("number as text") << W([](TRegistry &r) { r.WriteString("Limit", "40"); }) << true;
    QTest::newRow("new value") << W([](TRegistry &r) { r.WriteBool("Shown", false); }) << true;
}

void TstRegistry::rewritingTheHeldValueSavesNothing() {
    QFETCH(std::function<void(TRegistry &)>, write);
    QFETCH(bool, saves);
    QTemporaryDir dir;
    const QString file = dir.filePath("user.reg");
    RegistryHive hive;
    hive.load(file);
    {
        TRegistry reg(hive);
        reg.OpenKey(kSettings, true);
        reg.WriteString("Skin", "a/skin.ini");
        reg.WriteInteger("Limit", 40);
    }
    QVERIFY(QFile::remove(file));  // a save shows as the file written anew
    {
        TRegistry reg(hive);
        reg.OpenKey(kSettings, true);
        write(reg);
    }
    QCOMPARE(QFile::exists(file), saves);
    QVERIFY(!hive.isDirty());
}

void TstRegistry::freedAccessorReportsFailure() {
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("profile"), ""));
    RegistryHive hive;
    hive.load(dir.filePath("profile/user.reg"));
    QStringList reported;
    hive.setSaveFailureHandler([&](const QString &why) { reported.append(why); });
    {
        TRegistry reg(hive);
        reg.OpenKey(kSettings, true);
    }
    QCOMPARE(reported.size(), 1);
    QVERIFY(reported.first().contains("user.reg"));
    {
        TRegistry reader(hive);
        reader.OpenKey(kSettings, false);  // reading only: no save, no report
    }
    QCOMPARE(reported.size(), 1);
}

void TstRegistry::savedFileIsPrivate() {
    QTemporaryDir dir;
    const QString file = dir.filePath("user.reg");
    RegistryHive hive;
    hive.load(file);
    {
        TRegistry reg(hive);
        reg.OpenKey(kSettings, true);
    }
    QCOMPARE(QFile::permissions(file), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ReadUser | QFileDevice::WriteUser);
}

void TstRegistry::unreadableFileIsLeftAlone_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("a folder") << "folder";
    QTest::newRow("a pipe") << "fifo";  // opening it would wait for a writer for ever
    QTest::newRow("a link to nothing") << "dangling";
    QTest::newRow("no read permission") << "mode000";
}

void TstRegistry::unreadableFileIsLeftAlone() {
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString file = dir.filePath("user.reg");
    const QByteArray content = regFile("\"DownloadLimit\"=dword:00000028");
    if (kind == "folder") QVERIFY(QDir(dir.path()).mkdir("user.reg"));
    if (kind == "fifo") QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    if (kind == "dangling") QVERIFY(QFile::link(dir.filePath("gone.reg"), file));
    if (kind == "mode000") {
        QVERIFY(writeFile(file, content));
        QVERIFY(QFile::setPermissions(file, {}));
        if (::access(QFile::encodeName(file).constData(), R_OK) == 0)
            QSKIP("this user reads files without read permission (root)");
    }
    const QFileInfo before(file);

    RegistryHive hive;
    QStringList reported;
    hive.setSaveFailureHandler([&](const QString &why) { reported.append(why); });
    const RegistryHive::LoadResult result = hive.load(file);
    QVERIFY(!result.ok);
    QVERIFY(result.unreadable);
    QVERIFY(result.damagedCopy.isEmpty());
    QVERIFY2(result.message.contains(QDir::toNativeSeparators(file)), qPrintable(result.message));

    // Nothing written over it later either.
    {
        TRegistry reg(hive);
        reg.OpenKey(kSettings, true);
        reg.WriteInteger("DownloadLimit", 50);
    }
    QCOMPARE(reported.size(), 1);
    QCOMPARE(
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        QStringList{"user.reg"});
    const QFileInfo after(file);
    QCOMPARE(after.isDir(), before.isDir());
    QCOMPARE(after.isSymLink(), before.isSymLink());
    QCOMPARE(after.isFile(), before.isFile());
    if (kind == "mode000") {
        QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QVERIFY(readAll(file) == content);
    }
}

void TstRegistry::heldSavesWriteOnce() {
    QTemporaryDir dir;
    const QString file = dir.filePath("user.reg");
    RegistryHive hive;
    QVERIFY(hive.load(file).ok);
    auto write = [&](const char *name, int value) {
        TRegistry reg(hive);
        reg.OpenKey(kSettings, true);
        reg.WriteInteger(name, value);
    };
    write("A", 1);
    QCOMPARE(hive.saveCount(), 1);  // without a hold each freed accessor saves
    {
        const RegistryHive::SaveHold outer(hive);
        {
            const RegistryHive::SaveHold inner(hive);
            write("B", 2);
            write("C", 3);
        }
        write("D", 4);
        QCOMPARE(hive.saveCount(), 1);  // the inner hold's end is not the last one
        QVERIFY(!readAll(file).contains("\"B\""));
    }
    QCOMPARE(hive.saveCount(), 2);
    const QByteArray text = readAll(file);
    for (const char *name : {"\"B\"", "\"C\"", "\"D\""}) QVERIFY(text.contains(name));
    { const RegistryHive::SaveHold unchanged(hive); }
    QCOMPARE(hive.saveCount(), 2);  // nothing changed under it: nothing written

    // A held save that fails is reported once, when the hold ends.
    QTemporaryDir other;
    QVERIFY(writeFile(other.filePath("profile"), ""));
    RegistryHive broken;
    broken.load(other.filePath("profile/user.reg"));
    int reported = 0;
    broken.setSaveFailureHandler([&](const QString &) { ++reported; });
    {
        const RegistryHive::SaveHold hold(broken);
        for (int i = 0; i < 3; ++i) {
            TRegistry reg(broken);
            reg.OpenKey(kSettings, true);
            reg.WriteInteger("N", i);
        }
        QCOMPARE(reported, 0);
    }
    QCOMPARE(reported, 1);
}

void TstRegistry::stoppedHiveWritesNothing() {
    QTemporaryDir dir;
    const QString file = dir.filePath("user.reg");
    QVERIFY(writeFile(file, regFile("\"DownloadLimit\"=dword:00000028")));
    const QByteArray old = readAll(file);
    RegistryHive hive;
    QVERIFY(hive.load(file).ok);
    hive.stopSaving();
    {
        TRegistry reg(hive);
        reg.OpenKey(kSettings, true);
        reg.WriteInteger("DownloadLimit", 99);
    }
    QCOMPARE(hive.saveCount(), 0);
    QVERIFY(readAll(file) == old);
}

void TstRegistry::durableWriteFlushesBeforeReplacing() {
    QTemporaryDir dir;
    const QString file = dir.filePath("user.reg");
    QVERIFY(writeFile(file, "old"));
    // Each flush is recorded with what it flushed and what the target file held at that moment.
    struct Flush {
        QString path;
        QByteArray flushed;
        QByteArray target;
    };
    QList<Flush> flushes;
    const DiskSync record = [&](int fd) {
        // The temporary file may have no name yet (O_TMPFILE): its data is read through the handle.
        const QString path = QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd));
        struct stat st {};
        QByteArray flushed;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
            flushed.resize(qsizetype(st.st_size));
            if (::pread(fd, flushed.data(), size_t(flushed.size()), 0) != st.st_size) flushed = "unreadable";
        }
        flushes.append({path, flushed, readAll(file)});
        return 0;
    };
    QString why;
    QVERIFY2(
        writeFileDurably(file, "new content", QFileDevice::ReadOwner | QFileDevice::WriteOwner, &why, record),
        qPrintable(why));
    QCOMPARE(flushes.size(), 2);
    // First the new data, complete, in a file beside the target, while the target is still the old one.
    QVERIFY(flushes[0].path != QFileInfo(file).canonicalFilePath());
    QCOMPARE(QFileInfo(flushes[0].path).absolutePath(), QFileInfo(file).canonicalPath());
    QCOMPARE(flushes[0].flushed, QByteArray("new content"));
    QCOMPARE(flushes[0].target, QByteArray("old"));
    // Then the folder, once the new file has taken the old one's place.
    QCOMPARE(flushes[1].path, QFileInfo(file).canonicalPath());
    QCOMPARE(flushes[1].target, QByteArray("new content"));
}

void TstRegistry::unflushableWriteKeepsOldFile() {
    QTemporaryDir dir;
    const QString file = dir.filePath("user.reg");
    QVERIFY(writeFile(file, "old"));
    const DiskSync failing = [](int) {
        errno = EIO;
        return -1;
    };
    QString why;
    QVERIFY(!writeFileDurably(file, "new", QFileDevice::ReadOwner | QFileDevice::WriteOwner, &why, failing));
    QVERIFY(!why.isEmpty());
    QCOMPARE(readAll(file), QByteArray("old"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"user.reg"});
}

QTEST_GUILESS_MAIN(TstRegistry)
#include "tst_registry.moc"
