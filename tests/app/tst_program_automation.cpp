// SPDX-License-Identifier: GPL-3.0-or-later
#include "NotificationMock.h"
#include "app/ProgramAutomation.h"
#include "app/ProgramWindows.h"
#include "app/TMainForm.h"
#include "inbox/PreviewSession.h"
#include "inbox/cycle/CheckCycle.h"
#include "inbox/cycle/FakeMailControl.h"
#include "inbox/window/TInboxPreview.h"
#include "preview/TEmailPreviewForm.h"
#include "settings/AccountStore.h"
#include "settings/PasswordKeyring.h"
#include "settings/StorePaths.h"
#include "settings/window/TSettingsForm.h"
#include "skins/TNotifierForm.h"
#include "support/PrivateSessionBus.h"
#include "support/TestServices.h"

#include <QCheckBox>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDialog>
#include <QListWidget>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

using namespace pelnoria;
using test::FakeMailControl;
using test::fakeMessage;
using test::NotificationMock;
using test::PrivateSessionBus;

namespace {
const QString kName = QStringLiteral("com.quorvane.Pelnoria");
const QString kPath = QStringLiteral("/com/quorvane/Pelnoria");
}  // namespace

// A keyring that answers when the test says so, as one whose unlock prompt waits for the user.
// failuresLeft answers are "cannot answer" before it answers properly.
class HeldKeyring final : public PasswordKeyring {
public:
    struct Held {
        QString key;
        QPointer<QObject> context;
        Reply reply;
    };
    QHash<QString, QString> entries;
    QList<Held> held;
    int reads = 0;
    int failuresLeft = 0;

    Answer read(const QString &key) override { return answerFor(key); }
    Answer write(const QString &key, const QString &secret) override {
        entries.insert(key, secret);
        return {Status::Ok, {}, {}};
    }
    Answer remove(const QString &key) override {
        return {entries.remove(key) ? Status::Ok : Status::NotFound, {}, {}};
    }
    void startRead(const QString &key, QObject *context, Reply reply) override {
        ++reads;
        held << Held{key, context, std::move(reply)};
    }
    void release() {
        for (const Held &h : std::exchange(held, {}))
            if (h.context) h.reply(answerFor(h.key));
    }

private:
    Answer answerFor(const QString &key) {
        if (failuresLeft > 0) {
            --failuresLeft;
            return {Status::Unavailable, {}, "No desktop keyring answers."};
        }
        if (!entries.contains(key)) return {Status::NotFound, {}, "no entry"};
        return {Status::Ok, entries.value(key), {}};
    }
};

class NewMailListener : public QObject {
    Q_OBJECT
public:
    QList<int> counts;
public slots:
    void onNewMail(int count) { counts << count; }
};

