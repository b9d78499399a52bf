// SPDX-License-Identifier: GPL-3.0-or-later
// The IMAP mail control over a scripted server: what the check, the deletion and the preview see
// of it through the mail control's interface, and how each fault reaches them.
#include "controls/imap/ImapMail.h"
#include "controls/mail/FakeMailSocket.h"

#include <QtTest>

using namespace pelnoria;
using namespace pelnoria::imap;
using pelnoria::test::FakeSocketFactory;

namespace {

// The script's steps. The caller: connect | header:N | message:N | mark:N | quit | abort | wait
// (the event loop turns once: completions arrive) | notrash (deleted mail is not moved) |
// trash:NAME (the trash folder). The server: accept | reach | tls | S:bytes ("$ "
// at a line's start is the tag of the client's last command) | C:text (the client's next line,
// without its tag; a prefix when it ends in "...") | quiet (the client wrote nothing more) |
// fail:Refused|HostNotFound|Closed|Network|Tls | A:ms.
struct Run {
    // Time stands still unless a script moves it with an A: step, so the timeouts are tested
    // without waiting for them.
    ManualSteadyClock clock;
    FakeSocketFactory sockets;
    // Declared after the clock and the socket factory because it is built from both; being
    // destroyed before them, it does not outlive the clock it points to.
    ImapMail mail{nullptr, QString(), sockets.factory(), &clock};
    // What the caller of the control would see, in order of arrival: "done", or "error:" with the
    // code and the text. The scripts are compared with this list, while the text sent through
    // OnDebug is gathered in pieces.
    QStringList events;
    QStringList pieces;
    // Taken from the client's line by a C: step and put in place of "$" by an S: step. A script
    // therefore has to check a command before it can answer it.
    QByteArray lastTag;
    qsizetype consumed = 0;  // lines of the client's checked so far
    // Only compared with the present socket, not dereferenced, so it does no harm when the old
    // socket is already gone.
    test::FakeMailSocket *lastSocket = nullptr;

    // The account the scripts assume. listed() expects one exact logon line for this name and
    // password, so a test that logs on with another name needs a prefix there, as
    // resyncsFromTheKeptListing() has.
    Run() {
        mail.Host = QStringLiteral("imap.example");
        mail.LogonName = QStringLiteral("user");
        mail.LogonPassword = QStringLiteral("pass");
        mail.Port = 993;
        mail.Protocol = MailProtocol::Imap;
        QObject::connect(&mail, &MailControl::OnDone, [this] { events << "done"; });
        QObject::connect(&mail, &MailControl::OnAsyncError, [this](int code, const QString &message) {
            events << QStringLiteral("error:%1:%2").arg(code).arg(message);
        });
        QObject::connect(&mail, &MailControl::OnDebug, [this](const QString &piece) { pieces << piece; });
    }

    // The client's complete lines on the present connection, without their line ends. "a\r\nb\r\n"
    // splits into "a\r", "b\r" and an empty rest; the rest is dropped and each CR cut, which
    // leaves "a" and "b". A line still without its end is dropped with the rest. Without a socket
    // the list is empty.
    QByteArrayList written() const {
        if (!sockets.socket) return {};
        QByteArrayList lines = sockets.socket->written.split('\n');
        lines.removeLast();  // after the last line end
        for (QByteArray &l : lines) l.chop(l.endsWith('\r') ? 1 : 0);
        return lines;
    }

