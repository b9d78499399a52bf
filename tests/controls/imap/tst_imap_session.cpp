// SPDX-License-Identifier: GPL-3.0-or-later
// The IMAP session driven by a scripted server: each script says what the server sends, what the
// client must answer, and what the session reports at the end.
#include "controls/imap/ImapSession.h"

#include <QtTest>

using namespace pelnoria;
using namespace pelnoria::imap;

namespace {

// One run of a script. Steps:
//   O:starttls | O:known=N | O:readonly | O:xoauth2 | O:oauthbearer | O:secret=S (\n: CR LF)
//   | O:resync=UIDVALIDITY MODSEQ UID,UID,...
//               settings, before the first other step
//   S:bytes     the server sends them; "$ " at a line's start is the tag of the client's last command
//   C:text      the client's next line is this (without its tag), or starts with it when it ends in "..."
//   L:n         the server sends n bytes without a line end
//   T           the TLS handshake is done;  D  the connection drops;  A:ms  the clock advances
//   R:delete U | R:trash U | R:preview U N | R:watch | R:logout   a request
struct Run {
    // Declared before session because members are initialised in declaration order and session is
    // built with the clock. They are destroyed in reverse order, so the clock also outlives it.
    ManualSteadyClock clock;
    ImapSession session{clock};
    SessionSettings settings;
    QByteArrayList sent;  // every line the client wrote
    // Index in sent of the line the next C: step will look at. Only C: steps move it, so a line
    // the script did not expect stays there and is compared with the next C: step. Lines after the
    // last C: step are seen only by the search for forbidden text.
    qsizetype checked = 0;
    // Taken from the last line a C: step checked that carried a tag, not from the last line sent.
    // Untagged lines such as DONE or a SASL answer leave it alone, so "$ OK" after C:DONE still
    // completes the IDLE.
    QByteArray lastTag;
    QStringList events;
    // Set by the first step that is not O:, which is also what starts the session, so all the
    // settings before it are in place by then.
    bool started = false;

    // Sets the logon that the scripts' base64 text stands for (NUL user NUL pass gives
    // AHVzZXIAcGFzcw==) and turns each signal into one string in events. The lambdas hold this, so
    // a Run has to stay where it was built.
    Run() {
        settings.login = QStringLiteral("user");
        settings.secret = QStringLiteral("pass");
        settings.host = QStringLiteral("imap.example");
        QObject::connect(&session, &ImapSession::send, [this](const QByteArray &b) {
            // A sent CR LF splits into a lone CR and an empty rest. The CR is kept as an empty
            // line, which the XOAUTH2 script expects as "C:", and the rest is dropped, so the test
            // for emptiness has to come before the CR is cut off. A line sent in two pieces would
            // be recorded as two lines.
            for (const QByteArray &line : b.split('\n'))
                if (!line.isEmpty()) sent.append(line.chopped(line.endsWith('\r') ? 1 : 0));
        });
        QObject::connect(&session, &ImapSession::startTlsRequested, [this] { events << "starttls"; });
        // Only the UIDs are recorded, in the order given. An empty folder therefore shows up as
        // "listed:" with nothing behind it, which is different from no listing at all.
        QObject::connect(&session, &ImapSession::listed, [this](const QList<ImapMessage> &m) {
            QStringList uids;
            for (const ImapMessage &x : m) uids << QString::number(x.uid);
            events << "listed:" + uids.join(',');
        });
        QObject::connect(
            &session, &ImapSession::resynced,
            [this](const QList<quint32> &all, const QHash<quint32, QList<QByteArray>> &flags,
                   const QList<ImapMessage> &fresh) {
                QStringList uids, changed, added;
                for (quint32 u : all) uids << QString::number(u);
                for (auto it = flags.cbegin(); it != flags.cend(); ++it)
                    changed << QStringLiteral("%1=%2").arg(it.key()).arg(QString::fromLatin1(it->join(' ')));
                for (const ImapMessage &x : fresh) added << QString::number(x.uid);
                // A QHash is walked in no fixed order, so the changes are sorted to make the event
                // text the same on every run. The sort is by text, not by number.
                changed.sort();
                events << "resynced:" + uids.join(',') + " flags:" + changed.join(',') +
                              " new:" + added.join(',');
            });
        QObject::connect(&session, &ImapSession::arrived, [this](const QList<ImapMessage> &m) {
            QStringList uids;
            for (const ImapMessage &x : m) uids << QString::number(x.uid);
            events << "arrived:" + uids.join(',');
        });
        QObject::connect(&session, &ImapSession::removed,
                         [this](quint32 uid) { events << QStringLiteral("removed:%1").arg(uid); });
        QObject::connect(&session, &ImapSession::deleted, [this](const QList<quint32> &u) {
            QStringList uids;
            for (quint32 x : u) uids << QString::number(x);
            events << "deleted:" + uids.join(',');
        });
        QObject::connect(&session, &ImapSession::previewed, [this](quint32 uid, const QByteArray &b) {
            events << QStringLiteral("previewed:%1:%2").arg(uid).arg(QString::fromLatin1(b));
        });
        QObject::connect(&session, &ImapSession::uidValidityChanged, [this](quint32 a, quint32 b) {
            events << QStringLiteral("uidvalidity:%1>%2").arg(a).arg(b);
        });
        QObject::connect(&session, &ImapSession::requestFailed,
                         [this](const QString &) { events << "requestFailed"; });
        QObject::connect(&session, &ImapSession::failed,
                         [this](ImapSession::Error e, const QString &message) {
                             // QVERIFY returns from this lambda only: an empty message marks the
                             // test as failed and leaves the event out, but the script runs on.
                             QVERIFY(!message.isEmpty());
                             events << QStringLiteral("failed:%1")
                                           .arg(QString::fromLatin1(
                                               QMetaEnum::fromType<ImapSession::Error>().valueToKey(int(e))));
                         });
        QObject::connect(&session, &ImapSession::finished, [this] { events << "finished"; });
    }

