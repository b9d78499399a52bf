// SPDX-License-Identifier: GPL-3.0-or-later
// The POP3 session against a scripted server: every exchange byte for byte, and a server that
// misbehaves at every step. The test plays the connection and the clock; nothing goes over a
// socket.
#include "controls/mail/MailLink.h"
#include "controls/mail/Pop3Session.h"
#include "platform/SteadyClock.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTest>

using namespace pelnoria;

namespace {

// The server's side of the connection: what the session asks of its link is recorded, and the
// test answers through it. Once the session dropped the connection nothing more reaches it, as
// with a socket that was aborted.
class ScriptedLink final : public MailLink {
public:
    void open(const QString &h, quint16 p, bool t) override {
        host = h;
        port = p;
        tls = t;
        ++made;
        dropped = encryptionStarted = false;
        written.clear();
        writes = 0;
    }
    void startEncryption() override { encryptionStarted = true; }
    void write(const QByteArray &data) override {
        written += data;
        ++writes;
    }
    void drop() override { dropped = true; }

    // Server actions.
    void accept() {
        if (live()) session->linkReached();
        if (live()) session->linkConnected();
    }
    void reachOnly() {  // TCP up, and then nothing
        if (live()) session->linkReached();
    }
    void sends(const QByteArray &bytes) {
        if (live()) session->linkReceived(bytes);
    }
    void finishTls() {
        if (live()) session->linkEncrypted();
    }
    void fails(MailSocket::Failure failure) {
        if (live()) session->linkFailed(failure, QStringLiteral("scripted failure"));
    }
    bool live() const { return made > 0 && !dropped; }

    Pop3Session *session = nullptr;
    QString host;
    quint16 port = 0;
    bool tls = false;
    int made = 0;  // connections opened
    bool dropped = false;
    bool encryptionStarted = false;
    QByteArray written;  // on the newest connection
    int writes = 0;
};

const QByteArray kCapa =
    "+OK\r\nCAPA\r\nTOP\r\nUIDL\r\nRESP-CODES\r\nPIPELINING\r\nSTLS\r\nUSER\r\nSASL PLAIN LOGIN\r\n.\r\n";
const QByteArray kOAuthCapa = "+OK\r\nTOP\r\nUIDL\r\nPIPELINING\r\nSASL PLAIN XOAUTH2 OAUTHBEARER\r\n.\r\n";
const QByteArray kAuthLine = "AUTH PLAIN " + QByteArray("\0alice\0s3cret", 13).toBase64() + "\r\n";

// One session and everything it reported. Its clock moves only when a test advances it.
struct Conversation {
    ScriptedLink link;
    ManualSteadyClock clock;
    Pop3Session mail{link, clock};
    int done = 0;
    QList<int> errors;
    QStringList errorTexts, debugTexts;
    QList<QPair<qint64, qint64>> progress;

    Conversation() {
        link.session = &mail;
        mail.settings.host = QStringLiteral("pop.example.test");
        mail.settings.login = QStringLiteral("alice");
        mail.settings.password = QStringLiteral("s3cret");
        QObject::connect(&mail, &Pop3Session::done, [this] { ++done; });
        QObject::connect(&mail, &Pop3Session::error, [this](int code, const QString &text) {
            errors.append(code);
            errorTexts.append(text);
        });
        QObject::connect(&mail, &Pop3Session::debugText, [this](const QString &t) { debugTexts.append(t); });
        QObject::connect(&mail, &Pop3Session::progress, [this](qint64 n, qint64 d) {
            progress.append({n, d});
        });
    }
    ScriptedLink &server() { return link; }
    // The session let go of its connection, or never opened one.
    bool dropped() const { return !link.live(); }
    QByteArray written() { return std::exchange(link.written, {}); }
    void send(const QByteArray &bytes) {
        server().sends(bytes);
        settle();
    }
    static void settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    void advance(qint64 ms) {
        clock.advance(ms);
        settle();
    }
    // Connect as far as the server's answer to STAT.
    void logOn(const QByteArray &capa = kCapa) {
        mail.connectMailbox();
        server().accept();
        send("+OK ready\r\n");
        written();
        send(capa);
        written();
        send("+OK logged in\r\n");
        written();
    }
    // A mailbox of `count` messages of `size` bytes (0: 100 + n), with ids "uid-n".
    void connectTo(int count, const QByteArray &capa = kCapa, qint64 size = 0) {
        logOn(capa);
        QByteArray list = "+OK\r\n", uidl = "+OK\r\n";
        for (int n = 1; n <= count; ++n) {
            list += QByteArray::number(n) + ' ' + QByteArray::number(size ? size : 100 + n) + "\r\n";
            uidl += QByteArray::number(n) + " uid-" + QByteArray::number(n) + "\r\n";
        }
        send("+OK " + QByteArray::number(count) + " 999\r\n" + list + ".\r\n" + uidl + ".\r\n");
        written();
        done = 0;
    }
};

// The protocol checks of these helpers end the test from the test function's own body.
#define SERVER_SENDS(c, bytes) (c).send(bytes)
#define CLIENT_WROTE(c, expected) QCOMPARE((c).written(), QByteArray(expected))
#define CLIENT_WROTE_NOTHING(c) QCOMPARE((c).written(), QByteArray())
#define EXPECT_ONE_ERROR(c, code)                    \
    do {                                             \
        QCOMPARE((c).errors, QList<int>{int(code)}); \
        (c).errors.clear();                          \
    } while (0)

QByteArray header(int n) { return "Subject: message " + QByteArray::number(n) + "\r\nFrom: a@b.test\r\n"; }
QByteArray topReply(int n) { return "+OK\r\n" + header(n) + "\r\n.\r\n"; }
// A header of about 1 MiB.
QByteArray bigTopReply(int n) {
    static const QByteArray padding = QByteArray("X-Pad: " + QByteArray(1000, 'p') + "\r\n").repeated(1040);
    return "+OK\r\n" + header(n) + padding + "\r\n.\r\n";
}
QByteArray topCommand(int n) { return "TOP " + QByteArray::number(n) + " 0\r\n"; }
QByteArray tops(int from, int to) {
    QByteArray out;
    for (int n = from; n <= to; ++n) out += topCommand(n);
    return out;
}

// What the preview makes of the debug pieces of a whole-message retrieve.
QByteArray previewText(const QStringList &pieces) {
    QByteArray text;
    bool statusSeen = false;
    for (const QString &piece : pieces) {
        QByteArray b = piece.toLatin1();
        if (b.startsWith("RETR")) continue;
        if (b.startsWith("+OK")) {
            statusSeen = true;
            b.remove(0, b.indexOf("\r\n") + 2);
        }
        if (statusSeen) text += b;
    }
    text.chop(6);
    return text + "\r\n";
}

const QByteArray kCapaWithoutTop = "+OK\r\nUIDL\r\nSASL PLAIN\r\n.\r\n";

// The waits of a session, each a place where a server may fall silent or trickle.
enum class Wait {
    Connect,
    Greeting,
    Capa,
    Stls,
    Handshake,  // TLS after STLS
    Logon,
    Stat,
    List,
    Uidl,
    TopHeader,
    Prefetched,  // headers asked for ahead, nobody waiting for them yet
    RetrHeader,
    RetrHeaderBody,  // the rest of a RETR read for its header
    WholeRetr,
    Dele,
    Quit,
    Idle,  // logged on, nothing asked
};

const char *waitName(Wait w) {
    static const char *const names[] = {"connect",
                                        "greeting",
                                        "CAPA",
                                        "STLS",
                                        "handshake",
                                        "log-on",
                                        "STAT",
                                        "LIST",
                                        "UIDL",
                                        "TOP header",
                                        "headers ahead",
                                        "RETR header",
                                        "RETR header's body",
                                        "whole RETR",
                                        "DELE",
                                        "QUIT",
                                        "idle"};
    return names[int(w)];
}

// Drives the conversation until the session waits in `wait`, the wait starting now. Gives the
// bytes a server might trickle there without ever ending its reply; empty where none can come.
QByteArray reach(Conversation &c, Wait wait) {
    QByteArray endless(200, 'x');  // returned by value in one case: not const, so it moves
    switch (wait) {
        case Wait::Connect:
            c.mail.connectMailbox();
            return {};
        case Wait::Greeting:
            c.mail.connectMailbox();
            c.server().accept();
            return "+OK " + endless;
        case Wait::Capa:
            c.mail.connectMailbox();
            c.server().accept();
            c.send("+OK\r\n");
            return "+OK\r\nX-" + endless;
        case Wait::Stls:
        case Wait::Handshake:
            c.mail.settings.security = MailSecurity::StartTls;
            c.mail.connectMailbox();
            c.server().accept();
            c.send("+OK\r\n");
            c.send(kCapa);
            if (wait == Wait::Stls) return "+OK " + endless;
            c.send("+OK begin TLS\r\n");
            return {};
        case Wait::Logon:
            c.mail.connectMailbox();
            c.server().accept();
            c.send("+OK\r\n");
            c.send(kCapa);
            return "+OK " + endless;
        case Wait::Stat:
            c.logOn();
            return "+OK 2 " + QByteArray(200, '0');
        case Wait::List:
            c.logOn();
            c.send("+OK 2 20\r\n");
            return "+OK\r\n1 " + QByteArray(200, '0');
        case Wait::Uidl:
            c.logOn();
            c.send("+OK 2 20\r\n+OK\r\n1 10\r\n2 10\r\n.\r\n");
            return "+OK\r\n1 " + endless;
        case Wait::TopHeader:
            c.connectTo(2);
            c.mail.retrieve(MailControl::kFlagsHeader, 1);
            return "+OK\r\nSubject: " + endless;
        case Wait::Prefetched:
            c.connectTo(3);
            c.mail.retrieve(MailControl::kFlagsHeader, 1);
            c.send(topReply(1));
            c.done = 0;
            return "+OK\r\nSubject: " + endless;
        case Wait::RetrHeader:
            c.connectTo(1, kCapaWithoutTop);
            c.mail.retrieve(MailControl::kFlagsHeader, 1);
            return "+OK\r\nSubject: " + endless;
        case Wait::RetrHeaderBody:
            c.connectTo(1, kCapaWithoutTop);
            c.mail.retrieve(MailControl::kFlagsHeader, 1);
            c.send("+OK\r\nSubject: s\r\n\r\n");
            return endless;
        case Wait::WholeRetr:
            c.connectTo(1);
            c.mail.settings.flags = MailControl::kFlagsMessage;
            c.mail.retrieve(MailControl::kFlagsHeader, 1);
            return "+OK\r\n" + endless;
        case Wait::Dele:
            c.connectTo(1);
            c.mail.settings.messageId = QStringLiteral("1");
            c.mail.setAction(MailControl::kActionDelete);
            return "+OK " + endless;
        case Wait::Quit:
            c.connectTo(1);
            c.mail.setAction(MailControl::kActionQuit);
            return "+OK " + endless;
        case Wait::Idle:
            c.connectTo(1);
            return {};
    }
    return {};
}

}  // namespace