    // Carries out one step of the script. It returns false with the reason in why when the client
    // did not do what the step expects, when a server step finds no connection, or when the step
    // is unknown.
    bool step(const QByteArray &s, QString *why) {
        // Cuts at the first colon only, so server text keeps its own colons. A step without a
        // colon yields itself here, but its branch does not use arg.
        const QByteArray arg = s.mid(s.indexOf(':') + 1);
        test::FakeMailSocket *socket = sockets.socket.data();
        if (socket != lastSocket) {  // a new connection: its lines are checked from the first
            lastSocket = socket;
            consumed = 0;
        }
        // These steps call the socket directly. C: and quiet go through written(), which copes
        // without one.
        const bool needsSocket =
            s == "accept" || s == "reach" || s == "tls" || s.startsWith("S:") || s.startsWith("fail:");
        if (needsSocket && !socket) {
            *why = QStringLiteral("no connection was opened");
            return false;
        }
        if (s == "connect") {
            mail.Connect();
        } else if (s.startsWith("header:")) {
            // Message numbers count from 1, while MessageSize() and UniqueID() count from 0:
            // header:1 belongs to MessageSize(0).
            mail.Flags = MailControl::kFlagsHeader;
            mail.Retrieve(MailControl::kFlagsHeader, arg.toInt());
        } else if (s.startsWith("message:")) {
            // The call below is the same as for header:N; Flags makes it a whole message, and
            // Debug lets the text arrive through OnDebug. Both stay set for the steps that follow.
            mail.Flags = MailControl::kFlagsMessage;
            mail.Debug = 1;
            mail.Retrieve(MailControl::kFlagsHeader, arg.toInt());
        } else if (s.startsWith("mark:")) {
            // Handed over as text, not as a number, so that a script can also give a malformed one
            // such as x1.
            mail.MessageID = QString::fromLatin1(arg);
            mail.setAction(MailControl::kActionDelete);
        } else if (s == "notrash") {
            mail.MoveToTrash = false;
        } else if (s.startsWith("trash:")) {
            mail.TrashFolder = QString::fromLatin1(arg);
        } else if (s == "quit") {
            mail.setAction(MailControl::kActionQuit);
        } else if (s == "abort") {
            mail.setAction(MailControl::kActionAbort);
        } else if (s == "wait") {
            QCoreApplication::processEvents();
        } else if (s == "accept") {
            socket->accept();
        } else if (s == "reach") {
            socket->reachOnly();
        } else if (s == "tls") {
            socket->finishTls();
        } else if (s.startsWith("S:")) {
            QByteArray bytes = arg;
            // With the last tag being p3, "$ OK" becomes "p3 OK". The replacement after it does
            // the same for a "$ " that follows a line feed, so one step can hold untagged lines
            // and the tagged answer that ends them.
            if (bytes.startsWith("$ ")) bytes.replace(0, 1, lastTag);
            bytes.replace("\n$ ", "\n" + lastTag + ' ');
            socket->sends(bytes);
        } else if (s.startsWith("C:")) {
            const QByteArrayList lines = written();
            if (consumed >= lines.size()) {
                *why =
                    QStringLiteral("the client sent nothing; expected \"%1\"").arg(QString::fromLatin1(arg));
                return false;
            }
            // Each C: step uses up exactly one line, so a command the script does not expect shows
            // up at the next C: or quiet step.
            QByteArray line = lines.at(consumed++);
            const qsizetype space = line.indexOf(' ');
            // "p4 LOGOUT" sets the tag p4 and leaves "LOGOUT" to compare. A line that does not
            // have this shape is compared whole, and the tag stays that of the command before it.
            if (line.startsWith('p') && space > 0) {
                lastTag = line.left(space);
                line = line.mid(space + 1);
            }
            const bool prefix = arg.endsWith("...");
            if (prefix ? !line.startsWith(arg.chopped(3)) : line != arg) {
                *why = QStringLiteral("the client sent \"%1\"; expected \"%2\"")
                           .arg(QString::fromLatin1(line), QString::fromLatin1(arg));
                return false;
            }
        } else if (s == "quiet") {
            // The index consumed is that of the first line no step has checked yet, which is the
            // one the message quotes.
            if (written().size() > consumed) {
                *why =
                    QStringLiteral("the client sent \"%1\"").arg(QString::fromLatin1(written().at(consumed)));
                return false;
            }
        } else if (s.startsWith("fail:")) {
            // The name after the colon must be spelled as in the enum, since it is looked up in
            // Qt's meta-object data.
            socket->fails(
                MailSocket::Failure(QMetaEnum::fromType<MailSocket::Failure>().keyToValue(arg.constData())));
        } else if (s.startsWith("A:")) {
            // Moves the clock and nothing else; the scripts follow it with wait, so that the
            // report of a timeout can arrive.
            clock.advance(arg.toLongLong());
        } else {
            *why = QStringLiteral("unknown step");
            return false;
        }
        return true;
    }

    // Stops at the first step that fails. QVERIFY2 then leaves only this function and not the test
    // that called it, so a caller that must stop too asks QTest::currentTestFailed(), as script()
    // does.
    void play(const QByteArrayList &steps) {
        for (const QByteArray &s : steps) {
            QString why;
            QVERIFY2(step(s, &why), qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(s), why)));
        }
    }
};

// 88 bytes, the last two being the blank line that ends a header. chopped(2) in the tests removes
// just these and keeps the line end of the last field.
const QByteArray kHeader1 =
    "Subject: =?UTF-8?B?SGVsbG8gd29ybGQ=?=\r\nFrom: Ann <ann@example.org>\r\n"
    "X-Spam-Flag: YES\r\n\r\n";
const QByteArray kHeader2 = "Subject: second\r\nFrom: bob@example.org\r\n\r\n";

// Logged on, INBOX selected and listed: UIDs 10 (120 bytes) and 11 (2000 bytes) in folder 7.
QByteArrayList listed(const QByteArray &caps = "IMAP4rev1 AUTH=PLAIN SASL-IR UIDPLUS MOVE") {
    // Other tests replace or cut entries by index, so the order and number of these eleven matter:
    // 7 is the client's FETCH, 8 and 9 are the answers for the two messages, and 10 is the final
    // wait in which "done" arrives. The literal lengths are taken from the headers themselves,
    // because a wrong count would shift everything the client reads after it.
    return {"connect",
            "accept",
            "S:* OK [CAPABILITY " + caps + "] ready\r\n",
            "C:AUTHENTICATE PLAIN AHVzZXIAcGFzcw==",
            "S:$ OK [CAPABILITY " + caps + "] in\r\n",
            "C:SELECT \"INBOX\"",
            "S:* 2 EXISTS\r\n* OK [UIDVALIDITY 7] v\r\n$ OK [READ-WRITE] done\r\n",
            "C:UID FETCH 1:* (UID RFC822.SIZE FLAGS BODY.PEEK[HEADER])",
            "S:* 1 FETCH (UID 10 RFC822.SIZE 120 FLAGS (\\Seen) BODY[HEADER] {" +
                QByteArray::number(kHeader1.size()) + "}\r\n" + kHeader1 + ")\r\n",
            "S:* 2 FETCH (UID 11 RFC822.SIZE 2000 FLAGS () BODY[HEADER] {" +
                QByteArray::number(kHeader2.size()) + "}\r\n" + kHeader2 + ")\r\n$ OK done\r\n",
            "wait"};
}

// The usual end of a script: the wait lets the report of the quit arrive after the server's
// answer.
const QByteArrayList kLogout = {"C:LOGOUT", "S:* BYE bye\r\n$ OK bye\r\n", "wait"};

// The beginning of an error event, for a script to append the expected text to.
QString code(int c) { return QStringLiteral("error:%1:").arg(c); }

}  // namespace

