// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/TpvlUrl.h"
#include "platform/CommandOutput.h"
#include "platform/Launchers.h"
#include "support/LiveProcesses.h"
#include "support/TestServices.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace pelnoria;

namespace {

// Sets environment variables for one test and puts the old values back at its end.
class EnvironmentGuard {
public:
    ~EnvironmentGuard() {
        for (auto it = m_saved.cbegin(); it != m_saved.cend(); ++it) {
            if (it.value())
                qputenv(it.key().constData(), *it.value());
            else
                qunsetenv(it.key().constData());
        }
    }
    void set(const char *name, const QString &value) {
        remember(name);
        qputenv(name, value.toLocal8Bit());
    }
    void unset(const char *name) {
        remember(name);
        qunsetenv(name);
    }

private:
    void remember(const char *name) {
        if (m_saved.contains(name)) return;
        m_saved.insert(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
    }
    QMap<QByteArray, std::optional<QByteArray>> m_saved;
};

bool writeFile(const QString &path, const QByteArray &content) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Answers the launcher's questions to the desktop from a script.
class ScriptedDesktopHelpers final : public CommandOutput {
public:
    std::optional<QByteArray> run(const QString &program, const QStringList &arguments) override {
        asked << (QStringList{program} + arguments).join(' ');
        return answers.value(program);
    }
    QHash<QString, std::optional<QByteArray>> answers;  // by program; none: it failed
    QStringList asked;
};

}  // namespace

class TstUrlLauncher : public QObject {
    Q_OBJECT
private slots:
    void init();
    void browserCommandIsBuilt_data();
    void browserCommandIsBuilt();
    void desktopFileIsRead();
    void desktopFileIdsAreFound();
    void openAsksTheDesktopAndStartsTheBrowser_data();
    void openAsksTheDesktopAndStartsTheBrowser();
    void defaultBrowserOfARealDesktopGetsTheAddressAsOneArgument();
    void helperOutputIsRead_data();
    void helperOutputIsRead();
    void hangingHelperIsEndedAtItsTimeOut();
    void helperIsEndedWithAllItStarted_data();
    void helperIsEndedWithAllItStarted();

private:
    // A data folder of the test's own, with nothing of the machine's applications in it.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<EnvironmentGuard> m_env;
    QString dataHome() const { return m_dir->filePath("data"); }
    void addEntry(const QString &id, const QByteArray &body) {
        QVERIFY2(writeFile(dataHome() + "/applications/" + id, "[Desktop Entry]\nType=Application\n" + body),
                 qPrintable("the desktop entry was not written: " + id));
    }
};

void TstUrlLauncher::init() {
    m_env.reset();  // the last test's variables back first
    m_dir = std::make_unique<QTemporaryDir>();
    m_env = std::make_unique<EnvironmentGuard>();
    m_env->set("XDG_DATA_HOME", dataHome());
    m_env->set("XDG_DATA_DIRS", m_dir->filePath("system"));
    m_env->set("XDG_CONFIG_HOME", m_dir->filePath("config"));
    for (const char *desktopSession : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                                       "KDE_SESSION_VERSION", "GNOME_DESKTOP_SESSION_ID", "BROWSER"})
        m_env->unset(desktopSession);
}

