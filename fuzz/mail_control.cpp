// SPDX-License-Identifier: GPL-3.0-or-later
// The whole mail control, TmMail, against a scripted server and a clock that moves only when the
// script says, checking what must never happen whatever the server sends:
// - credentials (USER, PASS, AUTH, the login, the password) written before TLS on an account that
//   wants TLS or STARTTLS;
// - the password, or the SASL answer that carries it, in an OnDebug text or an error message;
// - two completions (OnDone or OnAsyncError) for one command, or one inside the command's call;
// - a command that never completes, however long the clock then runs;
// - whole-message pieces that a reader could take for the status line or the echo.
//
// Input: a script, one step a line (the first character says what, the rest is its argument):
//   S<text>  the server sends text and CR LF      L<text>  text and a bare LF
//   P<text>  text without a line end              R<n> <text>  text and CR LF, n times
//   B<n>     a line of n letters and CR LF        A  the connection is up
//   E  the TLS handshake after STLS is done (only once the control started it)
//   F<d>  the socket fails (d picks the failure)  T<ms>  the clock moves on
//   W  queued calls run (they also run after every step that is no command)
//   c  Connect     h<n>  header of n     m<n>  whole message n     d<id>  DELE of MessageID id
//   q  QUIT        a  abort              x<n>  action n
//   #<words>  settings, on the first line only: tls starttls none nopipe nodebug longpw utf8pw
//             nohost slow window=<n> reply=<ms> connect=<ms>
#include "FuzzSupport.h"
#include "controls/mail/MailSocket.h"
#include "controls/mail/Pop3Protocol.h"
#include "controls/mail/TmMail.h"
#include "platform/SteadyClock.h"

#include <QPointer>
#include <QStringList>

#include <algorithm>
#include <memory>

using namespace pelnoria;
using namespace pelnoria::fuzz;

namespace {

constexpr qsizetype kMaxSteps = 4000;
constexpr qsizetype kMaxServerBytes = 8 * 1024 * 1024;  // what one script may send in all
constexpr qint64 kMaxClockStep = 10 * 60 * 1000;

struct Credentials {
    QString login, password;
    QByteArray loginBytes, passwordBytes, sasl;
    // What a report or the server's bytes are searched for, made once per run.
    QString passwordStart, saslText;  // the password's first 12 characters, the SASL answer
    QByteArray passwordStartBytes;
};

// What the harness knows of the run, shared with the sockets it hands out.
struct Run {
    MailSecurity security = MailSecurity::Tls;
    Credentials credentials;
    QByteArray serverSent;  // everything the script sent, so a secret the server echoes is no leak
    // Whether the script sent the password (its first 12 characters) or the SASL answer itself,
    // kept up to date as it sends: searching all it sent for every text the control reports
    // made a long run quadratic.
    bool passwordSent = false, saslSent = false;

    void serverSends(QByteArrayView bytes) {
        const qsizetype from = serverSent.size();
        serverSent.append(bytes);
        auto sentNow = [&](const QByteArray &secret) {
            if (secret.isEmpty()) return true;  // as QByteArray::contains() has it
            return serverSent.indexOf(secret, qMax<qsizetype>(0, from - secret.size() + 1)) >= 0;
        };
        passwordSent = passwordSent || sentNow(credentials.passwordStartBytes);
        saslSent = saslSent || sentNow(credentials.sasl);
    }
};

// One connection's socket, played by the script.
class ScriptedSocket final : public MailSocket {
public:
    explicit ScriptedSocket(Run &run) : m_run(run) {}

    void connectToHost(const QString &, quint16, bool tls) override {
        if (m_run.security == MailSecurity::Tls) check(tls, "a TLS account connected without TLS");
        m_tls = tls;
        m_opened = true;
    }
    void startEncryption() override {
        check(m_up, "STLS handshake started on a connection that is not up");
        m_encryptionStarted = true;
    }
    void write(const QByteArray &data) override {
        if (tracing()) trace("client writes", QString::fromLatin1(data));
        check(m_up, "written before the connection was up");
        check(!m_aborted, "written after the connection was dropped");
        if (m_run.security != MailSecurity::None && !secure()) checkNoCredentials(data);
    }
    QByteArray readAll() override { return std::exchange(m_incoming, {}); }
    void abort() override { m_aborted = true; }

