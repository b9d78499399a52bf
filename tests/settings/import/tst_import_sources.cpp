// SPDX-License-Identifier: GPL-3.0-or-later
// Each source of the importer on sample files in a home folder of the test's own: where it looks,
// what it offers, and that a broken or oversized file costs nothing but its own entries.
#include "ImportTestSupport.h"
#include "platform/ProgramFlags.h"
#include "platform/Registry.h"
#include "settings/AccountTable.h"
#include "settings/import/AccountManagerSource.h"
#include "settings/import/ClawsSource.h"
#include "settings/import/EvolutionSource.h"
#include "settings/import/FetchmailSource.h"
#include "settings/import/ImportFile.h"
#include "settings/import/ImportTable.h"
#include "settings/import/KMailSource.h"
#include "settings/import/MpopSource.h"
#include "settings/import/ThunderbirdSource.h"

#include <QtTest>

#include <sys/stat.h>

using namespace pelnoria;
using pelnoria::test::SampleHome;
using pelnoria::test::summaries;
using pelnoria::test::thunderbirdServer;

namespace {

QStringList lines(const ImportEntries &entries) {
    QStringList out;
    for (const ImportEntry &e : entries) out << e.line();
    return out;
}

QStringList descriptions(const ImportEntries &entries) {
    QStringList out;
    for (const ImportEntry &e : entries) out << e.description;
    return out;
}

// Writes string values under a key of the current user's hive (or another root).
void putValues(RegistryHive &hive, const QString &key, const QList<std::pair<QString, QString>> &values,
               RootKey root = RootKey::CurrentUser) {
    TRegistry reg(hive);
    reg.setRootKey(root);
    QVERIFY2(reg.OpenKey(key, true), qPrintable("the key was not opened to put values in: " + key));
    for (const auto &[name, value] : values) reg.WriteString(name, value);
}

const QString kIam = QStringLiteral("\\Software\\Microsoft\\Internet Account Manager\\Accounts\\");

}  // namespace

class TestImportSources : public QObject {
    Q_OBJECT
private slots:
    void thunderbirdSecurityAndPort_data();
    void thunderbirdSecurityAndPort();
    void thunderbirdServersOfEveryProfile();
    void thunderbirdFamilyWithoutDuplicates();
    void evolutionPopSources();
    void clawsPop3Accounts();
    void kmailPop3Resources();
    void fetchmailAndMpopFiles();
    void brokenFilesCostOnlyTheirEntries();
    void fileBounds();
    void noHomeNoFiles_data();
    void noHomeNoFiles();
    void passwordsAreNeverImported();
    void accountManagerPerIdentityAndWithout();
    void eudoraThroughTheClassesRoot_data();
    void eudoraThroughTheClassesRoot();
    void sourcesAreGatheredInOrder();
    void imapAccountsOfEachProgram_data();
    void imapAccountsOfEachProgram();
    void accountManagerImapAccounts();
    void imapEntryBecomesAnImapAccount();
};

void TestImportSources::thunderbirdSecurityAndPort_data() {
    QTest::addColumn<QByteArray>("prefs");  // the server's socketType and port lines
    QTest::addColumn<QString>("expected");  // security|port, or empty: not offered

    QTest::newRow("no socket type: plain, 110") << QByteArray() << "none|110";
    QTest::newRow("plain") << QByteArray("socketType\", 0);") << "none|110";
    QTest::newRow("STARTTLS when offered reads as required")
        << QByteArray("socketType\", 1);") << "starttls|110";
    QTest::newRow("STARTTLS") << QByteArray("socketType\", 2);") << "starttls|110";
    QTest::newRow("TLS") << QByteArray("socketType\", 3);") << "tls|995";
    QTest::newRow("TLS on its own port") << QByteArray("socketType\", 3);\nPFX port\", 1995);") << "tls|1995";
    QTest::newRow("port -1 is the usual one")
        << QByteArray("socketType\", 3);\nPFX port\", -1);") << "tls|995";
    QTest::newRow("unknown socket type") << QByteArray("socketType\", 7);") << QString();
    QTest::newRow("socket type as text") << QByteArray("socketType\", \"3\");") << QString();
    QTest::newRow("port beyond 65535") << QByteArray("port\", 70000);") << "none|110";
    QTest::newRow("port as text") << QByteArray("port\", \"995\");") << QString();
}

