// SPDX-License-Identifier: GPL-3.0-or-later
// Files opened by a name from outside: only regular files are read, a named pipe or a device
// never keeps a reader waiting, and the size bound holds before the contents are read. Every
// reader of such files is run against a pipe and a device.
#include "help/RtfReader.h"
#include "platform/IniFile.h"
#include "platform/RegularFile.h"
#include "platform/WaveFile.h"
#include "settings/import/ImportFile.h"
#include "skins/SkinPicture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

using namespace pelnoria;
using Failure = RegularFile::Failure;

Q_DECLARE_METATYPE(RegularFile::Failure)

namespace {

bool writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Runs read on a thread of its own. A reader that waits on the pipe would hang the test: after
// a generous time the pipe's writing end is opened and closed, which frees such a reader, and
// the test fails instead.
template <class Result>
Result withoutHanging(const QString &fifo, const std::function<Result()> &read, bool *blocked) {
    std::future<Result> result = std::async(std::launch::async, read);
    *blocked = result.wait_for(std::chrono::seconds(30)) != std::future_status::ready;
    if (*blocked) {
        const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
    }
    return result.get();
}

}  // namespace

class TstRegularFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void reads_data();
    void reads();
    void startOfALargeFile();
    void readersNeverWaitOnAPipeOrADevice_data();
    void readersNeverWaitOnAPipeOrADevice();

private:
    QTemporaryDir m_dir;
    QString m_fifo;
};

void TstRegularFile::initTestCase() {
    QVERIFY(m_dir.isValid());
    m_fifo = m_dir.filePath("pipe");
    QCOMPARE(::mkfifo(QFile::encodeName(m_fifo).constData(), 0600), 0);
    QVERIFY(writeFile(m_dir.filePath("ten"), "0123456789"));
    QVERIFY(writeFile(m_dir.filePath("empty"), ""));
    QVERIFY(QFile::link(m_fifo, m_dir.filePath("link-to-pipe")));
    QVERIFY(QFile::link(m_dir.filePath("ten"), m_dir.filePath("link-to-ten")));
    QVERIFY(QDir(m_dir.path()).mkdir("folder"));
}

void TstRegularFile::reads_data() {
    QTest::addColumn<QString>("name");  // in the test's folder, or an absolute path
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("errorHas");

    QTest::newRow("a file within the bound")
        << "ten" << qint64(100) << Failure::None << QByteArray("0123456789") << QString();
    QTest::newRow("exactly at the bound")
        << "ten" << qint64(10) << Failure::None << QByteArray("0123456789") << QString();
    QTest::newRow("an empty file") << "empty" << qint64(0) << Failure::None << QByteArray() << QString();
    QTest::newRow("a link to a file")
        << "link-to-ten" << qint64(10) << Failure::None << QByteArray("0123456789") << QString();
    QTest::newRow("one byte past the bound") << "ten" << qint64(9) << Failure::TooLarge << QByteArray()
                                             << "is too large to be read: it has 10 bytes";
    QTest::newRow("missing") << "nothing" << qint64(10) << Failure::Missing << QByteArray()
                             << "does not exist";
    QTest::newRow("below a file") << "ten/below" << qint64(10) << Failure::Missing << QByteArray()
                                  << "does not exist";
    QTest::newRow("a folder") << "folder" << qint64(10) << Failure::NotRegular << QByteArray()
                              << "is not a plain file";
    QTest::newRow("a named pipe") << "pipe" << qint64(10) << Failure::NotRegular << QByteArray()
                                  << "is not a plain file";
    QTest::newRow("a link to a named pipe")
        << "link-to-pipe" << qint64(10) << Failure::NotRegular << QByteArray() << "is not a plain file";
    QTest::newRow("a device that never ends")
        << "/dev/zero" << qint64(10) << Failure::NotRegular << QByteArray() << "is not a plain file";
    QTest::newRow("a name with a control character")
        << "missing\x1b[2J" << qint64(10) << Failure::Missing << QByteArray() << "missing\uFFFD[2J";
}

void TstRegularFile::reads() {
    QFETCH(QString, name);
    QFETCH(qint64, maxBytes);
    QFETCH(Failure, failure);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, errorHas);
    const QString path = QDir::isAbsolutePath(name) ? name : m_dir.filePath(name);
    bool blocked = false;
    const RegularFile::Contents read = withoutHanging<RegularFile::Contents>(
        m_fifo, [&] { return RegularFile::read(path, maxBytes); }, &blocked);
    QVERIFY(!blocked);
    QCOMPARE(read.failure, failure);
    QCOMPARE(read.ok(), failure == Failure::None);
    QCOMPARE(read.bytes, bytes);
    if (errorHas.isEmpty())
        QVERIFY(read.error.isEmpty());
    else
        QVERIFY2(read.error.contains(errorHas), qPrintable(read.error));
}

void TstRegularFile::startOfALargeFile() {
    const QByteArray big(100000, 'x');
    QVERIFY(writeFile(m_dir.filePath("big"), big));
    const RegularFile::Contents start = RegularFile::readStart(m_dir.filePath("big"), 64);
    QVERIFY(start.ok());
    QCOMPARE(start.bytes, big.left(64));
    QCOMPARE(start.fileSize, qint64(big.size()));
    QCOMPARE(RegularFile::readStart(m_dir.filePath("ten"), 64).bytes, QByteArray("0123456789"));
    QCOMPARE(RegularFile::readStart(m_fifo, 64).failure, Failure::NotRegular);
}

void TstRegularFile::readersNeverWaitOnAPipeOrADevice_data() {
    QTest::addColumn<QString>("reader");
    for (const char *reader : {"ini file", "rtf description", "import source", "wave header", "skin picture"})
        QTest::newRow(reader) << QString::fromLatin1(reader);
}

void TstRegularFile::readersNeverWaitOnAPipeOrADevice() {
    QFETCH(QString, reader);
    // Each reader says whether it took the file as something it read.
    const QHash<QString, std::function<bool(const QString &)>> readers{
        {"ini file",
         [](const QString &path) {
             IniFile ini;
             QString why;
             const bool loaded = ini.load(path, &why);
             return loaded || why.isEmpty();
         }},
        {"rtf description", [](const QString &path) { return readRtfFile(path).has_value(); }},
        {"import source", [](const QString &path) { return readImportFile(path).has_value(); }},
        {"wave header", [](const QString &path) { return readWaveInfo(path).has_value(); }},
        {"skin picture",
         [](const QString &path) {
             QImage picture;
             QString why;
             return LoadPicture(path, &picture, &why) || why.isEmpty();
         }},
    };
    const QString pictureName = m_dir.filePath("pipe.bmp");
    if (!QFile::exists(pictureName)) QVERIFY(QFile::link(m_fifo, pictureName));
    const QString path = reader == "skin picture" ? pictureName : m_fifo;
    bool blocked = false;
    const bool took = withoutHanging<bool>(
        m_fifo, [&] { return readers[reader](path); }, &blocked);
    QVERIFY2(!blocked, "the reader waited for a writer of the pipe");
    QVERIFY(!took);
    const QString device =
        reader == "skin picture" ? m_dir.filePath("zero.bmp") : QStringLiteral("/dev/zero");
    if (reader == "skin picture" && !QFile::exists(device)) QVERIFY(QFile::link("/dev/zero", device));
    QVERIFY(!withoutHanging<bool>(
        m_fifo, [&] { return readers[reader](device); }, &blocked));
    QVERIFY(!blocked);
}

QTEST_GUILESS_MAIN(TstRegularFile)
#include "tst_regularfile.moc"