class TestImapMail : public QObject {
    Q_OBJECT
private slots:
    void listing();
    void script_data();
    void script();
    void wholeMessageFramedAsForPop3_data();
    void wholeMessageFramedAsForPop3();
    void nothingCompletesInsideTheCall();
    void dropAtEveryStep();
    void aPreviewConnectionListsNoHeaders();
    void resyncsFromTheKeptListing();
};

// The listing is what the check reads: sizes, ids of folder and UID, headers without a round trip.
void TestImapMail::listing() {
    Run run;
    run.play(listed());
    // Logon, folder selection and listing together are one Connect to the caller, so they give a
    // single report.
    QCOMPARE(run.events, QStringList{"done"});
    QCOMPARE(run.mail.PopMessageCount(), 2);
    QCOMPARE(run.mail.MessageSize(0), 120);
    QCOMPARE(run.mail.MessageSize(1), 2000);
    // The folder's UIDVALIDITY, a dot and the message's UID. A UID alone would not identify a
    // message once the server renumbers the folder.
    QCOMPARE(run.mail.UniqueID(0), QStringLiteral("7.10"));
    QCOMPARE(run.mail.UniqueID(1), QStringLiteral("7.11"));
    QVERIFY(run.mail.HasUniqueIDs());
    // The step quiet proves that the header came out of the listing: no line went to the server
    // after the listing's FETCH.
    run.play({"header:1", "quiet", "wait"});
    QCOMPARE(run.events.last(), QStringLiteral("done"));
    QCOMPARE(run.mail.header().Subject, QStringLiteral("Hello world"));
    QCOMPARE(run.mail.header().From, QStringLiteral("Ann <ann@example.org>"));
    // The header as sent, every field of it (rules may look at any), without the blank line.
    QCOMPARE(run.mail.header().HeaderText, QString::fromLatin1(kHeader1.chopped(2)));
    run.play({"header:2", "wait"});
    QCOMPARE(run.mail.header().Subject, QStringLiteral("second"));
    // Asked again, a header comes from the server once more: the listing let it go.
    const QByteArray length = QByteArray::number(kHeader1.size());
    // The length of the header is still known from the listing, so exactly its 88 bytes are asked
    // for, as <0.88>.
    run.play({"header:1", "C:UID FETCH 10 (BODY.PEEK[]<0." + length + ">)",
              "S:* 1 FETCH (UID 10 BODY[]<0> {" + length + "}\r\n" + kHeader1 + ")\r\n$ OK\r\n", "wait"});
    QCOMPARE(run.events.last(), QStringLiteral("done"));
    QCOMPARE(run.mail.header().Subject, QStringLiteral("Hello world"));
    QCOMPARE(run.mail.header().HeaderText, QString::fromLatin1(kHeader1.chopped(2)));
    // There are two messages, so number 3 is refused as an invalid request.
    run.play({"header:3", "wait"});
    QVERIFY2(run.events.last().startsWith(code(ImapMail::kInvalidRequest)), qPrintable(run.events.last()));
}

