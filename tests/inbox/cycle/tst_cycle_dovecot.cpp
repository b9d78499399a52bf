// SPDX-License-Identifier: GPL-3.0-or-later
// The check cycle with the real mail control against the Dovecot fixture: deleting removes
// exactly the chosen maildir files, also when another client renumbered the mailbox meanwhile.
#include "RealServerCycle.h"
#include "controls/imap/ProtocolMail.h"
#include "platform/EventWait.h"
#include "support/DovecotServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace pelnoria;
using namespace pelnoria::test;

namespace {

struct Mailbox {
    QString user;
    QStringList files;  // message keys, message 1 first
};

// The cycle with the program's mail control (POP3 or IMAP by account), trusting the fixture's
// certificate (timed by clock when given).
struct DovecotRig : RealServerCycle {
    explicit DovecotRig(const DovecotServer &server, SteadyClock *clock = nullptr)
        : server(server), clock(clock) {
        QFile::copy(server.certificateFile(), profile.filePath("trusted-certificates.pem"));
        mail = makeControl();
        startCycle(*mail);
    }
    std::unique_ptr<imap::ProtocolMail> makeControl() const {
        return std::make_unique<imap::ProtocolMail>(nullptr, profile.filePath("trusted-certificates.pem"),
                                                    MailSocketFactory{}, clock);
    }
    void listAhead() {
        cycle->setListingAhead([this] { return makeControl(); });
    }

    // An IMAP account lists INBOX over TLS; moveToTrash "no" expunges in place.
    Mailbox addMailbox(const QStringList &tags, bool imap = false, const QString &moveToTrash = {}) {
        QList<QByteArray> messages;
        for (const QString &tag : tags) messages << taggedMessage(tag);
        Mailbox box;
        QStringList paths;
        box.user = server.createMailbox(QStringLiteral("pw-cycle"), messages, &paths);
        for (const QString &p : paths) box.files << DovecotServer::messageKey(p);
        // Dovecot reads its passwd-file again at most once a second: a user added in the second
        // of the last log-on is not known yet.
        QTest::qWait(1100);
        accounts.append({.Description = QStringLiteral("Account ") + box.user,
                         .Login = box.user,
                         .Password = QStringLiteral("pw-cycle"),
                         .Server = server.host(),
                         .Check = "yes",
                         .Type = imap ? "imap" : "pop3",
                         .Security = "tls",
                         .Port = QString::number(imap ? server.imapsPort() : server.pop3sPort()),
                         .MoveToTrash = moveToTrash});
        return box;
    }

    QStringList filesLeft(const QString &user) const {
        QStringList out;
        for (const QString &f : server.mailboxFiles(user)) out << DovecotServer::messageKey(f);
        out.sort();
        return out;
    }

    const DovecotServer &server;
    SteadyClock *clock = nullptr;
    QTemporaryDir profile;
    std::unique_ptr<imap::ProtocolMail> mail;
};

QStringList keysExcept(const Mailbox &box, const QList<int> &goneNumbers) {
    QStringList out;
    for (int i = 0; i < box.files.size(); ++i)
        if (!goneNumbers.contains(i + 1)) out << box.files[i];
    out.sort();
    return out;
}

// Another POP3 client deletes a message while the program is not connected.
bool deleteElsewhere(const DovecotServer &server, const QString &user, int number) {
    QTcpSocket socket;
    socket.connectToHost(server.host(), server.pop3Port());
    if (!socket.waitForConnected(10000)) return false;
    auto reply = [&socket] {
        while (!socket.canReadLine())
            if (!socket.waitForReadyRead(10000)) return QByteArray();
        return socket.readLine();
    };
    auto command = [&](const QByteArray &line) {
        socket.write(line + "\r\n");
        return reply().startsWith("+OK");
    };
    const bool ok = reply().startsWith("+OK") && command("USER " + user.toUtf8()) &&
                    command("PASS pw-cycle") && command("DELE " + QByteArray::number(number)) &&
                    command("QUIT");
    socket.waitForDisconnected(5000);
    return ok;
}

// Accepts connections and never says a word.
class SilentServer : public QTcpServer {
public:
    SilentServer() {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) accepted << socket;
        });
    }
    QList<QTcpSocket *> accepted;  // children of the server
};

}  // namespace

