// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StatusNotifierItem.h"
#include "app/TMainForm.h"
#include "platform/ProgramFlags.h"
#include "platform/SteadyClock.h"
#include "support/PrivateSessionBus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QMenu>
#include <QMutex>
#include <QSystemTrayIcon>
#include <QThread>
#include <QtEndian>
#include <QtTest>

using namespace pelnoria;
using pelnoria::test::PrivateSessionBus;

// The panel's side of the protocol, as lxqt-panel's status notifier or Plasma's runs it: a
// watcher that items register with, and that reports a host showing them. It answers on a thread
// of its own, as a panel answers from its own process while the program waits for it.
class Watcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ IsStatusNotifierHostRegistered)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ RegisteredStatusNotifierItems)
    Q_PROPERTY(int ProtocolVersion READ ProtocolVersion)
public:
    Watcher() {
        moveToThread(&m_thread);
        m_thread.start();
    }
    ~Watcher() override {
        m_thread.quit();
        m_thread.wait();
    }
    QStringList items() const {
        QMutexLocker lock(&m_mutex);
        return m_items;
    }
    bool IsStatusNotifierHostRegistered() const { return true; }
    QStringList RegisteredStatusNotifierItems() const { return items(); }
    int ProtocolVersion() const { return 0; }
    bool start(const QDBusConnection &bus) {
        QDBusConnection b(bus);
        return b.registerObject("/StatusNotifierWatcher", this, QDBusConnection::ExportAllContents) &&
               b.registerService(StatusNotifierItem::watcherService());
    }
public slots:
    void RegisterStatusNotifierItem(const QString &service) {
        QMutexLocker lock(&m_mutex);
        m_items << service;
    }

private:
    QThread m_thread;
    mutable QMutex m_mutex;
    QStringList m_items;
};

// Listens to what the item announces.
class ItemListener : public QObject {
    Q_OBJECT
public:
    QStringList statuses;
    int toolTips = 0;
public slots:
    void onNewStatus(const QString &status) { statuses << status; }
    void onNewToolTip() { ++toolTips; }
};

class StatusNotifierTest : public QObject {
    Q_OBJECT
private:
    struct Recorder {
        int shown = 0;
        int checks = 0;
    };
    struct Rig {
        Rig() {
            commands.showInboxPreview = [this] { ++recorder.shown; };
            commands.checkForMail = [this] { ++recorder.checks; };
            form = std::make_unique<TMainForm>(flags, commands, QStringList{"/tray"});
            form->setTrayProbe([] { return false; }, clock);  // no XEmbed tray, as offscreen
        }
        QDBusConnection client() const { return bus.connect("client"); }
        QString item() const { return watcher.items().value(0); }
        QDBusMessage call(const QString &method, const QVariantList &args) {
            QDBusMessage m = QDBusMessage::createMethodCall(item(), StatusNotifierItem::itemPath(),
                                                            "org.kde.StatusNotifierItem", method);
            m.setArguments(args);
            return client().call(m, QDBus::BlockWithGui, 5000);
        }
        QVariant property(const QString &name) {
            QDBusMessage m = QDBusMessage::createMethodCall(item(), StatusNotifierItem::itemPath(),
                                                            "org.freedesktop.DBus.Properties", "Get");
            m << QString("org.kde.StatusNotifierItem") << name;
            const QDBusMessage reply = client().call(m, QDBus::BlockWithGui, 5000);
            if (reply.type() != QDBusMessage::ReplyMessage) return {};
            return reply.arguments().value(0).value<QDBusVariant>().variant();
        }
        template <typename T>
        T demarshalled(const QString &name) {
            T value;
            property(name).value<QDBusArgument>() >> value;
            return value;
        }
        PrivateSessionBus bus;
        Watcher watcher;
        ProgramFlags flags;
        Recorder recorder;
        TMainForm::Commands commands;
        ManualSteadyClock clock;
        std::unique_ptr<TMainForm> form;
    };

private slots:
    void initTestCase() {
        qDBusRegisterMetaType<SniPixmap>();
        qDBusRegisterMetaType<SniPixmaps>();
        qDBusRegisterMetaType<SniToolTip>();
    }

