// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Registry.h"
#include "settings/AccountStore.h"
#include "settings/AccountTable.h"
#include "settings/PasswordKeyring.h"
#include "settings/StorePaths.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace pelnoria;

namespace {

const QString kAccounts = QStringLiteral("\\Software\\Quorvane\\Pelnoria\\PopAccounts");

// Loads a hive from the text of a user.reg.
bool loadText(RegistryHive &hive, QTemporaryDir &dir, const QByteArray &text) {
    const QString file = dir.filePath("user.reg");
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size()) return false;
    f.close();
    return hive.load(file).ok;
}

QByteArray record(int n, const QByteArray &values) {
    return "[HKEY_CURRENT_USER\\Software\\Quorvane\\Pelnoria\\PopAccounts\\" + QByteArray::number(n) + "]\n" +
           values + "\n";
}

QByteArray account(const QByteArray &server, const QByteArray &extra = {}) {
    return "\"Check\"=\"yes\"\n\"Server\"=\"" + server + "\"\n\"Type\"=\"pop3\"\n\"Login\"=\"user-" + server +
           "\"\n\"pwd128\"=\"\"\n\"Description\"=\"Mail at " + server + "\"\n" + extra;
}

QStringList subkeys(RegistryHive &hive, const QString &path) {
    TRegistry reg(hive);
    return reg.OpenKey(path, false) ? reg.GetKeyNames() : QStringList{"<missing>"};
}

QString stored(RegistryHive &hive, const QString &path, const QString &name) {
    TRegistry reg(hive);
    if (!reg.OpenKey(path, false) || !reg.ValueExists(name)) return "<missing>";
    return reg.ReadString(name);
}

Account make(const QString &server, const QString &password = {}) {
    return {"Mail at " + server, "user-" + server, password, server, "yes", "pop3", "tls", "995"};
}

AccountTable tableOf(const QStringList &servers) {
    AccountTable table;
    for (const QString &s : servers) table.append(make(s));
    return table;
}

// A keyring in memory that can be made to fail.
class FakeKeyring final : public PasswordKeyring {
public:
    QHash<QString, QString> entries;
    bool unavailable = false;
    int reads = 0, writes = 0;
    Answer read(const QString &key) override {
        ++reads;
        if (unavailable) return {Status::Unavailable, {}, "The desktop keyring is locked."};
        if (!entries.contains(key)) return {Status::NotFound, {}, "no entry"};
        return {Status::Ok, entries.value(key), {}};
    }
    Answer write(const QString &key, const QString &secret) override {
        ++writes;
        if (unavailable) return {Status::Unavailable, {}, "The desktop keyring is locked."};
        entries.insert(key, secret);
        return {Status::Ok, {}, {}};
    }
    Answer remove(const QString &key) override {
        if (unavailable) return {Status::Unavailable, {}, "The desktop keyring is locked."};
        return {entries.remove(key) ? Status::Ok : Status::NotFound, {}, {}};
    }
};

Account inKeyring(const QString &server, const QString &password) {
    Account a = make(server, password);
    a.Keyring = "yes";
    return a;
}

}  // namespace

class TstAccountStore : public QObject {
    Q_OBJECT

private slots:
    void loadsRecords();
    void securityAndPortDefaults();
    void unreadablePasswordCostsOnlyItself_data();
    void unreadablePasswordCostsOnlyItself();
    void noAccounts();
    void fiveLoadedThreeSaved();
    void savedRecordLayout();
    void movedAccountSwapsRecords();
    void passwordsRoundTripAndChange();
    void orphanedRecordsAreKept();
    void recordWithWrongTypeIsNotLost();
    void tableColumnsMoveTogether();
    void passwordCommandAndAuthRoundTrip();
    void imapAccountRoundTrip();
    void authTextsLoad_data();
    void authTextsLoad();
    void keyringAccountKeepsAMarkerInsteadOfPwd128();
    void keyringGoneAtLoadCostsOnlyItsAccounts();
    void lockedKeyringAtStartKeepsTheEntry();
    void passwordTheKeyringCannotTakeIsKeptInTheRecord();
    void entriesOfRemovedAccountsAreRemoved();
};