class TestPop3Session : public QObject {
    Q_OBJECT
    std::unique_ptr<Conversation> c;

private slots:
    void init() { c = std::make_unique<Conversation>(); }
    void cleanup() {
        if (c) QVERIFY2(c->errors.isEmpty(), qPrintable(c->errorTexts.join(QLatin1Char('|'))));
        c.reset();
    }

    void connectsLogsOnAndLists() {
        c->mail.connectMailbox();
        QCOMPARE(c->server().host, QStringLiteral("pop.example.test"));
        QCOMPARE(c->server().port, quint16(995));
        QVERIFY(c->server().tls);
        c->server().accept();
        CLIENT_WROTE_NOTHING(*c);
        SERVER_SENDS(*c, "+OK POP3 ready\r\n");
        CLIENT_WROTE(*c, "CAPA\r\n");
        const int writes = c->server().writes;
        SERVER_SENDS(*c, kCapa);
        // PIPELINING: the mailbox is asked for in the write of the log-on.
        CLIENT_WROTE(*c, kAuthLine + "STAT\r\nLIST\r\nUIDL\r\n");
        QCOMPARE(c->server().writes, writes + 1);
        SERVER_SENDS(*c, "+OK Logged in.\r\n");
        CLIENT_WROTE_NOTHING(*c);
        SERVER_SENDS(*c, "+OK 2 320\r\n");
        CLIENT_WROTE_NOTHING(*c);
        QCOMPARE(c->done, 0);
        SERVER_SENDS(*c, "+OK\r\n1 120\r\n2 200\r\n.\r\n+OK\r\n1 abc\r\n2 d~f\r\n.\r\n");
        QCOMPARE(c->done, 1);
        QCOMPARE(c->mail.messageCount(), 2);
        QCOMPARE(c->mail.messageSize(0), 120);
        QCOMPARE(c->mail.messageSize(1), 200);
        QVERIFY(c->mail.hasUniqueIds());
        QCOMPARE(c->mail.uniqueId(1), QStringLiteral("d~f"));
    }

    // A server that offers UTF8 hides messages with 8-bit headers behind a notice until the client
    // says it takes them (RFC 6856). UTF8 goes out before the log-on, over TLS once STLS is done;
    // a refusal does not stop the log-on; a server that does not offer it is never sent it.
    void utf8IsAskedForWhenOffered_data() {
        QTest::addColumn<bool>("startTls");
        QTest::addColumn<QByteArray>("capa");
        QTest::addColumn<QByteArray>("utf8Reply");  // empty: UTF8 must not be sent
        const QByteArray courier = "+OK\r\nTOP\r\nUIDL\r\nSTLS\r\nUTF8 USER\r\nSASL PLAIN\r\n.\r\n";
        QTest::newRow("offered") << false << courier << "+OK UTF8 enabled\r\n"_qba;
        QTest::newRow("offered, refused") << false << courier << "-ERR not today\r\n"_qba;
        QTest::newRow("offered after STLS") << true << courier << "+OK\r\n"_qba;
        QTest::newRow("not offered") << false << kCapa << QByteArray();
    }
    void utf8IsAskedForWhenOffered() {
        QFETCH(bool, startTls);
        QFETCH(QByteArray, capa);
        QFETCH(QByteArray, utf8Reply);
        if (startTls) c->mail.settings.security = MailSecurity::StartTls;
        c->mail.connectMailbox();
        c->server().accept();
        SERVER_SENDS(*c, "+OK ready\r\n");
        CLIENT_WROTE(*c, "CAPA\r\n");
        SERVER_SENDS(*c, capa);
        if (startTls) {
            CLIENT_WROTE(*c, "STLS\r\n");  // nothing before the connection is secure
            SERVER_SENDS(*c, "+OK\r\n");
            c->server().finishTls();
            CLIENT_WROTE(*c, "CAPA\r\n");
            SERVER_SENDS(*c, capa);
        }
        if (!utf8Reply.isEmpty()) {
            CLIENT_WROTE(*c, "UTF8\r\n");
            SERVER_SENDS(*c, utf8Reply);
        }
        QByteArray logOn = c->written();
        QVERIFY(logOn.startsWith(kAuthLine));
        SERVER_SENDS(*c, "+OK logged in\r\n");
        logOn += c->written();
        QVERIFY(logOn.startsWith(kAuthLine + "STAT\r\n"));
        QVERIFY(c->errors.isEmpty());
    }

    void withoutPipeliningOneCommandAtATime() {
        c->logOn("+OK\r\nTOP\r\nUIDL\r\nUSER\r\n.\r\n");  // answers USER; PASS went out
        SERVER_SENDS(*c, "+OK\r\n");
        CLIENT_WROTE(*c, "STAT\r\n");
        SERVER_SENDS(*c, "+OK 2 320\r\n");
        CLIENT_WROTE(*c, "LIST\r\n");
        SERVER_SENDS(*c, "+OK\r\n1 120\r\n2 200\r\n.\r\n");
        CLIENT_WROTE(*c, "UIDL\r\n");
        SERVER_SENDS(*c, "+OK\r\n1 a\r\n2 b\r\n.\r\n");
        QCOMPARE(c->done, 1);
        c->mail.retrieve(MailControl::kFlagsHeader, 1);
        CLIENT_WROTE(*c, "TOP 1 0\r\n");  // nothing sent ahead
    }

    void userAndPassWhenNoSaslPlain() {
        c->mail.settings.debug = true;
        c->mail.connectMailbox();
        c->server().accept();
        SERVER_SENDS(*c, "+OK\r\n");
        c->written();
        SERVER_SENDS(*c, "-ERR unknown command\r\n");  // an RFC 1939 server without CAPA
        CLIENT_WROTE(*c, "USER alice\r\n");
        SERVER_SENDS(*c, "+OK\r\n");
        CLIENT_WROTE(*c, "PASS s3cret\r\n");
        SERVER_SENDS(*c, "+OK\r\n");
        CLIENT_WROTE(*c, "STAT\r\n");
        SERVER_SENDS(*c, "+OK 0 0\r\n");
        QCOMPARE(c->done, 1);
        QVERIFY(c->debugTexts.contains(QStringLiteral("PASS ****")));
        for (const QString &t : c->debugTexts) QVERIFY2(!t.contains(QStringLiteral("s3cret")), qPrintable(t));
    }

    // With PIPELINING and no SASL PLAIN, USER and PASS go out in one write, and the mailbox is
    // asked for with them. The answers are read in turn: a refused USER ends the log-on, whatever
    // PASS's answer says after it, and the refusals of the commands after a refused log-on are
    // never read.
    void userAndPassTogetherWithPipelining_data() {
        QTest::addColumn<QByteArrayList>("answers");  // each arrives on its own
        QTest::addColumn<int>("error");               // 0: logged on
        QTest::newRow("both accepted, together") << QByteArrayList{"+OK\r\n+OK\r\n"} << 0;
        QTest::newRow("both accepted, apart") << QByteArrayList{"+OK\r\n", "+OK\r\n"} << 0;
        QTest::newRow("USER refused, PASS accepted")
            << QByteArrayList{"-ERR no such user\r\n+OK logged in\r\n"} << Pop3Session::kLogonFailed;
        QTest::newRow("USER refused, PASS refused")
            << QByteArrayList{"-ERR no such user\r\n", "-ERR\r\n"} << Pop3Session::kLogonFailed;
        QTest::newRow("PASS refused")
            << QByteArrayList{"+OK\r\n-ERR wrong password\r\n"} << Pop3Session::kLogonFailed;
        QTest::newRow("PASS refused, and the mailbox after it")
            << QByteArrayList{"+OK\r\n-ERR wrong password\r\n-ERR\r\n-ERR\r\n", "-ERR\r\n"}
            << Pop3Session::kLogonFailed;
    }
    void userAndPassTogetherWithPipelining() {
        QFETCH(QByteArrayList, answers);
        QFETCH(int, error);
        c->mail.settings.debug = true;
        c->mail.connectMailbox();
        c->server().accept();
        SERVER_SENDS(*c, "+OK\r\n");
        c->written();
        const int writes = c->server().writes;
        SERVER_SENDS(*c, "+OK\r\nTOP\r\nUIDL\r\nPIPELINING\r\nUSER\r\n.\r\n");
        CLIENT_WROTE(*c, "USER alice\r\nPASS s3cret\r\nSTAT\r\nLIST\r\nUIDL\r\n");
        QCOMPARE(c->server().writes, writes + 1);
        for (const QByteArray &answer : answers) SERVER_SENDS(*c, answer);
        CLIENT_WROTE_NOTHING(*c);
        if (error) {
            EXPECT_ONE_ERROR(*c, error);
            QVERIFY(c->dropped());
        } else {
            QVERIFY(c->errors.isEmpty());
            SERVER_SENDS(*c, "+OK 1 5\r\n+OK\r\n1 5\r\n.\r\n+OK\r\n1 a\r\n.\r\n");
            QCOMPARE(c->done, 1);
            QCOMPARE(c->mail.messageCount(), 1);
        }
        QVERIFY(c->debugTexts.contains(QStringLiteral("PASS ****")));
        for (const QString &t : c->debugTexts) QVERIFY2(!t.contains(QStringLiteral("s3cret")), qPrintable(t));
    }

    // RFC 5034: an AUTH line over 255 octets sends its answer after an empty challenge.
    void longCredentialsWaitForTheChallenge() {
        c->mail.settings.debug = true;
        c->mail.settings.password = QString(300, QLatin1Char('p'));
        c->mail.connectMailbox();
        c->server().accept();
        SERVER_SENDS(*c, "+OK\r\n");
        c->written();
        SERVER_SENDS(*c, kCapa);
        CLIENT_WROTE(*c, "AUTH PLAIN\r\n");
        SERVER_SENDS(*c, "+ \r\n");
        const QByteArray answer = ("\0alice\0"_qba + QByteArray(300, 'p')).toBase64();
        CLIENT_WROTE(*c, answer + "\r\n");
        SERVER_SENDS(*c, "+OK\r\n");
        CLIENT_WROTE(*c, "STAT\r\nLIST\r\nUIDL\r\n");
        for (const QString &t : c->debugTexts)
            QVERIFY2(!t.contains(QStringLiteral("ppp")) && !t.contains(QString::fromLatin1(answer.left(20))),
                     qPrintable(t));
    }

    void lineBreakInCredentialsIsRefused() {
        c->mail.settings.login = QStringLiteral("alice\r\nDELE 1");
        c->mail.connectMailbox();
        QCOMPARE(c->link.made, 0);
        Conversation::settle();
        EXPECT_ONE_ERROR(*c, Pop3Session::kInvalidRequest);
    }