    // False (with a message) when the client did not write what the script expects.
    bool step(const QByteArray &s, QString *why) {
        // What follows the two characters of the step's kind. For T and D, which are one character
        // long, it is empty.
        const QByteArray arg = s.mid(2);
        // Settings return before the start below, so any number of O: steps can come first without
        // opening the session.
        if (s.startsWith("O:")) {
            if (arg == "starttls")
                settings.security = SessionSettings::Security::StartTls, settings.port = 143;
            else if (arg.startsWith("known="))
                settings.knownUidValidity = arg.mid(6).toUInt();
            else if (arg.startsWith("resync=")) {
                // Exactly three fields, split at single spaces: "7 100 10,11,12" gives UIDVALIDITY
                // 7, mod-sequence 100 and the UIDs 10, 11 and 12. The UID list must hold no spaces
                // and cannot be left out, as w[2] is read unchecked.
                const QByteArrayList w = arg.mid(7).split(' ');
                settings.knownUidValidity = w[0].toUInt();
                settings.knownModSeq = w[1].toULongLong();
                for (const QByteArray &u : w[2].split(',')) settings.knownUids.append(u.toUInt());
            } else if (arg == "readonly")
                settings.readOnly = true;
            else if (arg == "xoauth2")
                settings.auth = MailAuth::XOAuth2;
            else if (arg == "oauthbearer")
                settings.auth = MailAuth::OAuthBearer;
            else if (arg.startsWith("secret="))
                settings.secret =
                    QString::fromLatin1(arg.mid(7)).replace(QLatin1String("\\n"), QLatin1String("\r\n"));
            return true;
        }
        if (!started) {
            started = true;
            session.start(settings);
        }
        if (s.startsWith("S:")) {
            QByteArray bytes = arg;
            // Replaces the dollar sign alone and keeps the space: with lastTag p3, "$ OK" becomes
            // "p3 OK". Here it is the start of the step, below it is each later line; a "$ "
            // inside a line is left as it is.
            if (bytes.startsWith("$ ")) bytes.replace(0, 1, lastTag);
            bytes.replace("\n$ ", "\n" + lastTag + ' ');
            // The whole step goes in with one call, however many lines it has. Scripts use this to
            // choose between bytes that arrive together and bytes that arrive one step later.
            session.receive(bytes);
        } else if (s.startsWith("L:")) {
            session.receive(QByteArray(arg.toInt(), 'x'));
        } else if (s.startsWith("C:")) {
            if (checked >= sent.size()) {
                *why = QStringLiteral("the client sent nothing; expected %1").arg(QString::fromLatin1(arg));
                return false;
            }
            // Lines are checked strictly in the order they were written, each of them once.
            QByteArray line = sent.at(checked++);
            // The client's tags are p and a number. A base64 answer has no space in it, so it
            // cannot be taken for a tagged line and is compared whole.
            static const QRegularExpression tag(QStringLiteral("^(p[0-9]+) "));
            const QRegularExpressionMatch m = tag.match(QString::fromLatin1(line));
            if (m.hasMatch()) {
                lastTag = m.captured(1).toLatin1();
                line = line.mid(lastTag.size() + 1);
            }
            // Only the three dots are cut off, so "AUTHENTICATE PLAIN ..." still demands the space
            // after PLAIN: it matches a logon with its first answer on the same line, not a bare
            // "AUTHENTICATE PLAIN".
            const bool prefix = arg.endsWith("...");
            if (prefix ? !line.startsWith(arg.chopped(3)) : line != arg) {
                *why = QStringLiteral("the client sent \"%1\"; expected \"%2\"")
                           .arg(QString::fromLatin1(line), QString::fromLatin1(arg));
                return false;
            }
        } else if (s == "T") {
            // Nothing here answers startTlsRequested by itself. The script decides when the
            // handshake ends, and so can put server bytes before it.
            session.tlsEstablished();
        } else if (s == "D") {
            session.connectionLost();
        } else if (s.startsWith("A:")) {
            // No event loop runs between steps, so whatever falls due has to happen inside this
            // call to be seen by the next step.
            clock.advance(arg.toLongLong());
        } else if (s.startsWith("R:")) {
            const QByteArrayList w = arg.split(' ');
            // The second argument tells the two deletions apart: false removes the messages for
            // good, true moves them to the trash folder.
            if (w[0] == "delete")
                session.deleteMessages({w[1].toUInt()}, false);
            else if (w[0] == "trash")
                session.deleteMessages({w[1].toUInt()}, true);
            else if (w[0] == "preview")
                session.preview(w[1].toUInt(), w[2].toLongLong());
            else if (w[0] == "watch")
                session.watch();
            else if (w[0] == "logout")
                session.logout();
        }
        // Only a C: step can return false. What the other steps cause is judged by the events and
        // by the lines the client writes.
        return true;
    }
};

// The first message's header: 18 bytes.
const QByteArray kListing[] = {
    "S:* 1 FETCH (UID 10 RFC822.SIZE 120 FLAGS (\\Seen) BODY[HEADER.FIELDS (FROM SUBJECT)] {18}\r\n"
    "Subject: hello\r\n\r\n)\r\n",
    "S:* 2 FETCH (UID 11 RFC822.SIZE 2000 FLAGS () BODY[HEADER.FIELDS (FROM SUBJECT)] {0}\r\n)\r\n",
    "S:$ OK Fetch completed.\r\n",
};

// Logged on over TLS, the folder selected and listed: messages 10 and 11.
QByteArrayList loggedOn(const QByteArray &caps = "IMAP4rev1 SASL-IR AUTH=PLAIN UIDPLUS MOVE IDLE") {
    // The first seven steps end with the client's UID FETCH, and the last three are the server's
    // listing. Scripts that answer the fetch themselves take loggedOn().mid(0, 7), so adding or
    // removing a step before the listing means changing that number too. The capabilities are
    // given in both the greeting and the logon's OK, so the client has no reason to ask for them.
    QByteArrayList s = {
        "S:* OK [CAPABILITY " + caps + "] ready\r\n",
        "C:AUTHENTICATE PLAIN AHVzZXIAcGFzcw==",
        "S:$ OK [CAPABILITY " + caps + "] Logged in\r\n",
        "C:SELECT \"INBOX\"",
        "S:* FLAGS (\\Answered \\Flagged \\Deleted \\Seen \\Draft)\r\n* 2 EXISTS\r\n* 0 RECENT\r\n"
        "* OK [UIDVALIDITY 7] UIDs valid\r\n* OK [UIDNEXT 12] Predicted next UID\r\n",
        "S:$ OK [READ-WRITE] Select completed.\r\n",
        "C:UID FETCH 1:* (UID RFC822.SIZE FLAGS BODY.PEEK[HEADER.FIELDS (FROM TO CC SUBJECT DATE MESSAGE-ID "
        "CONTENT-TYPE)])",
    };
    // Three separate steps, so that a connection can also be cut between two messages of the
    // listing.
    for (const QByteArray &l : kListing) s << l;
    return s;
}

// Logged on to a server with QRESYNC that knows UIDVALIDITY 7 and mod-sequence 100 of the last
// listing; the client resynchronises from `known`, and the server answers the SELECT with `select`.
QByteArrayList resyncing(const QByteArray &known, const QByteArray &select) {
    const QByteArray caps = "IMAP4rev1 SASL-IR AUTH=PLAIN UIDPLUS IDLE CONDSTORE QRESYNC";
    // The known UIDs go to the session's settings only; the SELECT expected below carries just
    // UIDVALIDITY and mod-sequence. The text in select must bring its own "$ OK" line, as it is
    // sent as one step with nothing added.
    return {"O:resync=7 100 " + known,
            "S:* OK [CAPABILITY " + caps + "] ready\r\n",
            "C:AUTHENTICATE PLAIN AHVzZXIAcGFzcw==",
            "S:$ OK [CAPABILITY " + caps + "] Logged in\r\n",
            "C:ENABLE QRESYNC",
            "S:* ENABLED QRESYNC\r\n$ OK Enabled.\r\n",
            "C:SELECT \"INBOX\" (QRESYNC (7 100))",
            "S:" + select};
}

// For scripts whose highest known UID is 12: the client asks from the next one up. In IMAP, "13:*"
// also matches the last message when its UID is below 13, so an answer may name a message already
// known.
const QByteArray kNewSince13 = "C:UID FETCH 13:* (UID RFC822.SIZE FLAGS BODY.PEEK[HEADER.FIELDS ...";
const QByteArray kWholeListing = "C:UID FETCH 1:* (UID RFC822.SIZE FLAGS BODY.PEEK[HEADER.FIELDS ...";

// Ends a script that should finish normally. The BYE and the tagged OK arrive together, and the
// BYE must not be taken for a lost connection here.
const QByteArrayList kLogout = {"R:logout", "C:LOGOUT", "S:* BYE Logging out\r\n$ OK Logout completed.\r\n"};

}  // namespace

