// SPDX-License-Identifier: GPL-3.0-or-later
// The IMAP connection over a scripted socket: how it opens, upgrades and fails, each in words
// the user can act on, and that nothing of the logon leaves before the connection is encrypted.
#include "controls/imap/ImapConnection.h"
#include "controls/mail/FakeMailSocket.h"

#include <QtTest>

using namespace pelnoria;
using namespace pelnoria::imap;
using pelnoria::test::FakeSocketFactory;

namespace {

// Plays scripted mail server conversations against ImapConnection and compares the signals it
// emits with the expected ones. Each row of script_data() is a list of step strings; script()
// opens a connection in a new Run, feeds it the steps one by one through Run::step() and then
// checks events, socket and bytes written. Socket and clock are both driven by the steps, so a
// timeout passes without real waiting. A step needs the socket that open() makes, so open() has to
// come first.
constexpr qint64 kConnectMs = 30'000;

// Steps: accept | reach | tls (the handshake after STARTTLS is done) | S:bytes (the server sends
// them; "$ " at a line's start is the tag of the client's last command) | C:prefix (the client
// has sent a line starting with it) | fail:Refused|HostNotFound|Closed|Network|Tls | A:ms | logout
struct Run {
    // Members are built from top to bottom and destroyed in reverse, so the clock and the factory
    // exist before the connection is given them and outlive it.
    ManualSteadyClock clock;
    FakeSocketFactory sockets;
    ImapConnection connection{QString(), sockets.factory(), clock};
    QStringList events;
    // Set only by a C: step, so a row has to check a command with C: before it can answer that
    // command with "$ ".
    QByteArray lastTag;

    Run() {
        QObject::connect(
            &connection, &ImapConnection::failed, [this](ImapConnection::Failure f, const QString &message) {
                events << QStringLiteral("failed:%1:%2")
                              .arg(QString::fromLatin1(
                                       QMetaEnum::fromType<ImapConnection::Failure>().valueToKey(int(f))),
                                   message);
            });
        QObject::connect(&connection, &ImapConnection::finished, [this] { events << "finished"; });
        // Attached once, before open(), yet it has to see the listing that comes later, so
        // session() must go on returning the same object.
        QObject::connect(&connection.session(), &ImapSession::listed, [this](const QList<ImapMessage> &m) {
            events << QStringLiteral("listed:%1").arg(m.size());
        });
    }

    // Returns false, with the reason in why, when there is no socket or a C: step does not match.
    // The other steps return true, and their effect shows in later C: steps or in the recorded
    // events.
    bool step(const QByteArray &s, QString *why) {
        // Cuts at the first colon only, so colons inside server text stay in arg. A step without a
        // colon gives the whole string, which its branch does not use.
        const QByteArray arg = s.mid(s.indexOf(':') + 1);
        auto *socket = sockets.socket.data();
        if (!socket) {
            *why = QStringLiteral("no socket");
            return false;
        }
        if (s == "accept") {
            socket->accept();
        } else if (s == "reach") {
            socket->reachOnly();
        } else if (s == "tls") {
            socket->finishTls();
        } else if (s == "logout") {
            connection.session().logout();
        } else if (s.startsWith("S:")) {
            QByteArray bytes = arg;
            // Replaces just the "$" and keeps the space: with lastTag "a1", "$ OK go" becomes "a1
            // OK go".
            if (bytes.startsWith("$ ")) bytes.replace(0, 1, lastTag);
            // Tagged lines further down in the same step. Matching the newline as well leaves a "$
            // " in the middle of a line as it is.
            bytes.replace("\n$ ", "\n" + lastTag + ' ');
            socket->sends(bytes);
        } else if (s.startsWith("C:")) {
            const QByteArrayList lines = socket->written.split('\n');
            // Output that ends in a newline splits into its lines plus one empty piece, so the
            // last complete line is the second from the end. With fewer than two pieces no full
            // line has been sent yet.
            const QByteArray last = lines.size() >= 2 ? lines.at(lines.size() - 2) : QByteArray();
            const int space = last.indexOf(' ');
            lastTag = last.left(space);
            // The tag is cut off and the rest compared as a prefix, so "C:AUTHENTICATE PLAIN" also
            // accepts a line that carries the credentials after it.
            if (!last.mid(space + 1).startsWith(arg)) {
                *why = QStringLiteral("the client last sent \"%1\"; expected \"%2...\"")
                           .arg(QString::fromLatin1(last.trimmed()), QString::fromLatin1(arg));
                return false;
            }
        } else if (s.startsWith("fail:")) {
            // Rows spell the enum's own key names, so renaming a MailSocket::Failure value means
            // changing the fail: steps too.
            const int v = QMetaEnum::fromType<MailSocket::Failure>().keyToValue(arg.constData());
            socket->fails(MailSocket::Failure(v));
        } else if (s.startsWith("A:")) {
            clock.advance(arg.toLongLong());
        }
        return true;
    }
};

// Starts with "S:" so that it can stand in a row as a step; a caller that feeds the socket
// directly strips the two characters. It offers no STARTTLS, which the row about a missing offer
// relies on.
const QByteArray kGreeting = "S:* OK [CAPABILITY IMAP4rev1 AUTH=PLAIN SASL-IR] ready\r\n";
const QByteArray kStartTlsGreeting = "S:* OK [CAPABILITY IMAP4rev1 STARTTLS LOGINDISABLED] ready\r\n";

}  // namespace

