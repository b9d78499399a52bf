// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AlertSound.h"
#include "app/NewMailAlert.h"
#include "platform/ProgramFlags.h"
#include "platform/SoundPlayer.h"
#include "platform/SteadyClock.h"
#include "settings/ProgramSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace pelnoria;

namespace {

// Records what the alert shows: each showing of the notifier, each change of the notify switch
// and of the tray's flashing.
class RecordingTarget final : public AlertTarget {
public:
    void showNotifier() override { trace << "show"; }
    void setNotifyButton(bool down) override {
        if (down != m_down) trace << (down ? "down" : "up");
        m_down = down;
    }
    bool notifyButton() const override { return m_down; }
    void setTrayFlashing(bool flashing) override {
        if (flashing != m_flashing) trace << (flashing ? "flash:on" : "flash:off");
        m_flashing = flashing;
    }
    QStringList &trace;
    explicit RecordingTarget(QStringList &t) : trace(t) {}

private:
    bool m_down = false;
    bool m_flashing = false;
};

// A player whose plays end when the test says so; closing a play that asked for its end
// reports it, as the real player does.
class ScriptedPlayer final : public SoundPlayer {
public:
    explicit ScriptedPlayer(QStringList &t) : trace(t) {}
    void play(const QString &, bool notify) override {
        finish();
        trace << "play";
        m_playing = true;
        m_notify = notify;
    }
    void close() override {
        trace << (m_playing ? "stop" : "close");
        finish();
    }
    void finish() {
        const bool notify = m_playing && m_notify;
        m_playing = m_notify = false;
        if (notify) emit OnNotify();
    }
    bool isPlaying() const override { return m_playing; }
    void setVolume(double) override {}
    double volume() const override { return 1; }
    QStringList &trace;

private:
    bool m_playing = false, m_notify = false;
};

}  // namespace

class NewMailAlertTest : public QObject {
    Q_OBJECT
private slots:
    void sequences_data();
    void sequences();
    void cyclesWithoutPausesRunInALoop();
    void alertWaitingAcrossALongIdleBlinksOnce();
    void settingsFollowTheSoundChoice_data();
    void settingsFollowTheSoundChoice();
};

// Each row: the settings, then steps of a script and what the alert shows at each step.
// Steps: "run" (the alert routine), "finish" (the play ends), "+N" (N ms pass), "ack" (the user
// acknowledges), "ack-soon" (an acknowledgment waits among the events the next cycle handles).
void NewMailAlertTest::sequences_data() {
    QTest::addColumn<int>("repeat");
    QTest::addColumn<bool>("soundFile");
    QTest::addColumn<bool>("soundOn");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("doNotDisturb");

    QTest::newRow("R = 1: one play, then blinking every 500 ms")
        << 1 << true << true << QStringList{"run", "finish", "+1000", "+500", "+500", "ack"}
        << QStringList{"show down flash:on play", "up", "show down show up", "show down", "show up",
                       "flash:off close"}
        << false;
    QTest::newRow("R = 3 with a sound file: three plays, each followed by the pause")
        << 3 << true << true
        << QStringList{"run", "finish", "+999", "+1", "finish", "+1000", "finish", "+1000", "+500", "ack"}
        << QStringList{"show down flash:on play",
                       "up",
                       "",
                       "show down play",
                       "up",
                       "show down play",
                       "up",
                       "show down show up",
                       "show down",
                       "up flash:off close"}
        << false;
    QTest::newRow("R = 3 without a sound file: the cycles follow at once, then blinking")
        << 3 << false << true << QStringList{"run", "+500", "+500", "ack"}
        << QStringList{"show down flash:on show show show show up", "show down", "show up", "flash:off close"}
        << false;
    QTest::newRow("acknowledged in the first pause: no further play, the next alert plays R times")
        << 3 << true << true << QStringList{"run",    "finish", "+400",   "ack",   "run",    "+600",
                                            "finish", "+1000",  "finish", "+1000", "finish", "+1000"}
        << QStringList{"show down flash:on play",
                       "up",
                       "",
                       "flash:off close",
                       "show down flash:on play",
                       "",
                       "up",
                       "show down play",
                       "up",
                       "show down play",
                       "up",
                       "show down show up"}
        << false;
    QTest::newRow("acknowledged while a play runs: the play stops, nothing follows")
        << 3 << true << true << QStringList{"run", "ack", "+5000", "finish"}
        << QStringList{"show down flash:on play", "up flash:off stop", "", ""} << false;
    QTest::newRow("sound off: shown, switch down, flashing, until acknowledged")
        << 3 << true << false << QStringList{"run", "+60000", "ack"}
        << QStringList{"show down flash:on", "", "up flash:off close"} << false;
    QTest::newRow("acknowledged while the first cycle handles events: that cycle ends it")
        << 3 << true << true << QStringList{"ack-soon", "run", "+5000"}
        << QStringList{"", "show down flash:on play up flash:off stop", ""} << false;
    QTest::newRow("do not disturb: nothing plays, the switch blinks as without a sound file")
        << 3 << true << true << QStringList{"run", "+500", "+500", "ack"}
        << QStringList{"show down flash:on show show show show up", "show down", "show up", "flash:off close"}
        << true;
}