void TstAccountStore::loadsRecords() {
    QTemporaryDir dir;
    RegistryHive hive;
    // "5AE91E" is "ab" enciphered with seed 0x5A; lower-case digits read the same.
    QVERIFY(loadText(hive, dir,
                     "REGEDIT4\n\n" + record(0, account("pop.one.example", "\"pwd128\"=\"5ae91e\"\n")) +
                         record(1, "\"Server\"=\"Pop.Two\"\n\"Check\"=\"no\"\n")));
    AccountTable table;
    AccountStore store(hive);
    store.load(table);
    QCOMPARE(table.count(), 2);
    const Account first = table.row(0);
    QCOMPARE(first.Server, QString("pop.one.example"));
    QCOMPARE(first.Login, QString("user-pop.one.example"));
    QCOMPARE(first.Password, QString("ab"));
    QCOMPARE(first.Description, QString("Mail at pop.one.example"));
    QCOMPARE(first.Check, QString("yes"));
    QCOMPARE(first.Type, QString("pop3"));
    QVERIFY(table.isActive(0));
    // Absent values load as empty texts.
    const Account second = table.row(1);
    QCOMPARE(second.Server, QString("Pop.Two"));
    QCOMPARE(second.Login, QString());
    QCOMPARE(second.Password, QString());
    QCOMPARE(second.Type, QString());
    QVERIFY(!table.isActive(1));
    // The first record without Server now exists, empty.
    QCOMPARE(subkeys(hive, kAccounts), (QStringList{"0", "1", "2"}));
}

void TstAccountStore::securityAndPortDefaults() {
    QTemporaryDir dir;
    RegistryHive hive;
    QVERIFY(loadText(hive, dir,
                     "REGEDIT4\n\n" + record(0, account("a")) +
                         record(1, account("b", "\"Security\"=\"starttls\"\n")) +
                         record(2, account("c", "\"Security\"=\"none\"\n\"Port\"=\"2110\"\n"))));
    AccountTable table;
    AccountStore(hive).load(table);
    QCOMPARE(table.AccountSecurities(), (QStringList{"tls", "starttls", "none"}));
    QCOMPARE(table.AccountPorts(), (QStringList{"995", "110", "2110"}));
    QCOMPARE(table.securityOf(1), MailSecurity::StartTls);
    QCOMPARE(table.portOf(2), quint16(2110));
}

void TstAccountStore::unreadablePasswordCostsOnlyItself_data() {
    QTest::addColumn<QByteArray>("pwd128");
    QTest::newRow("odd length") << QByteArray("5AE91");
    QTest::newRow("seed alone") << QByteArray("5A");
    QTest::newRow("not hexadecimal") << QByteArray("5AE9ZZ");
    QTest::newRow("clear text") << QByteArray("secret");
}

void TstAccountStore::unreadablePasswordCostsOnlyItself() {
    QFETCH(QByteArray, pwd128);
    QTemporaryDir dir;
    RegistryHive hive;
    QVERIFY(loadText(hive, dir,
                     "REGEDIT4\n\n" + record(0, account("a", "\"pwd128\"=\"5AE91E\"\n")) +
                         record(1, account("b", "\"pwd128\"=\"" + pwd128 + "\"\n")) +
                         record(2, account("c", "\"pwd128\"=\"5AE91E\"\n"))));
    AccountTable table;
    AccountStore(hive).load(table);
    QCOMPARE(table.AccountServers(), (QStringList{"a", "b", "c"}));
    QCOMPARE(table.AccountPasswords(), (QStringList{"ab", "", "ab"}));
}

