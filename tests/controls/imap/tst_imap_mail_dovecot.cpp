// SPDX-License-Identifier: GPL-3.0-or-later
// The IMAP mail control against the Dovecot of the test fixture, as the check, the deletion and
// the preview drive it: through the mail control's commands and events only.
#include "controls/imap/ImapMail.h"
#include "support/DovecotServer.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

using namespace pelnoria;
using namespace pelnoria::imap;
using pelnoria::test::DovecotServer;

namespace {

// The longest that one command may take in Box::run, in milliseconds. A command that has given
// neither signal by then counts as failed, with "no answer" as its error.
constexpr int kWaitMs = 20000;

// The number goes into sender and subject, so a test can tell by the subject which message a
// header belongs to. Every line ends in CR LF, which lets size() be compared directly with the
// size the control reports.
QByteArray message(int n, int bodyLines = 3) {
    QByteArray m = "From: Sender " + QByteArray::number(n) +
                   " <s@example.org>\r\nTo: u@example.org\r\nSubject: Message " + QByteArray::number(n) +
                   "\r\nX-Spam-Flag: NO\r\n\r\n";
    for (int i = 0; i < bodyLines; ++i) m += "Body line " + QByteArray::number(i) + "\r\n";
    return m;
}

// The real socket, counting what each connection reads and keeping the lines it writes.
struct Wire {
    qint64 read = 0;
    // Pieces of the written data split at LF, so a line keeps its trailing CR, and data that ends
    // in LF adds an empty entry.
    QByteArrayList written;
};

class CountingSocket final : public MailSocket {
public:
    // Takes ownership of the inner socket but not of the wire, which must outlive this object. The
    // inner signals are passed on one to one, so whoever listens to this socket hears what the
    // real one reports.
    CountingSocket(std::unique_ptr<MailSocket> inner, Wire *wire) : m_inner(std::move(inner)), m_wire(wire) {
        connect(m_inner.get(), &MailSocket::reached, this, &MailSocket::reached);
        connect(m_inner.get(), &MailSocket::connected, this, &MailSocket::connected);
        connect(m_inner.get(), &MailSocket::encrypted, this, &MailSocket::encrypted);
        connect(m_inner.get(), &MailSocket::readyRead, this, &MailSocket::readyRead);
        connect(m_inner.get(), &MailSocket::failed, this, &MailSocket::failed);
    }
    void connectToHost(const QString &host, quint16 port, bool tls) override {
        *m_wire = {};
        m_inner->connectToHost(host, port, tls);
    }
    void startEncryption() override { m_inner->startEncryption(); }
    void write(const QByteArray &data) override {
        m_wire->written += data.split('\n');
        m_inner->write(data);
    }
    QByteArray readAll() override {
        const QByteArray b = m_inner->readAll();
        m_wire->read += b.size();
        return b;
    }
    void abort() override { m_inner->abort(); }

private:
    std::unique_ptr<MailSocket> m_inner;
    Wire *m_wire;
};

// One control for one mailbox, and each command run to its OnDone or OnAsyncError.
struct Box {
    ImapMail mail;
    QString error;
    // Text of the OnDebug events in order of arrival. It is not emptied between commands, so a
    // test that wants one command's pieces clears it first.
    QStringList pieces;