    // The OAuth 2.0 log-ons: the token goes out in its mechanism's framing (after the server's
    // empty challenge when the line would pass 255 octets), never as a password and never into
    // the debug output.
    void oauthLogOn_data() {
        QTest::addColumn<int>("auth");
        QTest::addColumn<int>("tokenLength");
        QTest::newRow("XOAUTH2, initial response") << int(MailAuth::XOAuth2) << 40;
        QTest::newRow("XOAUTH2, after the challenge") << int(MailAuth::XOAuth2) << 400;
        QTest::newRow("OAUTHBEARER, initial response") << int(MailAuth::OAuthBearer) << 40;
        QTest::newRow("OAUTHBEARER, after the challenge") << int(MailAuth::OAuthBearer) << 400;
    }
    void oauthLogOn() {
        QFETCH(int, auth);
        QFETCH(int, tokenLength);
        const QByteArray token = "ya29." + QByteArray(tokenLength, 't');
        const QByteArray soh(1, '\x01');
        const bool bearer = MailAuth(auth) == MailAuth::OAuthBearer;
        const QByteArray mechanism = bearer ? "OAUTHBEARER" : "XOAUTH2";
        // The login's "," and "=" are escaped in the GS2 header only.
        const QByteArray raw = bearer
                                   ? "n,a=al=3Dice=2Cx@example.test," + soh + "host=pop.example.test" + soh +
                                         "port=995" + soh + "auth=Bearer " + token + soh + soh
                                   : "user=al=ice,x@example.test" + soh + "auth=Bearer " + token + soh + soh;
        c->mail.settings.debug = true;
        c->mail.settings.auth = MailAuth(auth);
        c->mail.settings.login = QStringLiteral("al=ice,x@example.test");
        c->mail.settings.password = QString::fromLatin1(token);
        c->mail.connectMailbox();
        c->server().accept();
        SERVER_SENDS(*c, "+OK\r\n");
        c->written();
        SERVER_SENDS(*c, kOAuthCapa);
        if (tokenLength < 100) {
            CLIENT_WROTE(*c, "AUTH " + mechanism + ' ' + raw.toBase64() + "\r\n");
        } else {
            CLIENT_WROTE(*c, "AUTH " + mechanism + "\r\n");
            SERVER_SENDS(*c, "+ \r\n");
            CLIENT_WROTE(*c, raw.toBase64() + "\r\n");
        }
        SERVER_SENDS(*c, "+OK\r\n");
        CLIENT_WROTE(*c, "STAT\r\nLIST\r\nUIDL\r\n");
        QVERIFY(c->debugTexts.contains(
            QString::fromLatin1(tokenLength < 100 ? "AUTH " + mechanism + " ****" : QByteArray("****"))));
        for (const QString &t : c->debugTexts)
            QVERIFY2(!t.contains(QStringLiteral("ttttt")) &&
                         !t.contains(QString::fromLatin1(raw.toBase64().left(16))),
                     qPrintable(t));
    }

    // A refused token comes back as an error challenge, which the client answers with the
    // mechanism's empty response; the -ERR then ends the log-on, and the error says why.
    void oauthTokenRefused_data() {
        QTest::addColumn<int>("auth");
        QTest::addColumn<QByteArray>("emptyResponse");
        QTest::newRow("XOAUTH2") << int(MailAuth::XOAuth2) << "\r\n"_qba;
        QTest::newRow("OAUTHBEARER") << int(MailAuth::OAuthBearer) << "AQ==\r\n"_qba;
    }
    void oauthTokenRefused() {
        QFETCH(int, auth);
        QFETCH(QByteArray, emptyResponse);
        c->mail.settings.auth = MailAuth(auth);
        c->mail.settings.password = QStringLiteral("expired-token");
        c->mail.connectMailbox();
        c->server().accept();
        SERVER_SENDS(*c, "+OK\r\n");
        SERVER_SENDS(*c, kOAuthCapa);
        c->written();
        const QByteArray json = R"({"status":"invalid_token","scope":"pop"})";
        SERVER_SENDS(*c, "+ " + json.toBase64() + "\r\n");
        CLIENT_WROTE(*c, emptyResponse);
        QVERIFY(c->errors.isEmpty());
        SERVER_SENDS(*c, "-ERR [AUTH] Invalid credentials\r\n");
        EXPECT_ONE_ERROR(*c, Pop3Session::kLogonFailed);
        QVERIFY(c->dropped());
        QVERIFY2(c->errorTexts.last().contains(QStringLiteral("invalid_token")),
                 qPrintable(c->errorTexts.last()));
        QVERIFY(!c->errorTexts.last().contains(QStringLiteral("expired-token")));
    }

    // A second challenge after the empty response is no log-on a server may ask for.
    void oauthSecondChallengeIsAViolation() {
        c->mail.settings.auth = MailAuth::OAuthBearer;
        c->mail.settings.password = QStringLiteral("token");
        c->mail.connectMailbox();
        c->server().accept();
        SERVER_SENDS(*c, "+OK\r\n");
        SERVER_SENDS(*c, kOAuthCapa);
        SERVER_SENDS(*c, "+ e30=\r\n");
        c->written();
        SERVER_SENDS(*c, "+ e30=\r\n");
        EXPECT_ONE_ERROR(*c, Pop3Session::kProtocolViolation);
        QCOMPARE(c->written(), QByteArray());
    }

    // Without the chosen mechanism the token is not sent at all, not even as a password.
    void oauthMechanismNotOffered_data() {
        QTest::addColumn<int>("auth");
        QTest::newRow("XOAUTH2") << int(MailAuth::XOAuth2);
        QTest::newRow("OAUTHBEARER") << int(MailAuth::OAuthBearer);
    }
    void oauthMechanismNotOffered() {
        QFETCH(int, auth);
        c->mail.settings.auth = MailAuth(auth);
        c->mail.settings.password = QStringLiteral("token");
        c->mail.connectMailbox();
        c->server().accept();
        SERVER_SENDS(*c, "+OK\r\n");
        c->written();
        SERVER_SENDS(*c, kCapa);  // PLAIN and LOGIN only
        CLIENT_WROTE_NOTHING(*c);
        EXPECT_ONE_ERROR(*c, Pop3Session::kLogonFailed);
        QVERIFY(c->dropped());
    }

    void oauthTokenWithFieldSeparatorIsRefused() {
        c->mail.settings.auth = MailAuth::XOAuth2;
        c->mail.settings.password = QStringLiteral(
            "tok\x01"
            "auth=Bearer other");
        c->mail.connectMailbox();
        QCOMPARE(c->link.made, 0);
        Conversation::settle();
        EXPECT_ONE_ERROR(*c, Pop3Session::kInvalidRequest);
    }

    // A misbehaving server at each step: an error, the connection dropped, never OnDone.
    void hostileServer_data() {
        QTest::addColumn<int>("step");  // how many normal replies come first
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("code");
        const int violation = Pop3Session::kProtocolViolation;
        QTest::newRow("garbage greeting") << 0 << "\x16\x03\x01garbage\r\n"_qba << violation;
        QTest::newRow("IMAP greeting") << 0 << "* OK IMAP4rev1 ready\r\n"_qba << violation;
        QTest::newRow("SMTP greeting") << 0 << "220 mail.example ESMTP\r\n"_qba << violation;
        QTest::newRow("-ERR greeting") << 0 << "-ERR go away\r\n"_qba << violation;
        QTest::newRow("+OKAY is no status") << 0 << "+OKAY\r\n"_qba << violation;
        QTest::newRow("overlong greeting") << 0 << "+OK " + QByteArray(9000, 'x') + "\r\n" << violation;
        QTest::newRow("overlong line, no end") << 0 << "+OK " + QByteArray(9000, 'x') << violation;
        QTest::newRow("101 capability lines") << 1 << "+OK\r\n" + QByteArray("X\r\n").repeated(101) + ".\r\n"
                                              << violation;
        QTest::newRow("-ERR to AUTH")
            << 2 << "-ERR [AUTH] Authentication failed.\r\n"_qba << Pop3Session::kLogonFailed;
        QTest::newRow("-ERR to STAT") << 3 << "-ERR no\r\n"_qba << Pop3Session::kServerRefused;
        QTest::newRow("STAT not a number") << 3 << "+OK many 10\r\n"_qba << violation;
        QTest::newRow("STAT negative") << 3 << "+OK -1 10\r\n"_qba << violation;
        QTest::newRow("too many messages") << 3 << "+OK 1000001 10\r\n"_qba << violation;
        QTest::newRow("-ERR to LIST") << 4 << "-ERR no\r\n"_qba << Pop3Session::kServerRefused;
        QTest::newRow("negative size") << 4 << "+OK\r\n1 -5\r\n.\r\n"_qba << violation;
        QTest::newRow("size over 2^31") << 4 << "+OK\r\n1 2147483649\r\n.\r\n"_qba << violation;
        QTest::newRow("huge size") << 4 << "+OK\r\n1 99999999999999999999\r\n.\r\n"_qba << violation;
        QTest::newRow("message past the count") << 4 << "+OK\r\n3 10\r\n.\r\n"_qba << violation;
        QTest::newRow("LIST without end") << 4 << "+OK\r\n1 10\r\n2 10\r\n1 10\r\n"_qba << violation;
        QTest::newRow("data line over 1 MiB")
            << 4 << "+OK\r\n" + QByteArray(1024 * 1024 + 10, '1') << violation;
        QTest::newRow("unique id too long") << 5 << "+OK\r\n1 " + QByteArray(71, 'a') + "\r\n.\r\n"
                                            << violation;
        QTest::newRow("unique id with a blank") << 5 << "+OK\r\n1 a b\r\n.\r\n"_qba << violation;
        QTest::newRow("unique id with a control") << 5
                                                  << "+OK\r\n1 a\x1b"
                                                     "b\r\n.\r\n"_qba
                                                  << violation;
        QTest::newRow("unique id empty") << 5 << "+OK\r\n1 \r\n.\r\n"_qba << violation;
        QTest::newRow("unique id 8-bit") << 5 << "+OK\r\n1 \xc3\xa9\r\n.\r\n"_qba << violation;
        QTest::newRow("reply nobody asked for") << 6 << "+OK surprise\r\n"_qba << violation;
    }
    void hostileServer() {
        QFETCH(int, step);
        QFETCH(QByteArray, reply);
        QFETCH(int, code);
        const QList<QByteArray> normal = {"+OK ready\r\n",
                                          kCapa,
                                          "+OK\r\n",
                                          "+OK 2 20\r\n",
                                          "+OK\r\n1 10\r\n2 10\r\n.\r\n",
                                          "+OK\r\n1 a\r\n2 b\r\n.\r\n"};
        c->mail.connectMailbox();
        c->server().accept();
        for (int i = 0; i < step; ++i) SERVER_SENDS(*c, normal.at(i));
        SERVER_SENDS(*c, reply);
        if (step == 6) {
            QCOMPARE(c->done, 1);  // connected; the stray reply ends the idle connection
            c->done = 0;
            QVERIFY(c->dropped());
            c->mail.retrieve(MailControl::kFlagsHeader, 1);
            Conversation::settle();
            EXPECT_ONE_ERROR(*c, MailControl::kNotConnected);
            QVERIFY(c->errorTexts.last().contains(QStringLiteral("nobody asked for")));
            return;
        }
        EXPECT_ONE_ERROR(*c, code);
        QCOMPARE(c->done, 0);
        QVERIFY(c->errorTexts.last().contains(QStringLiteral("pop.example.test")));
        QVERIFY(c->dropped());
    }