    // Script steps. A dropped connection gives no signal any more (the control disconnected).
    void accept() {
        if (!m_opened || m_up || m_aborted) return;
        m_up = true;
        emit connected();
    }
    void finishTls() {
        if (!m_encryptionStarted || m_encrypted || m_aborted) return;
        m_encrypted = true;
        emit encrypted();
    }
    void sends(QByteArrayView bytes) {
        if (!m_up || m_aborted) return;
        m_run.serverSends(bytes);
        m_incoming.append(bytes);
        emit readyRead();
    }
    void fails(int which) {
        if (!m_opened || m_aborted) return;
        static constexpr Failure kFailures[] = {Failure::Refused, Failure::HostNotFound, Failure::Closed,
                                                Failure::Network, Failure::Tls};
        emit failed(kFailures[unsigned(which) % 5], QStringLiteral("scripted failure"));
    }

private:
    bool secure() const { return (m_tls && m_up) || m_encrypted; }

    void checkNoCredentials(const QByteArray &data) const {
        const Credentials &c = m_run.credentials;
        for (const QByteArray &secret : {c.passwordBytes, c.loginBytes, c.sasl})
            check(!data.contains(secret), "credentials written before TLS",
                  [&] { return QString::fromLatin1(data); });
        for (const char *verb : {"USER", "PASS", "AUTH"})
            check(!data.contains(verb), "a log-on command written before TLS",
                  [&] { return QString::fromLatin1(data); });
    }

    Run &m_run;
    QByteArray m_incoming;
    bool m_tls = false, m_opened = false, m_up = false, m_aborted = false;
    bool m_encryptionStarted = false, m_encrypted = false;
};

// Watches what the control reports.
struct Observer {
    Run *run = nullptr;
    bool inCommand = false;  // a command call is running
    bool commandGiven = false;
    int completions = 0;  // since the newest command
    bool debugOn = true;  // Debug 1: protocol lines and pieces come through OnDebug
    bool messageCommand = false;
    bool transferOpen = false;  // pieces of a whole message are coming
    bool transferEnded = false;
    QString tail;  // the end of the pieces so far: the end of the data may span two