    // A click on the panel's icon (Activate) shows the window and acknowledges, the middle click
    // (SecondaryActivate) checks; the item is the only icon in the panel.
    void panelGesturesReachTheProgram() {
        Rig rig;
        QVERIFY2(rig.bus.isRunning(), qPrintable(rig.bus.errorText()));
        QVERIFY(rig.watcher.start(rig.bus.connect("panel")));
        rig.form->setStatusNotifierBus(rig.bus.connect("program"));
        QVERIFY(rig.form->hasTray());
        QVERIFY(rig.watcher.items().isEmpty());  // the icon comes with the splash
        rig.form->setSplashInterval(1);
        rig.form->startSplash();
        QTRY_COMPARE(rig.watcher.items().size(), 1);
        QVERIFY(rig.item().startsWith("org.kde.StatusNotifierItem-"));
        QVERIFY(!rig.form->trayIcon()->isVisible());
        QTRY_VERIFY(!rig.form->isVisible());
        QCOMPARE(rig.recorder.shown, 0);  // /tray with a tray: the window stays hidden

        rig.flags.NewMailAcknowledged = false;
        QCOMPARE(rig.call("Activate", {10, 20}).type(), QDBusMessage::ReplyMessage);
        QTRY_COMPARE(rig.recorder.shown, 1);
        QVERIFY(rig.flags.NewMailAcknowledged);
        QCOMPARE(rig.recorder.checks, 0);

        QCOMPARE(rig.call("SecondaryActivate", {10, 20}).type(), QDBusMessage::ReplyMessage);
        QTRY_COMPARE(rig.recorder.checks, 1);
        QCOMPARE(rig.recorder.shown, 1);

        QCOMPARE(rig.call("ContextMenu", {30, 40}).type(), QDBusMessage::ReplyMessage);
        QTRY_VERIFY(rig.form->trayMenu()->isVisible());
        rig.form->trayMenu()->hide();

        // The end takes the icon out of the panel.
        rig.form->End1Click();
        QTRY_VERIFY(!rig.client().interface()->isServiceRegistered(rig.item()));
    }

    // While new mail waits the item needs attention, with its attention icon; the tool tip names
    // the waiting messages, escaped for hosts that read it as markup.
    void newMailNeedsAttention() {
        Rig rig;
        QVERIFY2(rig.bus.isRunning(), qPrintable(rig.bus.errorText()));
        QVERIFY(rig.watcher.start(rig.bus.connect("panel")));
        rig.form->setStatusNotifierBus(rig.bus.connect("program"));
        rig.form->startSplash();
        QTRY_COMPARE(rig.watcher.items().size(), 1);
        ItemListener listener;
        QVERIFY(rig.client().connect(rig.item(), StatusNotifierItem::itemPath(), "org.kde.StatusNotifierItem",
                                     "NewStatus", &listener, SLOT(onNewStatus(QString))));
        QVERIFY(rig.client().connect(rig.item(), StatusNotifierItem::itemPath(), "org.kde.StatusNotifierItem",
                                     "NewToolTip", &listener, SLOT(onNewToolTip())));
        QCOMPARE(rig.property("Status").toString(), QString("Active"));
        QCOMPARE(rig.property("Category").toString(), QString("Communications"));

        rig.form->setTrayFlashing(true);
        QVERIFY(rig.form->trayFlashing());
        QCOMPARE(rig.property("Status").toString(), QString("NeedsAttention"));
        QTRY_COMPARE(listener.statuses, QStringList{"NeedsAttention"});
        const SniPixmaps attention = rig.demarshalled<SniPixmaps>("AttentionIconPixmap");
        const SniPixmaps icon = rig.demarshalled<SniPixmaps>("IconPixmap");
        QVERIFY(!attention.isEmpty() && !icon.isEmpty());
        QVERIFY(attention.first().argb != icon.first().argb);
        rig.form->setTrayFlashing(false);
        QTRY_COMPARE(listener.statuses, (QStringList{"NeedsAttention", "Active"}));
        QVERIFY(!rig.form->trayFlashing());

        rig.form->setWaitingCount(3);
        rig.form->setAccountFailures({"B: -ERR <b>locked</b>"});
        QTRY_VERIFY(listener.toolTips >= 1);
        const SniToolTip tip = rig.demarshalled<SniToolTip>("ToolTip");
        QCOMPARE(tip.title, QString("Pelnoria \u2014 3 messages waiting"));
        QCOMPARE(tip.text,
                 QString("These accounts could not be checked:\nB: -ERR &lt;b&gt;locked&lt;/b&gt;"));
    }