    // -ERR to a command of a running session: an error, and the session goes on.
    void refusedCommandsKeepTheSession_data() {
        QTest::addColumn<int>("action");  // 0: header retrieve, 4: whole message, else an Action code
        QTest::newRow("TOP") << 0;
        QTest::newRow("RETR") << 4;
        QTest::newRow("DELE") << int(MailControl::kActionDelete);
    }
    void refusedCommandsKeepTheSession() {
        QFETCH(int, action);
        c->mail.settings.usePipelining = false;
        c->connectTo(2);
        c->mail.settings.messageId = QStringLiteral("1");
        if (action == 0 || action == 4) {
            c->mail.settings.flags = action == 0 ? MailControl::kFlagsHeader : MailControl::kFlagsMessage;
            c->mail.retrieve(MailControl::kFlagsHeader, 1);
        } else {
            c->mail.setAction(action);
        }
        QVERIFY(!c->written().isEmpty());
        SERVER_SENDS(*c, "-ERR message 1 already deleted\r\n");
        EXPECT_ONE_ERROR(*c, Pop3Session::kServerRefused);
        QVERIFY(!c->dropped());
        c->mail.setAction(MailControl::kActionQuit);
        CLIENT_WROTE(*c, "QUIT\r\n");
        SERVER_SENDS(*c, "+OK\r\n");
        QCOMPARE(c->done, 1);
    }

    void uidlRefusedListsWithoutIds() {
        c->logOn();
        SERVER_SENDS(*c, "+OK 1 10\r\n+OK\r\n1 10\r\n.\r\n-ERR no UIDL today\r\n");
        QCOMPARE(c->done, 1);
        QVERIFY(!c->mail.hasUniqueIds());
        QCOMPARE(c->mail.uniqueId(0), QString());
        QCOMPARE(c->mail.messageSize(0), 10);
    }

    // A listing that names one id for two messages gives no unique ids at all: such a server makes
    // its ids from what the messages hold, so an id seen once may as well stand for another message
    // on the next connection.
    void repeatedUniqueIds_data() {
        QTest::addColumn<QByteArray>("uidl");
        QTest::addColumn<bool>("unique");
        QTest::addColumn<QString>("second");
        QTest::newRow("all distinct") << "1 a\r\n2 b\r\n3 c\r\n"_qba << true << "b";
        QTest::newRow("two share one") << "1 a\r\n2 b\r\n3 a\r\n"_qba << false << "";
        QTest::newRow("neighbours share one") << "1 a\r\n2 x\r\n3 x\r\n"_qba << false << "";
        QTest::newRow("all share one") << "1 2f92b7de\r\n2 2f92b7de\r\n3 2f92b7de\r\n"_qba << false << "";
        // Ids differ in case only: distinct, as RFC 1939 compares them byte for byte.
        QTest::newRow("case differs") << "1 ab\r\n2 AB\r\n3 Ab\r\n"_qba << true << "AB";
        // A message the listing leaves out has no id; the others keep theirs.
        QTest::newRow("one left out") << "1 a\r\n3 c\r\n"_qba << true << "";
    }
    void repeatedUniqueIds() {
        QFETCH(QByteArray, uidl);
        QFETCH(bool, unique);
        QFETCH(QString, second);
        c->mail.settings.debug = true;
        c->logOn();
        SERVER_SENDS(*c, "+OK 3 300\r\n+OK\r\n1 100\r\n2 100\r\n3 100\r\n.\r\n+OK\r\n" + uidl + ".\r\n");
        QCOMPARE(c->done, 1);
        QVERIFY(c->errors.isEmpty());
        QCOMPARE(c->mail.messageCount(), 3);
        QCOMPARE(c->mail.hasUniqueIds(), unique);
        QCOMPARE(c->mail.uniqueId(1), second);
        if (!unique) {
            for (int i = 0; i < 3; ++i) QCOMPARE(c->mail.uniqueId(i), QString());
            QVERIFY(c->debugTexts.join('\n').contains(QStringLiteral("same unique id")));
        }
    }

    void quitRefused() {
        c->connectTo(1);
        c->mail.setAction(MailControl::kActionQuit);
        SERVER_SENDS(*c, "-ERR cannot update the mailbox\r\n");
        EXPECT_ONE_ERROR(*c, Pop3Session::kServerRefused);
        QVERIFY(c->errorTexts.last().contains(QStringLiteral("deletion")));
    }

    void droppedAtEachStep_data() {
        QTest::addColumn<int>("step");
        for (int step = 0; step <= 5; ++step) QTest::addRow("after %d replies", step) << step;
    }
    void droppedAtEachStep() {
        QFETCH(int, step);
        const QList<QByteArray> normal = {"+OK ready\r\n",
                                          kCapa,
                                          "+OK\r\n",
                                          "+OK 2 20\r\n",
                                          "+OK\r\n1 10\r\n2 10\r\n.\r\n",
                                          "+OK\r\n1 a\r\n2 b\r\n.\r\n"};
        c->mail.connectMailbox();
        c->server().accept();
        for (int i = 0; i < step; ++i) SERVER_SENDS(*c, normal.at(i));
        if (step == 5) {
            // Connected, then the connection dies while the header is on its way.
            SERVER_SENDS(*c, normal.at(5));
            QCOMPARE(c->done, 1);
            c->mail.retrieve(MailControl::kFlagsHeader, 1);
            SERVER_SENDS(*c, "+OK\r\nSubject: x\r\n");
        }
        c->server().fails(MailSocket::Failure::Closed);
        Conversation::settle();
        QVERIFY(MailControl::isConnectionGone(c->errors.value(0)));
        c->errors.clear();
    }

    void refusedAndUnknownHosts_data() {
        QTest::addColumn<int>("failure");
        QTest::addColumn<int>("code");
        QTest::newRow("refused") << int(MailSocket::Failure::Refused) << Pop3Session::kConnectionRefused;
        QTest::newRow("not found") << int(MailSocket::Failure::HostNotFound) << Pop3Session::kHostNotFound;
        QTest::newRow("tls") << int(MailSocket::Failure::Tls) << Pop3Session::kTlsFailed;
    }
    void refusedAndUnknownHosts() {
        QFETCH(int, failure);
        QFETCH(int, code);
        c->mail.connectMailbox();
        c->server().fails(MailSocket::Failure(failure));
        Conversation::settle();
        EXPECT_ONE_ERROR(*c, code);
        QVERIFY(c->errorTexts.last().contains(QStringLiteral("pop.example.test")));
    }

    void replySplitAtEveryByte() {
        const QByteArray script = "+OK hi\r\n" + kCapa +
                                  "+OK\r\n+OK 2 20\r\n+OK\r\n1 10\r\n2 11\r\n.\r\n"
                                  "+OK\r\n1 a\r\n2 b\r\n.\r\n";
        for (int cut = 1; cut < script.size(); ++cut) {
            Conversation k;
            k.mail.connectMailbox();
            k.server().accept();
            k.send(script.left(cut));
            k.send(script.mid(cut));
            QVERIFY2(k.done == 1 && k.errors.isEmpty(), qPrintable(QString::number(cut)));
            QCOMPARE(k.mail.messageSize(1), 11);
            QCOMPARE(k.mail.uniqueId(1), QStringLiteral("b"));
        }
        Conversation k;  // and one byte at a time
        k.mail.connectMailbox();
        k.server().accept();
        for (char b : script) k.server().sends(QByteArray(1, b));
        Conversation::settle();
        QCOMPARE(k.done, 1);
        QCOMPARE(k.written(), "CAPA\r\n" + kAuthLine + "STAT\r\nLIST\r\nUIDL\r\n");
    }

    void headersArePipelined() {
        c->connectTo(3);
        c->mail.retrieve(MailControl::kFlagsHeader, 1);
        CLIENT_WROTE(*c, "TOP 1 0\r\nTOP 2 0\r\nTOP 3 0\r\n");
        QCOMPARE(c->done, 0);
        SERVER_SENDS(*c, topReply(1) + topReply(2) + topReply(3));  // all replies together
        QCOMPARE(c->done, 1);
        QCOMPARE(c->mail.header().Subject, QStringLiteral("message 1"));
        for (int n = 2; n <= 3; ++n) {
            c->mail.retrieve(MailControl::kFlagsHeader, n);
            QCOMPARE(c->done, n - 1);  // never inside the call
            Conversation::settle();
            QCOMPARE(c->done, n);
            QCOMPARE(c->mail.header().Subject, QStringLiteral("message %1").arg(n));
            QCOMPARE(c->mail.header().HeaderText, QString::fromLatin1(header(n)));
        }
        CLIENT_WROTE_NOTHING(*c);
    }

    // Listing a mailbox and quitting costs three round trips after the greeting: CAPA, the log-on
    // with the mailbox, and every header with the QUIT. The caller's QUIT completes with nothing
    // more on the wire, whether the server's answer came before it or comes after.
    void listingAndQuittingInThreeRoundTrips_data() {
        QTest::addColumn<bool>("answeredFirst");
        QTest::newRow("QUIT answered before the caller quits") << true;
        QTest::newRow("QUIT answered after") << false;
    }
    void listingAndQuittingInThreeRoundTrips() {
        QFETCH(bool, answeredFirst);
        c->mail.settings.quitAfterLastHeader = true;
        c->mail.connectMailbox();
        c->server().accept();
        SERVER_SENDS(*c, "+OK ready\r\n");
        CLIENT_WROTE(*c, "CAPA\r\n");
        SERVER_SENDS(*c, kCapa);
        CLIENT_WROTE(*c, kAuthLine + "STAT\r\nLIST\r\nUIDL\r\n");
        SERVER_SENDS(
            *c, "+OK\r\n+OK 3 30\r\n+OK\r\n1 10\r\n2 10\r\n3 10\r\n.\r\n+OK\r\n1 a\r\n2 b\r\n3 c\r\n.\r\n");
        QCOMPARE(c->done, 1);
        c->mail.retrieve(MailControl::kFlagsHeader, 1);
        CLIENT_WROTE(*c, tops(1, 3) + "QUIT\r\n");
        QCOMPARE(c->server().writes, 3);
        SERVER_SENDS(*c, topReply(1) + topReply(2) + topReply(3) + (answeredFirst ? "+OK bye\r\n" : ""));
        QCOMPARE(c->done, 2);
        QCOMPARE(c->dropped(), answeredFirst);  // the server ends the session with its answer
        QVERIFY(c->mail.takeHeldHeader(2));
        c->mail.retrieve(MailControl::kFlagsHeader, 3);
        Conversation::settle();
        QCOMPARE(c->done, 3);
        QCOMPARE(c->mail.header().Subject, QStringLiteral("message 3"));
        c->mail.setAction(MailControl::kActionQuit);
        if (!answeredFirst) {
            Conversation::settle();
            QCOMPARE(c->done, 3);  // the answer is still to come
            SERVER_SENDS(*c, "+OK bye\r\n");
        }
        Conversation::settle();
        QCOMPARE(c->done, 4);
        QVERIFY(c->dropped());
        CLIENT_WROTE_NOTHING(*c);
        QCOMPARE(c->server().writes, 3);
    }