void TestImapMail::script_data() {
    // Each row holds a full script and the full list of reports it must cause. A missing report
    // fails the row just as a surplus one does.
    QTest::addColumn<QByteArrayList>("steps");
    QTest::addColumn<QStringList>("events");  // after the listing's "done"; prefixes end in "..."

    // The mark alone sends nothing, as quiet shows; the commands go out at quit. Message 2 has UID
    // 11. The two reports belong to the listing and the mark, since the quit still waits for the
    // answer to LOGOUT.
    QTest::newRow("delete by UID: STORE and UID EXPUNGE, then LOGOUT, done once logged out")
        << QByteArrayList{"notrash"} + listed() +
               QByteArrayList{"mark:2",
                              "wait",
                              "quiet",
                              "quit",
                              "C:UID STORE 11 +FLAGS.SILENT (\\Deleted)",
                              "S:$ OK\r\n",
                              "C:UID EXPUNGE 11",
                              "S:* 2 EXPUNGE\r\n$ OK\r\n",
                              "C:LOGOUT",
                              "wait"}
        << QStringList{"done", "done"};
    // The same deletion with LOGOUT answered: the third "done" is that of the quit.
    QTest::newRow("the logout's answer ends the deletion")
        << QByteArrayList{"notrash"} + listed() + QByteArrayList{"mark:2",
                                                                 "wait",
                                                                 "quit",
                                                                 "C:UID STORE...",
                                                                 "S:$ OK\r\n",
                                                                 "C:UID EXPUNGE 11",
                                                                 "S:* 2 EXPUNGE\r\n$ OK\r\n"} +
               kLogout
        << QStringList{"done", "done", "done"};
    // Marks given back to back: only the newest reports, and a message marked twice is moved once.
    QTest::newRow("moved to the trash folder the account names")
        << QByteArrayList{"trash:Trash"} + listed() +
               QByteArrayList{"mark:1",
                              "mark:2",
                              "mark:1",
                              "wait",
                              "quit",
                              "C:UID MOVE 10:11 \"Trash\"",
                              "S:* 1 EXPUNGE\r\n* 1 EXPUNGE\r\n$ OK\r\n"} +
               kLogout
        << QStringList{"done", "done", "done"};
    // Without notrash the move is wanted, but the capabilities lack MOVE. UIDPLUS is there, so
    // STORE and UID EXPUNGE remove the message for good.
    QTest::newRow("no MOVE: deleted with UID EXPUNGE although the trash is wanted")
        << listed("IMAP4rev1 AUTH=PLAIN SASL-IR UIDPLUS") +
               QByteArrayList{"mark:1",
                              "wait",
                              "quit",
                              "C:UID STORE 10...",
                              "S:$ OK\r\n",
                              "C:UID EXPUNGE 10",
                              "S:* 1 EXPUNGE\r\n$ OK\r\n"} +
               kLogout
        << QStringList{"done", "done", "done"};
    // A bare EXPUNGE removes every message flagged \\Deleted in the folder, also those another
    // mail program flagged. The control therefore leaves the mail where it is, logs out and
    // reports an error.
    QTest::newRow("neither UIDPLUS nor MOVE: nothing deleted, never a bare EXPUNGE")
        << listed("IMAP4rev1 AUTH=PLAIN SASL-IR") +
               QByteArrayList{"mark:1", "wait", "quit", "wait", "C:LOGOUT", "S:$ OK\r\n", "wait", "quiet"}
        << QStringList{"done", "done",
                       code(ImapMail::kServerRefused) +
                           "The mail server imap.example cannot delete single messages safely..."};
    // The server's text holds an escape sequence and, as e2 80 ae, the direction character U+202E.
    // script() checks each event for both characters. The error arrives before LOGOUT has been
    // answered.
    QTest::newRow("the deletion refused: the server's words, printable")
        << QByteArrayList{"notrash"} + listed() +
               QByteArrayList{"mark:1",
                              "wait",
                              "quit",
                              "C:UID STORE...",
                              "S:$ NO [CANNOT] \x1b[31mnot \xe2\x80\xae today\r\n",
                              "wait",
                              "C:LOGOUT"}
        << QStringList{"done", "done",
                       code(ImapMail::kServerRefused) + "The server refused to delete the messages: ..."};
    // Whether the server still carried out the expunge cannot be known here, so the quit must not
    // report "done".
    QTest::newRow("connection lost before the expunge was confirmed")
        << QByteArrayList{"notrash"} + listed() +
               QByteArrayList{"mark:1",           "wait",         "quit", "C:UID STORE...", "S:$ OK\r\n",
                              "C:UID EXPUNGE 10", "fail:Network", "wait"}
        << QStringList{"done", "done",
                       code(MailControl::kConnectionReset) + "The connection to the mail server..."};
    // Only the LOGOUT is lost in this case. The tagged OK to UID EXPUNGE has already settled the
    // deletion, so the quit reports success.
    QTest::newRow("connection lost after the expunge: the deletion took effect")
        << QByteArrayList{"notrash"} + listed() +
               QByteArrayList{"mark:1",           "wait",       "quit",     "C:UID STORE...", "S:$ OK\r\n",
                              "C:UID EXPUNGE 10", "S:$ OK\r\n", "C:LOGOUT", "fail:Network",   "wait"}
        << QStringList{"done", "done", "done"};
    QTest::newRow("quit without marks just logs out")
        << listed() + QByteArrayList{"quit"} + kLogout << QStringList{"done", "done"};
    // The three "done" belong to the listing, the mark and the abort; the dropped message does not
    // report. Dropping it ends the connection, so the quit that follows finds the marks gone and
    // must say so.
    QTest::newRow("abort while a message is on its way drops it; the marks are then lost")
        << listed() + QByteArrayList{"mark:1", "wait", "message:2", "C:UID FETCH 11 (BODY.PEEK[]<0...",
                                     "abort",  "wait", "quit",      "wait"}
        << QStringList{
               "done", "done", "done",
               code(MailControl::kNotConnected) +
                   "The connection to the mail server imap.example ended before the marked messages..."};
    // Mark and abort are given without a wait between them, so they yield one report together.
    // With the listing and the quit that makes three.
    QTest::newRow("abort while idle keeps the connection and the marks")
        << QByteArrayList{"notrash"} + listed() +
               QByteArrayList{
                   "mark:1",           "abort",     "wait", "quit", "C:UID STORE 10...", "S:$ OK\r\n",
                   "C:UID EXPUNGE 10", "S:$ OK\r\n"} +
               kLogout
        << QStringList{"done", "done", "done"};
    // The second accept meets a new socket, which exists only after the first connection's LOGOUT
    // was answered. The Connect is now the newest command, so the quit no longer reports, and the
    // list ends with the reports of the listing and the mark.
    QTest::newRow("a Connect waits for the deletion under way")
        << QByteArrayList{"notrash"} + listed() +
               QByteArrayList{"mark:1",
                              "wait",
                              "quit",
                              "C:UID STORE...",
                              "connect",
                              "S:$ OK\r\n",
                              "C:UID EXPUNGE 10",
                              "S:$ OK\r\n",
                              "C:LOGOUT",
                              "S:$ OK\r\n",
                              "accept",
                              "S:* OK [CAPABILITY IMAP4rev1 AUTH=PLAIN SASL-IR] ready\r\n",
                              "C:AUTHENTICATE PLAIN..."}
        << QStringList{"done", "done"};
    // The server answers OK without any FETCH data, which is how IMAP treats a UID that no longer
    // exists. The control has to turn that into an error and not into an empty message.
    QTest::newRow("the message is gone from the server")
        << listed() + QByteArrayList{"message:1", "C:UID FETCH 10 (BODY.PEEK[]<0...", "S:$ OK\r\n", "wait"}
        << QStringList{"done", code(ImapMail::kServerRefused) + "The message is no longer on the server."};
    // Three commands, one report: only the newest, the mark, is answered, and with an error, as
    // the connection was not even accepted.
    QTest::newRow("commands before the listing: not connected")
        << QByteArrayList{"connect", "header:1", "mark:1", "wait"}
        << QStringList{code(MailControl::kNotConnected) + "Not connected to the mail server imap.example."};
    QTest::newRow("a bad message number")
        << listed() + QByteArrayList{"mark:x1", "wait"}
        << QStringList{"done", code(ImapMail::kInvalidRequest) + "\"x1\" is no message number."};
    // The words after the response code are shown to the user, the bracketed code is not.
    QTest::newRow("logon refused")
        << QByteArrayList{"connect",
                          "accept",
                          "S:* OK [CAPABILITY IMAP4rev1 AUTH=PLAIN SASL-IR] hi\r\n",
                          "C:AUTHENTICATE...",
                          "S:$ NO [AUTHENTICATIONFAILED] wrong\r\n",
                          "wait"}
        << QStringList{code(ImapMail::kLogonFailed) + "The server refused the logon: wrong"};
    // The OK to the logon carries no capabilities this time, so the client asks for them itself
    // before it selects the folder. In listed() they come with the OK and that round trip is
    // missing.
    QTest::newRow("folder missing")
        << QByteArrayList{"connect",
                          "accept",
                          "S:* OK [CAPABILITY IMAP4rev1 AUTH=PLAIN SASL-IR] hi\r\n",
                          "C:AUTHENTICATE...",
                          "S:$ OK in\r\n",
                          "C:CAPABILITY",
                          "S:* CAPABILITY IMAP4rev1\r\n$ OK\r\n",
                          "C:SELECT...",
                          "S:$ NO no such folder\r\n",
                          "wait"}
        << QStringList{code(ImapMail::kServerRefused) +
                       "The folder \"INBOX\" cannot be opened: no such folder"};
    // An expected text of nothing but "..." leaves "error:", the code and a colon as the prefix,
    // so only the code is compared here.
    QTest::newRow("refused") << QByteArrayList{"connect", "fail:Refused", "wait"}
                             << QStringList{code(ImapMail::kConnectionRefused) + "..."};
    QTest::newRow("host not found") << QByteArrayList{"connect", "fail:HostNotFound", "wait"}
                                    << QStringList{code(ImapMail::kHostNotFound) + "..."};
    QTest::newRow("certificate not trusted") << QByteArrayList{"connect", "reach", "fail:Tls", "wait"}
                                             << QStringList{code(ImapMail::kTlsFailed) + "..."};
    // One millisecond past the 30 seconds that the error text names.
    QTest::newRow("no connection in time")
        << QByteArrayList{"connect", "A:30001", "wait"}
        << QStringList{code(ImapMail::kTimedOut) +
                       "The mail server imap.example could not be reached within 30 "
                       "seconds."};
    // The listing's "done" stays as it was; the timeout is the report of the message alone.
    QTest::newRow("no answer in time")
        << listed() + QByteArrayList{"message:2", "C:UID FETCH...", "A:60001", "wait"}
        << QStringList{"done", code(ImapMail::kTimedOut) + "The server did not answer in time."};
    // The announced length is refused as soon as its line is read: the script sends none of the
    // 99999999 bytes. Waiting for them would let a server have the client gather data without a
    // sensible bound.
    QTest::newRow("never-ending literal")
        << listed() + QByteArrayList{"message:2", "C:UID FETCH...",
                                     "S:* 2 FETCH (UID 11 BODY[]<0> {99999999}\r\n", "wait"}
        << QStringList{"done", code(ImapMail::kProtocolViolation) + "..."};
    // 4000000000 fits into an unsigned 32-bit number but not into a signed one. It is refused at
    // once, before the SELECT is completed.
    QTest::newRow("a huge count") << QByteArrayList{"connect",
                                                    "accept",
                                                    "S:* OK [CAPABILITY IMAP4rev1 AUTH=PLAIN SASL-IR] hi\r\n",
                                                    "C:AUTHENTICATE...",
                                                    "S:$ OK [CAPABILITY IMAP4rev1] in\r\n",
                                                    "C:SELECT...",
                                                    "S:* 4000000000 EXISTS\r\n",
                                                    "wait"}
                                  << QStringList{code(ImapMail::kProtocolViolation) + "..."};
    // The first nine entries end with the answer for message 1, so the connection drops while the
    // second message is still awaited. No partial listing is reported.
    QTest::newRow("dropped while listing")
        << listed().mid(0, 9) + QByteArrayList{"fail:Closed", "wait"}
        << QStringList{code(MailControl::kConnectionReset) +
                       "The mail server imap.example closed the connection."};
}

