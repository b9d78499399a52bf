// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace pelnoria::test {

// The throw-away Dovecot of the CTest fixture "dovecot" (tests/fixtures/dovecot-fixture.sh), as
// described by the key=value file the fixture writes under the build folder.
class DovecotServer {
public:
    // The running fixture, or nullptr when this test was started without it (the test then QSKIPs).
    // PELNORIA_DOVECOT_FIXTURE names another description file than the build folder's.
    static const DovecotServer *instance();
    // A server described by the file at `path` (the benchmark starts its own); nullptr when the
    // file is missing or its server is not running.
    static std::unique_ptr<DovecotServer> fromDescription(const QString &path);

    QString host() const { return m_host; }                    // "127.0.0.1"
    quint16 pop3Port() const { return m_pop3Port; }            // plain POP3 offering STLS
    quint16 pop3sPort() const { return m_pop3sPort; }          // POP3 over TLS from the first byte
    quint16 imapPort() const { return m_imapPort; }            // plain IMAP offering STARTTLS
    quint16 imapsPort() const { return m_imapsPort; }          // IMAP over TLS from the first byte
    QString certificateFile() const { return m_certificate; }  // PEM to trust through the profile

    // A new user with a unique name and these messages in Maildir/new, message 1 first (the file
    // names carry increasing times, which is the order Dovecot numbers them in). Returns the user
    // name; *files receives each message's file path. The password must not hold ':' or a line end.
    QString createMailbox(const QString &password, const QList<QByteArray> &messages,
                          QStringList *files = nullptr) const;
    // Delivers one more message into the user's Maildir/new, numbered after those already there.
    // Returns its file path, or an empty text when it cannot be written.
    QString deliver(const QString &user, const QByteArray &message) const;
    // Every message file in new/ and cur/, sorted. Dovecot may move a file from new/ to cur/ and
    // append ":2,<flags>" to its name; messageKey() gives the part that stays.
    QStringList mailboxFiles(const QString &user) const;
    static QString messageKey(const QString &filePath);

private:
    QString m_host;
    quint16 m_pop3Port = 0;
    quint16 m_pop3sPort = 0;
    quint16 m_imapPort = 0;
    quint16 m_imapsPort = 0;
    QString m_certificate;
    QString m_passwdFile;  // the folder of the users' passwd-files
    QString m_homes;
};

}  // namespace pelnoria::test