void TstAccountStore::noAccounts() {
    RegistryHive hive;
    AccountTable table;
    AccountStore store(hive);
    store.load(table);
    QVERIFY(table.isEmpty());
    QCOMPARE(subkeys(hive, kAccounts), QStringList{"0"});
    QCOMPARE(subkeys(hive, kAccounts + "\\0"), QStringList());
    store.save(table);
    QCOMPARE(subkeys(hive, kAccounts), QStringList());
    QCOMPARE(subkeys(hive, AccountStore::orphanedKeyPath()), QStringList{"<missing>"});
}

void TstAccountStore::fiveLoadedThreeSaved() {
    RegistryHive hive;
    AccountStore store(hive);
    store.save(tableOf({"a", "b", "c", "d", "e"}));
    AccountTable table;
    store.load(table);
    QCOMPARE(table.count(), 5);
    table.remove(1);
    table.remove(2);
    store.save(table);
    QCOMPARE(subkeys(hive, kAccounts), (QStringList{"0", "1", "2"}));
    QCOMPARE(stored(hive, kAccounts + "\\2", "Server"), QString("e"));
    AccountTable again;
    AccountStore(hive).load(again);
    QCOMPARE(again.AccountServers(), (QStringList{"a", "c", "e"}));
}

void TstAccountStore::savedRecordLayout() {
    RegistryHive hive;
    AccountTable table;
    Account a = make("pop.example", "pw");
    a.Security = "";  // empty reads as tls and is stored as such
    a.Port = "";
    table.append(a);
    Account b = make("other.example");
    b.Security = "starttls";
    b.Port = "no number";
    table.append(b);
    AccountStore(hive).save(table);

    TRegistry reg(hive);
    QVERIFY(reg.OpenKey(kAccounts + "\\0", false));
    QCOMPARE(reg.GetValueNames(),
             (QStringList{"Check", "Server", "Type", "Login", "pwd128", "Description", "Security", "Port"}));
    QCOMPARE(reg.ReadString("Security"), QString("tls"));
    QCOMPARE(reg.ReadString("Port"), QString("995"));
    QCOMPARE(reg.ReadString("pwd128").size(), 2 + 2 * 2);
    QVERIFY(reg.OpenKey(kAccounts + "\\1", false));
    QCOMPARE(reg.ReadString("Security"), QString("starttls"));
    QCOMPARE(reg.ReadString("Port"), QString("110"));
    QCOMPARE(reg.ReadString("pwd128"), QString());  // an empty password is stored empty
}

void TstAccountStore::movedAccountSwapsRecords() {
    RegistryHive hive;
    AccountStore store(hive);
    store.save(tableOf({"first", "second", "third"}));
    AccountTable table;
    store.load(table);
    table.swap(2, 1);  // "third" moves up
    store.save(table);
    QCOMPARE(stored(hive, kAccounts + "\\1", "Server"), QString("third"));
    QCOMPARE(stored(hive, kAccounts + "\\1", "Login"), QString("user-third"));
    QCOMPARE(stored(hive, kAccounts + "\\2", "Server"), QString("second"));
    QCOMPARE(stored(hive, kAccounts + "\\2", "Description"), QString("Mail at second"));
}

void TstAccountStore::passwordsRoundTripAndChange() {
    RegistryHive hive;
    AccountStore store(hive);
    int seed = 0x21;
    store.cipher().setSeedSource([&seed] { return seed++; });
    AccountTable table;
    table.append(make("a", "correct horse"));
    table.append(make("b", QString::fromUtf16(u"Grüße")));
    store.save(table);
    const QString firstText = stored(hive, kAccounts + "\\0", "pwd128");
    QCOMPARE(firstText.size(), 2 + 2 * 13);

    AccountTable loaded;
    store.load(loaded);
    QCOMPARE(loaded.AccountPasswords(), table.AccountPasswords());
    store.save(loaded);
    QVERIFY(stored(hive, kAccounts + "\\0", "pwd128") != firstText);  // a new seed at every save
}

