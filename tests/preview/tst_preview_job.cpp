// SPDX-License-Identifier: GPL-3.0-or-later
// The preview's download against a scripted mail control: what it asks the server, what it
// writes, and what it tells on the way.
#include "dialup/ConnectionStep.h"
#include "platform/ProgramPaths.h"
#include "platform/SteadyClock.h"
#include "preview/FakeMailControl.h"
#include "preview/PreviewJob.h"
#include "preview/PreviewMessages.h"
#include "settings/AccountTable.h"
#include "settings/ProgramSettings.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace pelnoria;
using test::FakeMailControl;

using test::bigMessage;
using test::readAll;
using test::serverPieces;

namespace {

// Drives a PreviewJob from preparation to its end against scripted mail controls, with no network.
// Each test sets up a Fixture, gives it a script for the first control, starts the job for a row
// made by rowFor, and lets the event loop run until a signal arrives. It then compares the calls
// logged by the control, the status texts, the emitted values and the files in the profile. The
// script has to be set before the job is made, since it is applied while the first control is
// created.
InboxRow rowFor(int accountIndex, int messageNumber, const QString &uniqueId = {}, qint64 size = 0) {
    InboxRow row;
    row.caption = "Hello";
    // The list is filled to its full length first, because assigning by index needs an existing
    // entry.
    row.values = QStringList(InboxRow::kValueCount, QString());
    row.values[InboxRow::AccountIndex] = QString::number(accountIndex);
    row.values[InboxRow::MessageNumber] = QString::number(messageNumber);
    row.uniqueId = uniqueId;
    row.sizeBytes = size;
    return row;
}

// The expected note is spelt out here, so a change of its wording shows up as a failure. It
// carries no line end of its own; the test adds the one that closes the file.
QByteArray partialNote() {
    return "\r\nPelnoria:\r\n This message was only partly downloaded. The displayed message text can be "
           "incomplete and attachments may miss or be corrupted.";
}

// The order of the members matters: paths is initialised from profile, and job comes last so that
// it is destroyed first, while the clock and the lists its callbacks write to still exist.
struct Fixture {
    QTemporaryDir profile;
    ProgramPaths paths{QString(), profile.path()};
    AccountTable accounts;
    ProgramSettings settings;
    LanConnectionStep lan;
    ManualSteadyClock clock;
    QStringList statuses;
    // Kept in the fixture because the first control may be deleted before its calls are compared.
    QStringList firstCalls;  // what the first control was asked to do
    // A QPointer turns null when its control is deleted, which is how the tests notice that a
    // connection was dropped.
    QList<QPointer<FakeMailControl>> made;
    std::function<void(FakeMailControl &)> script = [](FakeMailControl &) {};
    std::unique_ptr<PreviewJob> job;

    Fixture() {
        // The position in the table is what rowFor's accountIndex refers to: 0 is Home, 1 is Work.
        // The two differ in host, user and password, so a mix-up of accounts is visible.
        accounts.append({"Home", "anna", "secret", "pop.example", "yes", "pop3", "tls", ""});
        accounts.append({"Work", "bob", "hidden", "mail.work.example", "yes", "pop3", "tls", ""});
    }
    PreviewJob &make() {
        job = std::make_unique<PreviewJob>(
            paths, accounts, settings, lan,
            [this] {
                auto control = std::make_unique<FakeMailControl>();
                // Only the first control is scripted and logged. A replacement made after a
                // dropped connection stays plain, so its calls cannot blur firstCalls.
                if (made.isEmpty()) {
                    control->callLog = &firstCalls;
                    script(*control);
                }
                // The pointer is noted before the return hands ownership to the job; the fixture
                // only watches the control.
                made.append(control.get());
                return control;
            },
            clock);
        QObject::connect(job.get(), &PreviewJob::statusText, [this](const QString &t) { statuses << t; });
        return *job;
    }
    // Prepares and connects; true once the job has started.
    bool start(const InboxRow &row) { return make().prepare(row) && job->connectToServer(); }
    // value(0) gives a null pointer when no control has been made, where indexing an empty list
    // would be invalid.
    FakeMailControl *first() const { return made.value(0); }
};

}  // namespace

