// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ProgramFlags.h"
#include "platform/ProgramPaths.h"
#include "platform/Registry.h"
#include "platform/SteadyClock.h"
#include "settings/StorePaths.h"
#include "skins/TNotifierForm.h"
#include "support/HeadlessWeston.h"
#include "support/TestServices.h"

#include <QApplication>
#include <QtTest>

using namespace pelnoria;
using pelnoria::test::HeadlessWeston;

// The Inbox Notifier on a Wayland compositor, where the program cannot know where its window is.
class NotifierWaylandTest : public QObject {
    Q_OBJECT
public:
    explicit NotifierWaylandTest(QString skipWhy) : m_skipWhy(std::move(skipWhy)) {}

private slots:
    void init() {
        if (!m_skipWhy.isEmpty()) QSKIP(qPrintable(m_skipWhy));
        QCOMPARE(QGuiApplication::platformName(), QString("wayland"));
    }
    void losingActivationKeepsThePlaceStoredElsewhere();

private:
    QString m_skipWhy;
};

void NotifierWaylandTest::losingActivationKeepsThePlaceStoredElsewhere() {
    test::TestEnvironment env;
    {
        TRegistry reg(env.hive);
        reg.OpenKey(storeKeyPath("NotifierForm"), true);
        reg.WriteInteger("Top", 40);
        reg.WriteInteger("Left", 25);
    }
    const ProgramPaths paths(qEnvironmentVariable("PELNORIA_PROGRAM_DIR"), env.profileDir());
    ManualSteadyClock steady;
    ProgramFlags flags;
    TNotifierForm form(env.services, paths, flags, steady, {});
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QEvent deactivated(QEvent::ActivationChange);
    QCoreApplication::sendEvent(&form, &deactivated);

    // The compositor placed the window; the place of an X11 session stays for the next one, and
    // the size, which the program does know, is stored.
    TRegistry reg(env.hive);
    reg.OpenKey(storeKeyPath("NotifierForm"), true);
    QCOMPARE(reg.ReadInteger("Top"), 40);
    QCOMPARE(reg.ReadInteger("Left"), 25);
    QCOMPARE(reg.ReadInteger("Width"), form.width());
    QCOMPARE(reg.ReadInteger("Height"), form.height());
}

int main(int argc, char **argv) {
    // The platform is chosen when the application is made: the compositor comes first.
    HeadlessWeston weston;
    if (weston.isRunning()) {
        qputenv("QT_QPA_PLATFORM", "wayland");
        qputenv("WAYLAND_DISPLAY", HeadlessWeston::socketName().toUtf8());
        qputenv("XDG_RUNTIME_DIR", weston.runtimeDir().toUtf8());
        qunsetenv("DISPLAY");
    }
    QApplication app(argc, argv);
    NotifierWaylandTest test(weston.whyNot());
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_notifier_wayland.moc"