class TestCycleDovecot : public QObject {
    Q_OBJECT
private slots:
    void deletesExactlyTheSelectedMessagesOfTwoAccounts();
    void deletesTheRightMessageAfterAnotherClientRenumberedTheMailbox();
    void abortDuringTheHeadersEndsTheConnectionAndTheCheck();
    void aRefusedLogOnMovesOnToTheNextAccount();
    void thePasswordCommandLogsOn();
    void aSilentServerHoldsBackOnlyItsAccount_data();
    void aSilentServerHoldsBackOnlyItsAccount();
    void imapAccountsBesidePop3ListAndDelete_data();
    void imapAccountsBesidePop3ListAndDelete();
    void imapDeletionAfterAnotherClientExpunged();
};

void TestCycleDovecot::deletesExactlyTheSelectedMessagesOfTwoAccounts() {
    const DovecotServer *server = DovecotServer::instance();
    if (!server) QSKIP("started without the dovecot fixture");
    DovecotRig rig(*server);
    const Mailbox a = rig.addMailbox({"a1", "a2", "a3"});
    const Mailbox b = rig.addMailbox({"b1", "b2"});

    QVERIFY(rig.check());
    QCOMPARE(rig.captions(), (QStringList{"a1", "a2", "a3", "b1", "b2"}));
    for (const InboxRow &row : rig.host.rows) QVERIFY(!row.uniqueId.isEmpty());

    QVERIFY(rig.deleteRows(rig.rowsWithCaptions({"a1", "a3", "b2"})));
    QCOMPARE(rig.cycle->lastDeletionSummary(), QStringLiteral("3 deleted"));
    QCOMPARE(rig.filesLeft(a.user), keysExcept(a, {1, 3}));
    QCOMPARE(rig.filesLeft(b.user), keysExcept(b, {2}));
    // The check after the deletion lists what is left.
    QCOMPARE(rig.captions(), (QStringList{"a2", "b1"}));
    QVERIFY(rig.host.statuses.contains("Updating List..."));
    QVERIFY(rig.boxes.shown.isEmpty());
}

void TestCycleDovecot::deletesTheRightMessageAfterAnotherClientRenumberedTheMailbox() {
    const DovecotServer *server = DovecotServer::instance();
    if (!server) QSKIP("started without the dovecot fixture");
    DovecotRig rig(*server);
    const Mailbox a = rig.addMailbox({"m1", "m2", "m3"});

    QVERIFY(rig.check());
    QVERIFY2(rig.captions() == (QStringList{"m1", "m2", "m3"}), qPrintable(rig.host.statuses.join(" | ")));
    QVERIFY(deleteElsewhere(*server, a.user, 1));
    QCOMPARE(rig.filesLeft(a.user), keysExcept(a, {1}));

    // The row of m1 names a message that is gone; the row of m3 now has number 2 on the server.
    QVERIFY(rig.deleteRows(rig.rowsWithCaptions({"m1", "m3"})));
    QCOMPARE(rig.cycle->lastDeletionSummary(),
             QStringLiteral("1 deleted, 1 skipped: no longer on the server"));
    QVERIFY(rig.host.statuses.contains("Skipped message 1 Account:0: no longer on the server"));
    QVERIFY(rig.host.statuses.contains("Message 3 Account:0 is now message 2 on the server"));
    QCOMPARE(rig.filesLeft(a.user), keysExcept(a, {1, 3}));
    QCOMPARE(rig.captions(), QStringList{"m2"});
}

void TestCycleDovecot::abortDuringTheHeadersEndsTheConnectionAndTheCheck() {
    const DovecotServer *server = DovecotServer::instance();
    if (!server) QSKIP("started without the dovecot fixture");
    DovecotRig rig(*server);
    QStringList tags;
    for (int i = 1; i <= 40; ++i) tags << QStringLiteral("h%1").arg(i);
    rig.addMailbox(tags);
    rig.addMailbox({"other"});
    rig.host.onStatus = [&rig](const QString &text) {
        if (text == QLatin1String("Retrieving Message #5/40")) rig.cycle->abortCommand();
    };

    QVERIFY(rig.check());
    VERIFY_IN_ORDER(rig.host.statuses, (QStringList{"User abort request", "Aborting...", "Aborted",
                                                    "Disconnecting...", "Disconnected"}));
    // The abort ends the connection at once: the header it was waiting for is not listed.
    QCOMPARE(rig.host.rows.size(), 4);
    QVERIFY(!rig.captions().contains("other"));
    QVERIFY(!rig.cycle->abortRequested());
    QVERIFY(!rig.host.busy);

    // The control is ready for the next check.
    rig.host.onStatus = nullptr;
    QVERIFY(rig.check());
    QCOMPARE(rig.host.rows.size(), 41);
}