class TestImapConnection : public QObject {
    Q_OBJECT
private slots:
    void script_data();
    void script();
    void reopenForgetsTheOldConnection();
};

void TestImapConnection::script_data() {
    QTest::addColumn<bool>("startTls");
    QTest::addColumn<QByteArrayList>("steps");
    QTest::addColumn<QStringList>("events");  // each compared up to its length

    QTest::newRow("TLS: logon, select and list")
        << false
        << QByteArrayList{"accept",
                          kGreeting,
                          "C:AUTHENTICATE PLAIN",
                          "S:$ OK [CAPABILITY IMAP4rev1] in\r\n",
                          "C:SELECT",
                          "S:* 0 EXISTS\r\n* OK [UIDVALIDITY 5] v\r\n$ OK done\r\n",
                          "logout",
                          "C:LOGOUT",
                          "S:* BYE bye\r\n$ OK bye\r\n"}
        << QStringList{"listed:0", "finished"};
    // Capabilities read in clear text could have been altered on the way, so the client has to ask
    // again once the handshake is done. The row stops at that question and expects no event.
    QTest::newRow("STARTTLS, then the capabilities again and the logon")
        << true
        << QByteArrayList{"accept", kStartTlsGreeting, "C:STARTTLS", "S:$ OK go\r\n", "tls", "C:CAPABILITY"}
        << QStringList{};
    // After a requested logout a closed connection counts as finished. The same fail:Closed
    // without a logout is reported as Lost further down.
    QTest::newRow("server closes after LOGOUT without its OK")
        << false
        << QByteArrayList{"accept",
                          kGreeting,
                          "C:AUTHENTICATE PLAIN",
                          "S:$ OK [CAPABILITY IMAP4rev1] in\r\n",
                          "C:SELECT",
                          "S:* 0 EXISTS\r\n* OK [UIDVALIDITY 5] v\r\n$ OK done\r\n",
                          "logout",
                          "C:LOGOUT",
                          "S:* BYE bye\r\n",
                          "fail:Closed"}
        << QStringList{"listed:0", "finished"};
    QTest::newRow("refused") << false << QByteArrayList{"fail:Refused"}
                             << QStringList{
                                    "failed:Refused:The mail server imap.example refused the connection."};
    QTest::newRow("host not found") << false << QByteArrayList{"fail:HostNotFound"}
                                    << QStringList{
                                           "failed:HostNotFound:The mail server imap.example was not found."};
    // 29999 + 2 = 30001 ms, just past kConnectMs, from which the "30 seconds" in the message
    // follows.
    QTest::newRow("nobody answers")
        << false << QByteArrayList{"A:29999", "A:2"}
        << QStringList{
               "failed:TimedOut:The mail server imap.example could not be reached within 30 seconds."};
    // The server was reached but the handshake hangs, so the same limit has to give a different
    // message from the row above.
    QTest::newRow("TLS handshake never ends")
        << false << QByteArrayList{"reach", "A:30001"}
        << QStringList{
               "failed:TimedOut:The mail server imap.example did not finish the TLS handshake within 30 "
               "seconds."};
    QTest::newRow("certificate not trusted")
        << false << QByteArrayList{"reach", "fail:Tls"}
        << QStringList{
               "failed:Tls:The connection to the mail server imap.example is not secure: scripted failure"};
    QTest::newRow("no STARTTLS offered: nothing sent, no clear-text logon")
        << true << QByteArrayList{"accept", kGreeting}
        << QStringList{"failed:Security:The server does not offer STARTTLS..."};
    QTest::newRow("STARTTLS refused")
        << true << QByteArrayList{"accept", kStartTlsGreeting, "C:STARTTLS", "S:$ NO not today\r\n"}
        << QStringList{"failed:Security:The server refused to encrypt the connection: not today"};
    QTest::newRow("handshake after STARTTLS fails")
        << true << QByteArrayList{"accept", kStartTlsGreeting, "C:STARTTLS", "S:$ OK go\r\n", "fail:Tls"}
        << QStringList{
               "failed:Tls:The connection to the mail server imap.example is not secure: scripted failure"};
    QTest::newRow("handshake after STARTTLS never ends")
        << true << QByteArrayList{"accept", kStartTlsGreeting, "C:STARTTLS", "S:$ OK go\r\n", "A:30001"}
        << QStringList{"failed:TimedOut:The mail server imap.example did not finish the TLS handshake..."};
    // The extra line arrives in the same read as the OK, before any handshake. Accepting it would
    // let unencrypted text pass as part of the encrypted session.
    QTest::newRow("injection after STARTTLS: data before the handshake")
        << true << QByteArrayList{"accept", kStartTlsGreeting, "C:STARTTLS", "S:$ OK go\r\n* OK injected\r\n"}
        << QStringList{"failed:Security:The server sent data before the encryption started..."};
    QTest::newRow("closed in the middle")
        << false << QByteArrayList{"accept", kGreeting, "fail:Closed"}
        << QStringList{"failed:Lost:The mail server imap.example closed the connection."};
    QTest::newRow("network gone in the middle")
        << false << QByteArrayList{"accept", kGreeting, "fail:Network"}
        << QStringList{
               "failed:Lost:The connection to the mail server imap.example was lost: scripted failure"};
    // This wait begins after the connection is up, so its message differs from those of the two
    // connect timeouts and names no host.
    QTest::newRow("no answer after the greeting")
        << false << QByteArrayList{"accept", kGreeting, "A:60001"}
        << QStringList{"failed:TimedOut:The server did not answer in time."};
    // The response code in brackets is left out of the message; only the server's text "no"
    // remains.
    QTest::newRow("logon refused") << false
                                   << QByteArrayList{"accept", kGreeting, "C:AUTHENTICATE PLAIN",
                                                     "S:$ NO [AUTHENTICATIONFAILED] no\r\n"}
                                   << QStringList{"failed:Authentication:The server refused the logon: no"};
}