// Qt Test runs script() once for each row of script_data(), each time with a new Run, so no state
// passes from one script to the next. dropAtEveryStep() replays one long script instead and cuts
// it at different places.
class TestImapSession : public QObject {
    Q_OBJECT
private slots:
    void script_data();
    void script();
    void dropAtEveryStep();
};

void TestImapSession::script_data() {
    // The column names and types must match the QFETCH lines in script().
    QTest::addColumn<QByteArrayList>("steps");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QByteArrayList>("never");  // the client must never send these

    // The untagged "1 EXPUNGE" names message number 1, which the listing tied to UID 10, and gives
    // "removed:10". "deleted:10" follows only with the tagged OK. "BODY[" is forbidden because
    // fetching that way sets \Seen, while BODY.PEEK[ does not.
    QTest::newRow("happy path: list, delete by UID, log out")
        << loggedOn() +
               QByteArrayList{"R:delete 10", "C:UID STORE 10 +FLAGS.SILENT (\\Deleted)", "S:$ OK\r\n",
                              "C:UID EXPUNGE 10", "S:* 1 EXPUNGE\r\n$ OK Expunged.\r\n"} +
               kLogout
        << QStringList{"listed:10,11", "removed:10", "deleted:10", "finished"}
        << QByteArrayList{"BODY[", "\r\nEXPUNGE"};
    // SASL-IR is offered before TLS but not after it. A client that kept the old list would put
    // its answer on the AUTHENTICATE line instead of waiting for the "+". The logon's OK names no
    // capabilities, so they are asked for a third time. With 0 EXISTS the listing is reported
    // empty without any fetch.
    QTest::newRow("STARTTLS: capabilities asked again, nothing from before kept")
        << QByteArrayList{"O:starttls",
                          "S:* OK ready\r\n",
                          "C:CAPABILITY",
                          "S:* CAPABILITY IMAP4rev1 STARTTLS LOGINDISABLED AUTH=PLAIN SASL-IR\r\n$ OK\r\n",
                          "C:STARTTLS",
                          "S:$ OK Begin TLS negotiation now.\r\n",
                          "T",
                          "C:CAPABILITY",
                          "S:* CAPABILITY IMAP4rev1 AUTH=PLAIN\r\n$ OK\r\n",
                          "C:AUTHENTICATE PLAIN",
                          "S:+ \r\n",
                          "C:AHVzZXIAcGFzcw==",
                          "S:$ OK Logged in\r\n",
                          "C:CAPABILITY",
                          "S:* CAPABILITY IMAP4rev1 UIDPLUS\r\n$ OK\r\n",
                          "C:SELECT \"INBOX\"",
                          "S:* 0 EXISTS\r\n* OK [UIDVALIDITY 3] ok\r\n$ OK\r\n"} +
               kLogout
        << QStringList{"starttls", "listed:", "finished"} << QByteArrayList{"UID FETCH"};
    // The greeting already lists the capabilities and STARTTLS is not among them, so the session
    // ends at once, without a single command and above all without the password.
    QTest::newRow("STARTTLS stripped from the capabilities")
        << QByteArrayList{"O:starttls", "S:* OK [CAPABILITY IMAP4rev1 AUTH=PLAIN] ready\r\n"}
        << QStringList{"failed:Security"} << QByteArrayList{"AUTHENTICATE", "LOGIN", "CAPABILITY"};
    // The extra line arrives in the same call as the OK, so it came unencrypted. The TLS request
    // is already reported by then, which is why "starttls" stands before the failure.
    QTest::newRow("injection behind the yes to STARTTLS")
        << QByteArrayList{"O:starttls", "S:* OK [CAPABILITY IMAP4rev1 STARTTLS] ready\r\n", "C:STARTTLS",
                          "S:$ OK Begin\r\n* CAPABILITY IMAP4rev1 AUTH=PLAIN\r\n"}
        << QStringList{"starttls", "failed:Security"} << QByteArrayList{"AUTHENTICATE", "LOGIN"};
    // Here the stray bytes come one step after the OK. The T that follows checks that a finished
    // handshake does not bring a failed session back to life.
    QTest::newRow("bytes before the handshake")
        << QByteArrayList{"O:starttls", "S:* OK [CAPABILITY IMAP4rev1 STARTTLS] ready\r\n",
                          "C:STARTTLS", "S:$ OK Begin\r\n",
                          "S:* OK\r\n", "T"}
        << QStringList{"starttls", "failed:Security"}
        << QByteArrayList{"AUTHENTICATE", "LOGIN", "CAPABILITY"};
    // PREAUTH puts the connection in the logged-on state, where IMAP no longer allows STARTTLS.
    // There is no way left to encrypt it, so the session gives up.
    QTest::newRow("PREAUTH on a connection not yet encrypted")
        << QByteArrayList{"O:starttls", "S:* PREAUTH [CAPABILITY IMAP4rev1] welcome\r\n"}
        << QStringList{"failed:Security"} << QByteArrayList{"SELECT", "STARTTLS"};
    QTest::newRow("BYE as the greeting") << QByteArrayList{"S:* BYE Too many connections\r\n"}
                                         << QStringList{"failed:Connection"} << QByteArrayList{"AUTH"};
    // Both the BYE and the drop could end the session, but the expected list has room for only one
    // error.
    QTest::newRow("BYE, then the server closes")
        << loggedOn() + QByteArrayList{"S:* BYE Server shutting down\r\n", "D"}
        << QStringList{"listed:10,11", "failed:Connection"} << QByteArrayList{};
    QTest::newRow("logon refused")
        << QByteArrayList{"S:* OK [CAPABILITY IMAP4rev1 AUTH=PLAIN SASL-IR] ready\r\n",
                          "C:AUTHENTICATE PLAIN ...",
                          "S:$ NO [AUTHENTICATIONFAILED] Authentication failed.\r\n"}
        << QStringList{"failed:Authentication"} << QByteArrayList{"SELECT"};
    // After the "+" the server still waits for a line, so the client sends an empty one. That line
    // has no tag, so "$" in the last step is still the tag of AUTHENTICATE.
    QTest::newRow("XOAUTH2 error challenge answered, then refused")
        << QByteArrayList{"O:xoauth2",
                          "S:* OK [CAPABILITY IMAP4rev1 AUTH=XOAUTH2 SASL-IR] ready\r\n",
                          "C:AUTHENTICATE XOAUTH2 ...",
                          "S:+ eyJzdGF0dXMiOiI0MDEifQ==\r\n",
                          "C:",
                          "S:$ NO [AUTHENTICATIONFAILED] Invalid credentials\r\n"}
        << QStringList{"failed:Authentication"} << QByteArrayList{"SELECT", "LOGIN"};
    QTest::newRow("XOAUTH2 not offered: the token is never sent as a password")
        << QByteArrayList{"O:xoauth2", "S:* OK [CAPABILITY IMAP4rev1 AUTH=PLAIN] ready\r\n"}
        << QStringList{"failed:Authentication"} << QByteArrayList{"AUTHENTICATE", "LOGIN"};
    // A BAD in answer to the logon counts as a refused logon, just as a NO does, not as a protocol
    // error.
    QTest::newRow("password logon without AUTH=PLAIN uses LOGIN")
        << QByteArrayList{"S:* OK [CAPABILITY IMAP4rev1] ready\r\n", "C:LOGIN \"user\" \"pass\"",
                          "S:$ BAD what?\r\n"}
        << QStringList{"failed:Authentication"} << QByteArrayList{};
    // Without SASL-IR the first "+" is empty and asks for the token; the second carries the error.
    // The answer to that one is the byte 1, in base64 "AQ==", where XOAUTH2 wants an empty line.
    QTest::newRow("OAUTHBEARER without SASL-IR, error challenge answered with ^A")
        << QByteArrayList{"O:oauthbearer",
                          "S:* OK [CAPABILITY IMAP4rev1 AUTH=OAUTHBEARER] ready\r\n",
                          "C:AUTHENTICATE OAUTHBEARER",
                          "S:+ \r\n",
                          "C:bixhPXVzZXIsAWhvc3Q9aW1hcC5leGFtcGxlAXBvcnQ9...",
                          "S:+ eyJzdGF0dXMiOiJpbnZhbGlkX3Rva2VuIn0=\r\n",
                          "C:AQ==",
                          "S:$ NO [AUTHENTICATIONFAILED] no\r\n"}
        << QStringList{"failed:Authentication"} << QByteArrayList{"SELECT", "LOGIN"};
    QTest::newRow("LOGIN quotes the password")
        << QByteArrayList{"O:secret=p\"s\\", "S:* OK [CAPABILITY IMAP4rev1] ready\r\n",
                          "C:LOGIN \"user\" \"p\\\"s\\\\\"", "S:$ NO nope\r\n"}
        << QStringList{"failed:Authentication"} << QByteArrayList{};
    // The step's \n becomes CR LF, so the password is "pa", a line end and "ss". Inside quotes it
    // would break the command in two and the server would read "ss" as the start of the next one,
    // so nothing is sent at all.
    QTest::newRow("LOGIN never carries a line end")
        << QByteArrayList{"O:secret=pa\\nss", "S:* OK [CAPABILITY IMAP4rev1] ready\r\n"}
        << QStringList{"failed:Authentication"} << QByteArrayList{"LOGIN", "ss"};
    QTest::newRow("folder missing")
        << QByteArrayList{"S:* OK [CAPABILITY IMAP4rev1 AUTH=PLAIN SASL-IR] ready\r\n",
                          "C:AUTHENTICATE PLAIN ...", "S:$ OK [CAPABILITY IMAP4rev1] ok\r\n",
                          "C:SELECT \"INBOX\"", "S:$ NO [NONEXISTENT] Mailbox doesn't exist\r\n"}
        << QStringList{"failed:Folder"} << QByteArrayList{"FETCH"};
    // The change is reported before the listing, so the receiver can drop what it stored under the
    // old UIDs first.
    QTest::newRow("UIDVALIDITY changed since the last listing")
        << QByteArrayList{"O:known=5"} + loggedOn() << QStringList{"uidvalidity:5>7", "listed:10,11"}
        << QByteArrayList{};
    // Of 10, 11 and 12 the server takes away 11, which leaves two, but the folder holds 3, so the
    // client fetches from 13 up. The result is 10, 12 and 13, with changed flags for 10 only. Once
    // QRESYNC is on, the later deletion is confirmed by VANISHED 12, which names a UID and not a
    // message number.
    QTest::newRow("resync: vanished, changed flags and new mail; VANISHED for EXPUNGE after")
        << resyncing("10,11,12",
                     "* 3 EXISTS\r\n* OK [UIDVALIDITY 7] ok\r\n* OK [HIGHESTMODSEQ 120] ok\r\n"
                     "* VANISHED (EARLIER) 11\r\n* 1 FETCH (UID 10 FLAGS (\\Seen) MODSEQ (110))\r\n"
                     "$ OK [READ-WRITE] Select completed.\r\n") +
               QByteArrayList{kNewSince13,
                              "S:* 3 FETCH (UID 13 RFC822.SIZE 9 FLAGS () BODY[HEADER.FIELDS (FROM)] {2}\r\n"
                              "\r\n)\r\n$ OK\r\n",
                              "R:delete 12",
                              "C:UID STORE 12 +FLAGS.SILENT (\\Deleted)",
                              "S:$ OK\r\n",
                              "C:UID EXPUNGE 12",
                              "S:* VANISHED 12\r\n$ OK\r\n"} +
               kLogout
        << QStringList{"resynced:10,12,13 flags:10=\\Seen new:13", "removed:12", "deleted:12", "finished"}
        << QByteArrayList{"UID FETCH 1:*", "\nEXPUNGE"};
    // Three known UIDs, 3 EXISTS and the same mod-sequence: nothing is left to ask for, and the
    // known UIDs are reported as they are.
    QTest::newRow("resync of an unchanged folder: no listing at all")
        << resyncing("10,11,12",
                     "* 3 EXISTS\r\n* OK [UIDVALIDITY 7] ok\r\n* OK [HIGHESTMODSEQ 100] ok\r\n$ OK\r\n") +
               kLogout
        << QStringList{"resynced:10,11,12 flags: new:", "finished"} << QByteArrayList{"FETCH"};
    // Only 11 is known among all those named, so 10 and 12 remain and match the 2 EXISTS. The
    // higher mod-sequence alone causes no fetch.
    QTest::newRow("resync: VANISHED names UIDs never known")
        << resyncing("10,11,12",
                     "* 2 EXISTS\r\n* OK [UIDVALIDITY 7] ok\r\n* OK [HIGHESTMODSEQ 130] ok\r\n"
                     "* VANISHED (EARLIER) 1:9,11,500:600\r\n* VANISHED (EARLIER) 4000000000\r\n$ OK\r\n")
        << QStringList{"resynced:10,12 flags: new:"} << QByteArrayList{"FETCH"};
    // The range covers every possible UID, so walking it one by one would take over four billion
    // steps. The second VANISHED, sent while the session is idle, must report only the one message
    // still held, 90.
    QTest::newRow("resync: VANISHED of 4 billion UIDs costs its ranges, not its UIDs")
        << resyncing("10,11,12",
                     "* 1 EXISTS\r\n* OK [UIDVALIDITY 7] ok\r\n* OK [HIGHESTMODSEQ 130] ok\r\n"
                     "* VANISHED (EARLIER) 1:4294967295\r\n$ OK\r\n") +
               QByteArrayList{kNewSince13,
                              "S:* 1 FETCH (UID 90 RFC822.SIZE 9 FLAGS () BODY[HEADER.FIELDS (FROM)] {2}\r\n"
                              "\r\n)\r\n$ OK\r\n",
                              "S:* VANISHED 1:4294967295\r\n"}
        << QStringList{"resynced:90 flags: new:90", "removed:90"} << QByteArrayList{"UID FETCH 1:*"};
    // UIDs are only valid under their own UIDVALIDITY, so none of the known ones can be used. The
    // result is "listed", not "resynced", as there is nothing to compare with.
    QTest::newRow("resync: UIDVALIDITY changed, the folder listed in full")
        << resyncing("10,11,12",
                     "* 2 EXISTS\r\n* OK [UIDVALIDITY 8] new\r\n* OK [HIGHESTMODSEQ 4] ok\r\n$ OK\r\n") +
               QByteArrayList{kWholeListing, kListing[0], kListing[1], kListing[2]}
        << QStringList{"uidvalidity:7>8", "listed:10,11"} << QByteArrayList{"UID FETCH 13"};
    // UIDVALIDITY still matches here, so no change of it is reported; without mod-sequences the
    // server cannot tell what has changed.
    QTest::newRow("resync: NOMODSEQ, the folder listed in full")
        << resyncing("10,11,12", "* 2 EXISTS\r\n* OK [UIDVALIDITY 7] ok\r\n* OK [NOMODSEQ] no\r\n$ OK\r\n") +
               QByteArrayList{kWholeListing, kListing[0], kListing[1], kListing[2]}
        << QStringList{"listed:10,11"} << QByteArrayList{"UID FETCH 13"};
    // With 10 and 11 gone only 12 is left, but the server counts 2. The fetch from 13 up brings
    // back only 12, the last message, which is already known, so the client still has one too few.
    // It then starts over with a full listing and reports no "resynced" for the attempt.
    QTest::newRow("resync: the count does not add up, the folder listed in full")
        << resyncing("10,11,12",
                     "* 2 EXISTS\r\n* OK [UIDVALIDITY 7] ok\r\n* OK [HIGHESTMODSEQ 130] ok\r\n"
                     "* VANISHED (EARLIER) 10:11\r\n$ OK\r\n") +
               QByteArrayList{kNewSince13,
                              "S:* 1 FETCH (UID 12 RFC822.SIZE 9 FLAGS () BODY[HEADER.FIELDS (FROM)] {2}\r\n"
                              "\r\n)\r\n$ OK\r\n",
                              kWholeListing,
                              kListing[0],
                              kListing[1],
                              kListing[2]}
        << QStringList{"listed:10,11"} << QByteArrayList{};
    // The capabilities still offer QRESYNC, but the refused ENABLE decides: the client must not
    // use the QRESYNC form of SELECT, and without it no changes come back to build on.
    QTest::newRow("ENABLE refused: selected with CONDSTORE, listed in full")
        << QByteArrayList{"O:resync=7 100 10",
                          "S:* OK [CAPABILITY IMAP4rev1 SASL-IR AUTH=PLAIN CONDSTORE QRESYNC] ready\r\n",
                          "C:AUTHENTICATE PLAIN ...",
                          "S:$ OK [CAPABILITY IMAP4rev1 CONDSTORE QRESYNC] ok\r\n",
                          "C:ENABLE QRESYNC",
                          "S:$ NO not now\r\n",
                          "C:SELECT \"INBOX\" (CONDSTORE)",
                          "S:* 2 EXISTS\r\n* OK [UIDVALIDITY 7] ok\r\n* OK [HIGHESTMODSEQ 130] ok\r\n$ "
                          "OK\r\n",
                          kWholeListing,
                          kListing[0],
                          kListing[1],
                          kListing[2]}
        << QStringList{"listed:10,11"} << QByteArrayList{"QRESYNC ("};
    // This client never sent ENABLE QRESYNC, so the server has no right to use VANISHED, and the
    // session ends instead of guessing.
    QTest::newRow("VANISHED from a server never asked for QRESYNC")
        << loggedOn() + QByteArrayList{"S:* VANISHED 10\r\n"}
        << QStringList{"listed:10,11", "failed:Protocol"} << QByteArrayList{};
    // Without UIDPLUS there is no UID EXPUNGE, and a plain EXPUNGE would remove every message
    // marked \Deleted, other clients' included. Not even the mark is set. Only the request fails;
    // the session goes on and logs out normally.
    QTest::newRow("no UIDPLUS: deletion refused, nothing expunged")
        << loggedOn("IMAP4rev1 SASL-IR AUTH=PLAIN") + QByteArrayList{"R:delete 10"} + kLogout
        << QStringList{"listed:10,11", "requestFailed", "finished"} << QByteArrayList{"STORE", "EXPUNGE"};
    // UIDPLUS is offered after the logon, so the refusal can only come from the folder being
    // opened with EXAMINE.
    QTest::newRow("read-only folder: deletion refused")
        << QByteArrayList{"O:readonly",
                          "S:* OK [CAPABILITY IMAP4rev1 AUTH=PLAIN SASL-IR] ready\r\n",
                          "C:AUTHENTICATE PLAIN ...",
                          "S:$ OK [CAPABILITY IMAP4rev1 UIDPLUS] ok\r\n",
                          "C:EXAMINE \"INBOX\"",
                          "S:* 0 EXISTS\r\n* OK [UIDVALIDITY 3] ok\r\n$ OK\r\n",
                          "R:delete 4"}
        << QStringList{"listed:", "requestFailed"} << QByteArrayList{"STORE", "EXPUNGE"};
    // The folder is found by its \Trash attribute, as its name differs between servers. The move
    // needs no STORE or EXPUNGE from the client; the server's own "1 EXPUNGE" tells that UID 10
    // has left the folder.
    QTest::newRow("move to the folder marked \\Trash")
        << loggedOn() + QByteArrayList{"R:trash 10", "C:LIST \"\" \"*\"",
                                       "S:* LIST (\\HasNoChildren) \"/\" INBOX\r\n"
                                       "* LIST (\\HasNoChildren \\Trash) \"/\" \"Deleted Items\"\r\n$ OK\r\n",
                                       "C:UID MOVE 10 \"Deleted Items\"",
                                       "S:* OK [COPYUID 9 10 1] Moved\r\n* 1 EXPUNGE\r\n$ OK Done\r\n"}
        << QStringList{"listed:10,11", "removed:10", "deleted:10"} << QByteArrayList{"STORE", "EXPUNGE"};
    // Each EXPUNGE moves the later messages down by one. Once number 1 (UID 10) is gone, UID 11 is
    // number 1, so the second "1 EXPUNGE" removes 11. UID 10 is neither listed nor reported as
    // removed, as the listing was not out yet. The preview is reported with the tagged OK and
    // therefore comes after the removal.
    QTest::newRow("a message expunged by another client during the listing")
        << loggedOn().mid(0, 7) +
               QByteArrayList{
                   "S:* 1 FETCH (UID 10 RFC822.SIZE 1 BODY[HEADER.FIELDS (FROM)] {0}\r\n)\r\n"
                   "* 2 FETCH (UID 11 RFC822.SIZE 1 BODY[HEADER.FIELDS (FROM)] {0}\r\n)\r\n"
                   "* 1 EXPUNGE\r\n$ OK\r\n",
                   "R:preview 11 5", "C:UID FETCH 11 (BODY.PEEK[]<0.5>)",
                   "S:* 1 FETCH (UID 11 BODY[]<0> {1}\r\nx)\r\n* 1 EXPUNGE\r\n$ OK\r\n"}
        << QStringList{"listed:11", "removed:11", "previewed:11:x"} << QByteArrayList{};
    // The request says BODY.PEEK[] and the answer BODY[], which is normal IMAP. The forbidden text
    // is looked for only in what the client wrote.
    QTest::newRow("preview of the first bytes, never marked read")
        << loggedOn() + QByteArrayList{"R:preview 11 5", "C:UID FETCH 11 (BODY.PEEK[]<0.5>)",
                                       "S:* 2 FETCH (UID 11 BODY[]<0> {5}\r\nHello)\r\n$ OK\r\n"}
        << QStringList{"listed:10,11", "previewed:11:Hello"} << QByteArrayList{"BODY[]"};
    // EXISTS rises from 2 to 3, but IDLE has to be ended before another command may be sent. The
    // fetch starts at 12, one above the highest UID listed. 1680000 ms is 28 minutes, one less
    // than the 29 after which IMAP advises issuing IDLE again so that the server does not log the
    // client off.
    QTest::newRow("IDLE: new mail fetched, IDLE again, re-issued before 29 minutes")
        << loggedOn() +
               QByteArrayList{"R:watch",
                              "C:IDLE",
                              "S:+ idling\r\n",
                              "S:* 3 EXISTS\r\n",
                              "C:DONE",
                              "S:$ OK Idle completed.\r\n",
                              "C:UID FETCH 12:* (UID RFC822.SIZE ...",
                              "S:* 3 FETCH (UID 12 RFC822.SIZE 5 BODY[HEADER.FIELDS (FROM)] {2}\r\n\r\n)\r\n"
                              "$ OK\r\n",
                              "C:IDLE",
                              "S:+ idling\r\n",
                              "A:1680000",
                              "C:DONE",
                              "S:$ OK\r\n",
                              "C:IDLE"}
        << QStringList{"listed:10,11", "arrived:12"} << QByteArrayList{};
    // 120000 ms is two minutes. The answer to NOOP is where a server without IDLE can tell of
    // changes, here the loss of message 1, UID 10.
    QTest::newRow("NOOP at intervals without IDLE")
        << loggedOn("IMAP4rev1 SASL-IR AUTH=PLAIN") + QByteArrayList{"R:watch",  "A:120000",
                                                                     "C:NOOP",   "S:* 1 EXPUNGE\r\n$ OK\r\n",
                                                                     "A:120000", "C:NOOP"}
        << QStringList{"listed:10,11", "removed:10"} << QByteArrayList{"IDLE"};
    // 500 bytes are announced and 7 arrive. The clock then passes one minute by a millisecond, and
    // waiting for the rest must end.
    QTest::newRow("literal that never ends")
        << loggedOn().mid(0, 7) +
               QByteArrayList{"S:* 1 FETCH (UID 10 BODY[HEADER.FIELDS (FROM)] {500}\r\nFrom: a", "A:60001"}
        << QStringList{"failed:TimedOut"} << QByteArrayList{};
    // The announced size is refused by itself, before any of its bytes arrive. The number is also
    // too large for 32 bits, so it must not wrap round to a small one.
    QTest::newRow("literal past the bound")
        << loggedOn().mid(0, 7) +
               QByteArrayList{"S:* 1 FETCH (UID 10 BODY[HEADER.FIELDS (FROM)] {99999999999}\r\n"}
        << QStringList{"failed:Protocol"} << QByteArrayList{};
    // The largest 32-bit number. The session fails on this line without waiting for the SELECT to
    // complete.
    QTest::newRow("huge EXISTS count")
        << QByteArrayList{"S:* OK [CAPABILITY IMAP4rev1 AUTH=PLAIN SASL-IR] ready\r\n",
                          "C:AUTHENTICATE PLAIN ...", "S:$ OK [CAPABILITY IMAP4rev1] ok\r\n",
                          "C:SELECT \"INBOX\"", "S:* 4294967295 EXISTS\r\n"}
        << QStringList{"failed:Protocol"} << QByteArrayList{"FETCH"};
    // The bound on a line has to hold before its end is seen, or a server could make the client
    // store bytes without limit.
    QTest::newRow("line without end")
        << QByteArrayList{"L:70000"} << QStringList{"failed:Protocol"} << QByteArrayList{"AUTH"};
    QTest::newRow("answer to a command never sent")
        << QByteArrayList{"S:* OK [CAPABILITY IMAP4rev1 AUTH=PLAIN SASL-IR] ready\r\n",
                          "C:AUTHENTICATE PLAIN ...", "S:zz9 OK fine\r\n"}
        << QStringList{"failed:Protocol"} << QByteArrayList{"SELECT"};
    // The time limit also runs before the server has said anything.
    QTest::newRow("no greeting in time")
        << QByteArrayList{"A:60001"} << QStringList{"failed:TimedOut"} << QByteArrayList{"CAPABILITY"};
}