void TestCycleDovecot::aRefusedLogOnMovesOnToTheNextAccount() {
    const DovecotServer *server = DovecotServer::instance();
    if (!server) QSKIP("started without the dovecot fixture");
    DovecotRig rig(*server);
    rig.addMailbox({"x1"});
    const Mailbox b = rig.addMailbox({"y1", "y2"});
    Account first = rig.accounts.row(0);
    first.Password = "wrong";
    rig.accounts.replace(0, first);

    QVERIFY(rig.check());
    QCOMPARE(rig.captions(), (QStringList{"y1", "y2"}));
    QCOMPARE(rig.host.rows[0].accountIndex(), 1);
    QVERIFY(rig.host.statuses.contains("Connecting to " + server->host() + " ..."));
    QCOMPARE(rig.filesLeft(b.user).size(), 2);
}

// The real control logs on with what the command printed; the stored password is empty.
void TestCycleDovecot::thePasswordCommandLogsOn() {
    const DovecotServer *server = DovecotServer::instance();
    if (!server) QSKIP("started without the dovecot fixture");
    DovecotRig rig(*server);
    rig.addMailbox({"c1", "c2"});
    Account a = rig.accounts.row(0);
    a.Password.clear();
    a.PasswordCommand = QStringLiteral("printf \"pw-cycle\\n\"");
    rig.accounts.replace(0, a);

    QVERIFY(rig.check());
    QCOMPARE(rig.captions(), (QStringList{"c1", "c2"}));
    QVERIFY(rig.boxes.shown.isEmpty());
    QVERIFY(rig.cycle->accountFailures().isEmpty());
}

void TestCycleDovecot::aSilentServerHoldsBackOnlyItsAccount_data() {
    QTest::addColumn<int>("silent");
    QTest::newRow("first, on the check's own control") << 0;
    QTest::newRow("second, listed ahead") << 1;
}

// Three accounts, one at a server that accepts and says nothing: the other two are listed while
// it waits, and it fails with its time-out once the clock has passed it.
void TestCycleDovecot::aSilentServerHoldsBackOnlyItsAccount() {
    QFETCH(int, silent);
    const DovecotServer *server = DovecotServer::instance();
    if (!server) QSKIP("started without the dovecot fixture");
    SilentServer quiet;
    QVERIFY(quiet.listen(QHostAddress::LocalHost));
    ManualSteadyClock clock;
    DovecotRig rig(*server, &clock);
    rig.listAhead();
    QStringList expected;
    for (int i = 0; i < 3; ++i) {
        if (i == silent) {
            rig.accounts.append({.Description = QStringLiteral("Account silent"),
                                 .Login = QStringLiteral("user"),
                                 .Password = QStringLiteral("pw"),
                                 .Server = QStringLiteral("127.0.0.1"),
                                 .Check = "yes",
                                 .Type = "pop3",
                                 .Security = "tls",
                                 .Port = QString::number(quiet.serverPort())});
            continue;
        }
        const QString tag = QStringLiteral("s%1").arg(i);
        rig.addMailbox({tag + "-1", tag + "-2"});
        expected << tag + "-1" << tag + "-2";
    }

    // Listed means shown, or waiting for its turn with its listing ended.
    const auto othersListed = [&rig, silent] {
        QSet<int> listed;
        for (const InboxRow &row : rig.host.rows) listed.insert(row.accountIndex());
        for (int row : rig.cycle->accountsListedAhead()) listed.insert(row);
        QSet<int> others{0, 1, 2};
        others.remove(silent);
        return listed == others;
    };
    // The check command waits between accounts: the clock moves from a timer once the others
    // are listed (or, so a fault fails the test rather than hanging it, after a minute anyway).
    bool othersFirst = false;
    bool failedMeanwhile = true;
    QElapsedTimer patience;
    patience.start();
    QTimer poll;
    poll.setInterval(5);
    connect(&poll, &QTimer::timeout, &poll, [&] {
        const bool ready = othersListed() && !quiet.accepted.isEmpty();
        if (!ready && patience.elapsed() < 60000) return;
        poll.stop();
        othersFirst = ready && !rig.settled();
        failedMeanwhile = !rig.cycle->accountFailures().isEmpty();
        clock.advance(rig.mail->pop3().ConnectTimeoutMs);  // the listing controls have the same
    });
    poll.start();
    rig.cycle->checkCommand(CheckStarter::ToolButton);
    QVERIFY(waitUntil([&rig] { return rig.settled(); }, 60000));
    QVERIFY(othersFirst);
    QVERIFY(!failedMeanwhile);
    QCOMPARE(rig.captions(), expected);
    const QList<AccountFailures::Failure> failures = rig.cycle->accountFailures().failures();
    QCOMPARE(failures.size(), 1);
    QCOMPARE(failures[0].description, QStringLiteral("Account silent"));
    QCOMPARE(failures[0].error,
             QStringLiteral("The mail server 127.0.0.1 did not finish the TLS handshake within 30 seconds."));
    QVERIFY(rig.boxes.shown.isEmpty());
}

