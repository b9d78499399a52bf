// SPDX-License-Identifier: GPL-3.0-or-later
// The watching connection of an IMAP account over a scripted socket: what it reports of the
// folder, which failures wait for the next check, and that it only counts the folder and logs out.
#include "../../controls/mail/FakeMailSocket.h"
#include "inbox/push/ImapPushWatcher.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

using namespace pelnoria;
using pelnoria::test::FakeSocketFactory;

namespace {

// Steps: accept | reach | S:bytes (the server sends them; "$ " at a line's start is the tag of
// the client's last tagged command) | C:prefix (the client's last line starts with it, after its
// tag) | fail:Closed|Network|Tls|... | turn (the event loop's next turn) | logout | mark:text
// (recorded among the events)
struct Run {
    // The watcher's initializer uses the clock and the sockets, so both must stay declared before
    // it.
    ManualSteadyClock clock;
    FakeSocketFactory sockets;
    // A QPointer because the watcher deletes itself after a logout; it then reads null, which is
    // how logoutEndsTheWatcher sees that it is gone.
    QPointer<ImapPushWatcher> watcher = new ImapPushWatcher(QString(), clock, sockets.factory());
    QStringList events;
    // Set by a C: step that finds a tagged command and put in place of "$" by later S: steps, so a
    // script must check a command before it answers it.
    QByteArray lastTag;

    // Turns each signal into one line of text, in the order of arrival. A snapshot with
    // UIDVALIDITY 5, highest UID 12 and 2 messages becomes "watching:5.12.2". The handlers capture
    // this, so a Run must stay where it was made.
    Run() {
        QObject::connect(watcher, &PushWatcher::watching, [this](const FolderSnapshot &s) {
            events
                << QStringLiteral("watching:%1.%2.%3").arg(s.uidValidity).arg(s.highestUid).arg(s.messages);
        });
        QObject::connect(watcher, &PushWatcher::changed, [this] { events << QStringLiteral("changed"); });
        QObject::connect(watcher, &PushWatcher::lost, [this](PushWatcher::Loss loss, const QString &why) {
            events << QStringLiteral("lost:%1:%2")
                          .arg(QString::fromLatin1(
                                   QMetaEnum::fromType<PushWatcher::Loss>().valueToKey(int(loss))),
                               why);
        });
    }
    // The watcher goes before the clock and the sockets it was built with. After a finished logout
    // the pointer is null and the delete does nothing.
    ~Run() { delete watcher.data(); }