void TstAccountStore::orphanedRecordsAreKept() {
    // \1 has no Server, so \2 and \4 were never loaded; \1 itself holds a login.
    QTemporaryDir dir;
    RegistryHive hive;
    QVERIFY(loadText(hive, dir,
                     "REGEDIT4\n\n" + record(0, account("a")) + record(1, "\"Login\"=\"half\"\n") +
                         record(2, account("b")) + record(4, account("c")) + record(5, "") +
                         "[HKEY_CURRENT_USER\\Software\\Quorvane\\Pelnoria\\PopAccounts.orphaned\\0]\n"
                         "\"Server\"=\"earlier\"\n"));
    AccountTable table;
    AccountStore store(hive);
    store.load(table);
    QCOMPARE(table.AccountServers(), QStringList{"a"});
    table.append(make("new"));
    store.save(table);

    QCOMPARE(subkeys(hive, kAccounts), (QStringList{"0", "1"}));
    QCOMPARE(stored(hive, kAccounts + "\\1", "Server"), QString("new"));
    QCOMPARE(stored(hive, kAccounts + "\\1", "Login"), QString("user-new"));  // nothing of "half"
    const QString orphans = AccountStore::orphanedKeyPath();
    QCOMPARE(subkeys(hive, orphans), (QStringList{"0", "1", "2", "3"}));
    QCOMPARE(stored(hive, orphans + "\\0", "Server"), QString("earlier"));
    QCOMPARE(stored(hive, orphans + "\\1", "Login"), QString("half"));
    QCOMPARE(stored(hive, orphans + "\\2", "Server"), QString("b"));
    QCOMPARE(stored(hive, orphans + "\\3", "Description"), QString("Mail at c"));

    // A second save finds nothing more to move.
    AccountTable again;
    store.load(again);
    store.save(again);
    QCOMPARE(subkeys(hive, orphans).size(), 4);
}

void TstAccountStore::recordWithWrongTypeIsNotLost() {
    QTemporaryDir dir;
    RegistryHive hive;
    QVERIFY(loadText(hive, dir,
                     "REGEDIT4\n\n" + record(0, account("a")) +
                         record(1, "\"Server\"=\"b\"\n\"Login\"=dword:00000001\n") +
                         record(2, account("c"))));
    AccountTable table;
    AccountStore store(hive);
    try {
        store.load(table);
        QFAIL("a damaged record was not reported");
    } catch (const ERegistryException &e) {
        QVERIFY2(e.message().contains("Login"), qPrintable(e.message()));
        QVERIFY2(e.message().contains(AccountStore::orphanedKeyPath()), qPrintable(e.message()));
    }
    // Only the damaged account is left out; the one after it is read as ever.
    QCOMPARE(table.AccountServers(), (QStringList{"a", "c"}));
    QCOMPARE(table.AccountLogins(), (QStringList{"user-a", "user-c"}));

    store.save(table);
    QCOMPARE(subkeys(hive, kAccounts), (QStringList{"0", "1"}));
    QCOMPARE(stored(hive, kAccounts + "\\1", "Server"), QString("c"));
    QCOMPARE(stored(hive, kAccounts + "\\1", "Login"), QString("user-c"));
    QCOMPARE(subkeys(hive, AccountStore::orphanedKeyPath()), QStringList{"0"});
    QCOMPARE(stored(hive, AccountStore::orphanedKeyPath() + "\\0", "Server"), QString("b"));

    // The next start reads both accounts and no error.
    AccountTable again;
    AccountStore(hive).load(again);
    QCOMPARE(again.AccountServers(), (QStringList{"a", "c"}));
}