// The whole program as the desktop reaches it: over its D-Bus interface and through the
// notifications of a mock notification service, both on a private session bus.
class TstProgramAutomation : public QObject {
    Q_OBJECT
private:
    struct Rig {
        // capabilities: of the mock notification service; empty: no service on the bus.
        explicit Rig(const QString &capabilities, const std::function<void(Rig &)> &before = {}) {
            if (!bus.isRunning()) return;
            if (!capabilities.isEmpty()) mock = std::make_unique<NotificationMock>(bus, capabilities);
            paths.ensureFolders();
            program.setMailControlFactory([this] {
                auto mail = std::make_unique<FakeMailControl>();
                mail->servers = servers;
                mail->commandLog = mails.isEmpty() ? &inboxCommands : &previewCommands;
                mails << mail.get();
                return std::unique_ptr<MailControl>(std::move(mail));
            });
            store([](RegistryHive &hive) {
                AccountTable table;
                table.append({.Description = "A",
                              .Login = "user",
                              .Password = "secret",
                              .Server = "a.example",
                              .Check = "yes",
                              .Type = "pop3",
                              .Security = "tls"});
                AccountStore(hive).save(table);
                TRegistry reg(hive);
                reg.OpenKey(storeKeyPath("Settings"), true);
                reg.WriteBool("AutoCheck", false);
                reg.WriteBool("ShowWizard", false);
            });
            if (before) before(*this);
            program.loadStore();
            program.setWindowsMadeHook([this] {
                automation = std::make_unique<ProgramAutomation>(program, bus.connect("program"));
            });
            program.createWindows();
            automation->settingsLoaded();
        }
        void store(const std::function<void(RegistryHive &)> &write) {
            RegistryHive hive;
            hive.load(paths.registryFile());
            write(hive);
            QVERIFY(hive.save());
        }
        bool ready() const { return bus.isRunning() && (!mock || mock->running); }
        QDBusMessage call(const QString &method) {
            const QDBusMessage msg =
                QDBusMessage::createMethodCall(kName, kPath, ProgramBusService::interfaceName(), method);
            return bus.connect("client").call(msg, QDBus::BlockWithGui, 5000);
        }
        QVariant property(const QString &name) {
            QDBusMessage msg =
                QDBusMessage::createMethodCall(kName, kPath, "org.freedesktop.DBus.Properties", "Get");
            msg << ProgramBusService::interfaceName() << name;
            const QDBusMessage reply = bus.connect("client").call(msg, QDBus::BlockWithGui, 5000);
            return reply.arguments().value(0).value<QDBusVariant>().variant();
        }
        CheckCycle &cycle() { return program.previewSession().cycle(); }
        bool cycleDone() {
            return cycle().isIdle() && !cycle().commandRunning() && !cycle().checkFinishPending();
        }
        // Checks over the bus and waits until the check has ended.
        bool checkOverBus() {
            const QDBusMessage reply = call("Check");
            if (reply.arguments() != QVariantList{true}) {
                qWarning() << "Check answered" << reply;
                return false;
            }
            QTest::qWait(20);
            return QTest::qWaitFor([this] { return cycleDone() && !program.inboxPreview().isBusy(); }, 10000);
        }
        void arrive(const QString &uid, const QString &subject) {
            servers["a.example"].messages << fakeMessage(uid, 2048, subject);
            for (FakeMailControl *m : std::as_const(mails))
                if (m) m->servers = servers;
        }
        QStringList serverIds() {
            QStringList ids;
            for (const auto &m : mails.first()->servers.value("a.example").messages) ids << m.uniqueId;
            return ids;
        }

        PrivateSessionBus bus;
        std::unique_ptr<NotificationMock> mock;
        test::TestEnvironment env;
        ManualSteadyClock steady;
        ProgramPaths paths{ProgramPaths::defaultProgramDir(), env.profileDir(), env.profileDir() + "/config"};
        ProgramWindows program{
            {},
            paths,
            {env.messageBoxes, env.fileDialogs, env.urlOpener, env.processRunner, env.clock, steady}};
        std::unique_ptr<ProgramAutomation> automation;
        QHash<QString, test::FakeMailbox> servers;
        QList<QPointer<FakeMailControl>> mails;
        QStringList inboxCommands, previewCommands;
    };

private slots:
    void checkOverTheBusAnnouncesOnlyTheNewMessages() {
        Rig rig("body actions", [](Rig &r) {
            r.servers["a.example"].messages = {fakeMessage("a1", 1000, "First"),
                                               fakeMessage("a2", 1000, "Second")};
        });
        QVERIFY2(rig.ready(), qPrintable(rig.bus.errorText()));
        QVERIFY(rig.automation->onBus());
        NewMailListener listener;
        QVERIFY(rig.bus.connect("client").connect(kName, kPath, ProgramBusService::interfaceName(), "NewMail",
                                                  &listener, SLOT(onNewMail(int))));
        QCOMPARE(rig.property("WaitingCount"), QVariant(0));

        QVERIFY(rig.checkOverBus());
        QTRY_COMPARE(listener.counts, QList<int>{2});
        QCOMPARE(rig.property("WaitingCount"), QVariant(2));
        QCOMPARE(rig.property("Busy"), QVariant(false));
        QTRY_COMPARE(rig.mock->calls("Notify").size(), 1);
        QVariantList notify = rig.mock->calls("Notify").first().args;
        QCOMPARE(notify.value(3).toString(), QString("2 new messages"));
        QVERIFY(notify.value(4).toString().contains("First"));
        QVERIFY(NotificationMock::strings(notify.value(5)).contains("Delete"));

        // A check two minutes later, when one more message has come: only that one is announced.
        rig.steady.advance(120000);
        rig.arrive("a3", "Third");
        QVERIFY(rig.checkOverBus());
        QTRY_COMPARE(listener.counts, (QList<int>{2, 1}));
        QCOMPARE(rig.property("WaitingCount"), QVariant(3));
        QTRY_COMPARE(rig.mock->calls("Notify").size(), 2);
        notify = rig.mock->calls("Notify").last().args;
        QCOMPARE(notify.value(3).toString(), QString("New mail"));
        QCOMPARE(notify.value(4).toString(), QString("sender@example.org: Third (2.0 kB)"));

        // Nothing new: no signal, no notification.
        QVERIFY(rig.checkOverBus());
        QTest::qWait(100);
        QCOMPARE(listener.counts.size(), 2);
        QCOMPARE(rig.mock->calls("Notify").size(), 2);
    }