    // Plays one step and returns false, with the reason in why, if the script and the client
    // disagree. The steps handled before the socket check also work when no socket exists.
    bool step(const QByteArray &s, QString *why) {
        const QByteArray arg = s.mid(s.indexOf(':') + 1);
        test::FakeMailSocket *socket = sockets.socket.data();
        if (s == "turn") {
            QCoreApplication::processEvents();
            // Outside a running event loop processEvents leaves deleteLater requests waiting, so
            // they are delivered here by hand; without this the watcher would never be seen to go.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return true;
        }
        if (s == "logout") {
            watcher->logout();
            return true;
        }
        if (s.startsWith("mark:")) {
            events << QString::fromLatin1(arg);
            return true;
        }
        if (!socket) {
            *why = QStringLiteral("no socket");
            return false;
        }
        if (s == "accept") {
            socket->accept();
        } else if (s.startsWith("S:")) {
            QByteArray bytes = arg;
            // Only a "$ " that opens the bytes or follows a line feed is a tag. With lastTag "t3",
            // "* 2 EXISTS\r\n$ OK" goes out as "* 2 EXISTS\r\nt3 OK".
            if (bytes.startsWith("$ ")) bytes.replace(0, 1, lastTag);
            bytes.replace("\n$ ", "\n" + lastTag + ' ');
            socket->sends(bytes);
        } else if (s.startsWith("C:")) {
            const QByteArrayList lines = socket->written.split('\n');
            // Written text ends in a line feed, so the split leaves an empty last element and the
            // latest whole line is the one before it: "a\r\nb\r\n" gives "a\r", "b\r" and "", of
            // which index 1 is taken and trimmed to "b".
            const QByteArray last = lines.size() >= 2 ? lines.at(lines.size() - 2).trimmed() : QByteArray();
            // Returning before lastTag is touched matters: the "$ OK" that follows DONE must carry
            // the tag of the IDLE it ends.
            if (last.startsWith(arg)) return true;  // untagged: DONE
            const int space = last.indexOf(' ');
            lastTag = last.left(space);
            if (!last.mid(space + 1).startsWith(arg)) {
                *why = QStringLiteral("the client last sent \"%1\"; expected \"%2...\"")
                           .arg(QString::fromLatin1(last), QString::fromLatin1(arg));
                return false;
            }
        } else if (s.startsWith("fail:")) {
            const int v = QMetaEnum::fromType<MailSocket::Failure>().keyToValue(arg.constData());
            socket->fails(MailSocket::Failure(v));
        }
        return true;
    }
};

// The server's answer for message n with this UID, as the watcher asks for it (no header field).
QByteArray fetched(int n, int uid) {
    // The literal {2} is just the "\r\n" of an empty header block; the closing parenthesis after
    // it belongs to the FETCH answer.
    return QByteArray("* ") + QByteArray::number(n) + " FETCH (UID " + QByteArray::number(uid) +
           " RFC822.SIZE 10 FLAGS () BODY[HEADER.FIELDS (X-PELNORIA-NONE)] {2}\r\n\r\n)\r\n";
}

// Logged on, the folder opened read-only and counted (UIDs 7 and 12), and in IDLE.
const QByteArrayList kWatching = {
    "accept",
    "S:* OK [CAPABILITY IMAP4rev1 SASL-IR AUTH=PLAIN IDLE] ready\r\n",
    "C:AUTHENTICATE PLAIN",
    "S:$ OK [CAPABILITY IMAP4rev1 SASL-IR AUTH=PLAIN IDLE] in\r\n",
    "C:EXAMINE \"Lists\"",
    "S:* 2 EXISTS\r\n* OK [UIDVALIDITY 5] v\r\n* OK [UIDNEXT 13] n\r\n$ OK [READ-ONLY] done\r\n",
    "C:UID FETCH 1:* (UID RFC822.SIZE FLAGS BODY.PEEK[HEADER.FIELDS (X-PELNORIA-NONE)])",
    "S:" + fetched(1, 7) + fetched(2, 12) + "$ OK fetched\r\n",
    "C:IDLE",
    "S:+ idling\r\n",
};

}  // namespace

// Qt Test runs script and lossOf once for each row of the _data slot of the same name;
// logoutEndsTheWatcher brings its own two cases.
class TestImapPushWatcher : public QObject {
    Q_OBJECT
private slots:
    void script_data();
    void script();
    void logoutEndsTheWatcher();
    void lossOf_data();
    void lossOf();
};