void TstAccountStore::tableColumnsMoveTogether() {
    AccountTable table = tableOf({"a", "b", "c"});
    table.replace(1, make("B", "pw"));
    table.swap(0, 2);
    table.remove(1);
    QCOMPARE(table.AccountServers(), (QStringList{"c", "a"}));
    QCOMPARE(table.AccountLogins(), (QStringList{"user-c", "user-a"}));
    QCOMPARE(table.AccountDescriptions().size(), 2);
    QCOMPARE(table.AccountPasswords().size(), 2);
    QCOMPARE(table.AccountChecks().size(), 2);
    QCOMPARE(table.AccountTypes().size(), 2);
    QCOMPARE(table.AccountSecurities().size(), 2);
    QCOMPARE(table.AccountPorts().size(), 2);
    QCOMPARE(table.AccountPasswordCommands().size(), 2);
    QCOMPARE(table.AccountAuths().size(), 2);
    QCOMPARE(table.AccountKeyrings().size(), 2);
    table.clear();
    QVERIFY(table.isEmpty());
    QVERIFY(table.AccountPorts().isEmpty());
}

// The command and the log-on are stored beside the other values and only where used; the
// record of an account without them keeps today's layout (savedRecordLayout).
void TstAccountStore::passwordCommandAndAuthRoundTrip() {
    RegistryHive hive;
    AccountTable table;
    Account a = make("pop.example");
    a.PasswordCommand = "token-helper --account \"work mail\"";
    a.Auth = "oauthbearer";
    table.append(a);
    table.append(make("plain.example", "pw"));
    AccountStore(hive).save(table);

    TRegistry reg(hive);
    QVERIFY(reg.OpenKey(kAccounts + "\\0", false));
    QCOMPARE(reg.GetValueNames(), (QStringList{"Check", "Server", "Type", "Login", "pwd128", "Description",
                                               "Security", "Port", "PasswordCommand", "Auth"}));
    QVERIFY(reg.OpenKey(kAccounts + "\\1", false));
    QVERIFY(!reg.ValueExists("PasswordCommand"));
    QVERIFY(!reg.ValueExists("Auth"));

    AccountTable loaded;
    AccountStore(hive).load(loaded);
    QCOMPARE(loaded.count(), 2);
    QCOMPARE(loaded.row(0).PasswordCommand, a.PasswordCommand);
    QCOMPARE(loaded.authOf(0), MailAuth::OAuthBearer);
    QVERIFY(loaded.usesPasswordCommand(0));
    QVERIFY(!loaded.usesPasswordCommand(1));
    QCOMPARE(loaded.authOf(1), MailAuth::Password);
    QCOMPARE(loaded.row(1).Password, QString("pw"));
}

// An IMAP record carries its folder and trash choice; POP3 records and records written before IMAP
// have none, and read as INBOX with the server's own trash.
void TstAccountStore::imapAccountRoundTrip() {
    QTemporaryDir dir;
    RegistryHive hive;
    QVERIFY(
        loadText(hive, dir,
                 "REGEDIT4\n\n" + record(0, account("old")) +
                     record(1, account("i", "\"Security\"=\"starttls\"\n").replace("\"pop3\"", "\"imap\""))));
    AccountTable table;
    AccountStore(hive).load(table);
    QCOMPARE(table.protocolOf(0), MailProtocol::Pop3);
    QCOMPARE(table.protocolOf(1), MailProtocol::Imap);
    QVERIFY(table.isActive(1));
    QCOMPARE(table.portOf(1), quint16(143));  // no Port value: the IMAP port of STARTTLS
    QCOMPARE(table.folderOf(1), QString("INBOX"));
    QVERIFY(table.movesToTrash(1));
    QCOMPARE(table.trashFolderOf(1), QString());

    Account imap = make("imap.example");
    imap.Type = "imap";
    imap.Port = {};
    imap.Folder = "Lists/Big mail";
    imap.MoveToTrash = "no";
    table.replace(1, imap);
    AccountStore(hive).save(table);
    QCOMPARE(stored(hive, kAccounts + "\\1", "Port"), QString("993"));
    QCOMPARE(stored(hive, kAccounts + "\\0", "Folder"), QString("<missing>"));

    AccountTable loaded;
    AccountStore(hive).load(loaded);
    QCOMPARE(loaded.folderOf(1), QString("Lists/Big mail"));
    QVERIFY(!loaded.movesToTrash(1));
    QCOMPARE(loaded.row(1).Type, QString("imap"));
    QCOMPARE(loaded.portOf(0), quint16(995));
}

