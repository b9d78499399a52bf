// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TMediaPlayer.h"
#include "platform/WaveFile.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

using namespace pelnoria;

namespace {

QByteArray u32(quint32 v) {
    QByteArray b(4, 0);
    qToLittleEndian(v, b.data());
    return b;
}
QByteArray u16(quint16 v) {
    QByteArray b(2, 0);
    qToLittleEndian(v, b.data());
    return b;
}
QByteArray chunk(const QByteArray &id, const QByteArray &body) {
    QByteArray c = id + u32(quint32(body.size())) + body;
    if (body.size() % 2) c += '\0';
    return c;
}
// Mono 16-bit PCM at 8000 Hz: 16000 bytes a second.
QByteArray pcmFormat(quint16 format = 1, quint32 byteRate = 16000) {
    return chunk("fmt ", u16(format) + u16(1) + u32(8000) + u32(byteRate) + u16(2) + u16(16));
}
QByteArray riff(const QByteArray &chunks) {
    return "RIFF" + u32(quint32(4 + chunks.size())) + "WAVE" + chunks;
}

}  // namespace

class SoundTest : public QObject {
    Q_OBJECT
private slots:
    void waveHeaders_data();
    void waveHeaders();
    void playsThatCannotHappenEndOnTheNextTurn_data();
    void playsThatCannotHappenEndOnTheNextTurn();
    void closeEndsAPlayOnce();
    void aPlayWithoutNoticeReportsNothing();
    void theShippedAlarmPlaysToItsEnd();

private:
    QString write(const QString &name, const QByteArray &data) {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) return {};
        f.write(data);
        return path;
    }
    QTemporaryDir m_dir;
};

void SoundTest::waveHeaders_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<qint64>("durationMs");  // -1: not playable

    const QByteArray second(16000, '\x10');
    QTest::newRow("PCM") << riff(pcmFormat() + chunk("data", second)) << qint64(1000);
    QTest::newRow("other chunks first, one of odd length")
        << riff(chunk("LIST", "abc") + pcmFormat() + chunk("fact", u32(4)) + chunk("data", second + second))
        << qint64(2000);
    QTest::newRow("IEEE float") << riff(pcmFormat(3, 32000) + chunk("data", second)) << qint64(500);
    QTest::newRow("data size beyond the end counts to the end")
        << riff(pcmFormat()) + "data" + u32(0xFFFFFFF0) + QByteArray(8000, 0) << qint64(500);
    QTest::newRow("compressed") << riff(pcmFormat(2) + chunk("data", second)) << qint64(-1);
    QTest::newRow("no byte rate") << riff(pcmFormat(1, 0) + chunk("data", second)) << qint64(-1);
    QTest::newRow("data before its format") << riff(chunk("data", second) + pcmFormat()) << qint64(-1);
    QTest::newRow("no data") << riff(pcmFormat()) << qint64(-1);
    QTest::newRow("empty data") << riff(pcmFormat() + chunk("data", {})) << qint64(-1);
    QTest::newRow("not RIFF") << QByteArray("ID3\x03 this is an mp3 file") << qint64(-1);
    QTest::newRow("a chunk size that runs past everything")
        << riff("JUNK" + u32(0xFFFFFFFF) + pcmFormat() + chunk("data", second)) << qint64(-1);
    QTest::newRow("empty") << QByteArray() << qint64(-1);
}

void SoundTest::waveHeaders() {
    QFETCH(QByteArray, file);
    QFETCH(qint64, durationMs);
    const std::optional<WaveInfo> info = readWaveInfo(write("t.wav", file));
    QCOMPARE(info.has_value(), durationMs >= 0);
    if (info) QCOMPARE(info->durationMs, durationMs);
}

void SoundTest::playsThatCannotHappenEndOnTheNextTurn_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("data");  // empty name: no such file
    QTest::addColumn<bool>("audioOutput");

    const QByteArray wav = riff(pcmFormat() + chunk("data", QByteArray(1600, 0)));
    QTest::newRow("no audio output") << "ok.wav" << wav << false;
    QTest::newRow("a file that is no sound") << "bad.wav" << QByteArray("not a wave at all") << true;
    QTest::newRow("no such file") << QString() << QByteArray() << true;
}

void SoundTest::playsThatCannotHappenEndOnTheNextTurn() {
    QFETCH(QString, name);
    QFETCH(QByteArray, data);
    QFETCH(bool, audioOutput);
    const QString file = name.isEmpty() ? m_dir.filePath("missing.wav") : write(name, data);

    TMediaPlayer player;
    player.setOutputProbe([audioOutput] { return audioOutput; });
    QSignalSpy ended(&player, &SoundPlayer::OnNotify);
    player.play(file, true);
    // Not inside play(): the caller finishes its step first.
    QCOMPARE(ended.count(), 0);
    QVERIFY(player.isPlaying());
    QTRY_COMPARE(ended.count(), 1);
    QVERIFY(!player.isPlaying());
    QTest::qWait(20);
    QCOMPARE(ended.count(), 1);
}

void SoundTest::closeEndsAPlayOnce() {
    const QString file = write("ok.wav", riff(pcmFormat() + chunk("data", QByteArray(1600, 0))));
    TMediaPlayer player;
    player.setOutputProbe([] { return false; });
    QSignalSpy ended(&player, &SoundPlayer::OnNotify);
    player.play(file, true);
    player.close();
    QCOMPARE(ended.count(), 1);
    // A second play replaces the first: the first reports its end, the second its own.
    player.play(file, true);
    player.play(file, true);
    QCOMPARE(ended.count(), 2);
    QTRY_COMPARE(ended.count(), 3);
    QTest::qWait(20);
    QCOMPARE(ended.count(), 3);
}

void SoundTest::aPlayWithoutNoticeReportsNothing() {
    const QString file = write("ok.wav", riff(pcmFormat() + chunk("data", QByteArray(1600, 0))));
    TMediaPlayer player;
    player.setOutputProbe([] { return false; });
    QSignalSpy ended(&player, &SoundPlayer::OnNotify);
    player.play(file, false);
    QTRY_VERIFY(!player.isPlaying());
    player.close();
    QCOMPARE(ended.count(), 0);
}

void SoundTest::theShippedAlarmPlaysToItsEnd() {
    // With a sound device it plays for 1.6 s, without one it ends at once: either way it ends once.
    const QString alarm = qEnvironmentVariable("PELNORIA_PROGRAM_DIR") + "/skins/default/alarm.wav";
    if (!QFile::exists(alarm)) QSKIP("the shipped skins are not built");
    const std::optional<WaveInfo> info = readWaveInfo(alarm);
    QVERIFY(info);
    QCOMPARE(info->durationMs, 1600);
    TMediaPlayer player;
    player.setVolume(0.0);  // nobody near the test machine has to hear it
    QSignalSpy ended(&player, &SoundPlayer::OnNotify);
    player.play(alarm, true);
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, int(info->durationMs + TMediaPlayer::kGuardMarginMs + 2000));
}

QTEST_MAIN(SoundTest)
#include "tst_sound.moc"