void TstUrlLauncher::browserCommandIsBuilt_data() {
    QTest::addColumn<QString>("exec");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QStringList>("expected");  // empty: no command
    const QString url = "https://www.quorvane.example/pelnoria.htm?application";

    QTest::newRow("quoted field code at the end") << R"(/usr/bin/browser --new-window "%u")" << url
                                                  << QStringList{"/usr/bin/browser", "--new-window", url};
    QTest::newRow("words after the field code are dropped")
        << "firefox %U --private-window" << url << QStringList{"firefox", url};
    QTest::newRow("a file field code counts as well")
        << "viewer -f %f x" << url << QStringList{"viewer", "-f", url};
    QTest::newRow("list of files") << "viewer %F" << url << QStringList{"viewer", url};
    QTest::newRow("no field code: the address follows the command")
        << "browser --flag" << url << QStringList{"browser", "--flag", url};
    QTest::newRow("program path with blanks")
        << R"("/opt/My Browser/run" %u)" << url << QStringList{"/opt/My Browser/run", url};
    QTest::newRow("escapes inside quotes")
        << R"(run "a \"b\" \$c \\d \`e" %u)" << url << QStringList{"run", R"(a "b" $c \d `e)", url};
    QTest::newRow("joined to the text before the code")
        << "browser --url=%u" << url << QStringList{"browser", "--url=" + url};
    QTest::newRow("percent sign") << "browser --zoom=100%% %u" << url
                                  << QStringList{"browser", "--zoom=100%", url};
    QTest::newRow("icon, name and file") << "browser %i --class %c --entry %k %u" << url
                                         << QStringList{"browser", "--icon",  "web-icon",          "--class",
                                                        "Web",     "--entry", "/apps/web.desktop", url};
    QTest::newRow("deprecated codes are removed")
        << "browser %d %m -x%n %u" << url << QStringList{"browser", "-x", url};
    QTest::newRow("blanks and tabs between words")
        << "browser \t  --a   %u" << url << QStringList{"browser", "--a", url};
    QTest::newRow("address with quotes and blanks stays one argument")
        << "browser %u"
        << R"(http://skins.example/a b" --evil "c)"
        << QStringList{"browser", "http://skins.example/a b%22 --evil %22c"};
    QTest::newRow("address that would pass for an option")
        << "browser %u"
        << "--new-instance" << QStringList{"browser", "%2D-new-instance"};
    QTest::newRow("unclosed quote") << R"("/opt/browser %u)" << url << QStringList{};
    QTest::newRow("no program") << "%u" << url << QStringList{};
    QTest::newRow("nothing") << "" << url << QStringList{};
}

void TstUrlLauncher::browserCommandIsBuilt() {
    QFETCH(QString, exec);
    QFETCH(QString, address);
    QFETCH(QStringList, expected);
    DesktopEntry entry;
    entry.path = "/apps/web.desktop";
    entry.exec = exec;
    entry.name = "Web";
    entry.icon = "web-icon";
    const std::optional<QStringList> command = browserCommand(entry, address);
    if (expected.isEmpty()) {
        QVERIFY2(!command, qPrintable(command ? command->join(" | ") : QString()));
        return;
    }
    QVERIFY(command);
    QCOMPARE(*command, expected);
}

void TstUrlLauncher::desktopFileIsRead() {
    const QString path = dataHome() + "/applications/web.desktop";
    QVERIFY(writeFile(path,
                      "# a comment\n"
                      "[Other Group]\nExec=wrong %u\n"
                      "[Desktop Entry]\n"
                      "Name[de]=Netz\n"
                      "Name = Web Browser\n"
                      "Exec = \"/opt/web\\\\\\\\dir/run\" --title\\sa %u\n"
                      "Exec=second %u\n"
                      "Icon=web\n"
                      "Path=/opt/web\n"
                      "[Desktop Action new]\nExec=action %u\n"));
    const std::optional<DesktopEntry> entry = readDesktopEntry(path);
    QVERIFY(entry);
    QCOMPARE(entry->name, QString("Web Browser"));
    QCOMPARE(entry->icon, QString("web"));
    QCOMPARE(entry->workingDirectory, QString("/opt/web"));
    // The string level takes one backslash pair, the Exec quoting the other.
    QCOMPARE(*browserCommand(*entry, "u"), (QStringList{"/opt/web\\dir/run", "--title", "a", "u"}));

    QVERIFY(writeFile(dataHome() + "/applications/none.desktop", "[Desktop Entry]\nName=No command\n"));
    QVERIFY(!readDesktopEntry(dataHome() + "/applications/none.desktop"));
    QVERIFY(!readDesktopEntry(dataHome() + "/applications/missing.desktop"));
}

void TstUrlLauncher::desktopFileIdsAreFound() {
    addEntry("plain.desktop", "Exec=a\n");
    QVERIFY(writeFile(dataHome() + "/applications/vendor/web.desktop", "[Desktop Entry]\nExec=b\n"));
    const QString system = m_dir->filePath("system") + "/applications/";
    QVERIFY(writeFile(system + "plain.desktop", "[Desktop Entry]\nExec=c\n"));
    QVERIFY(writeFile(system + "only-system.desktop", "[Desktop Entry]\nExec=d\n"));
    QVERIFY(writeFile(m_dir->filePath("outside.desktop"), "[Desktop Entry]\nExec=e\n"));

    QCOMPARE(TpvlUrl::findDesktopFile("plain.desktop"),
             dataHome() + "/applications/plain.desktop");  // the user's first
    QCOMPARE(TpvlUrl::findDesktopFile("vendor-web.desktop"), dataHome() + "/applications/vendor/web.desktop");
    QCOMPARE(TpvlUrl::findDesktopFile("only-system.desktop"), system + "only-system.desktop");
    for (const char *refused : {"../outside.desktop", "..", "applications", "", "missing.desktop"})
        QVERIFY2(TpvlUrl::findDesktopFile(refused).isEmpty(), refused);
}

// Which helper the launcher asks, what it does with the answers, and when it says so.
void TstUrlLauncher::openAsksTheDesktopAndStartsTheBrowser_data() {
    QTest::addColumn<QString>("settingsAnswer");  // "<fails>": the helper fails
    QTest::addColumn<QString>("mimeAnswer");
    QTest::addColumn<QByteArray>("entry");  // of web.desktop
    QTest::addColumn<bool>("startWorks");
    QTest::addColumn<int>("asked");
    QTest::addColumn<QString>("result");  // launched / nothing / error
    const QByteArray good = "Exec=/opt/web/run --new %u\n";

    QTest::newRow("xdg-settings names it") << "web.desktop\n"
                                           << "other.desktop" << good << true << 1 << "launched";
    QTest::newRow("xdg-settings fails, xdg-mime names it") << "<fails>"
                                                           << "web.desktop\n"
                                                           << good << true << 2 << "launched";
    QTest::newRow("xdg-settings knows none") << "\n"
                                             << "web.desktop" << good << true << 2 << "launched";
    QTest::newRow("a name whose file is missing") << "gone.desktop"
                                                  << "web.desktop" << good << true << 2 << "launched";
    QTest::newRow("neither knows one") << ""
                                       << "<fails>" << good << true << 2 << "nothing";
    QTest::newRow("a name that is no desktop file ID") << "../../web.desktop"
                                                       << "" << good << true << 2 << "nothing";
    QTest::newRow("the browser does not start") << "web.desktop"
                                                << "" << good << false << 1 << "error";
    QTest::newRow("its command is broken")
        << "web.desktop"
        << "" << QByteArray("Exec=\"/opt/web/run %u\n") << true << 1 << "error";
}

void TstUrlLauncher::openAsksTheDesktopAndStartsTheBrowser() {
    QFETCH(QString, settingsAnswer);
    QFETCH(QString, mimeAnswer);
    QFETCH(QByteArray, entry);
    QFETCH(bool, startWorks);
    QFETCH(int, asked);
    QFETCH(QString, result);
    addEntry("web.desktop", entry);

    ScriptedDesktopHelpers helpers;
    auto answer = [](const QString &a) { return a == "<fails>" ? std::nullopt : std::optional(a.toUtf8()); };
    helpers.answers["xdg-settings"] = answer(settingsAnswer);
    helpers.answers["xdg-mime"] = answer(mimeAnswer);
    test::RecordingProcessRunner runner;
    runner.result = startWorks;
    test::ScriptedMessageBoxes boxes;
    if (result == "error") boxes.answerNext(MessageBoxes::Answer::Ok);

    TpvlUrl url(helpers, runner, boxes);
    url.Url = "https://www.quorvane.example/?application";
    const TpvlUrl::Result outcome = url.Open();

    QCOMPARE(helpers.asked.size(), asked);
    QCOMPARE(helpers.asked.first(), QString("xdg-settings get default-web-browser"));
    if (asked > 1) QCOMPARE(helpers.asked.at(1), QString("xdg-mime query default x-scheme-handler/http"));
    if (result == "nothing") {
        QCOMPARE(outcome, TpvlUrl::Result::NoBrowser);
        QVERIFY(runner.runs.isEmpty());
        QVERIFY(boxes.shown.isEmpty());
        return;
    }
    if (result == "launched") {
        QCOMPARE(outcome, TpvlUrl::Result::Launched);
        QVERIFY(boxes.shown.isEmpty());
    } else {
        QCOMPARE(outcome, TpvlUrl::Result::LaunchFailed);
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown.at(0).icon, MessageBoxes::Icon::Error);
        QCOMPARE(boxes.shown.at(0).caption, QString("Pelnoria"));
        QCOMPARE(boxes.shown.at(0).text, QString("Couldn't launch default browser"));
    }
    if (runner.runs.isEmpty()) return;  // a broken command is never started
    QCOMPARE(runner.runs.size(), 1);
    QCOMPARE(runner.runs.at(0).program, QString("/opt/web/run"));
    QCOMPARE(runner.runs.at(0).arguments, (QStringList{"--new", url.Url}));
}

// The whole road on this machine: xdg-settings reads the test's own mimeapps.list, the entry
// lives in the test's own data folder, and the "browser" is a script that writes down the
// arguments it got, one per NUL-terminated record. (xdg-mime takes a browser for installed only
// when the first word of its Exec is a program it finds, so this one needs no quotes; quoted
// program paths are in the table above.)
void TstUrlLauncher::defaultBrowserOfARealDesktopGetsTheAddressAsOneArgument() {
    if (QStandardPaths::findExecutable("xdg-settings").isEmpty()) QSKIP("xdg-utils is not installed");
    const QString script = m_dir->filePath("bin/record-arguments");
    const QString record = m_dir->filePath("arguments");
    QVERIFY(writeFile(
        script, "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"$RECORD.tmp\" && mv \"$RECORD.tmp\" \"$RECORD\"\n"));
    QVERIFY(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    m_env->set("RECORD", record);
    addEntry("fake-browser.desktop", "Name=Fake\nExec=" + script.toUtf8() + " --new-tab \"%u\"\n");
    QVERIFY(writeFile(m_dir->filePath("config") + "/mimeapps.list",
                      "[Default Applications]\nx-scheme-handler/http=fake-browser.desktop\n"));

    SystemCommandOutput helpers(SteadyClock::system());
    SystemProcessRunner runner;
    test::ScriptedMessageBoxes boxes;
    TpvlUrl url(helpers, runner, boxes);
    // A skin's address that tries to add arguments of its own.
    url.Url = R"(http://skins.example/my skin.htm" --remote "x; rm -rf ~)";
    QCOMPARE(url.Open(), TpvlUrl::Result::Launched);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 10000);
    QFile file(record);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QList<QByteArray> arguments = file.readAll().split('\0');
    QCOMPARE(arguments.takeLast(), QByteArray());
    QCOMPARE(arguments,
             (QList<QByteArray>{"--new-tab", "http://skins.example/my skin.htm%22 --remote %22x; rm -rf ~"}));
    QVERIFY(boxes.shown.isEmpty());
}

void TstUrlLauncher::helperOutputIsRead_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");  // "<none>": no answer
    QTest::newRow("answer") << "printf" << QStringList{"web.desktop\n"} << "web.desktop\n";
    QTest::newRow("arguments are not read by a shell")
        << "printf" << QStringList{"%s", "$HOME;`id`"} << "$HOME;`id`";
    QTest::newRow("failed") << "sh" << QStringList{"-c", "printf half; exit 3"} << "<none>";
    QTest::newRow("no such program") << "no-such-program-of-pelnoria" << QStringList{} << "<none>";
    QTest::newRow("far too much") << "head" << QStringList{"-c", "1000000", "/dev/zero"} << "<none>";
}

void TstUrlLauncher::helperOutputIsRead() {
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    SystemCommandOutput helpers(SteadyClock::system());
    const std::optional<QByteArray> answer = helpers.run(program, arguments);
    if (expected == "<none>")
        QVERIFY(!answer);
    else
        QCOMPARE(answer, std::optional(expected.toUtf8()));
}

void TstUrlLauncher::hangingHelperIsEndedAtItsTimeOut() {
    ManualSteadyClock clock;
    SystemCommandOutput helpers(clock, 5000);
    // Well past the start of the wait, the clock passes its deadline: the helper is given up.
    QTimer::singleShot(300, [&] { clock.advance(4999); });
    QTimer::singleShot(400, [&] { clock.advance(1); });
    QElapsedTimer took;
    took.start();
    QVERIFY(!helpers.run("sleep", {"30"}));
    QVERIFY(took.elapsed() < 20000);
    QVERIFY(took.elapsed() >= 300);
}

void TstUrlLauncher::helperIsEndedWithAllItStarted_data() {
    // SHELL and CHILD: where each writes its process id, the child before it does its work.
    QTest::addColumn<QString>("script");
    const QString child = QStringLiteral("sh -c 'echo $$ > CHILD; exec %1' & ");
    QTest::newRow("time-out, a child holding the output")
        << "echo $$ > SHELL; " + child.arg("sleep 50") + "sleep 50";
    QTest::newRow("time-out, a helper that ignores SIGTERM")
        << "trap '' TERM; echo $$ > SHELL; " + child.arg("sleep 50") + "while :; do sleep 1; done";
    QTest::newRow("flood from the child") << "echo $$ > SHELL; " + child.arg("yes") + "sleep 50";
}

// A helper that leaves a child behind: however the run ends, it returns, and nothing of the
// helper's process group is left running.
void TstUrlLauncher::helperIsEndedWithAllItStarted() {
    QFETCH(QString, script);
    QTemporaryDir dir;
    const QString shellFile = dir.filePath("shell");
    const QString childFile = dir.filePath("child");
    auto pidIn = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? pid_t(file.readAll().trimmed().toLongLong()) : pid_t(0);
    };
    ManualSteadyClock clock;
    SystemCommandOutput helpers(clock, 1000);
    // Once both have said who they are, the time is up.
    QTimer watch;
    bool advanced = false;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (advanced || !pidIn(shellFile) || !pidIn(childFile)) return;
        advanced = true;
        clock.advance(1000);
    });
    watch.start(10);
    script.replace("SHELL", shellFile).replace("CHILD", childFile);
    QVERIFY(!helpers.run("sh", {"-c", script}));
    watch.stop();
    const pid_t shell = pidIn(shellFile), child = pidIn(childFile);
    QVERIFY(shell > 0 && child > 0);
    QTRY_VERIFY(!test::isLive(shell) && !test::isLive(child));
    QTRY_COMPARE(test::liveMembersOfGroup(shell), QList<pid_t>());
}

QTEST_GUILESS_MAIN(TstUrlLauncher)
#include "tst_url_launcher.moc"