    void deleteActionDeletesTheAnnouncedMessagesOnly() {
        Rig rig("body actions", [](Rig &r) { r.servers["a.example"].messages = {fakeMessage("a1")}; });
        QVERIFY2(rig.ready(), qPrintable(rig.bus.errorText()));
        QVERIFY(rig.checkOverBus());
        rig.arrive("a2", "Spam");
        rig.arrive("a3", "More spam");
        QVERIFY(rig.checkOverBus());
        QTRY_VERIFY(rig.automation->notifications().notificationId() != 0);
        QCOMPARE(rig.automation->notifications().announcedRows().size(), 2);

        rig.mock->invoke(rig.automation->notifications().notificationId(), "delete");
        QTRY_VERIFY(rig.inboxCommands.contains("dele 3"));
        QTRY_VERIFY(rig.cycleDone() && !rig.program.inboxPreview().isBusy());
        QVERIFY(rig.inboxCommands.contains("dele 2"));
        QVERIFY(!rig.inboxCommands.contains("dele 1"));
        QCOMPARE(rig.serverIds(), QStringList{"a1"});
        QTRY_COMPARE(rig.property("WaitingCount"), QVariant(1));
        QCOMPARE(rig.mock->calls("CloseNotification").size(), 1);
    }

    // The announcement keeps only what finds its messages in the list again: by unique id, or
    // by number as long as no check has renumbered them since.
    void deleteActionFindsTheAnnouncedMessagesInTheList_data() {
        QTest::addColumn<bool>("uniqueIds");
        QTest::addColumn<bool>("checkSince");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("by id, checked since") << true << true << QStringList{"a1"};
        QTest::newRow("by number") << false << false << QStringList{"a1"};
        QTest::newRow("by number, checked since") << false << true << QStringList{"a1", "a2", "a3"};
    }
    void deleteActionFindsTheAnnouncedMessagesInTheList() {
        QFETCH(bool, uniqueIds);
        QFETCH(bool, checkSince);
        QFETCH(QStringList, left);
        Rig rig("body actions", [&](Rig &r) {
            r.servers["a.example"].messages = {fakeMessage("a1", 1000, "Kept")};
            r.servers["a.example"].uniqueIds = uniqueIds;
        });
        QVERIFY2(rig.ready(), qPrintable(rig.bus.errorText()));
        QVERIFY(rig.checkOverBus());
        rig.arrive("a2", "Spam");
        rig.arrive("a3", "More spam");
        QVERIFY(rig.checkOverBus());
        QTRY_VERIFY(rig.automation->notifications().notificationId() != 0);
        QCOMPARE(rig.automation->notifications().announcedRows().size(), 2);
        QTRY_COMPARE(rig.mock->calls("Notify").size(), 2);
        QVERIFY(rig.mock->calls("Notify").last().args.value(4).toString().contains("More spam"));
        if (checkSince) QVERIFY(rig.checkOverBus());

        rig.mock->invoke(rig.automation->notifications().notificationId(), "delete");
        if (left.size() == 3) {
            QTRY_COMPARE(rig.program.inboxPreview().documentList().item(0)->text(),
                         QString("The announced messages are no longer on the server."));
        } else {
            QTRY_VERIFY(rig.inboxCommands.contains("dele 3"));
            QTRY_VERIFY(rig.cycleDone() && !rig.program.inboxPreview().isBusy());
        }
        QVERIFY(!rig.inboxCommands.contains("dele 1"));
        QCOMPARE(rig.serverIds(), left);
    }

    void previewAndShowInboxActions() {
        Rig rig("body actions", [](Rig &r) {
            r.servers["a.example"].messages = {fakeMessage("a1", 1000, "Look"), fakeMessage("a2")};
        });
        QVERIFY2(rig.ready(), qPrintable(rig.bus.errorText()));
        QVERIFY(rig.checkOverBus());
        QTRY_VERIFY(rig.automation->notifications().notificationId() != 0);
        const uint id = rig.automation->notifications().notificationId();
        QVERIFY(!rig.program.inboxPreview().isVisible());
        rig.mock->invoke(id, "show-inbox");
        QTRY_VERIFY(rig.program.inboxPreview().isVisible());
        rig.mock->invoke(id, "preview");
        QTRY_VERIFY(rig.program.emailPreview());
        QTRY_VERIFY(rig.previewCommands.contains("connect a.example"));
    }

