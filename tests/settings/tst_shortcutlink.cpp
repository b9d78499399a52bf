// SPDX-License-Identifier: GPL-3.0-or-later
#include "BuildConfig.h"
#include "platform/Registry.h"
#include "settings/DesktopEntry.h"
#include "settings/ShortcutLink.h"
#include "settings/StartWithDesktop.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace pelnoria;

// The autostart entry on real files, in a configuration folder of the test's own.
class TstShortcutLink : public QObject {
    Q_OBJECT
private slots:
    void init();
    void newLinkAsksForANormalWindowAndNoHotKey();
    void hotKeyIsOneUpperCaseCharacter_data();
    void hotKeyIsOneUpperCaseCharacter();
    void writtenPropertiesReadBack();
    void hotKeyWordAsStored_data();
    void hotKeyWordAsStored();
    void readErrors_data();
    void readErrors();
    void entryWithoutProgramReadsAsEmpty();
    void writeFailsWhereNoFileCanBe();
    void startupFolderIsMadeWhenMissing();
    void startUpReadsWhetherTheProgramStarts_data();
    void startUpReadsWhetherTheProgramStarts();
    void applyLeavesOneEntryOrNone();
    void applyRemovesTheRunKeyValue();
    void entryTurnedOffOnTheDesktopStays();
    void writtenEntryNamesIconAndTryExec();
    void entryStartsTheProgram_data();
    void entryStartsTheProgram();

private:
    QString autostartDir() const { return m_config->path() + "/autostart"; }
    QString entryFile() const { return autostartDir() + "/Pelnoria.desktop"; }
    void writeEntry(const QByteArray &text) {
        QDir().mkpath(autostartDir());
        QFile f(entryFile());
        QVERIFY2(f.open(QIODevice::WriteOnly) && f.write(text) == text.size(),
                 qPrintable("the desktop entry was not written: " + entryFile()));
    }
    QString entryText() const {
        QFile f(entryFile());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    std::unique_ptr<QTemporaryDir> m_config;
};

void TstShortcutLink::init() { m_config = std::make_unique<QTemporaryDir>(); }

void TstShortcutLink::newLinkAsksForANormalWindowAndNoHotKey() {
    TShortcutLink link(m_config->path());
    QCOMPARE(link.ShowCmd(), TShowCmd::scShowNormal);
    QCOMPARE(link.showCommand(), TShortcutLink::SW_SHOWNORMAL);
    QCOMPARE(link.HotKey(), QString(" "));
    QCOMPARE(link.hotKeyCode(), quint16(0));
    link.ShortcutFile = entryFile();
    link.Target = "/usr/bin/true";
    QDir().mkpath(autostartDir());
    link.WriteLink();
    QVERIFY(entryText().contains("\nX-Pelnoria-ShowCmd=1\n"));
    // Key code 0 with the Ctrl and Alt bits: no usable hot key.
    QVERIFY(entryText().contains("\nX-Pelnoria-HotKey=1536\n"));
}

void TstShortcutLink::hotKeyIsOneUpperCaseCharacter_data() {
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("read");
    QTest::addColumn<int>("code");
    QTest::newRow("lower case") << "p"
                                << "P" << 0x50;
    QTest::newRow("first character only") << "xyz"
                                          << "X" << 0x58;
    QTest::newRow("digit") << "7"
                           << "7" << 0x37;
    QTest::newRow("at sign") << "@"
                             << "@" << 0x40;
    QTest::newRow("empty") << ""
                           << " " << 0;
    QTest::newRow("blank") << " "
                           << " " << 0;
}

void TstShortcutLink::hotKeyIsOneUpperCaseCharacter() {
    QFETCH(QString, set);
    QFETCH(QString, read);
    QFETCH(int, code);
    TShortcutLink link(m_config->path());
    link.setHotKey(set);
    QCOMPARE(link.HotKey(), read);
    QCOMPARE(int(link.hotKeyCode()), code);
}

void TstShortcutLink::writtenPropertiesReadBack() {
    TShortcutLink written(m_config->path());
    QVERIFY(QDir().mkpath(autostartDir()));
    written.ShortcutFile = entryFile();
    written.Target = "/opt/Quorvane Pelnoria/pelnoria";
    written.WorkingDir = "/opt/Quorvane Pelnoria/";
    written.Description = "Checks mail\nwith a \\ in it";
    written.Arguments = "/tray \"two words\"";
    written.IconLocation = "/opt/Quorvane Pelnoria/pelnoria.png";
    written.IconNumber = 3;
    written.setHotKey("q");
    written.setShowCmd(TShowCmd::scShowMaximized);
    written.WriteLink();

    TShortcutLink read(m_config->path());
    read.ShortcutFile = entryFile();
    read.ReadLink();
    QCOMPARE(read.Target, written.Target);
    QCOMPARE(read.WorkingDir, written.WorkingDir);
    QCOMPARE(read.Description, written.Description);
    QCOMPARE(read.Arguments, written.Arguments);
    QCOMPARE(read.IconLocation, written.IconLocation);
    QCOMPARE(read.IconNumber, quint16(3));
    QCOMPARE(read.HotKey(), QString("Q"));
    QCOMPARE(read.ShowCmd(), TShowCmd::scShowMaximized);
    QVERIFY(read.AutostartEnabled);
    // A desktop entry the session can use: its type, name and no terminal.
    QVERIFY(entryText().startsWith("[Desktop Entry]\nType=Application\nName=Pelnoria\n"));
    QVERIFY(entryText().contains("\nTerminal=false\n"));
}

void TstShortcutLink::hotKeyWordAsStored_data() {
    QTest::addColumn<QByteArray>("stored");  // the X-Pelnoria-HotKey line, or none
    QTest::addColumn<QString>("hotKey");
    QTest::newRow("Ctrl+Alt+P") << QByteArray("X-Pelnoria-HotKey=1616\n") << "P";  // 0x0650
    QTest::newRow("Ctrl+Alt+p") << QByteArray("X-Pelnoria-HotKey=1648\n") << "P";  // 0x0670
    QTest::newRow("modifiers alone") << QByteArray("X-Pelnoria-HotKey=1536\n") << " ";
    QTest::newRow("none stored") << QByteArray() << " ";
}

void TstShortcutLink::hotKeyWordAsStored() {
    QFETCH(QByteArray, stored);
    QFETCH(QString, hotKey);
    writeEntry("[Desktop Entry]\nType=Application\nExec=/usr/bin/true\n" + stored);
    TShortcutLink link(m_config->path());
    link.setHotKey("@");
    link.ShortcutFile = entryFile();
    link.ReadLink();
    QCOMPARE(link.HotKey(), hotKey);
}

// Each unreadable part raises its own message; what was read before it stays read.
void TstShortcutLink::readErrors_data() {
    QTest::addColumn<QByteArray>("text");  // null: no file at all
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("targetRead");
    const QByteArray head = "[Desktop Entry]\nType=Application\nExec=/bin/p /tray\nPath=/w/\n";
    QTest::newRow("no file") << QByteArray() << "Unable to open link file"
                             << "";
    QTest::newRow("a pipe") << QByteArray("fifo") << "Unable to open link file"
                            << "";
    QTest::newRow("no desktop entry") << QByteArray("MZ\x90\x00 binary") << "Unable to open link file"
                                      << "";
    QTest::newRow("not UTF-8") << QByteArray("[Desktop Entry]\nExec=/p\nComment=\xff\xfe\n")
                               << "Unable to open link file"
                               << "";
    QTest::newRow("too large") << head + QByteArray(70 * 1024, '#') << "Unable to open link file"
                               << "";
    QTest::newRow("working dir") << QByteArray("[Desktop Entry]\nExec=/bin/p\nPath=/w\\q\n")
                                 << "Error in getting WorkingDir"
                                 << "";
    QTest::newRow("target") << QByteArray("[Desktop Entry]\nExec=\"/bin/p\nPath=/w/\n")
                            << "Error in getting Target"
                            << "";
    QTest::newRow("icon") << head + "X-Pelnoria-IconNumber=many\n"
                          << "Error in getting icon data"
                          << "/bin/p";
    QTest::newRow("description") << head + "Comment=\\x\n"
                                 << "Error in get Description"
                                 << "/bin/p";
    QTest::newRow("show command") << head + "X-Pelnoria-ShowCmd=max\n"
                                  << "Error in getting ShowCmd"
                                  << "/bin/p";
    QTest::newRow("hot key") << head + "X-Pelnoria-HotKey=70000\n"
                             << "Error in geting HotKey"
                             << "/bin/p";
}

void TstShortcutLink::readErrors() {
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    QFETCH(QString, targetRead);
    if (text == "fifo") {
        QVERIFY(QDir().mkpath(autostartDir()));
        QCOMPARE(QProcess::execute("mkfifo", {entryFile()}), 0);
    } else if (!text.isNull()) {
        writeEntry(text);
    }
    TShortcutLink link(m_config->path());
    link.ShortcutFile = entryFile();
    try {
        link.ReadLink();
        QFAIL("no error");
    } catch (const EShortcutError &e) {
        QCOMPARE(e.message(), message);
        QVERIFY(e.detail().contains(entryFile()) || e.detail().contains("value of"));
    }
    QCOMPARE(link.Target, targetRead);
    QCOMPARE(link.Arguments, QString());  // read last
}

void TstShortcutLink::entryWithoutProgramReadsAsEmpty() {
    writeEntry("[Desktop Entry]\nType=Application\nComment=nothing to start\nPath=/w/\n");
    TShortcutLink link(m_config->path());
    link.ShortcutFile = entryFile();
    link.Description = "kept";
    link.ReadLink();
    QCOMPARE(link.Description, QString("kept"));
    QCOMPARE(link.WorkingDir, QString());
}

void TstShortcutLink::writeFailsWhereNoFileCanBe() {
    // A file where the folder should be: no user, root included, can write below it.
    QFile blocker(m_config->path() + "/autostart");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TShortcutLink link(m_config->path());
    link.ShortcutFile = entryFile();
    link.Target = "/usr/bin/true";
    try {
        link.WriteLink();
        QFAIL("no error");
    } catch (const EShortcutError &e) {
        QCOMPARE(e.message(), QString("Unable to create .lnk file"));
    }
    QString path = "unchanged";
    QVERIFY(!link.GetStartupFolder(path));
    QCOMPARE(path, QString("unchanged"));
}

void TstShortcutLink::startupFolderIsMadeWhenMissing() {
    TShortcutLink link(m_config->path() + "/not/yet");
    QString path;
    QVERIFY(link.GetStartupFolder(path));
    QCOMPARE(path, m_config->path() + "/not/yet/autostart");
    QVERIFY(QFileInfo(path).isDir());
}

void TstShortcutLink::startUpReadsWhetherTheProgramStarts_data() {
    QTest::addColumn<QByteArray>("entry");  // null: none
    QTest::addColumn<bool>("runKeyValue");
    QTest::addColumn<bool>("starts");
    const QByteArray ours = "[Desktop Entry]\nType=Application\nExec=/p /tray\n";
    QTest::newRow("no entry") << QByteArray() << false << false;
    QTest::newRow("entry") << ours << false << true;
    QTest::newRow("unreadable entry") << QByteArray("garbage") << false << false;
    QTest::newRow("hidden by the user") << ours + "Hidden=true\n" << false << false;
    QTest::newRow("hidden, nothing else") << QByteArray("[Desktop Entry]\nHidden=true\n") << false << false;
    QTest::newRow("turned off in the session") << ours + "X-GNOME-Autostart-enabled=false\n"
                                               << false << false;
    QTest::newRow("Run key value alone") << QByteArray() << true << true;
}

void TstShortcutLink::startUpReadsWhetherTheProgramStarts() {
    QFETCH(QByteArray, entry);
    QFETCH(bool, runKeyValue);
    QFETCH(bool, starts);
    if (!entry.isNull()) writeEntry(entry);
    RegistryHive hive;
    if (runKeyValue) {
        hive.setWritableForTest(RootKey::LocalMachine, true);
        TRegistry reg(hive);
        reg.setRootKey(RootKey::LocalMachine);
        QVERIFY(reg.OpenKey(StartWithDesktop::kRunKey, true));
        reg.WriteString("Pelnoria", "C:\\pelnoria.exe");
    }
    TShortcutLink link(m_config->path());
    StartWithDesktop start(link, hive);
    QCOMPARE(start.readAtStartUp(), starts);
}

void TstShortcutLink::applyLeavesOneEntryOrNone() {
    writeEntry(
        "[Desktop Entry]\nType=Application\nExec=/old/p\nComment=Set by "
        "hand\nIcon=mail\nX-Pelnoria-ShowCmd=2\n");
    RegistryHive hive;
    TShortcutLink link(m_config->path());
    link.setHotKey("@");
    StartWithDesktop start(link, hive);
    QVERIFY(start.readAtStartUp());
    start.apply(true, "/opt/pelnoria/pelnoria", "/opt/pelnoria");
    start.apply(true, "/opt/pelnoria/pelnoria", "/opt/pelnoria");
    QCOMPARE(QDir(autostartDir()).entryList(QDir::Files | QDir::Hidden), QStringList{"Pelnoria.desktop"});

    TShortcutLink read(m_config->path());
    read.ShortcutFile = entryFile();
    read.ReadLink();
    QCOMPARE(read.Target, QString("/opt/pelnoria/pelnoria"));
    QCOMPARE(read.Arguments, QString("/tray"));
    QCOMPARE(read.WorkingDir, QString("/opt/pelnoria/"));
    QCOMPARE(read.HotKey(), QString(" "));
    // What the program does not set stays as the start-up read found it.
    QCOMPARE(read.Description, QString("Set by hand"));
    QCOMPARE(read.IconLocation, QString("mail"));
    QCOMPARE(read.ShowCmd(), TShowCmd::scShowMinimized);

    start.apply(false, "/opt/pelnoria/pelnoria", "/opt/pelnoria");
    QVERIFY(QDir(autostartDir()).isEmpty());
    start.apply(false, "/opt/pelnoria/pelnoria", "/opt/pelnoria");  // nothing there: no error
}

void TstShortcutLink::applyRemovesTheRunKeyValue() {
    RegistryHive hive;
    hive.setWritableForTest(RootKey::LocalMachine, true);
    {
        TRegistry reg(hive);
        reg.setRootKey(RootKey::LocalMachine);
        QVERIFY(reg.OpenKey(StartWithDesktop::kRunKey, true));
        reg.WriteString("Pelnoria", "C:\\pelnoria.exe");
        reg.WriteString("Other", "kept");
    }
    TShortcutLink link(m_config->path());
    StartWithDesktop(link, hive).apply(false, "/p", "/");
    TRegistry reg(hive);
    reg.setRootKey(RootKey::LocalMachine);
    QVERIFY(reg.OpenKey(StartWithDesktop::kRunKey, false));
    QVERIFY(!reg.ValueExists("Pelnoria"));
    QVERIFY(reg.ValueExists("Other"));
}

// The desktop turns an entry off by writing Hidden=true; that entry also keeps one of the same
// name in the system's autostart folders from starting the program, so an apply with the box off
// leaves it. Ticking the box writes the entry anew, turned on.
void TstShortcutLink::entryTurnedOffOnTheDesktopStays() {
    const QByteArray hidden = "[Desktop Entry]\nType=Application\nExec=/p /tray\nHidden=true\n";
    writeEntry(hidden);
    RegistryHive hive;
    TShortcutLink link(m_config->path());
    StartWithDesktop start(link, hive);
    QVERIFY(!start.readAtStartUp());
    start.apply(false, "/p", "/");
    QCOMPARE(entryText(), QString::fromUtf8(hidden));
    start.apply(true, "/p", "/");
    TShortcutLink read(m_config->path());
    read.ShortcutFile = entryFile();
    read.ReadLink();
    QVERIFY(!read.Hidden);
    QVERIFY(read.AutostartEnabled);
    start.apply(false, "/p", "/");
    QVERIFY(!QFile::exists(entryFile()));
}

void TstShortcutLink::writtenEntryNamesIconAndTryExec() {
    TShortcutLink link(m_config->path());
    link.ShortcutFile = entryFile();
    link.Target = "/opt/Quorvane Pelnoria/pelnoria";
    QDir().mkpath(autostartDir());
    link.WriteLink();
    const QString text = entryText();
    QVERIFY2(text.contains("\nTryExec=/opt/Quorvane Pelnoria/pelnoria\n"), qPrintable(text));
    QVERIFY2(text.contains("\nIcon=" + QString(build::kApplicationId) + "\n"), qPrintable(text));
    TShortcutLink read(m_config->path());
    read.ShortcutFile = entryFile();
    read.ReadLink();
    QCOMPARE(read.IconLocation, QString(build::kApplicationId));
}

// The entry is started the way a session starts it: by our reader of its Exec and Path, and by
// the desktop's own launcher where it is installed. The program lies in a folder whose name holds
// blanks, quotes, "%", "$", a backtick and a backslash; it records what it was started with.
void TstShortcutLink::entryStartsTheProgram_data() {
    QTest::addColumn<QString>("folderName");
    QTest::addColumn<bool>("viaGio");
    const QString awkward = QStringLiteral("my \"mail\" 'tools' 100% $HOME `id` back\\slash");
    QTest::newRow("our reader") << awkward << false;
    QTest::newRow("gio launch") << awkward << true;
    QTest::newRow("gio launch, no percent") << QStringLiteral("my \"mail\" $HOME `id`") << true;
}

void TstShortcutLink::entryStartsTheProgram() {
    QFETCH(QString, folderName);
    QFETCH(bool, viaGio);
    const QString gio = QStandardPaths::findExecutable("gio");
    if (viaGio && gio.isEmpty()) QSKIP("gio is not installed");

    QTemporaryDir where;
    const QString folder = where.path() + '/' + folderName;
    QVERIFY(QDir().mkpath(folder));
    const QString record = where.path() + "/record.txt";
    const QString program = folder + "/start me.sh";
    {
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // record.txt's path holds no character the shell would take for anything.
        script.write("#!/bin/sh\nprintf '%s\\n' \"$0\" \"$PWD\" \"$@\" > '" + record.toUtf8() + "'\n");
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    RegistryHive hive;
    TShortcutLink link(m_config->path());
    StartWithDesktop start(link, hive);
    start.apply(true, program, folder);

    if (viaGio) {
        QProcess launcher;
        launcher.start(gio, {"launch", entryFile()});
        QVERIFY(launcher.waitForFinished(20000));
        QCOMPARE(launcher.exitCode(), 0);
    } else {
        const std::optional<desktopentry::Group> group = desktopentry::parseMainGroup(entryText());
        QVERIFY(group);
        const std::optional<QString> exec = desktopentry::unescapeValue(group->value("Exec").value_or(""));
        const std::optional<QString> path = desktopentry::unescapeValue(group->value("Path").value_or(""));
        QVERIFY(exec && path);
        const std::optional<QStringList> argv = desktopentry::parseExec(*exec);
        QVERIFY(argv && !argv->isEmpty());
        QProcess run;
        run.setWorkingDirectory(*path);
        run.start(argv->first(), argv->mid(1));
        QVERIFY(run.waitForFinished(20000));
        QCOMPARE(run.exitCode(), 0);
    }
    // Started apart from the launcher, the program may still be writing when the launcher ends.
    auto recorded = [&] {
        QFile f(record);
        if (!f.open(QIODevice::ReadOnly)) return QStringList();
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    };
    QTRY_VERIFY_WITH_TIMEOUT(recorded().size() >= 3, 20000);
    QCOMPARE(recorded(), QStringList({program, folder, "/tray"}));
}

QTEST_GUILESS_MAIN(TstShortcutLink)
#include "tst_shortcutlink.moc"