void NewMailAlertTest::sequences() {
    QFETCH(int, repeat);
    QFETCH(bool, soundFile);
    QFETCH(bool, soundOn);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, shown);
    QFETCH(bool, doNotDisturb);

    QTemporaryDir dir;
    const QString file = dir.filePath("alarm.wav");
    if (soundFile) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QStringList trace;
    RecordingTarget target(trace);
    ScriptedPlayer player(trace);
    ManualSteadyClock clock;
    ProgramFlags flags;
    AlertSettings settings;
    settings.Repeat = repeat;
    settings.PauseMs = 1000;
    settings.SoundOnNewMail = soundOn;
    settings.soundFile = file;
    settings.doNotDisturb = doNotDisturb;
    NewMailAlert alert(flags, target, player, clock, [&] { return settings; });
    flags.NewMailAcknowledged.setOnRaised([&] { alert.acknowledged(); });

    QStringList got;
    for (const QString &step : steps) {
        trace.clear();
        if (step == "run") {
            flags.NewMailAcknowledged = false;  // as the check does before it calls the alert
            alert.run();
        } else if (step == "finish") {
            player.finish();
        } else if (step == "ack") {
            flags.NewMailAcknowledged = true;
        } else if (step == "ack-soon") {
            QMetaObject::invokeMethod(
                this, [&] { flags.NewMailAcknowledged = true; }, Qt::QueuedConnection);
        } else {
            clock.advance(step.mid(1).toInt());
        }
        got << trace.join(' ');
    }
    QCOMPARE(got, shown);
    QCOMPARE(alert.deepestCycleNesting(), 1);
    if (flags.NewMailAcknowledged) {
        QVERIFY(!alert.isRunning());
        QCOMPARE(alert.SoundCount(), 0);
    }
}

void NewMailAlertTest::cyclesWithoutPausesRunInALoop() {
    // 99 plays of a file that is not there: 100 cycles in a row within one call, then blinking.
    QStringList trace;
    RecordingTarget target(trace);
    ScriptedPlayer player(trace);
    ManualSteadyClock clock;
    ProgramFlags flags;
    AlertSettings settings;
    settings.Repeat = 99;
    settings.soundFile = "/nonexistent/alarm.wav";
    NewMailAlert alert(flags, target, player, clock, [&] { return settings; });
    flags.NewMailAcknowledged = false;
    alert.run();
    QCOMPARE(trace.count("show"), 101);
    QCOMPARE(alert.deepestCycleNesting(), 1);
    QVERIFY(alert.PauseTimer.isActive());
    QCOMPARE(alert.PauseTimer.intervalMs(), NewMailAlert::kBlinkMs);
}

void NewMailAlertTest::alertWaitingAcrossALongIdleBlinksOnce() {
    // An hour with nobody there: the clock jumps, the pause runs out once, one cycle follows.
    QStringList trace;
    RecordingTarget target(trace);
    ScriptedPlayer player(trace);
    ManualSteadyClock clock;
    ProgramFlags flags;
    AlertSettings settings;
    settings.Repeat = 1;
    settings.soundFile.clear();
    NewMailAlert alert(flags, target, player, clock, [&] { return settings; });
    flags.NewMailAcknowledged = false;
    alert.run();
    trace.clear();
    clock.advance(3600 * 1000);
    QCOMPARE(trace, QStringList({"show", "down"}));
    QVERIFY(alert.isRunning());
    QCOMPARE(alert.PauseTimer.remainingMs(), NewMailAlert::kBlinkMs);
}

void NewMailAlertTest::settingsFollowTheSoundChoice_data() {
    QTest::addColumn<bool>("fromSkin");
    QTest::addColumn<QByteArray>("sound");  // the section of the chosen file
    QTest::addColumn<int>("repeat");
    QTest::addColumn<int>("pause");

    QTest::newRow("skin") << true << QByteArray("Repeat=5\nPause=1500\n") << 5 << 1500;
    QTest::newRow("own") << false << QByteArray("Repeat=3\nPause=250\n") << 3 << 250;
    QTest::newRow("none: defaults") << true << QByteArray() << 99 << 10;
    QTest::newRow("beyond the boxes' ranges") << false << QByteArray("Repeat=0\nPause=20000\n") << 1 << 10000;
    QTest::newRow("too many, no pause") << true << QByteArray("Repeat=500\nPause=0\n") << 99 << 1;
    QTest::newRow("fractions are rounded") << false << QByteArray("Repeat=2.6\nPause=99.4\n") << 3 << 99;
    QTest::newRow("not numbers") << true << QByteArray("Repeat=often\nPause=\n") << 99 << 10;
}

void NewMailAlertTest::settingsFollowTheSoundChoice() {
    QFETCH(bool, fromSkin);
    QFETCH(QByteArray, sound);
    QFETCH(int, repeat);
    QFETCH(int, pause);

    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("skin"));
    const QString skinIni = dir.filePath("skin/skin.ini"), ownIni = dir.filePath("own.ini");
    const QByteArray other = "[Sound]\nRepeat=42\nPause=4242\n";
    auto write = [](const QString &path, const QByteArray &text) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write(skinIni, fromSkin ? "[Sound]\n" + sound : other);
    write(ownIni, fromSkin ? other : "[Sound]\n" + sound);

    ProgramSettings s;
    s.UseSoundSettingsFromSkin = fromSkin;
    s.SoundFile = dir.filePath("own.wav");
    s.FlashTray = false;
    const AlertSettings a = alertSettingsFrom(s, ownIni, skinIni);
    QCOMPARE(a.Repeat, repeat);
    QCOMPARE(a.PauseMs, pause);
    QCOMPARE(a.soundFile, fromSkin ? QDir(dir.filePath("skin")).filePath("alarm.wav") : s.SoundFile);
    QVERIFY(!a.FlashTray);
}

QTEST_GUILESS_MAIN(NewMailAlertTest)
#include "tst_new_mail_alert.moc"
