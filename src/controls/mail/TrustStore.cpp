// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/mail/TrustStore.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSslConfiguration>

#include <future>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace pelnoria {
namespace {

// What tells that a file changed since it was read. A missing file has an identity of its own.
struct FileIdentity {
    bool exists = false;
    qint64 size = -1;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const FileIdentity &) const = default;
};

FileIdentity identityOf(const QString &path) {
    FileIdentity id;
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return id;
    id.exists = true;
    id.size = qint64(st.st_size);
    id.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    id.changedNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    id.device = quint64(st.st_dev);
    id.inode = quint64(st.st_ino);
#else
    QFileInfo info(path);
    if (!info.exists()) return id;
    id.exists = true;
    id.size = info.size();
    id.modifiedNs = info.lastModified().toMSecsSinceEpoch() * 1000000;
    id.changedNs = info.metadataChangeTime().toMSecsSinceEpoch() * 1000000;
#endif
    return id;
}

struct TrustedFile {
    FileIdentity identity;
    QList<QSslCertificate> certificates;
};

QMutex g_mutex;

// The system's authorities. Where the distribution keeps them all in one bundle, that file alone
// is read: the folder Qt reads holds each authority twice (a file of its own and the bundle),
// which costs a check twice the parsing at its start and twice the list at each handshake.
// The bundle is cut between its certificates into two parts that are parsed at once, on threads
// of their own: parsing a certificate costs far more than finding where it ends, and a check waits
// for the whole store before its handshake.
QList<QSslCertificate> readBundle(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray pem = file.readAll();
    constexpr int kParts = 2;
    static constexpr QByteArrayView kEnd("-----END CERTIFICATE-----");
    std::vector<std::future<QList<QSslCertificate>>> parts;
    qsizetype from = 0;
    for (int part = 1; part <= kParts && from < pem.size(); ++part) {
        qsizetype to = pem.size();
        if (part < kParts) {
            const qsizetype end = pem.indexOf(kEnd, from + (pem.size() - from) / (kParts - part + 1));
            if (end >= 0) to = end + kEnd.size();
        }
        parts.push_back(std::async(std::launch::async, [chunk = pem.sliced(from, to - from)] {
            return QSslCertificate::fromData(chunk, QSsl::Pem);
        }));
        from = to;
    }
    QList<QSslCertificate> certificates;
    for (auto &part : parts) certificates += part.get();
    return certificates;
}

QList<QSslCertificate> readSystemAuthorities() {
    for (const char *bundle : {"/etc/ssl/certs/ca-certificates.crt", "/etc/pki/tls/certs/ca-bundle.crt"}) {
        QList<QSslCertificate> certificates = readBundle(QString::fromLatin1(bundle));
        if (!certificates.isEmpty()) return certificates;
    }
    return QSslConfiguration::systemCaCertificates();
}

// Read once per run, on a thread of its own from the first time they are asked for.
const std::shared_future<QList<QSslCertificate>> &systemAuthoritiesRead() {
    static const std::shared_future<QList<QSslCertificate>> read =
        std::async(std::launch::async, readSystemAuthorities).share();
    return read;
}

const QList<QSslCertificate> &systemAuthorities() { return systemAuthoritiesRead().get(); }

}  // namespace

void readSystemAuthoritiesAhead() { systemAuthoritiesRead(); }

QList<QSslCertificate> trustedAuthorities(const QString &trustedFile) {
    QList<QSslCertificate> authorities = systemAuthorities();
    if (trustedFile.isEmpty()) return authorities;

    static QHash<QString, TrustedFile> files;
    QMutexLocker lock(&g_mutex);
    const FileIdentity now = identityOf(trustedFile);
    auto known = files.find(trustedFile);
    if (known == files.end() || !(known->identity == now)) {
        TrustedFile read;
        read.identity = now;
        if (now.exists)
            read.certificates = QSslCertificate::fromPath(trustedFile, QSsl::Pem,
                                                          QSslCertificate::PatternSyntax::FixedString);
        known = files.insert(trustedFile, read);
    }
    authorities += known->certificates;
    return authorities;
}

}  // namespace pelnoria
