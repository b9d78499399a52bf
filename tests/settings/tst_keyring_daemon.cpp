// SPDX-License-Identifier: GPL-3.0-or-later
// Account passwords in a real Secret Service keyring: GNOME Keyring on a private session bus
// (keyring-session.sh), unlocked, then locked; and, in a run of its own, no keyring at all.
#include "platform/Registry.h"
#include "settings/AccountStore.h"
#include "settings/AccountTable.h"
#include "settings/KeyringSecrets.h"
#include "settings/PasswordKeyring.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

using namespace pelnoria;

namespace {

const QString kAccounts = QStringLiteral("\\Software\\Quorvane\\Pelnoria\\PopAccounts");

Account account(const QString &server, const QString &password, bool keyring) {
    return {"Mail at " + server,
            "user",
            password,
            server,
            "yes",
            "pop3",
            "tls",
            "995",
            QString(),
            QString(),
            keyring ? QStringLiteral("yes") : QString()};
}

QString stored(RegistryHive &hive, const QString &path, const QString &name) {
    TRegistry reg(hive);
    if (!reg.OpenKey(path, false) || !reg.ValueExists(name)) return "<missing>";
    return reg.ReadString(name);
}

bool inKeyringSession() { return qEnvironmentVariableIsSet("PELNORIA_KEYRING_SESSION"); }
bool silentRun() { return qEnvironmentVariableIsSet("PELNORIA_KEYRING_SILENT"); }

// Takes every call to the Secret Service and never answers.
class SilentService final : public QDBusVirtualObject {
public:
    int calls = 0;
    QString introspect(const QString &) const override { return {}; }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &) override {
        ++calls;
        message.setDelayedReply(true);
        return true;
    }
};

}  // namespace