    // With a wire, the control gets a factory that wraps each real socket in a CountingSocket;
    // without one it gets a default-constructed factory. The port must match the security mode, so
    // both are chosen from startTls.
    Box(const DovecotServer &server, const QString &user, bool startTls = false, Wire *wire = nullptr)
        : mail(nullptr, server.certificateFile(),
               wire ? MailSocketFactory([wire, factory = sslMailSocketFactory(server.certificateFile())] {
                   return std::unique_ptr<MailSocket>(new CountingSocket(factory(), wire));
               })
                    : MailSocketFactory()) {
        mail.Host = server.host();
        mail.Security = startTls ? MailSecurity::StartTls : MailSecurity::Tls;
        mail.Port = startTls ? server.imapPort() : server.imapsPort();
        mail.LogonName = user;
        mail.LogonPassword = QStringLiteral("pw");
        mail.Protocol = MailProtocol::Imap;
        QObject::connect(&mail, &MailControl::OnDebug, [this](const QString &p) { pieces << p; });
    }
    // The spies are set up before the command runs, so a signal sent from inside the command
    // itself is not missed. The first of the two signals ends the wait; if both have come, the
    // error decides. The text kept in error is the second argument of OnAsyncError.
    bool run(const std::function<void()> &command) {
        QSignalSpy done(&mail, &MailControl::OnDone);
        QSignalSpy failed(&mail, &MailControl::OnAsyncError);
        command();
        if (!QTest::qWaitFor([&] { return !done.isEmpty() || !failed.isEmpty(); }, kWaitMs)) {
            error = QStringLiteral("no answer");
            return false;
        }
        error = failed.isEmpty() ? QString() : failed.first().at(1).toString();
        return failed.isEmpty();
    }
    bool connect() {
        return run([this] { mail.Connect(); });
    }
    // The message number counts from 1 and is handed over as text before the action is set. Quit
    // names no message and leaves it at 0.
    bool action(int a, int number = 0) {
        mail.MessageID = QString::number(number);
        return run([this, a] { mail.setAction(a); });
    }
};

}  // namespace

class TestImapMailDovecot : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void listsAndPreviewsByteExact_data();
    void listsAndPreviewsByteExact();
    void deletesOneByUid_data();
    void deletesOneByUid();
    void secondCheckFetchesOnlyWhatChanged();

private:
    // Borrowed from DovecotServer::instance(), not deleted here. It is set in initTestCase, before
    // the first test function uses it.
    const DovecotServer *m_server = nullptr;
};

void TestImapMailDovecot::initTestCase() {
    m_server = DovecotServer::instance();
    // A skip in initTestCase skips the test functions of the class too, so none of them has to
    // check the pointer again.
    if (!m_server || !m_server->imapPort()) QSKIP("the Dovecot fixture with IMAP is not running");
}

void TestImapMailDovecot::listsAndPreviewsByteExact_data() {
    QTest::addColumn<bool>("startTls");
    QTest::newRow("TLS from the first byte") << false;
    QTest::newRow("STARTTLS") << true;
}

void TestImapMailDovecot::listsAndPreviewsByteExact() {
    QFETCH(bool, startTls);
    // The 4000 lines give the second message a body of 62890 bytes, far larger than its
    // neighbours. That is the one used below for the whole message and for the limit.
    const QList<QByteArray> mails = {message(1), message(2, 4000), message(3)};
    QStringList files;
    const QString user = m_server->createMailbox(QStringLiteral("pw"), mails, &files);
    // Index 1 is the second message. Its stored file, not the bytes built above, is what the
    // retrieved data is compared with.
    QFile file(files.at(1));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray held = file.readAll();

    Box box(*m_server, user, startTls);
    QVERIFY2(box.connect(), qPrintable(box.error));
    QCOMPARE(box.mail.PopMessageCount(), 3);
    QVERIFY(box.mail.HasUniqueIDs());
    // The part of the ID before the first dot has to be the same for all three messages. From an
    // ID of the form 17.2 this takes 17.
    const QString validity = box.mail.UniqueID(0).section(QLatin1Char('.'), 0, 0);
    for (int i = 0; i < 3; ++i) {
        // MessageSize and UniqueID count from 0, while Retrieve counts from 1, hence i here and i
        // + 1 below.
        QCOMPARE(box.mail.MessageSize(i), mails.at(i).size());
        QVERIFY(box.mail.UniqueID(i).startsWith(validity + QLatin1Char('.')));
        box.mail.Flags = MailControl::kFlagsHeader;
        QVERIFY(box.run([&] { box.mail.Retrieve(MailControl::kFlagsHeader, i + 1); }));
        QCOMPARE(box.mail.header().Subject, QStringLiteral("Message %1").arg(i + 1));
        QVERIFY(box.mail.header().HeaderText.contains(QLatin1String("X-Spam-Flag: NO")));
    }

    // The whole message, framed as a RETR: cut the status line and the six characters of the end,
    // add CR LF, and it is the file on the server.
    box.mail.Flags = MailControl::kFlagsMessage;
    box.mail.Debug = 1;
    QVERIFY2(box.run([&] { box.mail.Retrieve(MailControl::kFlagsHeader, 2); }), qPrintable(box.error));
    QVERIFY(box.pieces.size() > 2);
    QByteArray data;
    // The first piece is left out and the rest joined. toLatin1 turns each character up to U+00FF
    // back into one byte, which is what makes a byte-exact comparison possible.
    for (const QString &p : box.pieces.mid(1)) data += p.toLatin1();
    data.remove(0, data.indexOf("\r\n") + 2);
    data.chop(6);
    QCOMPARE(data + "\r\n", held);

    // With a limit, only that much comes.
    box.pieces.clear();
    // The earlier pieces had to be cleared, or the full message would be joined in again. Nothing
    // is chopped from the end this time: after the status line the data must be exactly the first
    // 1000 bytes of the file.
    box.mail.MessageLimitBytes = 1000;
    QVERIFY(box.run([&] { box.mail.Retrieve(MailControl::kFlagsHeader, 2); }));
    data.clear();
    for (const QString &p : box.pieces.mid(1)) data += p.toLatin1();
    data.remove(0, data.indexOf("\r\n") + 2);
    QCOMPARE(data, held.left(1000));

    QVERIFY(box.action(MailControl::kActionQuit));
    // Nothing was marked read: a second connection lists the same three, still unseen.
    QCOMPARE(m_server->mailboxFiles(user).size(), 3);
    // In a maildir, the file name carries the flags after ":2," and S stands for seen. Looking at
    // the names shows the state on the server without asking the control.
    for (const QString &f : m_server->mailboxFiles(user))
        QVERIFY2(!f.contains(QLatin1String(":2,S")), qPrintable(f));
}