void TstAccountStore::authTextsLoad_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("auth");
    QTest::newRow("absent") << QByteArray() << "";
    QTest::newRow("xoauth2") << QByteArray("\"Auth\"=\"xoauth2\"\n") << "xoauth2";
    QTest::newRow("upper case") << QByteArray("\"Auth\"=\"OAUTHBEARER\"\n") << "oauthbearer";
    QTest::newRow("unknown reads as password") << QByteArray("\"Auth\"=\"kerberos\"\n") << "";
}

void TstAccountStore::authTextsLoad() {
    QFETCH(QByteArray, value);
    QFETCH(QString, auth);
    QTemporaryDir dir;
    RegistryHive hive;
    QVERIFY(loadText(hive, dir, "REGEDIT4\n\n" + record(0, account("a.example", value))));
    AccountTable table;
    AccountStore(hive).load(table);
    QCOMPARE(table.count(), 1);
    QCOMPARE(table.row(0).Auth, auth);
    QCOMPARE(table.row(0).PasswordCommand, QString());
}

void TstAccountStore::keyringAccountKeepsAMarkerInsteadOfPwd128() {
    RegistryHive hive;
    FakeKeyring keyring;
    AccountTable table;
    table.append(inKeyring("pop.example", "kept-aside"));
    table.append(make("plain.example", "pw"));
    AccountStore store(hive);
    store.setKeyring(&keyring);
    store.save(table);

    QCOMPARE(stored(hive, kAccounts + "\\0", "pwd128"), QString("<missing>"));
    QCOMPARE(stored(hive, kAccounts + "\\0", "Keyring"), QString("user-pop.example@pop.example:995"));
    QCOMPARE(keyring.entries.value("user-pop.example@pop.example:995"), QString("kept-aside"));
    QCOMPARE(stored(hive, kAccounts + "\\1", "Keyring"), QString("<missing>"));
    QCOMPARE(stored(hive, kAccounts + "\\1", "pwd128").size(), 2 + 2 * 2);
    QVERIFY(store.keyringProblems().isEmpty());

    AccountTable loaded;
    AccountStore again(hive);
    again.setKeyring(&keyring);
    again.load(loaded);
    QCOMPARE(loaded.row(0).Password, QString("kept-aside"));
    QVERIFY(loaded.usesKeyring(0));
    QCOMPARE(loaded.row(1).Password, QString("pw"));
    QVERIFY(!loaded.usesKeyring(1));
    // Saving unchanged passwords writes nothing to the keyring.
    keyring.writes = 0;
    again.save(loaded);
    QCOMPARE(keyring.writes, 0);
}

// A keyring that is gone or locked costs the passwords kept there, is asked once, and leaves the
// other accounts as they are; each account it cost is named with the reason.
void TstAccountStore::keyringGoneAtLoadCostsOnlyItsAccounts() {
    RegistryHive hive;
    FakeKeyring keyring;
    AccountTable table;
    table.append(inKeyring("a.example", "pa"));
    table.append(make("plain.example", "pw"));
    table.append(inKeyring("b.example", "pb"));
    AccountStore store(hive);
    store.setKeyring(&keyring);
    store.save(table);

    keyring.unavailable = true;
    keyring.reads = 0;
    AccountTable loaded;
    AccountStore again(hive);
    again.setKeyring(&keyring);
    again.load(loaded);
    QCOMPARE(loaded.count(), 3);
    QCOMPARE(loaded.AccountPasswords(), (QStringList{"", "pw", ""}));
    QCOMPARE(loaded.AccountServers(), (QStringList{"a.example", "plain.example", "b.example"}));
    QCOMPARE(keyring.reads, 1);
    QCOMPARE(again.keyringProblems().size(), 2);
    QCOMPARE(again.keyringProblems()[0].row, 0);
    QCOMPARE(again.keyringProblems()[1].row, 2);
    QCOMPARE(again.keyringProblems()[1].error, QString("The desktop keyring is locked."));

    // No keyring at all reads the same way.
    AccountTable none;
    AccountStore without(hive);
    without.setKeyring(nullptr);
    without.load(none);
    QCOMPARE(none.AccountPasswords(), (QStringList{"", "pw", ""}));
}