    // After the QUIT went out with the last header's request, what needs the connection is refused
    // at once instead of waiting for a server that has ended the session.
    void nothingButHeadersAfterAnEarlyQuit() {
        c->mail.settings.quitAfterLastHeader = true;
        c->connectTo(2);
        c->mail.retrieve(MailControl::kFlagsHeader, 1);
        CLIENT_WROTE(*c, tops(1, 2) + "QUIT\r\n");
        SERVER_SENDS(*c, topReply(1) + topReply(2) + "+OK bye\r\n");
        QCOMPARE(c->done, 1);
        c->mail.settings.messageId = QStringLiteral("1");
        c->mail.setAction(MailControl::kActionDelete);
        Conversation::settle();
        EXPECT_ONE_ERROR(*c, MailControl::kNotConnected);
        c->mail.retrieve(MailControl::kFlagsHeader, 2);
        Conversation::settle();
        QCOMPARE(c->done, 2);
        QCOMPARE(c->mail.header().Subject, QStringLiteral("message 2"));
        CLIENT_WROTE_NOTHING(*c);
    }

    // A header read ahead is handed over at once, with no report; one not here yet, or any while a
    // command runs, is left to retrieve(). The read-ahead goes on as the caller takes them.
    void heldHeadersAreTakenAtOnce() {
        c->mail.settings.pipelineBytes = 64;  // seven TOPs on their way at most
        c->connectTo(20);
        c->mail.retrieve(MailControl::kFlagsHeader, 1);
        CLIENT_WROTE(*c, tops(1, 7));
        QVERIFY(!c->mail.takeHeldHeader(2));  // the retrieve() of 1 still runs
        SERVER_SENDS(*c, topReply(1) + topReply(2) + topReply(3) + topReply(4) + topReply(5));
        QCOMPARE(c->done, 1);
        for (int n = 2; n <= 4; ++n) {
            QVERIFY(c->mail.takeHeldHeader(n));
            QCOMPARE(c->mail.header().Subject, QStringLiteral("message %1").arg(n));
            QCOMPARE(c->mail.header().HeaderText, QString::fromLatin1(header(n)));
        }
        QVERIFY(c->written().startsWith(topCommand(8)));  // topped up as they were taken
        QVERIFY(!c->mail.takeHeldHeader(6));              // asked for, not here yet
        QVERIFY(!c->mail.takeHeldHeader(21));
        c->mail.settings.flags = MailControl::kFlagsMessage;
        QVERIFY(!c->mail.takeHeldHeader(5));  // the header fields are not what is asked for
        c->mail.settings.flags = MailControl::kFlagsHeader;
        QVERIFY(c->mail.takeHeldHeader(5));
        QCOMPARE(c->mail.header().Subject, QStringLiteral("message 5"));
        Conversation::settle();
        QCOMPARE(c->done, 1);  // nothing reported for the headers taken at once
        c->mail.retrieve(MailControl::kFlagsHeader, 6);
        SERVER_SENDS(*c, topReply(6));
        QCOMPARE(c->done, 2);
        QCOMPARE(c->mail.header().Subject, QStringLiteral("message 6"));
    }

    // Header requests ahead of the caller are bounded by their bytes: a mailbox of any size costs a
    // few round trips, each batch one write, topped up once half of its bytes are answered.
    void pipelineIsBoundedByBytes() {
        const int count = 20000;
        // Small enough that the commands reach their bound before the headers they ask for do.
        c->mail.settings.pipelineBytes = 4096;
        c->connectTo(count);
        const qint64 window = c->mail.settings.pipelineBytes;
        int writes = c->server().writes;
        c->mail.retrieve(MailControl::kFlagsHeader, 1);
        const QByteArray first = c->written();
        QCOMPARE(c->server().writes, writes + 1);
        const int sent = int(first.count("TOP "));
        QCOMPARE(first, tops(1, sent));
        QVERIFY(first.size() <= window);
        QVERIFY(first.size() + topCommand(sent + 1).size() > window);  // filled to the bound

        // Answered up to the last request before half of the bytes: nothing more, even as the caller
        // moves on.
        int answered = 0;
        while (tops(answered + 2, sent).size() > window / 2) ++answered;
        QByteArray replies;
        for (int n = 1; n <= answered; ++n) replies += topReply(n);
        SERVER_SENDS(*c, replies);
        c->mail.retrieve(MailControl::kFlagsHeader, 2);
        Conversation::settle();
        CLIENT_WROTE_NOTHING(*c);
        QCOMPARE(c->done, 2);

        // One more answer leaves less than half on the way: the next request tops up in one write.
        SERVER_SENDS(*c, topReply(answered + 1));
        writes = c->server().writes;
        c->mail.retrieve(MailControl::kFlagsHeader, 3);
        Conversation::settle();
        const QByteArray more = c->written();
        QCOMPARE(c->server().writes, writes + 1);
        QVERIFY(more.startsWith(topCommand(sent + 1)));
        const int last = sent + int(more.count("TOP "));
        QCOMPARE(more, tops(sent + 1, last));
        const qsizetype onTheWay = tops(answered + 2, last).size();
        QVERIFY(onTheWay <= window);
        QVERIFY(onTheWay + topCommand(last + 1).size() > window);
        QCOMPARE(c->done, 3);
    }

    // Headers read ahead are held up to a memory cap; those dropped at the cap are asked for again
    // and still reach the caller right, each one.
    void readAheadPastTheMemoryCapIsAskedForAgain() {
        const int count = 40;  // 40 headers of 1 MiB: more than the 6 MiB held at most
        c->connectTo(count);
        c->mail.retrieve(MailControl::kFlagsHeader, 1);
        QCOMPARE(c->written(), tops(1, count));
        QByteArray replies;
        for (int n = 1; n <= count; ++n) replies += bigTopReply(n);
        SERVER_SENDS(*c, replies);
        QCOMPARE(c->done, 1);
        int askedAgain = 0;
        for (int n = 2; n <= count; ++n) {
            c->mail.retrieve(MailControl::kFlagsHeader, n);
            Conversation::settle();
            const QByteArray asked = c->written();
            QByteArray again;
            for (const QByteArray &line : asked.split('\n')) {
                if (line.isEmpty()) continue;
                ++askedAgain;
                again += bigTopReply(line.split(' ').value(1).toInt());
            }
            if (!again.isEmpty()) SERVER_SENDS(*c, again);
            QCOMPARE(c->done, n);
            QCOMPARE(c->mail.header().Subject, QStringLiteral("message %1").arg(n));
        }
        QVERIFY2(askedAgain >= count - 1 - 6 && askedAgain < count, qPrintable(QString::number(askedAgain)));
    }

    // With PIPELINING, STAT, LIST and UIDL go out together with the log-on; the mailbox is known
    // once all three are in.
    void mailboxAskedForInOneWrite_data() {
        QTest::addColumn<QByteArray>("capa");
        QTest::addColumn<int>("count");
        QTest::newRow("with UIDL") << kCapa << 2;
        QTest::newRow("empty, with UIDL") << kCapa << 0;
        QTest::newRow("without UIDL") << "+OK\r\nTOP\r\nPIPELINING\r\nSASL PLAIN\r\n.\r\n"_qba << 2;
        QTest::newRow("empty, without UIDL") << "+OK\r\nTOP\r\nPIPELINING\r\nSASL PLAIN\r\n.\r\n"_qba << 0;
    }
    void mailboxAskedForInOneWrite() {
        QFETCH(QByteArray, capa);
        QFETCH(int, count);
        const bool uidl = capa.contains("UIDL");
        c->mail.connectMailbox();
        c->server().accept();
        SERVER_SENDS(*c, "+OK\r\n");
        c->written();
        const int writes = c->server().writes;
        SERVER_SENDS(*c, capa);
        CLIENT_WROTE(*c, kAuthLine + (uidl ? "STAT\r\nLIST\r\nUIDL\r\n" : "STAT\r\nLIST\r\n"));
        QCOMPARE(c->server().writes, writes + 1);
        SERVER_SENDS(*c, "+OK\r\n");
        QByteArray list = "+OK\r\n", ids = "+OK\r\n";
        for (int n = 1; n <= count; ++n) {
            list += QByteArray::number(n) + " 5" + QByteArray::number(n) + "\r\n";
            ids += QByteArray::number(n) + " id" + QByteArray::number(n) + "\r\n";
        }
        SERVER_SENDS(*c, "+OK " + QByteArray::number(count) + " 0\r\n");
        SERVER_SENDS(*c, list + ".\r\n");
        QCOMPARE(c->done, uidl ? 0 : 1);
        if (uidl) SERVER_SENDS(*c, ids + ".\r\n");
        QCOMPARE(c->done, 1);
        QCOMPARE(c->mail.messageCount(), count);
        QCOMPARE(c->mail.hasUniqueIds(), uidl);
        if (count) QCOMPARE(c->mail.messageSize(1), 52);
        if (count && uidl) QCOMPARE(c->mail.uniqueId(1), QStringLiteral("id2"));
        CLIENT_WROTE_NOTHING(*c);
    }

    void headerByRetrWhenNoTop() {
        c->connectTo(1, "+OK\r\nUIDL\r\nSASL PLAIN\r\n.\r\n");
        c->mail.retrieve(MailControl::kFlagsHeader, 1);
        CLIENT_WROTE(*c, "RETR 1\r\n");
        SERVER_SENDS(*c, "+OK\r\nSubject: =?UTF-8?B?R3LDvMOfZQ==?=\r\n\r\nbody\r\n..dotted\r\n.\r\n");
        QCOMPARE(c->done, 1);
        QCOMPARE(c->mail.header().Subject, QStringLiteral("Grüße"));
        QCOMPARE(c->mail.header().HeaderText, QStringLiteral("Subject: =?UTF-8?B?R3LDvMOfZQ==?=\r\n"));
    }