    void commandStarted(bool wholeMessage) {
        commandGiven = true;
        completions = 0;
        messageCommand = wholeMessage;
    }
    void completed(bool done) {
        trace("completion", done ? QStringLiteral("OnDone") : QStringLiteral("OnAsyncError"));
        check(!inCommand, "a completion inside the command's call");
        check(commandGiven, "a completion without a command");
        ++completions;
        check(completions == 1, "two completions for one command");
        if (done && messageCommand && debugOn)
            check(transferEnded, "a whole message reported done before its last piece");
    }
    void secretsAbsent(const QString &text, const char *where) const {
        const Credentials &c = run->credentials;
        if (!run->passwordSent) check(!text.contains(c.passwordStart), where, text);
        if (!run->saslSent) check(!text.contains(c.saslText), where, text);
    }
    void debugText(const QString &text) {
        trace("OnDebug", text);
        secretsAbsent(text, "the password in an OnDebug text");
        // Protocol lines are made printable; only data pieces keep their CR LF.
        const bool piece = text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')) ||
                           text.endsWith(QChar(TmMail::kEndOfTransfer));
        if (!piece) {
            checkDisplaySafe(text, 1000, "a protocol line in OnDebug not printable");
            // The echo of the RETR a whole-message command sends: its message's pieces follow.
            if (inCommand && messageCommand && text.startsWith(QLatin1String("RETR "))) {
                transferOpen = false;
                transferEnded = false;
                tail.clear();
            }
            return;
        }
        // Pieces of a transfer that a newer command left running still come in this form.
        if (!transferOpen) {
            check(text.startsWith(QLatin1String("+OK")),
                  "the first piece of a message is not its status line", text);
            transferOpen = true;
        } else {
            check(!text.startsWith(QLatin1String("+OK")) && !text.startsWith(QLatin1String("RETR")),
                  "a later piece of a message looks like a status line or the echo", text);
        }
        tail = (tail + text).right(6);
        if (tail == QLatin1String("\r\n.\r\n") + QChar(TmMail::kEndOfTransfer)) {
            transferEnded = true;
            transferOpen = false;  // a next transfer starts with its status line again
            tail.clear();
        }
    }
};

// Text before and after the first sep (the whole text and nothing when there is none).
QByteArray before(const QByteArray &text, char sep) {
    const qsizetype at = text.indexOf(sep);
    return at < 0 ? text : text.left(at);
}
QByteArray after(const QByteArray &text, char sep) {
    const qsizetype at = text.indexOf(sep);
    return at < 0 ? QByteArray() : text.mid(at + 1);
}

qint64 numberOf(const QByteArray &text, qint64 max) {
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? std::clamp<qint64>(v, -max, max) : 0;
}

void applySettings(const QByteArray &words, TmMail &mail, Run &run) {
    for (const QByteArray &w : words.split(' ')) {
        const QByteArray key = before(w, '='), value = after(w, '=');
        if (key == "tls") run.security = MailSecurity::Tls;
        if (key == "starttls") run.security = MailSecurity::StartTls;
        if (key == "none") run.security = MailSecurity::None;
        if (key == "nopipe") mail.UsePipelining = false;
        if (key == "nodebug") mail.Debug = 0;
        if (key == "longpw") run.credentials.password = QStringLiteral("Pw-7q9zk!").repeated(40);
        if (key == "utf8pw") run.credentials.password = QStringLiteral("Pw-7q9zk\u00e4\u00df\u20ac");
        if (key == "nohost") mail.Host.clear();
        if (key == "slow") mail.TransferMinBytes = 1;
        if (key == "window") mail.PipelineBytes = int(numberOf(value, 1 << 20));
        if (key == "reply") mail.ReplyTimeoutMs = int(numberOf(value, kMaxClockStep));
        if (key == "connect") mail.ConnectTimeoutMs = int(numberOf(value, kMaxClockStep));
    }
    Credentials &c = run.credentials;
    c.loginBytes = c.login.toUtf8();
    c.passwordBytes = c.password.toUtf8();
    c.sasl = pop3::saslPlainResponse(c.login, c.password);
    c.passwordStart = c.password.left(12);
    c.passwordStartBytes = c.passwordStart.toUtf8();
    c.saslText = QString::fromLatin1(c.sasl);
    mail.Security = run.security;
    mail.LogonName = c.login;
    mail.LogonPassword = c.password;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    startCoreApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // The steps are taken where they stand in the input, never copied one by one.
    const QByteArrayView script(reinterpret_cast<const char *>(data), qsizetype(size));
    if (script.count('\n') + 1 > kMaxSteps) return -1;  // not added to the corpus
    const qsizetype firstEnd = script.indexOf('\n');
    const QByteArrayView firstStep = firstEnd < 0 ? script : script.first(firstEnd);

    Run run;
    run.credentials.login = QStringLiteral("fuzz.login");
    run.credentials.password = QStringLiteral("Pw-7q9zk!x");
    ManualSteadyClock clock;
    QPointer<ScriptedSocket> socket;
    auto mail = std::make_unique<TmMail>(
        nullptr, QString(),
        [&run, &socket]() -> std::unique_ptr<MailSocket> {
            auto s = std::make_unique<ScriptedSocket>(run);
            socket = s.get();
            return s;
        },
        &clock);
    mail->Host = QStringLiteral("pop.example.test");
    mail->Debug = 1;
    applySettings(QByteArray(), *mail, run);

    Observer observer;
    observer.run = &run;
    if (firstStep.startsWith('#')) applySettings(firstStep.sliced(1).toByteArray(), *mail, run);
    observer.debugOn = mail->Debug == 1;
    QObject::connect(mail.get(), &MailControl::OnDone, [&observer] { observer.completed(true); });
    QObject::connect(mail.get(), &MailControl::OnAsyncError, [&observer](int, const QString &text) {
        trace("error", text);
        observer.secretsAbsent(text, "the password in an error message");
        observer.completed(false);
    });
    QObject::connect(mail.get(), &MailControl::OnDebug,
                     [&observer](const QString &t) { observer.debugText(t); });
    QObject::connect(mail.get(), &MailControl::OnProgress, [](qint64 received, qint64 total) {
        check(received >= 0 && total >= 0, "negative progress");
    });

    auto command = [&](bool wholeMessage, auto &&call) {
        observer.commandStarted(wholeMessage);
        observer.inCommand = true;
        call();
        observer.inCommand = false;
    };

    qsizetype serverBytes = 0;
    auto send = [&](QByteArrayView bytes) {
        serverBytes += bytes.size();
        if (socket && serverBytes <= kMaxServerBytes) socket->sends(bytes);
    };

    for (QByteArrayView rest = script; !rest.isEmpty();) {
        const qsizetype end = rest.indexOf('\n');
        const QByteArrayView step = end < 0 ? rest : rest.first(end);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        if (step.isEmpty()) continue;
        if (tracing()) trace("step", QString::fromLatin1(step.first(qMin<qsizetype>(step.size(), 200))));
        const char op = step.at(0);
        const QByteArray arg = QByteArray::fromRawData(step.data() + 1, step.size() - 1);
        bool isCommand = true;
        switch (op) {
            case 'c':
                command(false, [&] { mail->Connect(); });
                break;
            case 'h':
                command(false,
                        [&] { mail->Retrieve(MailControl::kFlagsHeader, int(numberOf(arg, 1 << 30))); });
                break;
            case 'm':
                command(true,
                        [&] { mail->Retrieve(MailControl::kFlagsMessage, int(numberOf(arg, 1 << 30))); });
                break;
            case 'd':
                mail->MessageID = QString::fromLatin1(arg);
                command(false, [&] { mail->setAction(MailControl::kActionDelete); });
                break;
            case 'q':
                command(false, [&] { mail->setAction(MailControl::kActionQuit); });
                break;
            case 'a':
                command(false, [&] { mail->setAction(MailControl::kActionAbort); });
                break;
            case 'x':
                command(false, [&] { mail->setAction(int(numberOf(arg, 1 << 30))); });
                break;
            default:
                isCommand = false;
                break;
        }
        if (isCommand) continue;
        switch (op) {
            case 'S':
                send(arg + "\r\n");
                break;
            case 'L':
                send(arg + "\n");
                break;
            case 'P':
                send(arg);
                break;
            case 'R': {
                const qint64 times = std::clamp<qint64>(numberOf(before(arg, ' '), 20000), 0, 20000);
                const QByteArray line = after(arg, ' ') + "\r\n";
                if (line.size() * times <= kMaxServerBytes) send(line.repeated(times));
                break;
            }
            case 'B': {
                const qint64 n = std::clamp<qint64>(numberOf(arg, 2 << 20), 0, 2 << 20);
                send(QByteArray(n, 'x') + "\r\n");
                break;
            }
            case 'A':
                if (socket) socket->accept();
                break;
            case 'E':
                if (socket) socket->finishTls();
                break;
            case 'F':
                if (socket) socket->fails(int(numberOf(arg, 100)));
                break;
            case 'T':
                clock.advance(std::clamp<qint64>(numberOf(arg, kMaxClockStep), 0, kMaxClockStep));
                break;
            case '#':
                break;  // read before the first step
            default:
                break;
        }
        processEvents();
    }
    processEvents();

    // However the script ended, the newest command completes once its waits run out.
    for (int round = 0; observer.commandGiven && observer.completions == 0 && round < 50; ++round) {
        clock.advance(kMaxClockStep);
        processEvents();
    }
    if (observer.commandGiven) check(observer.completions == 1, "the newest command never completed");

    check(mail->PopMessageCount() >= 0 && mail->PopMessageCount() <= pop3::kMaxMessageCount, "message count");
    for (int i = 0; i < qMin(mail->PopMessageCount(), 5000); ++i) {
        const qint64 bytes = mail->MessageSize(i);
        check(bytes >= 0 && bytes <= pop3::kMaxMessageSize, "message size out of bounds");
        const QString id = mail->UniqueID(i);
        check(id.isEmpty() || pop3::isValidUniqueId(id.toLatin1()), "invalid unique id kept", id);
    }
    mail.reset();
    processEvents();
    return 0;
}