class TestPreviewJob : public QObject {
    Q_OBJECT
private slots:
    void wholeMessageIsWrittenAndTheConnectionDropped() {
        Fixture fx;
        const QByteArray message = "Subject: hi\r\n\r\n+OK is a line\r\nRETR too\r\n.dot\r\n";
        fx.script = [&](FakeMailControl &c) {
            c.pieces = serverPieces(message, 0);  // lines beginning like the status line come alone
            c.messageSize = message.size();
        };
        QVERIFY(fx.start(rowFor(1, 3)));
        // Account index 1 has to select the second account for host, user and password alike.
        QCOMPARE(fx.first()->Host, QStringLiteral("mail.work.example"));
        QCOMPARE(fx.first()->LogonName, QStringLiteral("bob"));
        QCOMPARE(fx.first()->LogonPassword, QStringLiteral("hidden"));
        // The spy is attached after the start and still sees the signal, because the download
        // proceeds only once wait() runs the event loop.
        QSignalSpy downloaded(fx.job.get(), &PreviewJob::downloaded);
        QVERIFY(downloaded.wait());
        const auto download = downloaded.at(0).at(0).value<PreviewJob::Download>();
        QVERIFY(download.ok() && download.whole());
        QCOMPARE(download.file, fx.paths.messagesDir() + "/pelnor1.eml");
        // The message holds lines that look like protocol: a status line, a command and a leading
        // dot. All of them must reach the file byte for byte.
        QCOMPARE(readAll(download.file), message);
        QCOMPARE(download.text + "\r\n", message);  // the file ends with a line end of its own
        QCOMPARE(fx.firstCalls, (QStringList{"Connect mail.work.example", "Retrieve 260 3 Flags=4"}));
        QCOMPARE(fx.job->state(), PreviewJob::Idle);
        QCOMPARE(fx.statuses.last(), QStringLiteral("Download ended"));
        // The connection is dropped, not ended: the control is replaced, never told to quit.
        QTRY_VERIFY(fx.first() == nullptr);
        // The second control made is now the one the job holds, ready for another preview.
        QCOMPARE(fx.job->mail(), fx.made.value(1).data());
    }

    // The limit cuts the download in the piece that crosses it; a message that ends in that
    // piece is whole all the same.
    void theLimitCutsTheDownload_data() {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<int>("chunk");
        QTest::addColumn<bool>("note");
        QTest::addColumn<bool>("whole");
        QByteArray ending = bigMessage(1900);  // 2046 bytes: only the end of the data passes 2 kB
        // The filler and its line end bring the message to exactly 2046 bytes, two below the 2048
        // that a limit of 2 stands for.
        ending += QByteArray(2046 - ending.size() - 2, 'z') + "\r\n";
        QTest::newRow("cut, with note") << bigMessage(10000) << 700 << true << false;
        QTest::newRow("cut, without note") << bigMessage(10000) << 700 << false << false;
        QTest::newRow("ends in the piece") << ending << 1000 << true << true;
    }
    void theLimitCutsTheDownload() {
        QFETCH(QByteArray, message);
        QFETCH(int, chunk);
        QFETCH(bool, note);
        QFETCH(bool, whole);
        Fixture fx;
        // The limit counts in kilobytes, so 2 means 2048 bytes. Both settings are changed before
        // the job is made.
        fx.settings.DownloadLimit = 2;
        fx.settings.NotCompleteMessage = note;
        fx.script = [&](FakeMailControl &c) {
            c.pieces = serverPieces(message, chunk);
            c.messageSize = message.size();
        };
        QVERIFY(fx.start(rowFor(0, 1)));
        QSignalSpy finishing(fx.job.get(), &PreviewJob::finishing);
        QSignalSpy downloaded(fx.job.get(), &PreviewJob::downloaded);
        QVERIFY(downloaded.wait());
        const auto download = downloaded.at(0).at(0).value<PreviewJob::Download>();
        QCOMPARE(download.whole(), whole);
        // The signal carries the limit that cut the download, here 2, or 0 when the message
        // arrived whole.
        QCOMPARE(finishing.at(0).at(0).toDouble(), whole ? 0.0 : 2.0);
        const QByteArray written = readAll(download.file);
        if (whole) {
            // A whole message is stored unchanged: even with the note switched on, none is added.
            QCOMPARE(written, message);
            return;
        }
        const QByteArray expectedNote = note ? partialNote() : QByteArray();
        QVERIFY(written.endsWith(expectedNote + "\r\n"));
        // Taking off the note and the closing line end leaves just the bytes that came from the
        // server.
        const QByteArray data = written.chopped(expectedNote.size() + 2);
        // With pieces of 700 bytes the kept data must measure from 2048 to 2747 bytes: the limit
        // was reached, and by less than one further piece.
        QVERIFY(data.size() >= 2048);
        QVERIFY(data.size() < 2048 + chunk);  // the piece that crossed the limit is kept whole
        // What was kept must be an unbroken beginning of the message, with nothing skipped or
        // repeated between pieces.
        QVERIFY(message.startsWith(data));
    }