void TestCycleDovecot::imapAccountsBesidePop3ListAndDelete_data() {
    QTest::addColumn<bool>("listAhead");
    QTest::newRow("one control") << false;
    QTest::newRow("listed ahead") << true;
}

// One check over a POP3 account and two IMAP ones (one moving to the trash, one expunging in
// place), then a deletion from all three: the same rows, the same confirmations, by unique id.
void TestCycleDovecot::imapAccountsBesidePop3ListAndDelete() {
    QFETCH(bool, listAhead);
    const DovecotServer *server = DovecotServer::instance();
    if (!server) QSKIP("started without the dovecot fixture");
    DovecotRig rig(*server);
    if (listAhead) rig.listAhead();
    const Mailbox p = rig.addMailbox({"p1", "p2"});
    const Mailbox t = rig.addMailbox({"t1", "t2", "t3"}, true);
    const Mailbox x = rig.addMailbox({"x1", "x2"}, true, QStringLiteral("no"));

    QVERIFY(rig.check());
    QVERIFY2(rig.captions() == (QStringList{"p1", "p2", "t1", "t2", "t3", "x1", "x2"}),
             qPrintable(rig.host.statuses.join(" | ")));
    QVERIFY(rig.cycle->accountFailures().isEmpty());
    for (const InboxRow &row : rig.host.rows) QVERIFY(!row.uniqueId.isEmpty());
    // Nothing was marked read by the listing.
    for (const QString &f : rig.server.mailboxFiles(t.user))
        QVERIFY2(!f.endsWith(QLatin1String(",S")), qPrintable(f));

    QVERIFY(rig.deleteRows(rig.rowsWithCaptions({"p2", "t1", "t3", "x2"})));
    QCOMPARE(rig.cycle->lastDeletionSummary(), QStringLiteral("4 deleted"));
    QCOMPARE(rig.filesLeft(p.user), keysExcept(p, {2}));
    QCOMPARE(rig.filesLeft(t.user), keysExcept(t, {1, 3}));
    QCOMPARE(rig.filesLeft(x.user), keysExcept(x, {2}));
    QCOMPARE(rig.captions(), (QStringList{"p1", "t2", "x1"}));
    QVERIFY(rig.boxes.shown.isEmpty());
}

// Another client removed a message after the check: the deletion finds the others by UID and
// skips the one that is gone, as for POP3.
void TestCycleDovecot::imapDeletionAfterAnotherClientExpunged() {
    const DovecotServer *server = DovecotServer::instance();
    if (!server) QSKIP("started without the dovecot fixture");
    DovecotRig rig(*server);
    const Mailbox a = rig.addMailbox({"m1", "m2", "m3"}, true, QStringLiteral("no"));
    QVERIFY(rig.check());
    QCOMPARE(rig.captions(), (QStringList{"m1", "m2", "m3"}));
    QVERIFY(QFile::remove(server->mailboxFiles(a.user).first()));  // m1, as a client expunging it would

    QVERIFY(rig.deleteRows(rig.rowsWithCaptions({"m1", "m3"})));
    QCOMPARE(rig.cycle->lastDeletionSummary(),
             QStringLiteral("1 deleted, 1 skipped: no longer on the server"));
    QVERIFY(rig.host.statuses.contains("Message 3 Account:0 is now message 2 on the server"));
    QCOMPARE(rig.filesLeft(a.user), keysExcept(a, {1, 3}));
    QCOMPARE(rig.captions(), QStringList{"m2"});
}

QTEST_GUILESS_MAIN(TestCycleDovecot)
#include "tst_cycle_dovecot.moc"