// Each row pairs a script with the complete list of events it may cause. An expected event ending
// in "..." is compared only up to there; the others must match whole.
void TestImapPushWatcher::script_data() {
    QTest::addColumn<QByteArrayList>("steps");
    QTest::addColumn<QStringList>("events");

    QTest::newRow("counted and watched") << kWatching << QStringList{"watching:5.12.2"};
    // The mark is set before the server answers DONE, so "changed" ahead of "fetching" proves that
    // the news does not wait for the recount. The last turn gives a second "changed" the chance to
    // show up, which would fail the row.
    QTest::newRow("new mail told once, as soon as the folder grows")
        << kWatching + QByteArrayList{"S:* 3 EXISTS\r\n",
                                      "C:DONE",
                                      "turn",
                                      "mark:fetching",
                                      "S:$ OK idle done\r\n",
                                      "C:UID FETCH 13:*",
                                      "S:" + fetched(3, 13) + "$ OK\r\n",
                                      "C:IDLE",
                                      "S:+ idling\r\n",
                                      "turn"}
        << QStringList{"watching:5.12.2", "changed", "fetching"};
    QTest::newRow("mail that went is told")
        << kWatching + QByteArrayList{"S:* 1 EXPUNGE\r\n"} << QStringList{"watching:5.12.2", "changed"};
    // The folder holds 2 messages before and after (2 - 1 + 1), so comparing counts would show no
    // difference. The removal and the arrival of UID 13 account for two events.
    QTest::newRow("one came, one went: told all the same")
        << kWatching + QByteArrayList{"S:* 1 EXPUNGE\r\n* 2 EXISTS\r\n",
                                      "C:DONE",
                                      "turn",
                                      "S:$ OK idle done\r\n",
                                      "C:UID FETCH 13:*",
                                      "S:" + fetched(2, 13) + "$ OK\r\n"}
        << QStringList{"watching:5.12.2", "changed", "changed"};
    QTest::newRow("closed under the watch: try again")
        << kWatching + QByteArrayList{"fail:Closed"}
        << QStringList{"watching:5.12.2", "lost:Dropped:The mail server imap.example closed the connection."};
    // Goodbye and close come one after the other, yet a single loss is expected, since the number
    // of events must match.
    QTest::newRow("the server says goodbye: try again")
        << kWatching + QByteArrayList{"S:* BYE shutting down\r\n", "fail:Closed"}
        << QStringList{"watching:5.12.2", "lost:Dropped:..."};
    // The server's own words after the bracketed code, here "no", end up in the reason.
    QTest::newRow("logon refused: wait for the next check")
        << QByteArrayList{"accept", "S:* OK [CAPABILITY IMAP4rev1 SASL-IR AUTH=PLAIN IDLE] ready\r\n",
                          "C:AUTHENTICATE PLAIN", "S:$ NO [AUTHENTICATIONFAILED] no\r\n"}
        << QStringList{"lost:Refused:The server refused the logon: no"};
    QTest::newRow("folder gone: wait for the next check")
        << QByteArrayList{"accept",
                          "S:* OK [CAPABILITY IMAP4rev1 SASL-IR AUTH=PLAIN IDLE] ready\r\n",
                          "C:AUTHENTICATE PLAIN",
                          "S:$ OK [CAPABILITY IMAP4rev1 IDLE] in\r\n",
                          "C:EXAMINE",
                          "S:$ NO no such folder\r\n"}
        << QStringList{"lost:Refused:..."};
    QTest::newRow("certificate not trusted: wait for the next check")
        << QByteArrayList{"fail:Tls"} << QStringList{"lost:Refused:..."};
    // Two enums share a name here: the socket failure Refused means that no connection came about,
    // and it is reported as the loss Dropped, not as the loss Refused.
    QTest::newRow("server not reachable: try again")
        << QByteArrayList{"fail:Refused"} << QStringList{"lost:Dropped:..."};
}

// Plays the row's steps against a fresh watcher, then compares the events and looks through
// everything the client wrote.
void TestImapPushWatcher::script() {
    QFETCH(QByteArrayList, steps);
    QFETCH(QStringList, events);
    Run run;
    PushAccount account;
    account.key = QStringLiteral("imap.example\nuser");
    account.host = QStringLiteral("imap.example");
    account.login = QStringLiteral("user");
    account.secret = QStringLiteral("pass");
    account.folder = QStringLiteral("Lists");
    run.watcher->connectTo(account);
    // The socket has to exist as soon as connectTo returns, because the first step already acts on
    // it. The account sets nothing about encryption, so TLS is what a plain account gets.
    QVERIFY(run.sockets.socket);
    QVERIFY(run.sockets.socket->tls);
    for (const QByteArray &s : steps) {
        QString why;
        QVERIFY2(run.step(s, &why), qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(s), why)));
    }
    // Lets events still queued arrive, so that a surplus one is counted too.
    QCoreApplication::processEvents();
    // Checked first so that the loop below can index both lists.
    QCOMPARE(run.events.size(), events.size());
    for (int i = 0; i < events.size(); ++i) {
        const QString &want = events.at(i);
        const bool prefix = want.endsWith(QLatin1String("..."));
        QVERIFY2(prefix ? run.events.at(i).startsWith(want.chopped(3)) : run.events.at(i) == want,
                 qPrintable(run.events.at(i)));
    }
    // Watching changes nothing on the server and fetches no header.
    const QByteArray written = run.sockets.socket ? run.sockets.socket->written : QByteArray();
    // The watcher's own request reads BODY.PEEK[HEADER.FIELDS (...)], which contains neither
    // "BODY[" nor "BODY.PEEK[]". The server's EXPUNGE lines do not count, as only the client's
    // bytes are searched.
    for (const char *never : {"SELECT", "STORE", "EXPUNGE", "BODY[", "BODY.PEEK[]", "FROM"})
        QVERIFY2(!written.contains(never), never);
}

