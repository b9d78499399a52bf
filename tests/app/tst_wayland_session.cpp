// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/HeadlessWeston.h"
#include "support/PrivateSessionBus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using pelnoria::test::HeadlessWeston;
using pelnoria::test::PrivateSessionBus;

namespace {

const QString kName = QStringLiteral("com.quorvane.Pelnoria");
const QString kPath = QStringLiteral("/com/quorvane/Pelnoria");

// libwayland's client trace (WAYLAND_DEBUG=client) writes one line per request and event, each
// beginning with a time stamp in brackets; everything else on standard error is the program's.
QStringList programLines(const QByteArray &err) {
    QStringList lines;
    for (const QByteArray &line : err.split('\n'))
        if (!line.isEmpty() && !line.startsWith('[')) lines << QString::fromLocal8Bit(line);
    return lines;
}

}  // namespace

// The real program in a Wayland session: it must come up on the Wayland platform, show its
// windows there and end in order.
class WaylandSessionTest : public QObject {
    Q_OBJECT
private slots:
    void windowsShowAndTheProgramEndsInOrder();

private:
    QDBusMessage call(const QDBusConnection &bus, const QString &method) {
        return bus.call(QDBusMessage::createMethodCall(kName, kPath, kName, method), QDBus::Block, 10000);
    }
};

void WaylandSessionTest::windowsShowAndTheProgramEndsInOrder() {
    HeadlessWeston weston;
    if (!weston.isRunning()) QSKIP(qPrintable(weston.whyNot()));
    PrivateSessionBus bus;
    QVERIFY2(bus.isRunning(), qPrintable(bus.errorText()));

    QTemporaryDir home;
    const QString profile = home.filePath(QStringLiteral("profile"));
    QVERIFY(QDir().mkpath(profile));
    // Started in the tray with the notifier closed and no wizard: each window appears only when
    // the bus asks for it.
    QFile reg(profile + QStringLiteral("/user.reg"));
    QVERIFY(reg.open(QIODevice::WriteOnly));
    reg.write(
        "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Quorvane\\Pelnoria\\Settings]\r\n"
        "\"ShowNotifier\"=dword:00000000\r\n\"ShowWizard\"=dword:00000000\r\n"
        "\"AutoCheck\"=dword:00000000\r\n\r\n");
    reg.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), HeadlessWeston::socketName());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), weston.runtimeDir());
    env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    env.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
    env.remove(QStringLiteral("DISPLAY"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(PELNORIA_EXECUTABLE),
                  {QStringLiteral("--profile"), profile, QStringLiteral("/tray")});
    QVERIFY(program.waitForStarted());
    QByteArray err;
    const auto collect = [&] { err += program.readAllStandardError(); };
    connect(&program, &QProcess::readyReadStandardError, this, collect);

    const QDBusConnection client = bus.connect(QStringLiteral("client"));
    QTRY_VERIFY2_WITH_TIMEOUT(
        client.interface()->isServiceRegistered(kName) || program.state() != QProcess::Running,
        "the program never came onto the session bus", 20000);
    QVERIFY2(program.state() == QProcess::Running, qPrintable(programLines(err).join('\n')));

    for (const auto &[method, title] :
         {std::pair{QStringLiteral("ShowInbox"), QStringLiteral("Inbox Preview")},
          std::pair{QStringLiteral("ShowNotifier"), QStringLiteral("Inbox Notifier")}}) {
        const QDBusMessage reply = call(client, method);
        QVERIFY2(reply.type() == QDBusMessage::ReplyMessage,
                 qPrintable(method + ": " + reply.errorMessage()));
        // The window is a top-level surface of the compositor's, under its own title.
        const QByteArray mapped = ".set_title(\"" + title.toUtf8();
        QTRY_VERIFY2_WITH_TIMEOUT(err.contains(mapped), qPrintable(method + " showed no window"), 20000);
    }

    const QDBusMessage quit = call(client, QStringLiteral("Quit"));
    QVERIFY2(quit.type() == QDBusMessage::ReplyMessage, qPrintable(quit.errorMessage()));
    QTRY_VERIFY_WITH_TIMEOUT(program.state() == QProcess::NotRunning, 20000);
    collect();
    const QStringList said = programLines(err);
    QVERIFY2(program.exitStatus() == QProcess::NormalExit, qPrintable(said.join('\n')));
    QCOMPARE(program.exitCode(), 0);
    // Nothing the compositor refuses (a place, staying on top) is reported as a fault.
    QVERIFY2(said.isEmpty(), qPrintable(said.join('\n')));
}

QTEST_GUILESS_MAIN(WaylandSessionTest)
#include "tst_wayland_session.moc"