void TestImapMailDovecot::deletesOneByUid_data() {
    QTest::addColumn<bool>("moveToTrash");
    QTest::addColumn<QString>("trashFolder");
    // An empty folder name is used twice: once where nothing is moved, and once where the folder
    // has to be found without the account naming it. Both moving rows must end up in the same
    // folder, Trash.
    QTest::newRow("expunged in place") << false << QString();
    QTest::newRow("to the folder the server marks as trash") << true << QString();
    QTest::newRow("to the folder the account names") << true << QStringLiteral("Trash");
}

void TestImapMailDovecot::deletesOneByUid() {
    QFETCH(bool, moveToTrash);
    QFETCH(QString, trashFolder);
    const QString user = m_server->createMailbox(QStringLiteral("pw"), {message(1), message(2), message(3)});
    {
        // This Box is gone before the mailbox is opened again, so what follows is read from the
        // server and not from state left in the control.
        Box box(*m_server, user);
        box.mail.MoveToTrash = moveToTrash;
        box.mail.TrashFolder = trashFolder;
        QVERIFY2(box.connect(), qPrintable(box.error));
        QVERIFY(box.action(MailControl::kActionDelete, 2));
        QVERIFY2(box.action(MailControl::kActionQuit), qPrintable(box.error));
    }
    Box inbox(*m_server, user);
    QVERIFY2(inbox.connect(), qPrintable(inbox.error));
    QCOMPARE(inbox.mail.PopMessageCount(), 2);
    inbox.mail.Flags = MailControl::kFlagsHeader;
    // With message 2 gone, the old message 3 has moved up to number 2.
    QVERIFY(inbox.run([&] { inbox.mail.Retrieve(MailControl::kFlagsHeader, 2); }));
    QCOMPARE(inbox.mail.header().Subject, QStringLiteral("Message 3"));
    QVERIFY(inbox.action(MailControl::kActionQuit));

    Box trash(*m_server, user);
    trash.mail.Folder = QStringLiteral("Trash");
    QVERIFY2(trash.connect(), qPrintable(trash.error));
    // The folder has to open in every row, also when nothing was moved. It must then be empty,
    // which shows that the message was expunged and not put there.
    QCOMPARE(trash.mail.PopMessageCount(), moveToTrash ? 1 : 0);
    if (moveToTrash) {
        trash.mail.Flags = MailControl::kFlagsHeader;
        QVERIFY(trash.run([&] { trash.mail.Retrieve(MailControl::kFlagsHeader, 1); }));
        QCOMPARE(trash.mail.header().Subject, QStringLiteral("Message 2"));
    }
}