// The run that did not get a password must not overwrite the entry with nothing; a password the
// user typed at the check goes in.
void TstAccountStore::lockedKeyringAtStartKeepsTheEntry() {
    RegistryHive hive;
    FakeKeyring keyring;
    AccountTable table;
    table.append(inKeyring("a.example", "pa"));
    table.append(inKeyring("b.example", "pb"));
    AccountStore first(hive);
    first.setKeyring(&keyring);
    first.save(table);

    keyring.unavailable = true;
    AccountTable loaded;
    AccountStore store(hive);
    store.setKeyring(&keyring);
    store.load(loaded);
    keyring.unavailable = false;
    Account b = loaded.row(1);
    b.Password = "typed";
    loaded.replace(1, b);
    store.save(loaded);
    QCOMPARE(keyring.entries.value("user-a.example@a.example:995"), QString("pa"));
    QCOMPARE(keyring.entries.value("user-b.example@b.example:995"), QString("typed"));
    QCOMPARE(stored(hive, kAccounts + "\\0", "pwd128"), QString("<missing>"));
    QCOMPARE(stored(hive, kAccounts + "\\0", "Keyring"), QString("user-a.example@a.example:995"));
}

// Losing a password is worse than keeping it enciphered in the record: it goes into pwd128
// beside the marker, is used at the next start, and moves to the keyring once it answers.
void TstAccountStore::passwordTheKeyringCannotTakeIsKeptInTheRecord() {
    RegistryHive hive;
    FakeKeyring keyring;
    keyring.unavailable = true;
    AccountTable table;
    table.append(inKeyring("a.example", "pa"));
    AccountStore store(hive);
    store.setKeyring(&keyring);
    store.save(table);
    QCOMPARE(store.keyringProblems().size(), 1);
    QCOMPARE(stored(hive, kAccounts + "\\0", "pwd128").size(), 2 + 2 * 2);
    QVERIFY(stored(hive, kAccounts + "\\0", "Keyring") != QString("<missing>"));

    keyring.unavailable = false;  // answers now, but holds nothing yet
    AccountTable loaded;
    AccountStore again(hive);
    again.setKeyring(&keyring);
    again.load(loaded);
    QCOMPARE(loaded.row(0).Password, QString("pa"));
    QVERIFY(loaded.usesKeyring(0));
    QVERIFY(again.keyringProblems().isEmpty());
    again.save(loaded);
    QCOMPARE(keyring.entries.value("user-a.example@a.example:995"), QString("pa"));
    QCOMPARE(stored(hive, kAccounts + "\\0", "pwd128"), QString("<missing>"));
}

void TstAccountStore::entriesOfRemovedAccountsAreRemoved() {
    RegistryHive hive;
    FakeKeyring keyring;
    AccountTable table;
    table.append(inKeyring("a.example", "pa"));
    table.append(inKeyring("b.example", "pb"));
    table.append(inKeyring("c.example", "pc"));
    AccountStore store(hive);
    store.setKeyring(&keyring);
    store.save(table);
    QCOMPARE(keyring.entries.size(), 3);

    table.remove(0);
    Account b = table.row(0);
    b.Keyring.clear();  // back into the record
    table.replace(0, b);
    store.save(table);
    QCOMPARE(keyring.entries.keys(), QStringList{"user-c.example@c.example:995"});
    QCOMPARE(stored(hive, kAccounts + "\\0", "Keyring"), QString("<missing>"));
    QCOMPARE(stored(hive, kAccounts + "\\0", "pwd128").size(), 2 + 2 * 2);
}

QTEST_GUILESS_MAIN(TstAccountStore)
#include "tst_accountstore.moc"