    // The protocol carries ARGB32 in network byte order: a pixel that reads back as another
    // colour shows the icon in wrong colours in every panel.
    void pixmapsAreInNetworkByteOrder() {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(qRgba(0x11, 0x22, 0x33, 0xff));
        const SniPixmaps pixmaps = StatusNotifierItem::pixmapsOf(QIcon(QPixmap::fromImage(image)));
        QVERIFY(!pixmaps.isEmpty());
        for (const SniPixmap &p : pixmaps) {
            QCOMPARE(p.argb.size(), p.width * p.height * 4);
            QCOMPARE(p.argb.left(4), QByteArray("\xff\x11\x22\x33"));
        }
    }

    // A panel that starts after the program: the item is found then, and a panel that restarts
    // gets the item registered again.
    void panelThatComesLaterGetsTheItem() {
        Rig rig;
        QVERIFY2(rig.bus.isRunning(), qPrintable(rig.bus.errorText()));
        rig.form->setStatusNotifierBus(rig.bus.connect("program"));
        QVERIFY(!rig.form->hasTray());
        QSignalSpy appeared(rig.form.get(), &TMainForm::trayAppeared);
        rig.form->startSplash();
        QVERIFY(rig.watcher.start(rig.bus.connect("panel")));
        rig.clock.advance(TMainForm::kTrayProbeIntervalMs);
        QCOMPARE(appeared.count(), 1);
        QVERIFY(rig.form->hasTray());
        QTRY_COMPARE(rig.watcher.items().size(), 1);

        Watcher restarted;  // the panel restarts: its new watcher hears of the item again
        rig.bus.connect("panel").unregisterService(StatusNotifierItem::watcherService());
        QVERIFY(restarted.start(rig.bus.connect("panel2")));
        QTRY_COMPARE(restarted.items(), rig.watcher.items());
    }

    // With an XEmbed tray the click only acknowledges (it also starts a double click), the double
    // click shows the window, the middle click checks.
    void xembedTrayGestures_data() {
        QTest::addColumn<int>("reason");
        QTest::addColumn<bool>("acknowledged");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("checks");
        QTest::newRow("click") << int(QSystemTrayIcon::Trigger) << true << 0 << 0;
        QTest::newRow("double click") << int(QSystemTrayIcon::DoubleClick) << true << 1 << 0;
        QTest::newRow("middle click") << int(QSystemTrayIcon::MiddleClick) << false << 0 << 1;
        QTest::newRow("right button") << int(QSystemTrayIcon::Context) << false << 0 << 0;
    }
    void xembedTrayGestures() {
        QFETCH(int, reason);
        Rig rig;
        rig.flags.NewMailAcknowledged = false;
        emit rig.form->trayIcon()->activated(QSystemTrayIcon::ActivationReason(reason));
        QTEST(bool(rig.flags.NewMailAcknowledged), "acknowledged");
        QTEST(rig.recorder.shown, "shown");
        QTEST(rig.recorder.checks, "checks");
        QVERIFY(!rig.form->statusNotifierItem());
    }
};

QTEST_MAIN(StatusNotifierTest)
#include "tst_status_notifier.moc"