// Logs out of a running watch twice, once with the server answering and once with it silent; both
// must end in one ended signal and a deleted watcher.
void TestImapPushWatcher::logoutEndsTheWatcher() {
    for (const bool answered : {true, false}) {
        Run run;
        PushAccount account;
        account.host = QStringLiteral("imap.example");
        account.login = QStringLiteral("user");
        account.secret = QStringLiteral("pass");
        account.folder = QStringLiteral("Lists");
        run.watcher->connectTo(account);
        QSignalSpy ended(run.watcher.data(), &PushWatcher::ended);
        // IDLE has to be ended before another command may be sent, so LOGOUT is expected only
        // after DONE has been answered.
        for (const QByteArray &s : kWatching + QByteArrayList{"logout", "C:DONE", "S:$ OK\r\n", "C:LOGOUT"}) {
            QString why;
            QVERIFY2(run.step(s, &why),
                     qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(s), why)));
        }
        // Sending LOGOUT is not the end: until the answer or the time limit the watcher must live
        // and stay quiet.
        QVERIFY(run.watcher);
        QCOMPARE(ended.size(), 0);
        QString why;
        if (answered)
            QVERIFY(run.step("S:* BYE bye\r\n$ OK bye\r\n", &why));
        else
            run.clock.advance(ImapPushWatcher::kLogoutMs);  // a server that never answers
        // Needed in both cases, as the object is deleted only when its deferred deletion is
        // delivered.
        QVERIFY(run.step("turn", &why));
        QVERIFY2(!run.watcher, answered ? "after the answer" : "after the wait");
        QCOMPARE(ended.size(), 1);
        QCOMPARE(run.events, QStringList{"watching:5.12.2"});  // nothing told of the way out
    }
}

// Failures of the network or the conversation count as Dropped, which is worth another try; those
// of trust, logon, folder or command count as Refused and wait for the next check.
void TestImapPushWatcher::lossOf_data() {
    using F = imap::ImapConnection::Failure;
    QTest::addColumn<F>("failure");
    QTest::addColumn<PushWatcher::Loss>("loss");
    const auto dropped = PushWatcher::Loss::Dropped;
    const auto refused = PushWatcher::Loss::Refused;
    QTest::newRow("timed out") << F::TimedOut << dropped;
    QTest::newRow("nobody listens") << F::Refused << dropped;
    QTest::newRow("name unknown (offline?)") << F::HostNotFound << dropped;
    QTest::newRow("lost") << F::Lost << dropped;
    QTest::newRow("grammar broken") << F::Protocol << dropped;
    QTest::newRow("TLS or its certificate") << F::Tls << refused;
    QTest::newRow("STARTTLS undermined") << F::Security << refused;
    QTest::newRow("logon") << F::Authentication << refused;
    QTest::newRow("folder") << F::Folder << refused;
    QTest::newRow("command refused") << F::Command << refused;
}

// The mapping is static, so it is tested without a watcher or a socket.
void TestImapPushWatcher::lossOf() {
    QFETCH(imap::ImapConnection::Failure, failure);
    QFETCH(PushWatcher::Loss, loss);
    QCOMPARE(ImapPushWatcher::lossOf(failure), loss);
}

// Needs no display, yet still creates the core application object that the event handling in step
// relies on.
QTEST_GUILESS_MAIN(TestImapPushWatcher)
#include "tst_imap_push_watcher.moc"