void TestImapConnection::script() {
    QFETCH(bool, startTls);
    QFETCH(QByteArrayList, steps);
    QFETCH(QStringList, events);
    Run run;
    SessionSettings settings;
    // The blanks are deliberate: the socket must be given the trimmed name, which is compared
    // below.
    settings.host = QStringLiteral(" imap.example ");
    settings.port = startTls ? 143 : 993;
    settings.security = startTls ? SessionSettings::Security::StartTls : SessionSettings::Security::Tls;
    settings.login = QStringLiteral("user");
    settings.secret = QStringLiteral("pass");
    run.connection.open(settings, kConnectMs);
    QVERIFY(run.sockets.socket);
    QCOMPARE(run.sockets.socket->host, QStringLiteral("imap.example"));
    QCOMPARE(run.sockets.socket->port, settings.port);
    // With STARTTLS the socket has to begin in clear text; otherwise it uses TLS from the first
    // byte.
    QCOMPARE(run.sockets.socket->tls, !startTls);
    for (const QByteArray &s : steps) {
        QString why;
        QVERIFY2(run.step(s, &why), qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(s), why)));
    }
    // The counts must be equal, so a surplus event fails the row too, and an empty list demands
    // that nothing was emitted.
    QCOMPARE(run.events.size(), events.size());
    for (int i = 0; i < events.size(); ++i) {
        const QString &want = events.at(i);
        // A trailing "..." marks an expected text as a prefix; chopped(3) removes the dots before
        // comparing. Any other text must match in full.
        const bool prefix = want.endsWith(QLatin1String("..."));
        QVERIFY2(prefix ? run.events.at(i).startsWith(want.chopped(3)) : run.events.at(i) == want,
                 qPrintable(run.events.at(i)));
    }
    const bool failed = !events.isEmpty() && events.last().startsWith(QLatin1String("failed:"));
    // Rows that end in neither way, such as the successful STARTTLS one, leave the connection open
    // and skip these checks.
    if (failed || events.endsWith(QStringLiteral("finished"))) {
        QVERIFY(!run.connection.isOpen());
        // The connection may already have let go of its socket, so a null pointer is accepted as
        // well as an aborted socket.
        QVERIFY(!run.sockets.socket || run.sockets.socket->aborted);
    }
    if (startTls) {
        // Before the handshake nothing but CAPABILITY and STARTTLS went out.
        const QByteArray written = run.sockets.socket ? run.sockets.socket->written : QByteArray();
        // Without a STARTTLS command the index is -1, and everything the client wrote is searched
        // for a logon.
        const qsizetype upgrade = written.indexOf("STARTTLS\r\n");
        const QByteArray before = upgrade < 0 ? written : written.left(upgrade);
        QVERIFY2(!before.contains("AUTHENTICATE") && !before.contains("LOGIN"), before.constData());
        // Encryption must have been started exactly in the rows where the server agreed to it,
        // including the one with injected data, although that one ends in a Security failure.
        QCOMPARE(run.sockets.socket->encryptionStarted,
                 steps.contains("S:$ OK go\r\n") || steps.contains("S:$ OK go\r\n* OK injected\r\n"));
    }
}