    // Without TOP a header costs its whole message. Past a small body the connection is cut after
    // the header instead (nothing marked, nothing lost), and the next command opens another, which
    // must list the mailbox as the first did.
    void aLongBodyIsNotReadForItsHeader_data() {
        QTest::addColumn<QByteArray>("secondListing");  // LIST and UIDL of the second connection
        QTest::addColumn<bool>("same");
        const QByteArray listing = "+OK\r\n1 5000000\r\n2 90\r\n.\r\n+OK\r\n1 a\r\n2 b\r\n.\r\n";
        QTest::newRow("mailbox unchanged") << listing << true;
        QTest::newRow("another client removed one") << "+OK\r\n1 90\r\n.\r\n+OK\r\n1 b\r\n.\r\n"_qba << false;
        QTest::newRow("same sizes, other ids")
            << "+OK\r\n1 5000000\r\n2 90\r\n.\r\n+OK\r\n1 a\r\n2 c\r\n.\r\n"_qba << false;
    }
    void aLongBodyIsNotReadForItsHeader() {
        QFETCH(QByteArray, secondListing);
        QFETCH(bool, same);
        const QByteArray capa = "+OK\r\nUIDL\r\nPIPELINING\r\nSASL PLAIN\r\n.\r\n";
        c->logOn(capa);
        SERVER_SENDS(*c, "+OK 2 5000090\r\n+OK\r\n1 5000000\r\n2 90\r\n.\r\n+OK\r\n1 a\r\n2 b\r\n.\r\n");
        c->written();
        c->done = 0;
        c->mail.retrieve(MailControl::kFlagsHeader, 1);
        CLIENT_WROTE(*c, "RETR 1\r\n");
        SERVER_SENDS(*c, "+OK\r\nSubject: Five megabytes\r\n\r\n" + QByteArray(1000, 'x') + "\r\n");
        QCOMPARE(c->done, 1);
        QCOMPARE(c->mail.header().Subject, QStringLiteral("Five megabytes"));
        QVERIFY(c->dropped());  // no QUIT: nothing was marked
        QCOMPARE(c->link.made, 1);

        c->mail.retrieve(MailControl::kFlagsHeader, 2);
        QCOMPARE(c->link.made, 2);
        c->server().accept();
        SERVER_SENDS(*c, "+OK ready\r\n");
        CLIENT_WROTE(*c, "CAPA\r\n");
        SERVER_SENDS(*c, capa);
        CLIENT_WROTE(*c, kAuthLine + "STAT\r\nLIST\r\nUIDL\r\n");
        SERVER_SENDS(*c, "+OK logged in\r\n");
        const qsizetype listed = secondListing.left(secondListing.indexOf(".")).count('\n') - 1;
        SERVER_SENDS(*c, "+OK " + QByteArray::number(listed) + " 99\r\n" + secondListing);
        if (!same) {
            EXPECT_ONE_ERROR(*c, MailControl::kNotConnected);
            QVERIFY(c->errorTexts.last().contains(QStringLiteral("changed")));
            QCOMPARE(c->done, 1);
            return;
        }
        CLIENT_WROTE(*c, "RETR 2\r\n");
        SERVER_SENDS(*c, "+OK\r\nSubject: small\r\n\r\nbody\r\n.\r\n");
        QCOMPARE(c->done, 2);
        QVERIFY(c->errors.isEmpty());
        QCOMPARE(c->mail.header().Subject, QStringLiteral("small"));
        QVERIFY(!c->dropped());  // a short body is read: the connection stays
        QVERIFY(!c->mail.sendsHeadersAlone());
    }

    // The preview's rules give back the message exactly, however the data was cut up.
    void wholeMessageThroughDebugPieces_data() {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<int>("chunk");
        const QByteArray tricky =
            "Subject: t\r\n\r\n+OK not a status\r\nRETR not an echo\r\n.\r\n..\r\nend\r\n";
        QTest::newRow("tricky lines, whole") << tricky << 100000;
        for (int chunk : {1, 2, 3, 7, 16}) QTest::addRow("tricky lines, %d bytes", chunk) << tricky << chunk;
        QTest::newRow("empty body") << "Subject: e\r\n\r\n"_qba << 5;
        QByteArray big;
        for (int i = 0; i < 5000; ++i)
            big += "line " + QByteArray::number(i) + " .........................\r\n";
        QTest::newRow("large") << big << 4096;
    }
    void wholeMessageThroughDebugPieces() {
        QFETCH(QByteArray, message);
        QFETCH(int, chunk);
        c->connectTo(1);
        c->mail.settings.flags = MailControl::kFlagsMessage;
        c->mail.settings.debug = true;
        c->debugTexts.clear();
        c->mail.retrieve(MailControl::kFlagsHeader, 1);
        CLIENT_WROTE(*c, "RETR 1\r\n");
        QByteArray stuffed;
        for (const QByteArray &line : message.split('\n')) {
            if (line.isEmpty()) continue;
            stuffed += (line.startsWith('.') ? "." : "") + line + "\n";
        }
        const QByteArray wire =
            "+OK " + QByteArray::number(message.size()) + " octets\r\n" + stuffed + ".\r\n";
        for (qsizetype at = 0; at < wire.size(); at += chunk) c->server().sends(wire.mid(at, chunk));
        Conversation::settle();
        QCOMPARE(c->done, 1);
        QCOMPARE(c->debugTexts.first(), QStringLiteral("RETR 1"));
        QVERIFY(c->debugTexts.value(1).startsWith(QStringLiteral("+OK")));
        for (int i = 2; i < c->debugTexts.size(); ++i) {
            QVERIFY(!c->debugTexts.at(i).startsWith(QStringLiteral("+OK")));
            QVERIFY(!c->debugTexts.at(i).startsWith(QStringLiteral("RETR")));
        }
        QCOMPARE(previewText(c->debugTexts), message);
        QCOMPARE(c->progress.last(), qMakePair(qint64(message.size()), qint64(101)));
    }

    // A second whole-message retrieve while the first is still coming: the rest of the first is
    // read and thrown away, and the pieces are those of the second alone, its status line first.
    void secondWholeMessageReplacesTheFirst() {
        c->connectTo(2);
        c->mail.settings.flags = MailControl::kFlagsMessage;
        c->mail.settings.debug = true;
        c->mail.retrieve(MailControl::kFlagsHeader, 1);
        SERVER_SENDS(*c, "+OK first\r\nSubject: one\r\n\r\nbody of one\r\n");
        c->debugTexts.clear();
        c->mail.retrieve(MailControl::kFlagsHeader, 2);
        CLIENT_WROTE(*c, "RETR 1\r\nRETR 2\r\n");
        SERVER_SENDS(*c, "more of one\r\n.\r\n+OK second\r\nSubject: two\r\n\r\nbody of two\r\n.\r\n");
        QCOMPARE(c->done, 1);
        QCOMPARE(c->debugTexts.first(), QStringLiteral("RETR 2"));
        QVERIFY(c->debugTexts.value(1).startsWith(QStringLiteral("+OK second\r\n")));
        QCOMPARE(previewText(c->debugTexts), QByteArray("Subject: two\r\n\r\nbody of two\r\n"));
    }

    // Without TOP the body of the RETR is thrown away, but not without end.
    void endlessBodyInsteadOfTopIsRefused() {
        c->connectTo(1, "+OK\r\nUIDL\r\nSASL PLAIN\r\n.\r\n");  // message 1 is listed as 101 bytes
        c->mail.retrieve(MailControl::kFlagsHeader, 1);
        SERVER_SENDS(*c, "+OK\r\nSubject: big\r\n\r\n");
        const QByteArray line(998, 'x');
        for (int i = 0; i < 80 && c->errors.isEmpty(); ++i) SERVER_SENDS(*c, line + "\r\n");
        Conversation::settle();
        EXPECT_ONE_ERROR(*c, Pop3Session::kProtocolViolation);
        QVERIFY(c->dropped());
    }

    // Every wait ends at its own time-out, counted from when it started, whether the server is
    // silent or trickles a byte every five seconds; a moment before, all is well.
    void everyWaitTimesOut_data() {
        QTest::addColumn<int>("wait");
        QTest::addColumn<bool>("trickle");
        for (int w = int(Wait::Connect); w < int(Wait::Idle); ++w) {
            QTest::addRow("%s, silent", waitName(Wait(w))) << w << false;
            if (Wait(w) != Wait::Connect && Wait(w) != Wait::Handshake)
                QTest::addRow("%s, trickling", waitName(Wait(w))) << w << true;
        }
    }
    void everyWaitTimesOut() {
        QFETCH(int, wait);
        QFETCH(bool, trickle);
        const QByteArray bytes = reach(*c, Wait(wait));
        c->written();
        const qint64 limit =
            Wait(wait) == Wait::Connect ? c->mail.settings.connectTimeoutMs : c->mail.settings.replyTimeoutMs;
        const qint64 step = 5000;
        qsizetype at = 0;
        for (qint64 t = step; t < limit; t += step) {
            if (trickle) c->send(bytes.mid(at++, 1));
            c->advance(step);
            QVERIFY2(c->errors.isEmpty() && !c->dropped(), qPrintable(QString::number(t)));
        }
        if (trickle) c->send(bytes.mid(at++, 1));
        c->advance(step - 1);
        QVERIFY(c->errors.isEmpty() && !c->dropped());
        c->advance(1);
        QVERIFY(c->dropped());
        QCOMPARE(c->done, 0);
        if (Wait(wait) == Wait::Prefetched) {
            // Nobody waited; the caller learns of it with the next command.
            QVERIFY(c->errors.isEmpty());
            c->mail.retrieve(MailControl::kFlagsHeader, 2);
            Conversation::settle();
            EXPECT_ONE_ERROR(*c, MailControl::kNotConnected);
            QVERIFY(c->errorTexts.last().contains(QStringLiteral("did not answer")));
            return;
        }
        EXPECT_ONE_ERROR(*c, Pop3Session::kTimedOut);
        QVERIFY(c->errorTexts.last().contains(QStringLiteral("pop.example.test")));
        CLIENT_WROTE_NOTHING(*c);
    }

    // A time-out says what did not come, in the same words whatever the account's security.
    void timeOutsSayWhatDidNotCome_data() {
        QTest::addColumn<int>("security");
        QTest::addColumn<int>("reached");  // 0 nothing, 1 TCP up, 2 TCP (and with TLS the handshake) up
        QTest::addColumn<QString>("text");
        const int tls = int(MailSecurity::Tls), starttls = int(MailSecurity::StartTls),
                  none = int(MailSecurity::None);
        const QString host = QStringLiteral("The mail server pop.example.test ");
        QTest::newRow("TLS, nobody there") << tls << 0 << host + "could not be reached within 30 seconds.";
        QTest::newRow("STARTTLS, nobody there")
            << starttls << 0 << host + "could not be reached within 30 seconds.";
        QTest::newRow("TLS, no handshake")
            << tls << 1 << host + "did not finish the TLS handshake within 30 seconds.";
        QTest::newRow("TLS, no greeting")
            << tls << 2 << host + "did not send its greeting within 60 seconds.";
        QTest::newRow("STARTTLS, no greeting")
            << starttls << 2 << host + "did not send its greeting within 60 seconds.";
        QTest::newRow("none, no greeting")
            << none << 2 << host + "did not send its greeting within 60 seconds.";
    }
    void timeOutsSayWhatDidNotCome() {
        QFETCH(int, security);
        QFETCH(int, reached);
        QFETCH(QString, text);
        c->mail.settings.security = MailSecurity(security);
        c->mail.connectMailbox();
        if (reached == 1) c->server().reachOnly();
        if (reached == 2) c->server().accept();
        c->advance(reached == 2 ? c->mail.settings.replyTimeoutMs : c->mail.settings.connectTimeoutMs);
        EXPECT_ONE_ERROR(*c, Pop3Session::kTimedOut);
        QCOMPARE(c->errorTexts.last(), text);
    }