    // Since the check another program may have removed messages: the previewed one is found by
    // the id the check saw, or where the ids cannot tell, by its size; else it is gone.
    void theMessageIsFoundAgain_data() {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QList<qint64>>("sizes");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("listed");  // the number the check listed
        QTest::addColumn<QString>("uid");
        QTest::addColumn<int>("number");  // retrieved; 0: gone
        // One id shared by all three messages identifies none of them, so these rows have to fall
        // back on the size.
        const QStringList shared(3, QStringLiteral("same"));
        const QList<qint64> once{500, 700, 900};
        // The check listed the message as 3; one before it has gone, and its id now stands at 2.
        // No sizes are scripted, as the id settles it.
        QTest::newRow("by its id") << QStringList{"uid-b", "uid-c", "uid-d"} << QList<qint64>{} << 3 << 3
                                   << "uid-c" << 2;
        // Number 2 still exists but holds uid-d. Falling back on the number would preview a
        // different message.
        QTest::newRow("id gone") << QStringList{"uid-b", "uid-d"} << QList<qint64>{} << 2 << 2 << "uid-c"
                                 << 0;
        // Size 700 occurs once, at number 2, so it identifies the message although the listed
        // number 3 now holds 900 bytes.
        QTest::newRow("one id for all, its size once") << shared << once << 3 << 3 << "same" << 2;
        QTest::newRow("no ids, its size once") << QStringList{} << once << 3 << 3 << "" << 2;
        // Size 700 occurs at 1 and 3. The listed number 3 still has that size, which settles the
        // tie.
        QTest::newRow("no ids, its size at its number")
            << QStringList{} << QList<qint64>{700, 500, 700} << 3 << 3 << "" << 3;
        // Size 700 occurs at 1 and 2, but the listed number 3 holds 900 bytes. Nothing prefers one
        // of the two, so the message counts as gone.
        QTest::newRow("one id for all, its size twice")
            << shared << QList<qint64>{700, 700, 900} << 3 << 3 << "same" << 0;
        QTest::newRow("no ids, its size gone")
            << QStringList{} << QList<qint64>{500, 600, 900} << 3 << 3 << "" << 0;
    }
    void theMessageIsFoundAgain() {
        QFETCH(QStringList, ids);
        QFETCH(QList<qint64>, sizes);
        QFETCH(int, count);
        QFETCH(int, listed);
        QFETCH(QString, uid);
        QFETCH(int, number);
        Fixture fx;
        fx.script = [&](FakeMailControl &c) {
            c.messageCount = count;
            c.uniqueIds = ids;
            c.sizes = sizes;
            c.pieces = serverPieces("Subject: c\r\n\r\nc\r\n");
        };
        // Every row of the table is previewed with a size of 700 bytes, the value to look for in
        // the sizes column.
        QVERIFY(fx.start(rowFor(0, listed, uid, 700)));
        if (number) {
            QSignalSpy downloaded(fx.job.get(), &PreviewJob::downloaded);
            QVERIFY(downloaded.wait());
            // The exact list also shows that nothing else was asked of the server between
            // connecting and retrieving.
            QCOMPARE(fx.firstCalls, (QStringList{"Connect pop.example",
                                                 QStringLiteral("Retrieve 260 %1 Flags=4").arg(number)}));
            QVERIFY(fx.statuses.contains(QStringLiteral("Retrieving Message #%1").arg(number)));
            return;
        }
        QSignalSpy disconnected(fx.job.get(), &PreviewJob::disconnected);
        QVERIFY(disconnected.wait());
        // The flag is true when the previewed message has vanished; the empty mailbox in the next
        // test gives false.
        QCOMPARE(disconnected.at(0).at(0).toBool(), true);
        // No Retrieve may appear in the list: a message that cannot be identified is not
        // downloaded at all.
        QCOMPARE(fx.firstCalls, (QStringList{"Connect pop.example", "Action 8"}));
        QVERIFY(fx.statuses.contains("The message is no longer on the server"));
        QVERIFY(QDir(fx.paths.messagesDir()).entryList(QDir::Files).isEmpty());
    }

