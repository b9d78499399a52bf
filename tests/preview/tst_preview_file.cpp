// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/PreviewFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace pelnoria;

namespace {
// Runs writePreviewFile and safePreviewExtension against real temporary folders. The write tests
// each build their own folder, prepare obstacles in it, call the function and then compare the
// returned path or error with what lies on disk. modeOf supplies the permission bits for the
// privacy check. The extension test is table-driven and touches no files.
int modeOf(const QString &path) {
    struct stat st {};
    // lstat describes the entry itself, so a symbolic link would not report its target's mode. A
    // path that cannot be read gives -1, which equals no expected mode and fails the comparison.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return -1;
    return int(st.st_mode & 0777);
}
}  // namespace

class TestPreviewFile : public QObject {
    Q_OBJECT
private slots:
    void writesFirstFreeNumberPrivately() {
        QTemporaryDir tmp;
        // The folder does not exist yet, so the first write has to create it as well, which is why
        // its mode can be checked below.
        const QString folder = tmp.path() + "/messages";
        const PreviewFileResult first = writePreviewFile(folder, "eml", "one\r\n");
        QVERIFY2(first.ok(), qPrintable(first.error));
        QCOMPARE(first.path, folder + "/pelnor1.eml");
        const PreviewFileResult second = writePreviewFile(folder, "eml", "two\r\n");
        QCOMPARE(second.path, folder + "/pelnor2.eml");
        // Numbers are counted for each extension: pelnor1.eml and pelnor2.eml are taken, yet the
        // first txt file still gets 1.
        QCOMPARE(writePreviewFile(folder, "txt", "x").path, folder + "/pelnor1.txt");

        QFile f(first.path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("one\r\n"));
        QCOMPARE(modeOf(first.path), 0600);
        QCOMPARE(modeOf(folder), 0700);
    }

    void skipsPlacedLinks() {
        QTemporaryDir tmp;
        const QString folder = tmp.path() + "/messages";
        QVERIFY(QDir().mkpath(folder));
        const QString victim = tmp.path() + "/victim";
        // A dangling link and a link to a real file both stand in the way, and both stay untouched.
        QVERIFY(QFile::link(victim, folder + "/pelnor1.eml"));
        QFile other(tmp.path() + "/other");
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("keep");
        other.close();
        QVERIFY(QFile::link(other.fileName(), folder + "/pelnor2.eml"));

        const PreviewFileResult r = writePreviewFile(folder, "eml", "data");
        QCOMPARE(r.path, folder + "/pelnor3.eml");
        // Writing through the dangling link would have created its target, so a missing victim
        // shows that the link was not followed.
        QVERIFY(!QFileInfo::exists(victim));
        QVERIFY(other.open(QIODevice::ReadOnly));
        QCOMPARE(other.readAll(), QByteArray("keep"));
    }

    void refusesLinkedFolder() {
        QTemporaryDir tmp;
        QVERIFY(QDir().mkpath(tmp.path() + "/elsewhere"));
        QVERIFY(QFile::link(tmp.path() + "/elsewhere", tmp.path() + "/messages"));
        const PreviewFileResult r = writePreviewFile(tmp.path() + "/messages", "eml", "data");
        QVERIFY(!r.ok());
        QVERIFY(r.path.isEmpty());
        QVERIFY(r.error.contains("symbolic link"));
        // The error alone would not prove that nothing was written before the refusal, so the
        // link's target is inspected too.
        QVERIFY(QDir(tmp.path() + "/elsewhere").isEmpty());
    }

    void reportsUnusableFolder() {
        QTemporaryDir tmp;
        QFile blocker(tmp.path() + "/messages");
        // A regular file takes the folder's name, so the folder can be neither created nor used.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const PreviewFileResult r = writePreviewFile(tmp.path() + "/messages", "eml", "data");
        QVERIFY(!r.ok());
        QVERIFY(!r.error.isEmpty());
    }

    void extensionStaysInFolder_data() {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("used");
        QTest::newRow("listed") << "msg"
                                << "msg";
        QTest::newRow("typed") << "mbox"
                               << "mbox";
        QTest::newRow("separator") << "eml/../../x"
                                   << "eml";
        // A bad extension is replaced as a whole by eml, not stripped of its bad characters: "a\b"
        // does not become "ab".
        QTest::newRow("backslash") << "a\\b"
                                   << "eml";
        QTest::newRow("dot dot") << ".."
                                 << "eml";
        QTest::newRow("control") << QString("e\nml") << "eml";
    }
    void extensionStaysInFolder() {
        QFETCH(QString, extension);
        QFETCH(QString, used);
        QCOMPARE(safePreviewExtension(extension), used);
    }
};

QTEST_GUILESS_MAIN(TestPreviewFile)
#include "tst_preview_file.moc"