class TestKeyringDaemon : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (!inKeyringSession() && !silentRun() && !qEnvironmentVariableIsSet("PELNORIA_KEYRING_GONE"))
            QFAIL(
                "run through keyring-session.sh, or with PELNORIA_KEYRING_GONE for the run without a "
                "keyring");
    }

    void entriesRoundTrip() {
        if (!inKeyringSession()) QSKIP("a run without a working keyring");
        SecretServiceKeyring keyring;
        const QString key = QStringLiteral("alice@pop.example.test:995");
        QCOMPARE(keyring.read(key).status, PasswordKeyring::Status::NotFound);
        QCOMPARE(keyring.write(key, QStringLiteral("first \u00e9")).status, PasswordKeyring::Status::Ok);
        PasswordKeyring::Answer answer = keyring.read(key);
        QCOMPARE(answer.status, PasswordKeyring::Status::Ok);
        QCOMPARE(answer.secret, QStringLiteral("first \u00e9"));
        QCOMPARE(keyring.write(key, QStringLiteral("second")).status, PasswordKeyring::Status::Ok);
        QCOMPARE(keyring.read(key).secret, QStringLiteral("second"));
        QCOMPARE(keyring.remove(key).status, PasswordKeyring::Status::Ok);
        QCOMPARE(keyring.read(key).status, PasswordKeyring::Status::NotFound);
    }

    // The store keeps the password in the daemon, not in the record, and reads it back; then the
    // keyring is locked, and only the account kept there loses its password.
    void storeThroughTheDaemonThenLocked() {
        if (!inKeyringSession()) QSKIP("a run without a working keyring");
        SecretServiceKeyring keyring(SteadyClock::system(), 5000);
        RegistryHive hive;
        AccountTable table;
        table.append(account("kept.example", "in-the-keyring", true));
        table.append(account("plain.example", "in-the-record", false));
        AccountStore store(hive);
        store.setKeyring(&keyring);
        store.save(table);
        QVERIFY(store.keyringProblems().isEmpty());
        QCOMPARE(stored(hive, kAccounts + "\\0", "pwd128"), QString("<missing>"));
        QCOMPARE(keyring.read("user@kept.example:995").secret, QString("in-the-keyring"));

        AccountTable loaded;
        AccountStore again(hive);
        again.setKeyring(&keyring);
        again.load(loaded);
        QCOMPARE(loaded.AccountPasswords(), (QStringList{"in-the-keyring", "in-the-record"}));

        // A plain method call: QDBusInterface would introspect the service, and Qt keeps what it
        // builds from that for the life of the process.
        QDBusMessage lock = QDBusMessage::createMethodCall(
            "org.freedesktop.secrets", "/org/freedesktop/secrets", "org.freedesktop.Secret.Service", "Lock");
        lock << QVariant::fromValue(
            QList<QDBusObjectPath>{QDBusObjectPath("/org/freedesktop/secrets/collection/login")});
        const QDBusMessage reply = QDBusConnection::sessionBus().call(lock);
        QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));

        AccountTable locked;
        AccountStore third(hive);
        third.setKeyring(&keyring);
        third.load(locked);
        QCOMPARE(locked.AccountPasswords(), (QStringList{"", "in-the-record"}));
        QCOMPARE(third.keyringProblems().size(), 1);
        QCOMPARE(third.keyringProblems()[0].row, 0);
        qInfo() << "locked keyring:" << third.keyringProblems()[0].error;
    }

    // No Secret Service on the bus: a clear answer, at once, and the store goes on without it.
    void keyringGone() {
        if (inKeyringSession() || silentRun()) QSKIP("a run with a keyring on the bus");
        SecretServiceKeyring keyring(SteadyClock::system(), 5000);
        QElapsedTimer elapsed;
        elapsed.start();
        const PasswordKeyring::Answer answer = keyring.read("user@kept.example:995");
        QCOMPARE(answer.status, PasswordKeyring::Status::Unavailable);
        QVERIFY(!answer.error.isEmpty());
        qInfo() << "no keyring:" << answer.error << elapsed.elapsed() << "ms";

        RegistryHive hive;
        AccountTable table;
        table.append(account("kept.example", "pk", true));
        table.append(account("plain.example", "pp", false));
        AccountStore store(hive);
        store.setKeyring(&keyring);
        store.save(table);  // kept in the record beside the marker: nothing is lost
        QCOMPARE(store.keyringProblems().size(), 1);
        AccountTable loaded;
        AccountStore again(hive);
        again.setKeyring(&keyring);
        again.load(loaded);
        QCOMPARE(loaded.AccountPasswords(), (QStringList{"pk", "pp"}));
        QVERIFY(loaded.usesKeyring(0));
    }

    // A keyring that takes the call and never answers costs one time-out on the keyring's clock,
    // counted from the call; the store then asks it no more.
    void silentKeyringTimesOutOnTheClock() {
        if (!silentRun()) QSKIP("the run with a silent keyring");
        SilentService silent;
        QDBusConnection bus = QDBusConnection::sessionBus();
        QVERIFY(bus.registerService("org.freedesktop.secrets"));
        QVERIFY(bus.registerVirtualObject("/org/freedesktop/secrets", &silent, QDBusConnection::SubPath));

        ManualSteadyClock clock;
        SecretServiceKeyring keyring(clock, 30000);
        clock.advance(3600 * 1000);  // a long idle first
        QTimer advance;
        int ticks = 0;
        QObject::connect(&advance, &QTimer::timeout, [&] {
            if (silent.calls > 0 && ticks++ < 100) clock.advance(10000);
        });
        advance.start(50);
        RegistryHive hive;
        {
            TRegistry reg(hive);
            for (int n = 0; n < 3; ++n) {
                QVERIFY(reg.OpenKey(kAccounts + QStringLiteral("\\%1").arg(n), true));
                reg.WriteString("Server", QStringLiteral("s%1.example").arg(n));
                reg.WriteString("Login", "user");
                reg.WriteString("Check", "yes");
                reg.WriteString("Type", "pop3");
                if (n != 1) reg.WriteString("Keyring", QStringLiteral("user@s%1.example:995").arg(n));
            }
        }
        AccountTable table;
        AccountStore store(hive);
        store.setKeyring(&keyring);
        store.load(table);
        QCOMPARE(table.count(), 3);
        QVERIFY(silent.calls > 0);
        QCOMPARE(store.keyringProblems().size(), 2);
        QCOMPARE(store.keyringProblems()[0].error,
                 QString("The desktop keyring did not answer within 30 seconds (it may be locked)."));
        QCOMPARE(ticks, 3);  // 30 seconds for the first account, none for the second keyring account
    }

    // The running program's load asks the silent keyring without waiting for it: the accounts are
    // there at once, the keyring account's password marked as still coming.
    void silentKeyringHoldsNoLoad() {
        if (!silentRun()) QSKIP("the run with a silent keyring");
        SilentService silent;
        QDBusConnection bus = QDBusConnection::sessionBus();
        QVERIFY(bus.registerService("org.freedesktop.secrets"));
        QVERIFY(bus.registerVirtualObject("/org/freedesktop/secrets", &silent, QDBusConnection::SubPath));
        RegistryHive hive;
        {
            TRegistry reg(hive);
            QVERIFY(reg.OpenKey(kAccounts + "\\0", true));
            reg.WriteString("Server", "s0.example");
            reg.WriteString("Login", "user");
            reg.WriteString("Check", "yes");
            reg.WriteString("Type", "pop3");
            reg.WriteString("Keyring", "user@s0.example:995");
        }
        SecretServiceKeyring keyring;
        AccountTable table;
        KeyringSecrets secrets(table);
        secrets.setKeyring(&keyring);
        AccountStore store(hive);
        store.setSecrets(&secrets);
        QElapsedTimer elapsed;
        elapsed.start();
        store.load(table);
        secrets.read(store.unreadKeyringKeys());
        secrets.start();
        QVERIFY2(elapsed.elapsed() < 5000, qPrintable(QString::number(elapsed.elapsed())));
        QCOMPARE(table.count(), 1);
        QCOMPARE(secrets.stateOf("user@s0.example:995"), KeyringSecrets::State::Pending);
        // Still coming a while later (the keyring library may still wait for the earlier test's
        // silent calls, so this one's are not counted).
        QTest::qWait(200);
        QCOMPARE(secrets.stateOf("user@s0.example:995"), KeyringSecrets::State::Pending);
    }

    // With no keyring on the bus the answer comes by itself, in words that say so.
    void goneKeyringAnswersWithoutWaiting() {
        if (inKeyringSession() || silentRun()) QSKIP("a run with a keyring on the bus");
        SecretServiceKeyring keyring;
        QObject context;
        bool answered = false;
        PasswordKeyring::Answer got;
        keyring.startRead("user@kept.example:995", &context, [&](const PasswordKeyring::Answer &a) {
            got = a;
            answered = true;
        });
        QVERIFY(!answered);  // never inside the call
        QTRY_VERIFY(answered);
        QCOMPARE(got.status, PasswordKeyring::Status::Unavailable);
        QVERIFY(got.error.contains("keyring"));
    }
};

QTEST_GUILESS_MAIN(TestKeyringDaemon)
#include "tst_keyring_daemon.moc"