    // A message that keeps coming may take longer than the reply time-out: a whole message for the
    // preview, and the rest of a RETR read for its header (bounded by the listed size).
    void movingTransfersMayTakeLonger_data() {
        QTest::addColumn<bool>("whole");
        QTest::newRow("whole message") << true;
        QTest::newRow("body after a header by RETR") << false;
    }
    void movingTransfersMayTakeLonger() {
        QFETCH(bool, whole);
        c->connectTo(2, whole ? kCapa : kCapaWithoutTop, 1024 * 1024);
        if (!whole) {
            // With a deletion marked, the body is read: cutting the connection would undo the mark.
            c->mail.settings.messageId = QStringLiteral("2");
            c->mail.setAction(MailControl::kActionDelete);
            SERVER_SENDS(*c, "+OK marked\r\n");
            c->written();
            c->done = 0;
        }
        c->mail.settings.flags = whole ? MailControl::kFlagsMessage : MailControl::kFlagsHeader;
        c->mail.retrieve(MailControl::kFlagsHeader, 1);
        SERVER_SENDS(*c, "+OK\r\nSubject: slow\r\n\r\n");
        const QByteArray lines = QByteArray(QByteArray(998, 'b') + "\r\n").repeated(20);  // 20 KB
        for (int i = 0; i < 6; ++i) {
            SERVER_SENDS(*c, lines);
            c->advance(50000);  // 20 KB every 50 s: slow, but moving
            QVERIFY2(c->errors.isEmpty(), qPrintable(c->errorTexts.join(QLatin1Char('|'))));
        }
        SERVER_SENDS(*c, ".\r\n");
        QCOMPARE(c->done, 1);
        if (!whole) QCOMPARE(c->mail.header().Subject, QStringLiteral("slow"));
    }

    // Each connection's waits start anew: checks after long idle spans work, and the first wait of
    // a later connection still ends at its own time-out.
    void laterConnectionsAfterLongIdle() {
        const qint64 reply = c->mail.settings.replyTimeoutMs - 1;
        for (int round = 1; round <= 3; ++round) {
            c->mail.connectMailbox();
            c->advance(c->mail.settings.connectTimeoutMs - 1);
            c->server().accept();
            for (const QByteArray &answer : {"+OK ready\r\n"_qba, kCapa, "+OK logged in\r\n"_qba,
                                             "+OK 1 10\r\n"_qba, "+OK\r\n1 10\r\n.\r\n"_qba}) {
                c->advance(reply);
                SERVER_SENDS(*c, answer);
            }
            c->advance(reply);
            SERVER_SENDS(*c, "+OK\r\n1 u\r\n.\r\n");
            QVERIFY2(c->errors.isEmpty(), qPrintable(c->errorTexts.join(QLatin1Char('|'))));
            QCOMPARE(c->done, 1);
            c->mail.retrieve(MailControl::kFlagsHeader, 1);
            c->advance(reply);
            SERVER_SENDS(*c, topReply(1));
            QCOMPARE(c->done, 2);
            c->mail.setAction(MailControl::kActionQuit);
            c->advance(reply);
            SERVER_SENDS(*c, "+OK bye\r\n");
            QCOMPARE(c->done, 3);
            c->done = 0;
            c->advance(10 * 60 * 1000);  // until the next automatic check
        }
        c->mail.connectMailbox();
        c->server().accept();
        c->advance(reply);
        QVERIFY(c->errors.isEmpty());
        c->advance(1);
        EXPECT_ONE_ERROR(*c, Pop3Session::kTimedOut);
    }

    void startTls_data() {
        QTest::addColumn<QByteArray>("capa");
        QTest::addColumn<QByteArray>("stlsReply");
        QTest::addColumn<int>("code");
        QTest::newRow("not offered") << "+OK\r\nUSER\r\nSASL PLAIN\r\n.\r\n"_qba << QByteArray()
                                     << Pop3Session::kStlsUnavailable;
        QTest::newRow("no CAPA") << "-ERR what\r\n"_qba << QByteArray() << Pop3Session::kStlsUnavailable;
        QTest::newRow("refused") << kCapa << "-ERR not now\r\n"_qba << Pop3Session::kStlsUnavailable;
        QTest::newRow("injected after +OK")
            << kCapa << "+OK Begin TLS\r\n+OK injected\r\n"_qba << Pop3Session::kProtocolViolation;
        QTest::newRow("works") << kCapa << "+OK Begin TLS\r\n"_qba << 0;
    }
    void startTls() {
        QFETCH(QByteArray, capa);
        QFETCH(QByteArray, stlsReply);
        QFETCH(int, code);
        c->mail.settings.security = MailSecurity::StartTls;
        c->mail.settings.port = 110;
        c->mail.connectMailbox();
        QVERIFY(!c->server().tls);
        QCOMPARE(c->server().port, quint16(110));
        c->server().accept();
        SERVER_SENDS(*c, "+OK\r\n");
        c->written();
        SERVER_SENDS(*c, capa);
        if (!stlsReply.isEmpty()) {
            CLIENT_WROTE(*c, "STLS\r\n");
            SERVER_SENDS(*c, stlsReply);
        }
        if (code) {
            EXPECT_ONE_ERROR(*c, code);
            QVERIFY(!c->server().encryptionStarted);
            QVERIFY(!c->written().contains("alice"));  // nothing in clear text, ever
            return;
        }
        QVERIFY(c->server().encryptionStarted);
        CLIENT_WROTE_NOTHING(*c);
        c->server().finishTls();
        CLIENT_WROTE(*c, "CAPA\r\n");  // asked again over TLS
        SERVER_SENDS(*c, "+OK\r\nUSER\r\n.\r\n");
        CLIENT_WROTE(*c, "USER alice\r\n");
    }

    void tlsHandshakeFailsAfterStls() {
        c->mail.settings.security = MailSecurity::StartTls;
        c->mail.connectMailbox();
        c->server().accept();
        SERVER_SENDS(*c, "+OK\r\n");
        SERVER_SENDS(*c, kCapa);
        SERVER_SENDS(*c, "+OK go ahead\r\n");
        QVERIFY(c->server().encryptionStarted);
        c->written();
        c->server().fails(MailSocket::Failure::Tls);
        Conversation::settle();
        EXPECT_ONE_ERROR(*c, Pop3Session::kTlsFailed);
        CLIENT_WROTE_NOTHING(*c);
    }

    void plainTextOnlyWhenAsked() {
        c->mail.settings.security = MailSecurity::None;
        c->mail.settings.port = 0;  // the port of the mode
        c->mail.connectMailbox();
        QCOMPARE(c->server().port, quint16(110));
        c->server().accept();
        SERVER_SENDS(*c, "+OK\r\n");
        c->written();
        SERVER_SENDS(*c, kCapa);
        // STLS offered, but this account asked for none.
        QVERIFY(c->written().startsWith(kAuthLine));
    }

    void escapesNeverReachATextRaw() {
        c->mail.settings.debug = true;
        c->mail.connectMailbox();
        c->server().accept();
        SERVER_SENDS(*c, "+OK \x1b[2J\x1b]0;owned\x07 ready\r\n");
        SERVER_SENDS(*c, "-ERR \x1b[31mred\r\n");  // CAPA refused: fine, then USER
        SERVER_SENDS(*c,
                     "-ERR bad user \x1b[5m\x9b"
                     "1m\r\n");
        EXPECT_ONE_ERROR(*c, Pop3Session::kLogonFailed);
        for (const QString &t : c->debugTexts + c->errorTexts)
            for (QChar ch : t)
                QVERIFY2(ch.unicode() >= 0x20 && (ch.unicode() < 0x7F || ch.unicode() >= 0xA0),
                         qPrintable(t));
    }

    void deleteAndQuit() {
        c->connectTo(3);
        c->mail.settings.messageId = QStringLiteral("2");
        c->mail.setAction(MailControl::kActionDelete);
        CLIENT_WROTE(*c, "DELE 2\r\n");
        SERVER_SENDS(*c, "+OK marked\r\n");
        QCOMPARE(c->done, 1);
        c->mail.setAction(MailControl::kActionQuit);
        CLIENT_WROTE(*c, "QUIT\r\n");
        QCOMPARE(c->done, 1);
        SERVER_SENDS(*c, "+OK bye\r\n");
        QCOMPARE(c->done, 2);
        QVERIFY(c->dropped());
    }

    void quitNotConfirmedIsAnError() {
        c->connectTo(3);
        c->mail.settings.messageId = QStringLiteral("1");
        c->mail.setAction(MailControl::kActionDelete);
        SERVER_SENDS(*c, "+OK\r\n");
        c->mail.setAction(MailControl::kActionQuit);
        c->server().fails(MailSocket::Failure::Closed);
        Conversation::settle();
        EXPECT_ONE_ERROR(*c, MailControl::kConnectionReset);
        QVERIFY(c->errorTexts.last().contains(QStringLiteral("deletion")));
    }

    // The server takes its marks back when the connection ends without QUIT: a QUIT after such an
    // end must not report the deletions as done. With nothing marked it simply completes.
    void quitAfterTheConnectionWasLost_data() {
        QTest::addColumn<bool>("marked");
        QTest::newRow("after an accepted DELE") << true;
        QTest::newRow("nothing marked") << false;
    }
    void quitAfterTheConnectionWasLost() {
        QFETCH(bool, marked);
        c->connectTo(3);
        if (marked) {
            c->mail.settings.messageId = QStringLiteral("1");
            c->mail.setAction(MailControl::kActionDelete);
            SERVER_SENDS(*c, "+OK\r\n");
            QCOMPARE(c->done, 1);
        }
        const int doneBefore = c->done;
        c->server().fails(MailSocket::Failure::Closed);
        Conversation::settle();
        c->mail.setAction(MailControl::kActionQuit);
        Conversation::settle();
        if (marked) {
            EXPECT_ONE_ERROR(*c, MailControl::kNotConnected);
            QVERIFY(c->errorTexts.last().contains(QStringLiteral("still there")));
            QCOMPARE(c->done, doneBefore);
        } else {
            QCOMPARE(c->done, doneBefore + 1);
            QVERIFY(c->errors.isEmpty());
        }
    }

    void badMessageNumbers_data() {
        QTest::addColumn<QString>("id");
        for (const char *id : {"0", "4", "-1", "x", "", "+2"}) QTest::newRow(id) << QString::fromLatin1(id);
    }
    void badMessageNumbers() {
        QFETCH(QString, id);
        c->connectTo(3);
        c->mail.settings.messageId = id;
        c->mail.setAction(MailControl::kActionDelete);
        Conversation::settle();
        EXPECT_ONE_ERROR(*c, Pop3Session::kInvalidRequest);
        CLIENT_WROTE_NOTHING(*c);
    }