void TestImapMail::script() {
    QFETCH(QByteArrayList, steps);
    QFETCH(QStringList, events);
    Run run;
    run.play(steps);
    // After a failed step the events are incomplete, and comparing them would only hide the step's
    // own message.
    if (QTest::currentTestFailed()) return;
    // The sizes come first because the loop below uses the same index for both lists.
    QVERIFY2(run.events.size() == events.size(), qPrintable(run.events.join(QLatin1String(" | "))));
    for (int i = 0; i < events.size(); ++i) {
        const QString &want = events.at(i);
        const bool prefix = want.endsWith(QLatin1String("..."));
        // An expectation that ends in "..." is compared without its three dots as a prefix; the
        // others must match in full.
        QVERIFY2(prefix ? run.events.at(i).startsWith(want.chopped(3)) : run.events.at(i) == want,
                 qPrintable(run.events.at(i)));
        // Server words arrive printable: no escape or direction characters.
        QVERIFY(!run.events.at(i).contains(QChar(0x1b)) && !run.events.at(i).contains(QChar(0x202e)));
    }
    // Applies to every script, whatever it tests. "p5 EXPUNGE" would end in " EXPUNGE" without UID
    // before it and fail, while "p5 UID EXPUNGE 11" ends in its number.
    for (const QByteArray &line : run.written())
        QVERIFY2(!line.endsWith(" EXPUNGE") || line.contains("UID EXPUNGE"), line.constData());
}