void TestImportSources::thunderbirdSecurityAndPort() {
    QFETCH(QByteArray, prefs);
    QFETCH(QString, expected);
    QByteArray text =
        "user_pref(\"mail.server.server1.hostname\", \"pop.example.org\");\n"
        "user_pref(\"mail.server.server1.type\", \"pop3\");\n";
    if (!prefs.isEmpty())
        text += "user_pref(\"mail.server.server1." +
                prefs.replace("PFX ", "user_pref(\"mail.server.server1.") + "\n";
    const ImportEntries entries =
        ThunderbirdSource::readPrefs(QString::fromUtf8(text), "Mozilla Thunderbird");
    if (expected.isEmpty()) {
        QVERIFY(entries.isEmpty());
        return;
    }
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries[0].security + '|' + entries[0].port, expected);
}

void TestImportSources::thunderbirdServersOfEveryProfile() {
    SampleHome home;
    QTemporaryDir elsewhere;  // a profile outside the Thunderbird folder, named by its full path
    QVERIFY(home.write(".thunderbird/profiles.ini",
                       "[General]\nStartWithLastProfile=1\nVersion=2\n\n"
                       "[Profile1]\nName=work\nIsRelative=0\nPath=" +
                           elsewhere.path().toUtf8() +
                           "\n\n[Profile0]\nName=default\nIsRelative=1\nPath=ab12cd34.default\nDefault=1\n\n"
                           "[Install4F96D1932A9F858E]\nDefault=ab12cd34.default\nLocked=1\n"));
    QVERIFY(home.write(".thunderbird/ab12cd34.default/prefs.js",
                       "// Mozilla User Preferences\n"
                       "user_pref(\"mail.account.account1.server\", \"server1\");\n" +
                           thunderbirdServer(1, "Home mail", "pop.home.example", "kelvo", 995, 3) +
                           thunderbirdServer(10, "Renamed", "old.example", "old", 110, 2) +
                           "user_pref(\"mail.server.server10.realhostname\", \"new.example\");\n"
                           "user_pref(\"mail.server.server10.realuserName\", \"new\");\n"
                           "user_pref(\"mail.server.server2.hostname\", \"imap.example\");\n"
                           "user_pref(\"mail.server.server2.type\", \"imap\");\n"
                           "user_pref(\"mail.server.server3.hostname\", \"Local Folders\");\n"
                           "user_pref(\"mail.server.server3.type\", \"none\");\n"
                           "user_pref(\"mail.server.server4.type\", \"pop3\");\n"  // no host name
                           "user_pref(\"mail.server.server5.hostname\", \"pop.noname.example\");\n"
                           "user_pref(\"mail.server.server5.type\", \"pop3\");\n"
                           "user_pref(\"mail.server.server5.userName\", \"anon\");\n"));
    QFile work(elsewhere.filePath("prefs.js"));
    QVERIFY(work.open(QIODevice::WriteOnly));
    work.write(thunderbirdServer(1, "Work", "pop.work.example", "w", 110, 0));
    work.close();

    const ImportEntries entries = ThunderbirdSource::read(home.env);
    // Profiles in the order profiles.ini names them; servers in number order, 5 before 10.
    QCOMPARE(summaries(entries),
             QStringList({"Work|w|pop.work.example|none|110", "Home mail|kelvo|pop.home.example|tls|995",
                          "@imap.example||imap.example|none|143|imap|",
                          "anon@pop.noname.example|anon|pop.noname.example|none|110",
                          "Renamed|new|new.example|starttls|110"}));
    QCOMPARE(entries[1].line(), QStringLiteral("Home mail\t\t(Mozilla Thunderbird)"));
    QCOMPARE(entries[1].description, QStringLiteral("Home mail"));
}

void TestImportSources::thunderbirdFamilyWithoutDuplicates() {
    SampleHome home;
    QVERIFY(home.thunderbird(thunderbirdServer(1, "TB", "tb.example", "t", 995, 3)));
    QVERIFY(home.thunderbird(thunderbirdServer(1, "SM", "sm.example", "s", 995, 3), ".mozilla/seamonkey"));
    QVERIFY(home.thunderbird(thunderbirdServer(1, "Snap", "snap.example", "n", 995, 3),
                             "snap/thunderbird/common/.thunderbird"));
    // Debian's old name for Thunderbird's folder, made a link to it when the name went back.
    QVERIFY(QFile::link(home.path(".thunderbird"), home.path(".icedove")));
    QCOMPARE(
        lines(ThunderbirdSource::read(home.env)),
        QStringList({"TB\t\t(Mozilla Thunderbird)", "Snap\t\t(Mozilla Thunderbird)", "SM\t\t(SeaMonkey)"}));
}