    void nothingStartsBehindAWindowThatWaitsForTheUser() {
        Rig rig("body actions", [](Rig &r) { r.servers["a.example"].messages = {fakeMessage("a1")}; });
        QVERIFY2(rig.ready(), qPrintable(rig.bus.errorText()));
        QVERIFY(rig.checkOverBus());
        rig.arrive("a2", "Spam");
        QVERIFY(rig.checkOverBus());
        QTRY_VERIFY(rig.automation->notifications().notificationId() != 0);
        const int commands = rig.inboxCommands.size();
        {
            QWidget modal;  // as the account window stands while the user edits
            modal.setWindowModality(Qt::ApplicationModal);
            modal.show();
            QTRY_VERIFY(QApplication::activeModalWidget());
            QCOMPARE(rig.call("Check").arguments(), QVariantList{false});
            rig.mock->invoke(rig.automation->notifications().notificationId(), "delete");
            QTest::qWait(200);
            QCOMPARE(rig.inboxCommands.size(), commands);
        }
        QCOMPARE(rig.serverIds(), (QStringList{"a1", "a2"}));
        QTRY_COMPARE(rig.program.inboxPreview().documentList().item(0)->text(),
                     QString("The announced messages were not deleted: Pelnoria is busy."));
    }

    void turnedOffNoNotificationButTheSignal() {
        Rig rig("body actions", [](Rig &r) {
            r.servers["a.example"].messages = {fakeMessage("a1")};
            r.store([](RegistryHive &hive) {
                TRegistry reg(hive);
                reg.OpenKey(storeKeyPath("Settings"), true);
                reg.WriteBool("DesktopNotifications", false);
            });
        });
        QVERIFY2(rig.ready(), qPrintable(rig.bus.errorText()));
        NewMailListener listener;
        QVERIFY(rig.bus.connect("client").connect(kName, kPath, ProgramBusService::interfaceName(), "NewMail",
                                                  &listener, SLOT(onNewMail(int))));
        QVERIFY(!rig.program.settingsWindow().findChild<QCheckBox *>("DesktopNotifications")->isChecked());
        QVERIFY(rig.checkOverBus());
        QTRY_COMPARE(listener.counts, QList<int>{1});
        QTest::qWait(100);
        QCOMPARE(rig.mock->calls("Notify").size(), 0);
    }

    // Accounts K (password in the keyring) and P (in the record), checked at start-up.
    static void keyringAccounts(Rig &r, HeldKeyring &keyring) {
        r.servers["kept.example"].messages = {fakeMessage("k1")};
        r.servers["plain.example"].messages = {fakeMessage("p1")};
        r.program.setPasswordKeyring(&keyring);
        r.store([&](RegistryHive &hive) {
            AccountTable table;
            table.append(
                {"K", "user", "from-keyring", "kept.example", "yes", "pop3", "tls", "", "", "", "yes"});
            table.append({.Description = "P",
                          .Login = "user",
                          .Password = "secret",
                          .Server = "plain.example",
                          .Check = "yes",
                          .Type = "pop3",
                          .Security = "tls"});
            AccountStore store(hive);
            store.setKeyring(&keyring);
            store.save(table);
            TRegistry reg(hive);
            reg.OpenKey(storeKeyPath("Settings"), true);
            reg.WriteBool("AutoCheck", true);
        });
    }