void TestImapMail::wholeMessageFramedAsForPop3_data() {
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<bool>("whole");

    QByteArray big = "Subject: big\r\n\r\n";
    // Each line begins with +OK and holds the word RETR, the marks of a status line and of an
    // echoed command. At 100000 bytes and more, the text is also far beyond the limit of 25600
    // used below.
    for (int i = 0; big.size() < 100'000; ++i) big += "+OK line " + QByteArray::number(i) + " RETR\r\n";
    QTest::newRow("small, no limit") << QByteArray("Subject: x\r\n\r\nbody\r\n") << qint64(0) << true;
    QTest::newRow("small, under the limit")
        << QByteArray("Subject: x\r\n\r\nbody\r\n") << qint64(25 * 1024) << true;
    QTest::newRow("without a last line end") << QByteArray("Subject: x\r\n\r\nbody") << qint64(0) << true;
    QTest::newRow("many pieces, lines that look like replies") << big << qint64(0) << true;
    // The one row in which the message does not arrive whole, so the framing at its end is missing
    // as well.
    QTest::newRow("cut at the limit") << big << qint64(25 * 1024) << false;
}

// What the preview collects: the echo, the status line, then the message; a reader that cuts the
// status line and the six characters of the end and adds CR LF has the message, byte for byte.
void TestImapMail::wholeMessageFramedAsForPop3() {
    QFETCH(QByteArray, message);
    QFETCH(qint64, limit);
    QFETCH(bool, whole);
    Run run;
    QByteArrayList steps = listed();
    // Entry 9 is the listing's answer for message 2. It gets the real size of this row's message,
    // from which the control works out how much to ask for, and an empty header.
    steps[9] = "S:* 2 FETCH (UID 11 RFC822.SIZE " + QByteArray::number(message.size()) +
               " FLAGS () BODY[HEADER] {0}\r\n)\r\n$ OK done\r\n";
    run.play(steps);
    run.mail.MessageLimitBytes = limit;
    // The same sum as the control's, needed to predict its command. Without a limit the 20-byte
    // message gives 20 + 2 + 65536 = 65558. With the limit of 25600 the smaller number counts, so
    // the long message is asked for as <0.25600>.
    const qint64 asked = limit > 0 ? qMin<qint64>(limit, message.size() + message.size() / 8 + 65536)
                                   : message.size() + message.size() / 8 + 65536;
    // A server sends no more than the message has, so the 20-byte message comes whole although
    // 65558 bytes were asked for.
    const QByteArray sent = message.left(asked);
    QList<QPair<qint64, qint64>> progress;
    QObject::connect(&run.mail, &MailControl::OnProgress, [&](qint64 n, qint64 d) {
        progress.append({n, d});
    });
    // The first half: the progress shows, no piece yet, as the pieces come from the whole.
    const QByteArray response =
        "* 2 FETCH (UID 11 BODY[]<0> {" + QByteArray::number(sent.size()) + "}\r\n" + sent + ")\r\n$ OK\r\n";
    // Half of the response can end before the message begins: for the 20-byte message it has 63
    // bytes, and the first 31 stop inside the line that announces the literal. The progress must
    // be above zero even then, so along the way it counts the bytes received and not those of the
    // message.
    run.play({"message:2", "C:UID FETCH 11 (BODY.PEEK[]<0." + QByteArray::number(asked) + ">)",
              "S:" + response.left(response.size() / 2)});
    QVERIFY(run.pieces.isEmpty());
    QVERIFY(!progress.isEmpty());
    QVERIFY(progress.last().first > 0 && progress.last().first <= response.size() / 2);
    run.play({"S:" + response.mid(response.size() / 2), "wait"});
    QCOMPARE(run.events.last(), QStringLiteral("done"));
    QVERIFY(run.pieces.size() >= 2);
    QCOMPARE(run.pieces.first(), QStringLiteral("RETR 2"));
    QVERIFY(run.pieces.at(1).startsWith(QLatin1String("+OK ")));
    // The long message is full of lines that begin with +OK, so the text must be divided where no
    // piece starts with one. A reader that judges a piece by its beginning could otherwise take
    // message text for a status line.
    for (int i = 2; i < run.pieces.size(); ++i) {
        QVERIFY(!run.pieces.at(i).startsWith(QLatin1String("+OK")));
        QVERIFY(!run.pieces.at(i).startsWith(QLatin1String("RETR")));
    }
    // Starts at piece 1 to leave out the echo, then cuts the status line up to its line end.
    // toLatin1() gives the bytes back, as the pieces carry one byte in each character.
    QByteArray all;
    for (int i = 1; i < run.pieces.size(); ++i) all += run.pieces.at(i).toLatin1();
    all.remove(0, all.indexOf("\r\n") + 2);
    if (whole) {
        QVERIFY(all.endsWith(QByteArray("\r\n.\r\n") + ImapMail::kEndOfTransfer));
        // Six bytes are CR LF, the dot, CR LF and the end mark. For "body\r\n" this leaves "body",
        // and the line end added next restores the message. One that came without a last line end
        // has gained one, which the comparison allows for.
        all.chop(6);
        all += "\r\n";
        QCOMPARE(all, message.endsWith("\r\n") ? message : message + "\r\n");
    } else {
        // A cut message is exactly its first 25600 bytes, with no dot line and no end mark after
        // them.
        QCOMPARE(all, message.left(limit));
    }
    QVERIFY(!progress.isEmpty());
    // At the end the progress names the message's bytes received and its full size, so a cut
    // message stays visibly below its total.
    QCOMPARE(progress.last(), (QPair<qint64, qint64>(sent.size(), message.size())));
}

// As with POP3, even a command refused at once reports on a later turn of the event loop, and
// only the newest command reports.
void TestImapMail::nothingCompletesInsideTheCall() {
    Run run;
    run.mail.Security = MailSecurity::None;
    run.mail.Connect();
    // The Connect is refused because of its security setting, yet the caller must not hear of it
    // before the call returns.
    QVERIFY(run.events.isEmpty());
    QCOMPARE(run.sockets.made, 0);  // never a connection without encryption
    run.mail.Security = MailSecurity::Tls;
    run.mail.Host.clear();
    // Follows without a turn of the event loop, so it replaces the first Connect. One event is
    // expected below for the two calls, and it is about the missing host.
    run.mail.Connect();
    QCoreApplication::processEvents();
    QCOMPARE(run.events.size(), 1);
    QVERIFY2(run.events.first().startsWith(code(ImapMail::kInvalidRequest) + "No mail server"),
             qPrintable(run.events.first()));
}

// The connection drops at each point of a check and its deletion: every command reports exactly
// once, a deletion counts as done only once the server confirmed the expunge, and the control
// lists again at the next Connect.
void TestImapMail::dropAtEveryStep() {
    // Twenty steps: the deletion switch, the eleven of listed() and the eight of the deletion. The
    // loop plays the first k of them and then cuts the connection.
    const QByteArrayList steps = QByteArrayList{"notrash"} + listed() +
                                 QByteArrayList{"mark:2",
                                                "wait",
                                                "quit",
                                                "C:UID STORE 11 +FLAGS.SILENT (\\Deleted)",
                                                "S:$ OK\r\n",
                                                "C:UID EXPUNGE 11",
                                                "S:* 2 EXPUNGE\r\n$ OK\r\n",
                                                "C:LOGOUT"};
    // The index of the server's answer to the expunge, 18. The first round that plays it is k =
    // 19, so k > expunged means that the deletion was confirmed.
    const qsizetype expunged = steps.indexOf("S:* 2 EXPUNGE\r\n$ OK\r\n");
    const QByteArrayList commands = {"connect", "mark:2", "quit"};
    // With k = 3 the last step played is accept. Fewer steps would leave no accepted connection to
    // drop.
    for (qsizetype k = 3; k <= steps.size(); ++k) {  // from the connection's first byte on
        Run run;
        int issued = 0;
        run.play(steps.mid(0, k));
        // The steps that owe a report. notrash is not among them, as it only sets a property.
        for (const QByteArray &s : steps.mid(0, k)) issued += commands.contains(s);
        run.sockets.socket->fails(MailSocket::Failure::Network);
        QCoreApplication::processEvents();
        const QString where =
            QStringLiteral("dropped after \"%1\"").arg(QString::fromLatin1(steps.at(k - 1)));
        QVERIFY2(run.events.size() == issued,
                 qPrintable(where + ": " + run.events.join(QLatin1String(" | "))));
        if (steps.mid(0, k).contains("quit"))
            QVERIFY2((run.events.last() == QLatin1String("done")) == (k > expunged),
                     qPrintable(where + ": " + run.events.last()));
        // On the lost connection a further quit still has to report once; whether as success or as
        // error is left open here.
        run.mail.setAction(MailControl::kActionQuit);
        QCoreApplication::processEvents();
        QVERIFY2(run.events.size() == issued + 1, qPrintable(where));
        // The next check starts afresh on a new connection.
        run.events.clear();
        // The same control plays the full listing again. Its new socket resets the count of
        // checked lines in step(), so the script starts from the first line.
        run.play(listed());
        QVERIFY2(run.events == QStringList{"done"},
                 qPrintable(where + ": " + run.events.join(QLatin1String(" | "))));
        QCOMPARE(run.mail.PopMessageCount(), 2);
    }
}

// Connected for a whole message (Flags without the header bit, as the preview does), the listing
// carries no headers; a header asked for later is read from the message's first bytes.
void TestImapMail::aPreviewConnectionListsNoHeaders() {
    Run run;
    // Has to be set before Connect, because the control decides at the listing whether to fetch
    // the headers.
    run.mail.Flags = MailControl::kFlagsMessage;
    QByteArrayList steps = listed();
    steps[7] = "C:UID FETCH 1:* (UID RFC822.SIZE FLAGS)";
    steps[8] = "S:* 1 FETCH (UID 10 RFC822.SIZE 120 FLAGS (\\Seen))\r\n";
    steps[9] = "S:* 2 FETCH (UID 11 RFC822.SIZE 2000 FLAGS ())\r\n$ OK done\r\n";
    run.play(steps);
    QCOMPARE(run.events, QStringList{"done"});
    QCOMPARE(run.mail.MessageSize(1), 2000);
    QCOMPARE(run.mail.UniqueID(1), QStringLiteral("7.11"));

    const QByteArray first = kHeader2 + "Body text\r\n\r\nmore\r\n";
    // The listing gave no header length, so the request goes by the listed size of the message,
    // 2000 bytes. The header ends at the first blank line; the text after it, with a blank line of
    // its own, must not get into HeaderText.
    run.play({"header:2", "C:UID FETCH 11 (BODY.PEEK[]<0.2000>)",
              "S:* 2 FETCH (UID 11 BODY[]<0> {" + QByteArray::number(first.size()) + "}\r\n" + first +
                  ")\r\n$ OK\r\n",
              "wait"});
    QCOMPARE(run.events.last(), QStringLiteral("done"));
    QCOMPARE(run.mail.header().Subject, QStringLiteral("second"));
    QCOMPARE(run.mail.header().HeaderText, QString::fromLatin1(kHeader2.chopped(2)));
}

// With QRESYNC the next Connect, on another control too, starts from what the listing left: one
// message vanished and two new ones, the kept headers at hand without a round trip, those handed
// out before included. Another folder of the same account is listed anew.
void TestImapMail::resyncsFromTheKeptListing() {
    const QByteArray caps = "IMAP4rev1 AUTH=PLAIN SASL-IR UIDPLUS CONDSTORE QRESYNC";
    const QByteArray header3 = "Subject: third\r\n\r\n";
    // The steps up to the logon, the same for the three controls below, followed by each one's
    // own. The logon line is a prefix, as the name differs from that in Run.
    auto logon = [&](const QByteArrayList &select) {
        return QByteArrayList{"connect", "accept", "S:* OK [CAPABILITY " + caps + "] ready\r\n",
                              "C:AUTHENTICATE PLAIN ...", "S:$ OK [CAPABILITY " + caps + "] in\r\n"} +
               select;
    };
    {
        // This control is destroyed at the end of the block, so what the next one starts from must
        // have been kept outside it. The SELECT with CONDSTORE brings the mod-sequence 50, which
        // the next check names to the server.
        Run first;
        first.mail.LogonName = QStringLiteral("resync");
        first.play(logon(
            QByteArrayList{"C:SELECT \"INBOX\" (CONDSTORE)",
                           "S:* 2 EXISTS\r\n* OK [UIDVALIDITY 7] v\r\n* OK [HIGHESTMODSEQ 50] m\r\n$ OK\r\n",
                           "C:UID FETCH 1:* (UID RFC822.SIZE FLAGS BODY.PEEK[HEADER])",
                           "S:* 1 FETCH (UID 10 RFC822.SIZE 120 FLAGS () BODY[HEADER] {" +
                               QByteArray::number(kHeader1.size()) + "}\r\n" + kHeader1 + ")\r\n",
                           "S:* 2 FETCH (UID 11 RFC822.SIZE 2000 FLAGS () BODY[HEADER] {" +
                               QByteArray::number(kHeader2.size()) + "}\r\n" + kHeader2 + ")\r\n$ OK\r\n",
                           "wait", "header:2", "wait", "quit"} +
            kLogout));
        QCOMPARE(first.events, (QStringList{"done", "done", "done"}));
    }
    Run again;
    again.mail.LogonName = QStringLiteral("resync");
    // (7 50) are the UIDVALIDITY and the mod-sequence of the first check. Of the kept UIDs 10 and
    // 11 the server reports 10 as vanished, so only UIDs from 12 on are fetched: one kept and two
    // new ones make the three of EXISTS.
    again.play(
        logon({"C:ENABLE QRESYNC", "S:* ENABLED QRESYNC\r\n$ OK\r\n", "C:SELECT \"INBOX\" (QRESYNC (7 50))",
               "S:* 3 EXISTS\r\n* OK [UIDVALIDITY 7] v\r\n* OK [HIGHESTMODSEQ 60] m\r\n"
               "* VANISHED (EARLIER) 10\r\n$ OK\r\n",
               "C:UID FETCH 12:* (UID RFC822.SIZE FLAGS BODY.PEEK[HEADER])",
               "S:* 2 FETCH (UID 12 RFC822.SIZE 30 FLAGS () BODY[HEADER] {" +
                   QByteArray::number(header3.size()) + "}\r\n" + header3 + ")\r\n",
               "S:* 3 FETCH (UID 13 RFC822.SIZE 40 FLAGS () BODY[HEADER] {0}\r\n)\r\n$ OK\r\n", "wait"}));
    QCOMPARE(again.events, QStringList{"done"});
    QCOMPARE(again.mail.PopMessageCount(), 3);
    // The kept message moves from the second place to the first, with its id and size unchanged.
    QCOMPARE(again.mail.UniqueID(0), QStringLiteral("7.11"));
    QCOMPARE(again.mail.MessageSize(0), 2000);
    QCOMPARE(again.mail.UniqueID(2), QStringLiteral("7.13"));
    // Each header at hand, the kept one handed out in the first check too: nothing is fetched.
    for (const auto &[number, subject] : {std::pair{"1", "second"}, {"2", "third"}, {"3", ""}}) {
        again.play({"header:" + QByteArray(number), "wait"});
        QCOMPARE(again.events.last(), QStringLiteral("done"));
        QCOMPARE(again.mail.header().Subject, QString::fromLatin1(subject));
    }
    again.play({"quiet"});
    // One report for the listing and one for each of the three headers.
    QCOMPARE(again.events.size(), 4);

    Run other;
    other.mail.LogonName = QStringLiteral("resync");
    other.mail.Folder = QStringLiteral("Lists");
    // Logon name and capabilities are the same as before, but the SELECT carries no (QRESYNC ...)
    // for the other folder: the numbers kept for INBOX mean nothing there. The script ends with
    // that command.
    other.play(logon({"C:SELECT \"Lists\" (CONDSTORE)"}));
}

QTEST_GUILESS_MAIN(TestImapMail)
#include "tst_imap_mail.moc"
