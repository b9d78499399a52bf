#include "support/PrivateSessionBus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using pelnoria::test::PrivateSessionBus;

namespace {

const QString kName = QStringLiteral("com.quorvane.Pelnoria");
const QString kPath = QStringLiteral("/com/quorvane/Pelnoria");
const QString kSocket = QStringLiteral("pelnoria-wayland-test");

// A Wayland compositor of the test's own: Debian's weston on its headless back end, with its
// runtime folder private to the test (0700, as a session's XDG_RUNTIME_DIR is).
class HeadlessWeston {
public:
    HeadlessWeston() : m_runtime(QStringLiteral("/tmp/pwl.XXXXXX")) {
        if (!m_runtime.isValid()) {
            m_why = QStringLiteral("no temporary runtime folder");
            return;
        }
        QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("DISPLAY"));
        m_weston.setProcessEnvironment(env);
        m_weston.setProcessChannelMode(QProcess::MergedChannels);
        m_weston.start(
            QStringLiteral("weston"),
            {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--socket=") + kSocket,
             QStringLiteral("--idle-time=0"), QStringLiteral("--no-config")});
        if (!m_weston.waitForStarted(5000)) {
            m_why = QStringLiteral("weston cannot be started (scripts/install-deps installs it): ") +
                    m_weston.errorString();
            return;
        }
        const QString socket = m_runtime.filePath(kSocket);
        QDeadlineTimer deadline(20000);
        while (!QFileInfo(socket).exists() && !deadline.hasExpired() && m_weston.state() == QProcess::Running)
            m_weston.waitForReadyRead(50);
        if (!QFileInfo(socket).exists())
            m_why = QStringLiteral("weston --backend=headless-backend.so opened no display: ") +
                    QString::fromLocal8Bit(m_weston.readAll().right(2000));
    }
    ~HeadlessWeston() {
        if (m_weston.state() == QProcess::NotRunning) return;
        m_weston.terminate();
        if (!m_weston.waitForFinished(5000)) {
            m_weston.kill();
            m_weston.waitForFinished(2000);
        }
    }
    bool isRunning() const { return m_why.isEmpty(); }
    QString whyNot() const { return m_why; }
    QString runtimeDir() const { return m_runtime.path(); }

private:
    QTemporaryDir m_runtime;
    QProcess m_weston;
    QString m_why;
};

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
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), kSocket);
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
          std::pair{QStringLiteral("ShowNotifier"), QStringLiteral("NotifierForm")}}) {
        const QDBusMessage reply = call(client, method);
        QVERIFY2(reply.type() == QDBusMessage::ReplyMessage,
                 qPrintable(method + ": " + reply.errorMessage()));
        // The window is a top-level surface of the compositor's, under its own title.
        const QByteArray mapped = ".set_title(\"" + title.toUtf8() + "\")";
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