void TestImportSources::evolutionPopSources() {
    SampleHome home;
    QTemporaryDir config;  // XDG_CONFIG_HOME away from the home folder
    home.env.set("XDG_CONFIG_HOME", config.path());
    auto source = [&](const char *name, const QByteArray &text) {
        QDir().mkpath(config.filePath("evolution/sources"));
        QFile f(config.filePath(QStringLiteral("evolution/sources/") + QLatin1String(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    const QByteArray head = "[Data Source]\nDisplayName=";
    source("a1.source", head +
                            "Home\\sPOP\nEnabled=true\nParent=\n\n[Mail Account]\nBackendName=pop\n"
                            "IdentityUid=b2\n\n[Authentication]\nHost=pop.home.example\nMethod=PLAIN\n"
                            "Port=995\nRememberPassword=true\nUser=kelvo\n\n[Security]\n"
                            "Method=ssl-on-alternate-port\n\n[Pop Backend]\nKeepOnServer=true\n");
    source("b2.source", head + "Identity\n\n[Mail Identity]\nAddress=kelvo@home.example\n");
    source("c3.source",
           head +
               "IMAP\n\n[Mail Account]\nBackendName=imapx\n\n[Authentication]\n"
               "Host=imap.example\nPort=993\nUser=k\n\n[Security]\nMethod=ssl-on-alternate-port\n");
    source("d4.source", head +
                            "Office\n\n[Mail Account]\nBackendName=pop\n\n[Authentication]\n"
                            "Host=pop.office.example\nPort=0\nUser=o\n\n[Security]\n"
                            "Method=starttls-on-standard-port\n");
    source("e5.source",
           "[Mail Account]\nBackendName=pop\n\n[Authentication]\nHost=pop.plain.example\nUser=p\n");
    source("f6.source",
           "[Mail Account]\nBackendName=pop\n[Authentication]\nHost=pop.odd.example\n"
           "[Security]\nMethod=tls-maybe\n");
    source("g7.txt", "[Mail Account]\nBackendName=pop\n[Authentication]\nHost=pop.other.example\n");
    QCOMPARE(summaries(EvolutionSource::read(home.env)),
             QStringList({"Home POP|kelvo|pop.home.example|tls|995", "IMAP|k|imap.example|tls|993|imap|",
                          "Office|o|pop.office.example|starttls|110",
                          "p@pop.plain.example|p|pop.plain.example|none|110"}));
}

void TestImportSources::clawsPop3Accounts() {
    SampleHome home;
    QVERIFY(home.write(
        ".claws-mail/accountrc",
        "[Account: 1]\naccount_name=Home\nis_default=1\nname=Kelvo\naddress=k@home.example\n"
        "protocol=0\nreceive_server=pop.home.example\nsmtp_server=smtp.home.example\n"
        "user_id=kelvo\npassword=!hunter2\nssl_pop=1\nset_popport=0\npop_port=110\n\n"
        "[Account: 2]\naccount_name=Imap\nprotocol=3\nreceive_server=imap.example\nuser_id=i\n\n"
        "[Account: 3]\naccount_name=Office\nprotocol=0\nreceive_server=pop.office.example\n"
        "user_id=o\nssl_pop=2\nset_popport=1\npop_port=1110\n\n"
        "[Account: 4]\naccount_name=Old\nprotocol=1\nreceive_server=pop.old.example\nuser_id=x\n\n"
        "[Account: 5]\naccount_name=Odd\nprotocol=0\nreceive_server=pop.odd.example\nssl_pop=9\n"));
    QCOMPARE(summaries(ClawsSource::read(home.env)),
             QStringList({"Home|kelvo|pop.home.example|tls|995", "Imap|i|imap.example|none|143|imap|",
                          "Office|o|pop.office.example|starttls|1110", "Old|x|pop.old.example|none|110"}));
}

void TestImportSources::kmailPop3Resources() {
    SampleHome home;  // XDG_CONFIG_HOME unset: ~/.config
    QVERIFY(home.write(".config/akonadi_pop3_resource_10rc",
                       "[General]\nhost=pop.ten.example\nlogin=ten\nport=110\nuseTLS=true\n"));
    QVERIFY(home.write(".config/akonadi_pop3_resource_2rc",
                       "[General]\nauthenticationMethod=7\nhost=pop.two.example\nlogin=two\nport=995\n"
                       "useSSL=true\nuseTLS=false\n\n[LeaveOnServer]\nseenUidList=a,b\n"));
    QVERIFY(
        home.write(".config/akonadi/agent_config_akonadi_pop3_resource_2", "[Agent]\nName=Two at home\n"));
    QVERIFY(home.write(".config/akonadi_pop3_resource_3rc",
                       "[General]\nhost=pop.both.example\nuseSSL=true\nuseTLS=true\n"));
    QVERIFY(home.write(".config/akonadi_imap_resource_0rc", "[network]\nImapServer=imap.example\n"));
    QCOMPARE(summaries(KMailSource::read(home.env)),
             QStringList({"Two at home|two|pop.two.example|tls|995",
                          "ten@pop.ten.example|ten|pop.ten.example|starttls|110",
                          "@imap.example||imap.example|tls|993|imap|"}));
}

void TestImportSources::fetchmailAndMpopFiles() {
    SampleHome home;
    QVERIFY(home.write(".fetchmailrc", "poll home.example proto pop3 user h\n"));
    QVERIFY(home.write(".config/mpop/config", "account x\nhost xdg.example\n"));
    QCOMPARE(summaries(FetchmailSource::read(home.env)),
             QStringList{"h@home.example|h|home.example|starttls|110"});
    // Without ~/.mpoprc the XDG file is read.
    QCOMPARE(summaries(MpopSource::read(home.env)), QStringList{"x||xdg.example|starttls|110"});

    QVERIFY(home.write("fm/fetchmailrc", "poll other.example proto pop3 user o\n"));
    home.env.set("FETCHMAILHOME", home.path("fm"));
    QVERIFY(home.write(".mpoprc", "account h\nhost home.example\n"));
    QCOMPARE(summaries(FetchmailSource::read(home.env)),
             QStringList{"o@other.example|o|other.example|starttls|110"});
    QCOMPARE(summaries(MpopSource::read(home.env)), QStringList{"h||home.example|starttls|110"});
}

void TestImportSources::brokenFilesCostOnlyTheirEntries() {
    SampleHome home;
    const QByteArray garbage =
        QByteArray::fromHex("00ff13fe8081c0affe0a5b5d3d22275c") + QByteArray(300, '\x01');
    // Thunderbird: garbage and a string left open between two good servers.
    QVERIFY(home.thunderbird(thunderbirdServer(1, "Before", "before.example", "b", 995, 3) + garbage +
                             "\nuser_pref(\"mail.server.server2.hostname\", \"open.example);\n" +
                             thunderbirdServer(3, "After", "after.example", "a", 995, 3)));
    // Evolution: a source that is all garbage, a good one beside it.
    QVERIFY(home.write(".config/evolution/sources/bad.source", garbage));
    QVERIFY(home.write(".config/evolution/sources/good.source",
                       "[Mail Account]\nBackendName=pop\n[Authentication]\nHost=evo.example\nUser=e\n"));
    // Claws: garbage between the accounts, and a server holding control characters.
    QVERIFY(home.write(".claws-mail/accountrc",
                       "[Account: 1]\nprotocol=0\nreceive_server=claws.example\n" + garbage +
                           "\n[Account: 2]\nprotocol=0\nreceive_server=bad\x01host\n"));
    // fetchmail and mpop: a quote left open, then an entry that still counts.
    QVERIFY(home.write(".fetchmailrc", "poll lost.example proto pop3 user \"open\n" + garbage +
                                           "\npoll fm.example proto pop3 user f\n"));
    QVERIFY(home.write(".mpoprc",
                       "account lost\nhost \"lost.example\n" + garbage + "\naccount m\nhost mpop.example\n"));

    RegistryHive hive;
    const QStringList servers = [&] {
        QStringList out;
        for (const ImportEntry &e : gatherImportEntries(hive, home.env)) out << e.server;
        return out;
    }();
    QCOMPARE(servers, QStringList({"before.example", "after.example", "evo.example", "claws.example",
                                   "fm.example", "mpop.example"}));
}

void TestImportSources::fileBounds() {
    SampleHome home;
    // A 100 MB prefs.js (sparse, so the test stays fast) that starts with a good server: the
    // file is not read at all, and the next profile still is.
    QVERIFY(home.thunderbird(thunderbirdServer(1, "Huge", "huge.example", "h", 995, 3)));
    {
        QFile huge(home.path(".thunderbird/x1y2z3.default/prefs.js"));
        QVERIFY(huge.open(QIODevice::ReadWrite));
        QVERIFY(huge.resize(100LL * 1024 * 1024));
    }
    QVERIFY(
        home.thunderbird(thunderbirdServer(1, "Small", "small.example", "s", 995, 3), ".mozilla/seamonkey"));
    // Just over the bound, all of it good text: not read either. At the bound: read.
    QByteArray over = "poll over.example proto pop3 user o\n";
    over += QByteArray(importLimits::kMaxFileBytes - over.size() + 1, '\n');
    QVERIFY(home.write(".fetchmailrc", over));
    QByteArray at = "account at\nhost at.example\n";
    at += QByteArray(importLimits::kMaxFileBytes - at.size(), '\n');
    QVERIFY(home.write(".mpoprc", at));
    // A named pipe where a file belongs would block a reader forever.
    QVERIFY(home.write(".claws-mail/placeholder", ""));
    QCOMPARE(::mkfifo(QFile::encodeName(home.path(".claws-mail/accountrc")).constData(), 0600), 0);

    RegistryHive hive;
    QCOMPARE(lines(gatherImportEntries(hive, home.env)),
             QStringList({"Small\t\t(SeaMonkey)", "at\t\t(mpop)"}));
    QVERIFY(!readImportFile(home.path(".claws-mail")));  // a folder is no file either
}

void TestImportSources::noHomeNoFiles_data() {
    QTest::addColumn<QString>("homeValue");
    QTest::newRow("unset") << QString();
    QTest::newRow("relative") << QStringLiteral("relative/home");
}

void TestImportSources::noHomeNoFiles() {
    QFETCH(QString, homeValue);
    // Files below the working folder must not be taken for the home folder's.
    QTemporaryDir cwd;
    const QString before = QDir::currentPath();
    QDir::setCurrent(cwd.path());
    QDir().mkpath("relative/home/.claws-mail");
    QFile rc("relative/home/.claws-mail/accountrc");
    QVERIFY(rc.open(QIODevice::WriteOnly));
    rc.write("[Account: 1]\nprotocol=0\nreceive_server=cwd.example\n");
    rc.close();
    FixedEnvironment env;
    if (!homeValue.isEmpty()) env.set("HOME", homeValue);
    env.set("XDG_CONFIG_HOME", "relative/config");
    RegistryHive hive;
    const ImportEntries entries = gatherImportEntries(hive, env);
    QDir::setCurrent(before);
    QVERIFY(entries.isEmpty());
    QVERIFY(env.xdgConfigHome().isEmpty());
}

void TestImportSources::passwordsAreNeverImported() {
    SampleHome home;
    QVERIFY(home.thunderbird(thunderbirdServer(1, "TB", "tb.example", "t", 995, 3) +
                             "user_pref(\"mail.server.server1.password\", \"hunter2\");\n"));
    QVERIFY(home.write(".claws-mail/accountrc",
                       "[Account: 1]\nprotocol=0\nreceive_server=c.example\n"
                       "user_id=c\npassword=hunter2\n"));
    QVERIFY(home.write(".fetchmailrc", "poll f.example proto pop3 user f password \"hunter2\"\n"));
    QVERIFY(home.write(".mpoprc", "account m\nhost m.example\nuser m\npassword hunter2\n"));
    RegistryHive hive;
    const ImportTable table(gatherImportEntries(hive, home.env));
    QCOMPARE(table.count(), 4);
    for (int i = 0; i < table.count(); ++i) {
        const ImportEntry &e = table.entry(i);
        QVERIFY(!summaries({e}).join(e.description).contains("hunter2"));
        const Account account = ImportTable::accountFor(e);
        QVERIFY(account.Password.isEmpty());
        QCOMPARE(account.Check, QStringLiteral("yes"));
        QCOMPARE(account.Type, QStringLiteral("pop3"));
    }
}

void TestImportSources::accountManagerPerIdentityAndWithout() {
    RegistryHive hive;
    const QString a = "\\Identities\\{A1}\\" + kIam.mid(1), b = "\\Identities\\{B2}\\" + kIam.mid(1);
    const QList<std::pair<QString, QString>> home = {
        {"Account Name", "Home"}, {"POP3 Server", "pop.home.example"}, {"POP3 User Name", "kelvo"}};
    putValues(hive, a + "00000001", home);
    putValues(hive, a + "00000002", {{"POP3 Server", "pop.x.example"}, {"POP3 User Name", "x"}});  // no name
    putValues(hive, a + "00000003", {{"Account Name", "Mail out"}, {"SMTP Server", "smtp.example"}});
    putValues(hive, b + "00000001", home);  // the same account under a second identity
    putValues(hive, kIam + "00000009",
              {{"Account Name", "Plain"}, {"POP3 Server", "pop.plain.example"}, {"POP3 User Name", "p"}});
    // Texts that cannot be offered: a control character in the name, a server that is no host.
    putValues(hive, kIam + "0000000b",
              {{"Account Name", "Outl\x13ook"}, {"POP3 Server", "pop.example.com"}, {"POP3 User Name", "o"}});
    putValues(hive, kIam + "0000000c",
              {{"Account Name", "Spaces"}, {"POP3 Server", "pop example com"}, {"POP3 User Name", "s"}});
    {
        TRegistry reg(hive);
        QVERIFY(reg.OpenKey(kIam + "0000000a", true));
        reg.WriteString("Account Name", "Odd");
        reg.WriteString("POP3 Server", "pop.odd.example");
        reg.WriteInteger("POP3 User Name", 7);  // not a text value
    }
    const QByteArray before = hive.toRegText();
    const ImportEntries entries = AccountManagerSource::read(hive);
    QCOMPARE(lines(entries), QStringList({"Home\t\t(Microsoft Outlook)", "Home\t\t(Microsoft Outlook)",
                                          "Plain\t\t(Microsoft Outlook)"}));
    QCOMPARE(summaries(entries).last(), QStringLiteral("Plain|p|pop.plain.example||"));
    QCOMPARE(descriptions(entries), QStringList({"Home", "Home", "Plain"}));
    QCOMPARE(hive.toRegText(), before);  // only read
}

void TestImportSources::eudoraThroughTheClassesRoot_data() {
    QTest::addColumn<bool>("quoted");
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QStringList>("expected");  // name|login|server|security|port, then the description

    QTest::newRow("all settings")
        << false
        << QByteArray("[Settings]\nRealName=Kelvo Tovrik\nPopServer=pop.eudora.example\nLoginName=kt\n")
        << QStringList{"Kelvo Tovrik|kt|pop.eudora.example||", "Kelvo Tovrik Eudora"};
    QTest::newRow("missing settings read unknown") << false << QByteArray("[Settings]\nRealName=Kelvo\n")
                                                   << QStringList{"Kelvo|unknown|unknown||", "Kelvo Eudora"};
    QTest::newRow("a quoted value names no file")
        << true << QByteArray("[Settings]\nRealName=K\n") << QStringList{};
    QTest::newRow("no eudora.ini") << false << QByteArray() << QStringList{};
    QTest::newRow("a control character is not offered")
        << false << QByteArray("[Settings]\nRealName=Kel\x1b[31mvo\nPopServer=pop.eudora.example\n")
        << QStringList{};
}

void TestImportSources::eudoraThroughTheClassesRoot() {
    QFETCH(bool, quoted);
    QFETCH(QByteArray, ini);
    QFETCH(QStringList, expected);
    QTemporaryDir program;
    if (!ini.isEmpty()) {
        QFile f(program.filePath("eudora.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(ini);
    }
    RegistryHive hive;
    QVERIFY(EudoraSource::read(hive).isEmpty());  // no key: no entry
    hive.setWritableForTest(RootKey::ClassesRoot, true);
    const QString exe = program.filePath("Eudora.exe") + ",0";
    putValues(hive, "\\Eudora\\DefaultIcon", {{QString(), quoted ? '"' + exe + '"' : exe}},
              RootKey::ClassesRoot);
    const ImportEntries entries = EudoraSource::read(hive);
    if (expected.isEmpty()) {
        QVERIFY(entries.isEmpty());
        return;
    }
    QCOMPARE(entries.size(), 1);
    QCOMPARE(summaries(entries).first(), expected[0]);
    QCOMPARE(entries[0].description, expected[1]);
    QCOMPARE(entries[0].line(), entries[0].name + "\t\t(Qualcomm Eudora)");
}

void TestImportSources::sourcesAreGatheredInOrder() {
    SampleHome home;
    RegistryHive hive;
    hive.setWritableForTest(RootKey::ClassesRoot, true);
    QTemporaryDir eudora;
    QFile ini(eudora.filePath("eudora.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[Settings]\nRealName=E\nPopServer=e.example\nLoginName=e\n");
    ini.close();
    putValues(hive, "\\Eudora\\DefaultIcon", {{QString(), eudora.filePath("Eudora.exe")}},
              RootKey::ClassesRoot);
    putValues(hive, kIam + "1",
              {{"Account Name", "O"}, {"POP3 Server", "o.example"}, {"POP3 User Name", "o"}});
    putValues(hive, "\\Identities\\{I}\\" + kIam.mid(1) + "1",
              {{"Account Name", "I"}, {"POP3 Server", "i.example"}, {"POP3 User Name", "i"}});
    QVERIFY(home.write(".mpoprc", "account M\nhost m.example\n"));
    QVERIFY(home.write(".fetchmailrc", "poll f.example proto pop3 user f\n"));
    QVERIFY(home.write(".config/akonadi_pop3_resource_0rc", "[General]\nhost=k.example\nlogin=k\n"));
    QVERIFY(home.write(".claws-mail/accountrc",
                       "[Account: 1]\naccount_name=C\nprotocol=0\nreceive_server=c.example\n"));
    QVERIFY(home.write(
        ".config/evolution/sources/x.source",
        "[Data Source]\nDisplayName=V\n[Mail Account]\nBackendName=pop\n[Authentication]\nHost=v.example\n"));
    QVERIFY(home.thunderbird(thunderbirdServer(1, "T", "t.example", "t", 995, 3)));
    QCOMPARE(lines(gatherImportEntries(hive, home.env)),
             QStringList({"I\t\t(Microsoft Outlook)", "O\t\t(Microsoft Outlook)", "E\t\t(Qualcomm Eudora)",
                          "T\t\t(Mozilla Thunderbird)", "V\t\t(Evolution)", "C\t\t(Claws Mail)",
                          "k@k.example\t\t(KMail)", "f@f.example\t\t(fetchmail)", "M\t\t(mpop)"}));
}

void TestImportSources::imapAccountsOfEachProgram_data() {
    QTest::addColumn<QString>("file");  // below the home folder
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("expected");

    const QByteArray tb =
        "user_pref(\"mail.server.server1.hostname\", \"imap.work.example\");\n"
        "user_pref(\"mail.server.server1.name\", \"Work\");\n"
        "user_pref(\"mail.server.server1.type\", \"imap\");\n"
        "user_pref(\"mail.server.server1.userName\", \"w\");\n";
    QTest::newRow("Thunderbird, TLS on the usual port")
        << ".thunderbird/x1y2z3.default/prefs.js"
        << tb + "user_pref(\"mail.server.server1.socketType\", 3);\n"
        << QStringList{"Work|w|imap.work.example|tls|993|imap|"};
    QTest::newRow("Thunderbird, STARTTLS on a port of its own")
        << ".thunderbird/x1y2z3.default/prefs.js"
        << tb + "user_pref(\"mail.server.server1.socketType\", 2);\nuser_pref(\"mail.server.server1.port\", "
                "1143);\n"
        << QStringList{"Work|w|imap.work.example|starttls|1143|imap|"};
    QTest::newRow("Thunderbird, a news server is not offered")
        << ".thunderbird/x1y2z3.default/prefs.js"
        << QByteArray(
               "user_pref(\"mail.server.server1.hostname\", \"news.example\");\n"
               "user_pref(\"mail.server.server1.type\", \"nntp\");\n")
        << QStringList{};

    const QByteArray evo = "[Data Source]\nDisplayName=Work\n\n[Mail Account]\nBackendName=";
    QTest::newRow("Evolution, imapx with STARTTLS and the usual port")
        << ".config/evolution/sources/w.source"
        << evo +
               "imapx\n\n[Authentication]\nHost=imap.work.example\nPort=0\nUser=w\n\n"
               "[Security]\nMethod=starttls-on-standard-port\n"
        << QStringList{"Work|w|imap.work.example|starttls|143|imap|"};
    QTest::newRow("Evolution, the older imap backend in the clear")
        << ".config/evolution/sources/w.source"
        << evo + "imap\n\n[Authentication]\nHost=imap.work.example\nUser=w\n"
        << QStringList{"Work|w|imap.work.example|none|143|imap|"};

    const QByteArray claws =
        "[Account: 1]\naccount_name=Work\nprotocol=3\nreceive_server=imap.work.example\n"
        "user_id=w\n";
    QTest::newRow("Claws Mail, TLS on a port of its own")
        << ".claws-mail/accountrc" << claws + "ssl_imap=1\nset_imapport=1\nimap_port=10993\n"
        << QStringList{"Work|w|imap.work.example|tls|10993|imap|"};
    QTest::newRow("Claws Mail, the POP3 keys do not rule an IMAP account")
        << ".claws-mail/accountrc"
        << claws + "ssl_pop=1\nset_popport=1\npop_port=995\nssl_imap=2\nset_imapport=0\nimap_port=1\n"
        << QStringList{"Work|w|imap.work.example|starttls|143|imap|"};
    QTest::newRow("Claws Mail, an unknown encryption") << ".claws-mail/accountrc" << claws + "ssl_imap=7\n"
                                                       << QStringList{};

    const QString kmail = ".config/akonadi_imap_resource_3rc";
    QTest::newRow("KMail, STARTTLS") << kmail
                                     << QByteArray(
                                            "[network]\nImapServer=imap.work.example\nImapPort=143\n"
                                            "Safety=STARTTLS\nUserName=w\n")
                                     << QStringList{
                                            "w@imap.work.example|w|imap.work.example|starttls|143|imap|"};
    QTest::newRow("KMail, without encryption on a port of its own")
        << kmail << QByteArray("[network]\nImapServer=imap.work.example\nImapPort=1143\nSafety=NONE\n")
        << QStringList{"@imap.work.example||imap.work.example|none|1143|imap|"};
    QTest::newRow("KMail, an unknown safety")
        << kmail << QByteArray("[network]\nImapServer=imap.work.example\nSafety=TLS\n") << QStringList{};
    QTest::newRow("KMail, a port that is none")
        << kmail << QByteArray("[network]\nImapServer=imap.work.example\nImapPort=imaps\n") << QStringList{};
}

void TestImportSources::imapAccountsOfEachProgram() {
    QFETCH(QString, file);
    QFETCH(QByteArray, text);
    QFETCH(QStringList, expected);
    SampleHome home;
    if (file.startsWith(".thunderbird/")) QVERIFY(home.thunderbird(QByteArray()));
    QVERIFY(home.write(file, text));
    RegistryHive hive;
    QCOMPARE(summaries(gatherImportEntries(hive, home.env)), expected);
}

void TestImportSources::accountManagerImapAccounts() {
    RegistryHive hive;
    putValues(hive, kIam + "00000001",
              {{"Account Name", "Work"}, {"IMAP Server", "imap.work.example"}, {"IMAP User Name", "w"}});
    putValues(hive, kIam + "00000002",
              {{"IMAP Server", "imap.x.example"}, {"IMAP User Name", "x"}});  // no name
    // Both servers named: the POP3 one is the account's, as before.
    putValues(hive, kIam + "00000003",
              {{"Account Name", "Both"},
               {"POP3 Server", "pop.both.example"},
               {"POP3 User Name", "b"},
               {"IMAP Server", "imap.both.example"},
               {"IMAP User Name", "b"}});
    const ImportEntries entries = AccountManagerSource::read(hive);
    QCOMPARE(lines(entries),
             QStringList({"Work\t\t(Microsoft Outlook, IMAP)", "Both\t\t(Microsoft Outlook)"}));
    QCOMPARE(summaries(entries),
             QStringList({"Work|w|imap.work.example|||imap|", "Both|b|pop.both.example||"}));
}

void TestImportSources::imapEntryBecomesAnImapAccount() {
    SampleHome home;
    QVERIFY(home.write(".fetchmailrc",
                       "poll imap.example proto imap user joe folder Lists/Qt ssl\n"
                       "poll pop.example proto pop3 user joe\n"));
    const ImportTable table(FetchmailSource::read(home.env));
    QCOMPARE(table.count(), 2);
    AccountTable accounts;
    ProgramFlags flags;
    QVERIFY(table.importSelected({0, 1}, accounts, flags, {}));
    QCOMPARE(accounts.AccountTypes(), QStringList({"imap", "pop3"}));
    QCOMPARE(accounts.portOf(0), quint16(993));
    QCOMPARE(accounts.securityOf(0), MailSecurity::Tls);
    QCOMPARE(accounts.folderOf(0), QStringLiteral("Lists/Qt"));
    QVERIFY(accounts.movesToTrash(0));
    QCOMPARE(accounts.row(1).Folder, QString());
    QVERIFY(accounts.isActive(0));
}

QTEST_GUILESS_MAIN(TestImportSources)
#include "tst_import_sources.moc"