// Plays one row: every step must match, then the events must be equal as a whole, and last the
// forbidden texts are looked for.
void TestImapSession::script() {
    QFETCH(QByteArrayList, steps);
    QFETCH(QStringList, events);
    QFETCH(QByteArrayList, never);
    Run run;
    QString why;
    for (const QByteArray &s : std::as_const(steps)) QVERIFY2(run.step(s, &why), qPrintable(why));
    // Order and number count, so an event too many fails the test as much as a missing one.
    QCOMPARE(run.events, events);
    // Joined with LF and with one in front, so that the first line too has a line end before it.
    // The tags are still on the lines, and the CRs are gone.
    const QByteArray all = '\n' + run.sent.join('\n');
    // This also covers lines that no C: step has looked at.
    for (const QByteArray &n : std::as_const(never)) QVERIFY2(!all.contains(n), n.constData());
}

// A connection that drops after any of the server's steps ends the session with an error, never
// with success or silence; after LOGOUT it is the normal end.
void TestImapSession::dropAtEveryStep() {
    // One session from greeting to logout, with a deletion in between, so that the cuts fall into
    // the logon, the selection, the listing and both parts of the deletion.
    const QByteArrayList full = loggedOn() +
                                QByteArrayList{"R:delete 10", "C:UID STORE ...", "S:$ OK\r\n",
                                               "C:UID EXPUNGE 10", "S:* 1 EXPUNGE\r\n$ OK\r\n"} +
                                kLogout;
    for (qsizetype cut = 1; cut <= full.size(); ++cut) {
        // cut is the number of steps played, so the last one is at cut - 1. Cuts after the
        // client's lines or a request are skipped.
        if (!full.at(cut - 1).startsWith("S:")) continue;
        Run run;
        QString why;
        for (qsizetype i = 0; i < cut; ++i) QVERIFY2(run.step(full.at(i), &why), qPrintable(why));
        run.step("D", &why);
        // Only the full script includes the server's answer to LOGOUT.
        const bool loggedOut = cut == full.size();
        // Exactly once: a drop must be reported, and must not be reported twice.
        QVERIFY2(run.events.count(loggedOut ? "finished" : "failed:Connection") == 1,
                 qPrintable(QStringLiteral("cut %1: %2").arg(cut).arg(run.events.join(' '))));
        // The opposite end must not appear as well, before or after the right one.
        QVERIFY(!run.events.contains(loggedOut ? "failed:Connection" : "finished"));
    }
}

// Runs with a QCoreApplication only, so the test needs no display.
QTEST_GUILESS_MAIN(TestImapSession)
#include "tst_imap_session.moc"