    // Abort ends the running command at once, whatever the connection waits for, and nothing of
    // the connection it ended reports later. Only an idle connection stays open for the QUIT.
    void abortEndsEveryWait_data() {
        QTest::addColumn<int>("wait");
        for (int w = int(Wait::Connect); w <= int(Wait::Idle); ++w) QTest::newRow(waitName(Wait(w))) << w;
    }
    void abortEndsEveryWait() {
        QFETCH(int, wait);
        reach(*c, Wait(wait));
        c->written();
        c->done = 0;
        c->mail.setAction(MailControl::kActionAbort);
        QCOMPARE(c->done, 0);  // never inside the call
        Conversation::settle();
        QCOMPARE(c->done, 1);
        QCOMPARE(c->dropped(), Wait(wait) != Wait::Idle);
        c->advance(10 * 60 * 1000);
        QCOMPARE(c->done, 1);
        QVERIFY(c->errors.isEmpty());

        // The check cycle quits after an abort: only the idle connection has a QUIT to send.
        c->mail.setAction(MailControl::kActionQuit);
        Conversation::settle();
        if (Wait(wait) == Wait::Idle) {
            CLIENT_WROTE(*c, "QUIT\r\n");
            SERVER_SENDS(*c, "+OK bye\r\n");
        } else {
            CLIENT_WROTE_NOTHING(*c);
        }
        QCOMPARE(c->done, 2);
        // And the next check starts afresh.
        const int made = c->link.made;
        c->mail.settings.security = MailSecurity::Tls;
        c->mail.connectMailbox();
        QCOMPARE(c->link.made, made + 1);
        c->server().accept();
        SERVER_SENDS(*c, "+OK\r\n");
        CLIENT_WROTE(*c, "CAPA\r\n");
    }

    // After an accepted DELE only a QUIT makes the deletion take effect: abort keeps the
    // connection. The headers still on their way before the QUIT are read and thrown away within
    // one time-out (from the abort, or from the QUIT), longer only while they keep coming.
    void quitAfterDeletionsReadsPastUnwantedReplies_data() {
        QTest::addColumn<bool>("abort");  // the check cycle's abort before the QUIT
        QTest::addColumn<int>("pace");    // 0: all at once; 1: a small reply every 20 s;
                                          // 2: a 20 KB reply every 50 s
        for (bool abort : {true, false}) {
            const char *first = abort ? "abort" : "quit";
            QTest::addRow("%s, replies at once", first) << abort << 0;
            QTest::addRow("%s, replies trickle", first) << abort << 1;
            QTest::addRow("%s, replies slow but moving", first) << abort << 2;
        }
    }
    void quitAfterDeletionsReadsPastUnwantedReplies() {
        QFETCH(bool, abort);
        QFETCH(int, pace);
        c->connectTo(5);
        c->mail.settings.messageId = QStringLiteral("1");
        c->mail.setAction(MailControl::kActionDelete);
        CLIENT_WROTE(*c, "DELE 1\r\n");
        SERVER_SENDS(*c, "+OK marked\r\n");
        c->mail.retrieve(MailControl::kFlagsHeader, 1);
        CLIENT_WROTE(*c, tops(1, 5));
        SERVER_SENDS(*c, topReply(1));
        QCOMPARE(c->done, 2);
        if (abort) {
            c->mail.setAction(MailControl::kActionAbort);
            Conversation::settle();
            QCOMPARE(c->done, 3);
            QVERIFY(!c->dropped());
        }
        const int done = c->done;
        c->mail.setAction(MailControl::kActionQuit);
        CLIENT_WROTE(*c, "QUIT\r\n");
        if (pace == 0) {
            SERVER_SENDS(*c, topReply(2) + topReply(3) + topReply(4) + topReply(5) + "+OK bye\r\n");
        } else if (pace == 2) {
            const QByteArray padding = QByteArray("X-Pad: " + QByteArray(993, 'p') + "\r\n").repeated(20);
            for (int n = 2; n <= 5; ++n) {
                SERVER_SENDS(*c, "+OK\r\n" + header(n) + padding + "\r\n.\r\n");
                c->advance(50000);
                QVERIFY2(c->errors.isEmpty(), qPrintable(c->errorTexts.join(QLatin1Char('|'))));
            }
            SERVER_SENDS(*c, "+OK bye\r\n");
        }
        if (pace != 1) {
            QCOMPARE(c->done, done + 1);
            QVERIFY(c->dropped());
            return;
        }
        for (int n = 2; n <= 4; ++n) {
            QVERIFY(c->errors.isEmpty());
            SERVER_SENDS(*c, topReply(n));
            c->advance(20000);
        }
        EXPECT_ONE_ERROR(*c, Pop3Session::kTimedOut);
        QVERIFY2(c->errorTexts.last().contains(QStringLiteral("deletion")), qPrintable(c->errorTexts.last()));
        QVERIFY(c->dropped());
        QCOMPARE(c->done, done);
    }

    // After an error the check cycle aborts and quits at once: one OnDone, and no wait for the
    // header still on its way.
    void abortThenQuitBackToBack() {
        c->connectTo(2);
        c->mail.retrieve(MailControl::kFlagsHeader, 1);
        c->written();
        SERVER_SENDS(*c, "-ERR no such message\r\n");
        EXPECT_ONE_ERROR(*c, Pop3Session::kServerRefused);
        c->mail.setAction(MailControl::kActionAbort);
        c->mail.setAction(MailControl::kActionQuit);
        Conversation::settle();
        QCOMPARE(c->done, 1);
        QVERIFY(c->dropped());
        CLIENT_WROTE_NOTHING(*c);
    }

    // A new Connect while QUIT is still on its way lets the QUIT finish first.
    void connectWaitsForTheQuit() {
        c->connectTo(1);
        c->mail.setAction(MailControl::kActionQuit);
        c->mail.connectMailbox();
        QCOMPARE(c->link.made, 1);
        SERVER_SENDS(*c, "+OK bye\r\n");
        QCOMPARE(c->link.made, 2);
        QCOMPARE(c->done, 0);  // the superseded QUIT does not report
        c->server().accept();
        SERVER_SENDS(*c, "+OK\r\n");
        CLIENT_WROTE(*c, "CAPA\r\n");
    }

    // A Connect waiting for a QUIT is replaced like any command: once the newer one reported, the
    // end of the QUIT starts no connection.
    void connectWaitingForTheQuitIsReplaced() {
        c->connectTo(1);
        c->mail.settings.messageId = QStringLiteral("1");
        c->mail.setAction(MailControl::kActionDelete);
        SERVER_SENDS(*c, "+OK marked\r\n");
        QCOMPARE(c->done, 1);
        c->done = 0;
        c->mail.setAction(MailControl::kActionQuit);
        c->mail.connectMailbox();
        c->mail.retrieve(MailControl::kFlagsHeader, 1);
        Conversation::settle();
        EXPECT_ONE_ERROR(*c, MailControl::kNotConnected);
        SERVER_SENDS(*c, "+OK bye\r\n");
        QCOMPARE(c->link.made, 1);
        QCOMPARE(c->done, 0);
        QVERIFY(c->errors.isEmpty());
    }

    // Random bytes at random places of a session, fed in random pieces: the session either goes
    // on, or reports one error and lets go of the connection; it never crashes or reports twice.
    void randomGarbageIsSurvived() {
        QRandomGenerator random(20261221);  // fixed, so a failure can be replayed
        const QByteArray script = "+OK hi\r\n" + kCapa +
                                  "+OK\r\n+OK 3 30\r\n+OK\r\n1 10\r\n2 10\r\n3 10\r\n.\r\n"
                                  "+OK\r\n1 a\r\n2 b\r\n3 c\r\n.\r\n";
        for (int round = 0; round < 300; ++round) {
            Conversation k;
            k.mail.connectMailbox();
            k.server().accept();
            QByteArray bytes = script.left(random.bounded(script.size()));
            QByteArray garbage(random.bounded(1, 200), Qt::Uninitialized);
            for (char &b : garbage) b = char(random.bounded(256));
            if (random.bounded(2)) garbage.replace('\0', '\n');  // many short lines, too
            bytes += garbage;
            for (qsizetype at = 0; at < bytes.size();) {
                const int n = random.bounded(1, 64);
                k.server().sends(bytes.mid(at, n));
                at += n;
            }
            Conversation::settle();
            QVERIFY2(k.errors.size() + k.done <= 1, qPrintable(QString::number(round)));
            if (!k.errors.isEmpty()) QVERIFY(k.dropped());
            // Whatever state it is in, the next commands are answered.
            k.done = 0;
            k.errors.clear();
            k.mail.setAction(MailControl::kActionAbort);
            Conversation::settle();
            QCOMPARE(k.done + k.errors.size(), 1);
        }
    }

    // A command given while the log-on still runs takes the Connect's place: it reports (not
    // connected), and nothing more does, however the listing then ends.
    void commandDuringLogOnReportsOnce_data() {
        QTest::addColumn<QByteArray>("capa");
        QTest::addColumn<QByteArray>("mailbox");
        const QByteArray sequential = "+OK\r\nTOP\r\nUIDL\r\nSASL PLAIN\r\n.\r\n";
        const QByteArray empty = "+OK 0 0\r\n+OK\r\n.\r\n+OK\r\n.\r\n";
        const QByteArray two = "+OK 2 20\r\n+OK\r\n1 10\r\n2 10\r\n.\r\n+OK\r\n1 a\r\n2 b\r\n.\r\n";
        QTest::newRow("empty mailbox, one command at a time") << sequential << QByteArray("+OK 0 0\r\n");
        QTest::newRow("empty mailbox, pipelined") << kCapa << empty;
        QTest::newRow("two messages, one command at a time") << sequential << two;
        QTest::newRow("two messages, pipelined") << kCapa << two;
    }
    void commandDuringLogOnReportsOnce() {
        QFETCH(QByteArray, capa);
        QFETCH(QByteArray, mailbox);
        c->mail.connectMailbox();
        c->server().accept();
        SERVER_SENDS(*c, "+OK ready\r\n");
        SERVER_SENDS(*c, capa);
        c->mail.settings.messageId = QStringLiteral("1");
        c->mail.setAction(MailControl::kActionDelete);
        SERVER_SENDS(*c, "+OK Logged in.\r\n");
        EXPECT_ONE_ERROR(*c, MailControl::kNotConnected);
        for (const QByteArray &reply : mailbox.split('\n'))
            SERVER_SENDS(*c, reply.isEmpty() ? reply : reply + '\n');
        QCOMPARE(c->done, 0);
        QVERIFY(c->errors.isEmpty());
    }

    // The reply to a DELE whose command a newer one replaced completes nothing: the newer command
    // reports once, when its own reply is in.
    void deleteReplacedByAHeaderRequest() {
        c->connectTo(2);
        c->mail.settings.messageId = QStringLiteral("1");
        c->mail.setAction(MailControl::kActionDelete);
        c->mail.retrieve(MailControl::kFlagsHeader, 2);
        CLIENT_WROTE(*c, "DELE 1\r\nTOP 2 0\r\n");
        SERVER_SENDS(*c, "+OK marked\r\n");
        QCOMPARE(c->done, 0);
        SERVER_SENDS(*c, topReply(2));
        QCOMPARE(c->done, 1);
        QCOMPARE(c->mail.header().Subject, QStringLiteral("message 2"));
    }

    void commandsWithoutAConnection() {
        c->mail.retrieve(MailControl::kFlagsHeader, 1);
        Conversation::settle();
        EXPECT_ONE_ERROR(*c, MailControl::kNotConnected);
        c->mail.setAction(MailControl::kActionQuit);
        Conversation::settle();
        QCOMPARE(c->done, 1);
        c->mail.setAction(77);
        Conversation::settle();
        EXPECT_ONE_ERROR(*c, Pop3Session::kInvalidRequest);
    }
};

QTEST_GUILESS_MAIN(TestPop3Session)
#include "tst_pop3_session.moc"