// A second open() drops the first connection: what its socket still reports counts no more.
void TestImapConnection::reopenForgetsTheOldConnection() {
    Run run;
    SessionSettings settings;
    settings.host = QStringLiteral("imap.example");
    settings.login = QStringLiteral("user");
    settings.secret = QStringLiteral("pass");
    run.connection.open(settings, kConnectMs);
    // A QPointer becomes null if the second open() deletes the first socket, so the check after it
    // can take either outcome.
    QPointer<test::FakeMailSocket> first = run.sockets.socket;
    first->accept();
    first->sends(kGreeting.mid(2));
    run.connection.open(settings, kConnectMs);
    QVERIFY(!first || first->aborted);
    QCOMPARE(run.sockets.made, 2);
    // Nothing of the first greeting may carry over: the session waits for a new one.
    QCOMPARE(run.connection.session().state(), ImapSession::State::Idle);
    run.clock.advance(kConnectMs - 1);  // the first connection's waits ended with it
    // 29999 ms after the second open() its own limit has 1 ms left, so an event here could only be
    // a wrong one.
    QVERIFY(run.events.isEmpty());
    run.sockets.socket->accept();
    run.sockets.socket->sends(kGreeting.mid(2));
    // The new socket holds only what was written to it, so the logon found here belongs to the
    // second connection.
    QVERIFY(run.sockets.socket->written.contains("AUTHENTICATE PLAIN"));
    QVERIFY(run.events.isEmpty());
}

QTEST_GUILESS_MAIN(TestImapConnection)
#include "tst_imap_connection.moc"