    // A keyring that has not answered holds neither the start nor the other accounts: the
    // program answers on the bus, P is listed, and K follows once its password comes.
    void slowKeyringHoldsNeitherStartUpNorTheOtherAccounts() {
        HeldKeyring keyring;
        Rig rig("body", [&](Rig &r) { keyringAccounts(r, keyring); });
        QVERIFY2(rig.ready(), qPrintable(rig.bus.errorText()));
        QTRY_COMPARE(keyring.held.size(), 1);
        QCOMPARE(rig.property("WaitingCount").isValid(), true);
        QTRY_VERIFY(rig.inboxCommands.contains("connect plain.example"));
        QTRY_VERIFY(rig.cycle().isIdle());
        QVERIFY(!rig.inboxCommands.contains("connect kept.example"));
        QCOMPARE(rig.cycle().keyringWaiting(), QList<int>{0});
        QVERIFY(rig.cycle().commandRunning());

        keyring.release();
        QTRY_VERIFY(rig.inboxCommands.contains("connect kept.example"));
        QTRY_VERIFY(rig.cycleDone());
        QCOMPARE(rig.program.inboxPreview().rowCount(), 2);
        QVERIFY(rig.mails.first()->logons.contains("user from-keyring "));
        QVERIFY(rig.cycle().accountFailures().isEmpty());
        QVERIFY(rig.env.messageBoxes.shown.isEmpty());
        QCOMPARE(keyring.reads, 1);
    }

    // A keyring that is gone, or silent past the wait, costs its account only: that account is
    // marked failed and the user is told once, with the way out.
    void keyringThatCannotAnswerIsToldOnce_data() {
        QTest::addColumn<bool>("silent");
        QTest::newRow("gone") << false;
        QTest::newRow("silent") << true;
    }
    void keyringThatCannotAnswerIsToldOnce() {
        QFETCH(bool, silent);
        HeldKeyring keyring;
        keyring.failuresLeft = silent ? 0 : 1;
        Rig rig("body", [&](Rig &r) {
            keyringAccounts(r, keyring);
            r.env.messageBoxes.answerNext(MessageBoxes::Answer::Cancel);
        });
        QVERIFY2(rig.ready(), qPrintable(rig.bus.errorText()));
        QTRY_COMPARE(keyring.held.size(), 1);
        if (silent) {
            QTRY_VERIFY(rig.cycle().isIdle() && rig.inboxCommands.contains("connect plain.example"));
            rig.steady.advance(CheckCycle::kKeyringWaitMs);
        } else {
            keyring.release();
        }
        QTRY_VERIFY(rig.cycleDone());
        QVERIFY(!rig.inboxCommands.contains("connect kept.example"));
        QCOMPARE(rig.program.inboxPreview().rowCount(), 1);
        QCOMPARE(rig.cycle().accountFailures().failures().size(), 1);
        const QString line = rig.cycle().accountFailures().lines().value(0);
        QVERIFY2(line.startsWith("K: No password from the desktop keyring: "), qPrintable(line));
        QCOMPARE(rig.env.messageBoxes.shown.size(), 1);
        QCOMPARE(rig.env.messageBoxes.shown[0].caption, QString("Desktop Keyring:"));
        QVERIFY(rig.env.messageBoxes.shown[0].text.contains("own settings file"));

        // The next check marks it again, without another box; a read still out is waited for again.
        QCOMPARE(rig.call("Check").arguments(), QVariantList{true});
        if (silent) {
            QTRY_COMPARE(rig.cycle().keyringWaiting(), QList<int>{0});
            rig.steady.advance(CheckCycle::kKeyringWaitMs);
        }
        QTRY_VERIFY(rig.cycleDone() && !rig.program.inboxPreview().isBusy());
        QCOMPARE(rig.cycle().accountFailures().failures().size(), 1);
        QCOMPARE(rig.env.messageBoxes.shown.size(), 1);
    }