    void anEmptyMailboxEndsTheConnection() {
        Fixture fx;
        fx.script = [](FakeMailControl &c) { c.messageCount = 0; };
        QVERIFY(fx.start(rowFor(0, 1)));
        QSignalSpy disconnected(fx.job.get(), &PreviewJob::disconnected);
        QVERIFY(disconnected.wait());
        QCOMPARE(disconnected.at(0).at(0).toBool(), false);
        QCOMPARE(fx.firstCalls, (QStringList{"Connect pop.example", "Action 8"}));
        // Texts from before the connection are cut off, so the comparison covers only the order
        // from "Connected" to the end.
        const QStringList tail = fx.statuses.mid(fx.statuses.indexOf("Connected"));
        QCOMPARE(tail, (QStringList{"Connected", "No mail waiting", "Disconnecting", "Disconnecting...",
                                    "Disconnected"}));
        QCOMPARE(fx.job->state(), PreviewJob::Idle);
    }

    // The account's password command runs before the connection; its answer is the log-on's
    // secret. When it fails nothing is contacted and the status says why.
    void passwordCommandBeforeTheConnection_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("failure");
        // The command prints a line end after the secret, and the expected password is "tok-work"
        // without it: the line end must not become part of the log-on.
        QTest::newRow("answers") << "printf \"tok-work\\n\"" << QString();
        // The shell's false prints nothing and exits with 1; the status names the account and that
        // exit code.
        QTest::newRow("fails") << "false"
                               << "Work: The password command failed (exit code 1).";
    }
    void passwordCommandBeforeTheConnection() {
        QFETCH(QString, command);
        QFETCH(QString, failure);
        Fixture fx;
        Account work = fx.accounts.row(1);
        // With the stored password cleared, the secret seen by the control can only have come from
        // the command.
        work.Password.clear();
        work.PasswordCommand = command;
        work.Auth = QStringLiteral("oauthbearer");
        fx.accounts.replace(1, work);
        fx.script = [](FakeMailControl &c) { c.completeConnect = false; };
        // Only prepare is called here, so the command has to run and its answer has to reach the
        // control before connectToServer is involved.
        const bool prepared = fx.make().prepare(rowFor(1, 3));
        QCOMPARE(prepared, failure.isEmpty());
        if (!prepared) {
            QCOMPARE(fx.statuses.last(), failure);
            // A failed command must leave the control untouched, with not even a connection
            // attempt in its log.
            QVERIFY(fx.firstCalls.isEmpty());
            return;
        }
        QCOMPARE(fx.first()->LogonPassword, QStringLiteral("tok-work"));
        QCOMPARE(fx.first()->Auth, MailAuth::OAuthBearer);
    }

    // The download speed's span runs on the job's clock from the moment the message was found.
    void theSpeedSpanComesFromTheClock() {
        Fixture fx;
        fx.script = [](FakeMailControl &c) { c.completeConnect = false; };
        QVERIFY(fx.start(rowFor(0, 1)));
        QCOMPARE(fx.job->elapsedSeconds(), 0);
        // Elapsed time is cut to whole seconds, not rounded: 2999 ms still reads as 2, and one
        // more millisecond makes it 3.
        fx.clock.advance(2999);
        QCOMPARE(fx.job->elapsedSeconds(), 2);
        fx.clock.advance(1);
        QCOMPARE(fx.job->elapsedSeconds(), 3);
    }

    // The program's end stops a running download: nothing is written, the connection goes.
    void endingStopsTheDownload() {
        Fixture fx;
        // The message is much longer than one piece, so the first progress signal arrives while
        // most of it is still outstanding.
        fx.script = [](FakeMailControl &c) { c.pieces = serverPieces(bigMessage(20000), 1000); };
        QVERIFY(fx.start(rowFor(0, 1)));
        QSignalSpy downloaded(fx.job.get(), &PreviewJob::downloaded);
        QSignalSpy progress(fx.job.get(), &PreviewJob::progress);
        // Waiting for progress makes sure that the end interrupts a download that is really
        // running, not one that has yet to begin.
        QVERIFY(progress.wait());
        fx.job->end();
        QVERIFY(fx.job->ended() && fx.job->finished());
        fx.job->finish(0);  // a close after the end writes nothing
        QTRY_VERIFY(fx.first() == nullptr);
        QVERIFY(downloaded.isEmpty());
        QVERIFY(QDir(fx.paths.messagesDir()).entryList(QDir::Files).isEmpty());
        // Ending is final: the same job refuses to prepare another message.
        QVERIFY(!fx.job->prepare(rowFor(0, 1)));
    }
};

QTEST_GUILESS_MAIN(TestPreviewJob)
#include "tst_preview_job.moc"