// A check, a deletion by another client and a delivery, and a check again: the second listing
// comes from what the first left and what the server says changed, and fetches one header only.
void TestImapMailDovecot::secondCheckFetchesOnlyWhatChanged() {
    constexpr int kCount = 300;
    QList<QByteArray> mails;
    for (int i = 1; i <= kCount; ++i) mails << message(i);
    const QString user = m_server->createMailbox(QStringLiteral("pw"), mails);

    // Declared before the box because the box's socket keeps a pointer to it; locals are destroyed
    // in reverse order, so the wire goes last.
    Wire wire;
    Box box(*m_server, user, false, &wire);
    QVERIFY2(box.connect(), qPrintable(box.error));
    QCOMPARE(box.mail.PopMessageCount(), kCount);
    QStringList ids;
    for (int i = 0; i < kCount; ++i) ids << box.mail.UniqueID(i);
    for (int n : {1, 2, 3}) {  // as the check takes them: handed out, then let go
        QVERIFY(box.run([&] { box.mail.Retrieve(MailControl::kFlagsHeader, n); }));
        QCOMPARE(box.mail.header().Subject, QStringLiteral("Message %1").arg(n));
    }
    QVERIFY(box.action(MailControl::kActionQuit));
    // Copied now, since the second connect resets the wire.
    const qint64 firstRead = wire.read;

    {
        Box other(*m_server, user);
        QVERIFY2(other.connect(), qPrintable(other.error));
        QVERIFY(other.action(MailControl::kActionDelete, 2));
        QVERIFY2(other.action(MailControl::kActionQuit), qPrintable(other.error));
    }
    // One message less and one more leaves the count at 300. The count alone would not show a
    // change, so the IDs are compared below.
    m_server->deliver(user, message(1000));

    QVERIFY2(box.connect(), qPrintable(box.error));
    // Taken before any header is retrieved, so it measures the second listing alone.
    const qint64 secondRead = wire.read;
    QCOMPARE(box.mail.PopMessageCount(), kCount);
    // Index 1 is the deleted message 2. The other 299 IDs must keep their order at 0 to 298, and
    // the delivered message sits at 299 with an ID not seen before.
    ids.removeAt(1);
    for (int i = 0; i < kCount - 1; ++i) QCOMPARE(box.mail.UniqueID(i), ids.at(i));
    QVERIFY(!ids.contains(box.mail.UniqueID(kCount - 1)));
    QCOMPARE(box.mail.MessageSize(kCount - 1), message(1000).size());
    // Every header there, the kept ones too, those handed out in the first check included.
    for (const auto &[n, subject] : {std::pair{1, 1}, {2, 3}, {150, 151}, {kCount, 1000}}) {
        // Numbers after the deleted message point one further on: 2 is now Message 3 and 150 is
        // Message 151, while 300 is the delivered Message 1000.
        QVERIFY2(box.run([&] { box.mail.Retrieve(MailControl::kFlagsHeader, n); }), qPrintable(box.error));
        QCOMPARE(box.mail.header().Subject, QStringLiteral("Message %1").arg(subject));
    }
    QVERIFY(box.action(MailControl::kActionQuit));

    // The reset on connect means these are the commands of the second connection alone.
    const QByteArray commands = wire.written.join('\n');
    QVERIFY2(commands.contains("ENABLE QRESYNC") && commands.contains(" (QRESYNC ("), commands.constData());
    // The new mailbox gave its 300 messages UIDs up to 300, so asking from 301 on brings just the
    // delivery. A range starting at 1 would be a full listing again.
    QVERIFY2(commands.contains(" UID FETCH " + QByteArray::number(kCount + 1) + ":* "), commands.constData());
    QVERIFY2(!commands.contains("UID FETCH 1:*"), commands.constData());
    QVERIFY2(secondRead * 10 < firstRead,
             qPrintable(QStringLiteral("%1 then %2").arg(firstRead).arg(secondRead)));
    qInfo("first check read %lld bytes, the second %lld", firstRead, secondRead);
}

QTEST_GUILESS_MAIN(TestImapMailDovecot)
#include "tst_imap_mail_dovecot.moc"