    // A keyring that answers but holds nothing for the account: the password is asked for as any
    // missing one, and the status says the keyring was asked.
    void keyringWithoutTheEntryAsksForThePassword() {
        HeldKeyring keyring;
        Rig rig("body", [&](Rig &r) {
            keyringAccounts(r, keyring);
            r.env.messageBoxes.answerNext(MessageBoxes::Answer::Ok);
        });
        QVERIFY2(rig.ready(), qPrintable(rig.bus.errorText()));
        QTRY_COMPARE(keyring.held.size(), 1);
        keyring.entries.clear();
        // The box leads to the account dialog, which the user closes without a password.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) dialog->reject();
        });
        closer.start(20);
        keyring.release();
        QTRY_VERIFY(rig.cycleDone());
        QVERIFY(!rig.inboxCommands.contains("connect kept.example"));
        QCOMPARE(rig.env.messageBoxes.shown.size(), 1);
        QVERIFY(rig.env.messageBoxes.shown[0].caption.startsWith("Missing Settings"));
        QStringList statuses;
        for (int i = 0; i < rig.program.inboxPreview().documentList().count(); ++i)
            statuses << rig.program.inboxPreview().documentList().item(i)->text();
        QVERIFY2(statuses.contains("K: the desktop keyring holds no password for this account."),
                 qPrintable(statuses.join(" | ")));
    }

    // Yes in the box asks the keyring again; answering now, it lets the account be checked.
    void retryInTheBoxAsksTheKeyringAgain() {
        HeldKeyring keyring;
        keyring.failuresLeft = 1;
        Rig rig("body", [&](Rig &r) {
            keyringAccounts(r, keyring);
            r.env.messageBoxes.answerNext(MessageBoxes::Answer::Yes);
        });
        QVERIFY2(rig.ready(), qPrintable(rig.bus.errorText()));
        QTRY_COMPARE(keyring.held.size(), 1);
        keyring.release();
        QTRY_COMPARE(keyring.held.size(), 1);
        keyring.release();
        QTRY_VERIFY(rig.inboxCommands.contains("connect kept.example"));
        QTRY_VERIFY(rig.cycleDone());
        QCOMPARE(rig.program.inboxPreview().rowCount(), 2);
        QCOMPARE(rig.env.messageBoxes.shown.size(), 1);
        QTRY_VERIFY(rig.cycle().accountFailures().isEmpty());
    }

    // "Do not disturb": the service is inhibited from before the program starts, then lets go.
    void inhibitedServiceSilencesTheAlertUntilItLetsGo() {
        Rig rig("body actions", [](Rig &r) {
            r.servers["a.example"].messages = {fakeMessage("a1")};
            if (r.mock && r.mock->running) r.mock->addProperty("Inhibited", true);
        });
        QVERIFY2(rig.ready(), qPrintable(rig.bus.errorText()));
        QTRY_VERIFY(rig.automation->notifications().inhibited());
        QVERIFY(rig.checkOverBus());
        QTRY_VERIFY(rig.program.newMailAlert().isRunning());
        QVERIFY(rig.program.settingsAccess().alertSettings().doNotDisturb);
        QTest::qWait(100);
        QCOMPARE(rig.mock->calls("Notify").size(), 0);
        rig.program.flags().NewMailAcknowledged = true;

        rig.mock->setProperty("Inhibited", false);
        QTRY_VERIFY(!rig.automation->notifications().inhibited());
        QVERIFY(!rig.program.settingsAccess().alertSettings().doNotDisturb);
        rig.arrive("a2", "Second");
        QVERIFY(rig.checkOverBus());
        QTRY_COMPARE(rig.mock->calls("Notify").size(), 1);

        // Turned on again while the program runs: PropertiesChanged is followed.
        rig.mock->setProperty("Inhibited", true);
        QTRY_VERIFY(rig.automation->notifications().inhibited());
        rig.arrive("a3", "Third");
        QVERIFY(rig.checkOverBus());
        QTest::qWait(100);
        QCOMPARE(rig.mock->calls("Notify").size(), 1);
    }

    void firstStartTurnsNotificationsOnWhenAServiceAnswers_data() {
        QTest::addColumn<QString>("capabilities");
        QTest::addColumn<bool>("on");
        QTest::newRow("service") << "body actions" << true;
        QTest::newRow("no service") << "" << false;
    }
    void firstStartTurnsNotificationsOnWhenAServiceAnswers() {
        QFETCH(QString, capabilities);
        QFETCH(bool, on);
        Rig rig(capabilities);
        QVERIFY2(rig.ready(), qPrintable(rig.bus.errorText()));
        QCOMPARE(rig.program.settings().DesktopNotifications, on);
        QCOMPARE(rig.program.settingsWindow().findChild<QCheckBox *>("DesktopNotifications")->isChecked(),
                 on);
    }

    // Last: the end leaves the application's event loops, and no later test could wait on one.
    void busMethodsReachTheWindows() {
        Rig rig("body");
        QVERIFY2(rig.ready(), qPrintable(rig.bus.errorText()));
        rig.call("ShowNotifier");
        QTRY_VERIFY(rig.program.notifier().isVisible());
        rig.call("ShowInbox");
        QTRY_VERIFY(rig.program.inboxPreview().isVisible());
        QSignalSpy closed(&rig.program.mainForm(), &TMainForm::programClosed);
        rig.call("Quit");
        QTRY_COMPARE(closed.size(), 1);
        QVERIFY(rig.program.flags().ProgramEnding);
    }
};

QTEST_MAIN(TstProgramAutomation)
#include "tst_program_automation.moc"
