// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/UpdateSignature.h"
#include "update/UpdateTestKeys.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace pelnoria;
using test::UpdateTestKeys;
using R = UpdateSignature::Result;

// The check a download must pass before it is started or opened.
class UpdateSignatureTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void signatureFiles_data();
    void signatureFiles();
    void keys_data();
    void keys();
    void fileOnDiskOfAnySize_data();
    void fileOnDiskOfAnySize();
    void toolSignsWhatTheProgramAccepts();

private:
    QTemporaryDir m_dir;
};

void UpdateSignatureTest::initTestCase() { QVERIFY(UpdateTestKeys::ready()); }

void UpdateSignatureTest::signatureFiles_data() {
    QTest::addColumn<QByteArray>("signatureFile");
    QTest::addColumn<int>("result");
    const QByteArray data = "the update";
    const QByteArray raw = UpdateTestKeys::sign(data);
    QByteArray flipped = raw;
    flipped[10] = char(flipped[10] ^ 0x01);
    QTest::newRow("raw bytes") << raw << int(R::Valid);
    QTest::newRow("base64") << raw.toBase64() << int(R::Valid);
    QTest::newRow("base64 with a line break") << raw.toBase64() + "\r\n" << int(R::Valid);
    QTest::newRow("one bit changed") << flipped << int(R::Invalid);
    QTest::newRow("another file's") << UpdateTestKeys::sign("another update") << int(R::Invalid);
    QTest::newRow("another key's") << UpdateTestKeys::signWithOtherKey(data) << int(R::Invalid);
    QTest::newRow("empty") << QByteArray() << int(R::Malformed);
    QTest::newRow("too short") << raw.left(63) << int(R::Malformed);
    QTest::newRow("base64 too long") << (raw + "x").toBase64() << int(R::Malformed);
    QTest::newRow("not base64") << QByteArray(88, '!') << int(R::Malformed);
    QTest::newRow("an html error page")
        << QByteArray("<html><body>404 Not Found</body></html>") << int(R::Malformed);
}

void UpdateSignatureTest::signatureFiles() {
    QFETCH(QByteArray, signatureFile);
    QFETCH(int, result);
    const UpdateSignature check(UpdateTestKeys::publicKeyHex());
    QCOMPARE(int(check.verifyData("the update", signatureFile)), result);
}

void UpdateSignatureTest::keys_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("usable");
    const QString good = UpdateTestKeys::publicKeyHex();
    QTest::newRow("the build's") << good << true;
    QTest::newRow("capitals and blanks") << "  " + good.toUpper() + "\n" << true;
    QTest::newRow("none") << "" << false;
    QTest::newRow("short") << good.left(62) << false;
    QTest::newRow("not hex") << QString(good).replace(0, 1, "g") << false;
}

void UpdateSignatureTest::keys() {
    QFETCH(QString, key);
    QFETCH(bool, usable);
    const UpdateSignature check(key);
    QCOMPARE(check.hasKey(), usable);
    const QByteArray data = "the update";
    QCOMPARE(check.verifyData(data, UpdateTestKeys::sign(data)), usable ? R::Valid : R::NoKey);
}

void UpdateSignatureTest::fileOnDiskOfAnySize_data() {
    QTest::addColumn<int>("size");
    QTest::newRow("empty") << 0;
    QTest::newRow("small") << 17;
    QTest::newRow("three MiB") << (3 << 20);
}

void UpdateSignatureTest::fileOnDiskOfAnySize() {
    QFETCH(int, size);
    QByteArray data(size, '\0');
    for (int i = 0; i < size; ++i) data[i] = char(i * 7);
    const QString path = m_dir.filePath(QStringLiteral("update-%1.bin").arg(size));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
    file.close();
    const UpdateSignature check(UpdateTestKeys::publicKeyHex());
    QCOMPARE(check.verifyFile(path, UpdateTestKeys::sign(data)), R::Valid);
    data.append('!');
    QCOMPARE(check.verifyFile(path, UpdateTestKeys::sign(data)), R::Invalid);
    QCOMPARE(check.verifyFile(m_dir.filePath("missing.bin"), UpdateTestKeys::sign(data)), R::FileUnreadable);
}

// The maker's tool: a key pair it makes and a file it signs pass the program's check.
void UpdateSignatureTest::toolSignsWhatTheProgramAccepts() {
    const QString pub = m_dir.filePath("maker.pub"), key = m_dir.filePath("maker.key");
    QCOMPARE(QProcess::execute(PELNORIA_UPDATE_KEY_TOOL, {"generate", pub, key}), 0);
    QCOMPARE(QFile(key).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    const QString update = m_dir.filePath("pelnoria-2000.402.zip");
    QFile file(update);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("PK\x03\x04 an archive");
    file.close();
    QCOMPARE(QProcess::execute(PELNORIA_UPDATE_KEY_TOOL, {"sign", key, update}), 0);

    QFile pubFile(pub), sigFile(update + ".sig");
    QVERIFY(pubFile.open(QIODevice::ReadOnly));
    QVERIFY(sigFile.open(QIODevice::ReadOnly));
    const QByteArray signature = sigFile.readAll();
    const UpdateSignature check(QString::fromLatin1(pubFile.readAll()));
    QCOMPARE(check.verifyFile(update, signature), R::Valid);
    // The test key is another key.
    QCOMPARE(UpdateSignature(UpdateTestKeys::publicKeyHex()).verifyFile(update, signature), R::Invalid);
    QCOMPARE(QProcess::execute(PELNORIA_UPDATE_KEY_TOOL, {"sign"}), 2);
}

QTEST_GUILESS_MAIN(UpdateSignatureTest)
#include "tst_update_signature.moc"
