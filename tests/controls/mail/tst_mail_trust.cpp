// SPDX-License-Identifier: GPL-3.0-or-later
// Which certificates a connection trusts: the system's store once per run, and the profile's file
// as it is on disk now, whatever became of it since it was last read.
#include "controls/mail/TrustStore.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QSet>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace pelnoria;

namespace {

// Two self-signed certificates of the same length, so that only the content tells them apart.
const QByteArray kFirst =
    "-----BEGIN CERTIFICATE-----\n"
    "MIIBnTCCAUOgAwIBAgIUdeDxI64uywiWtosEXAjKFyHWsqMwCgYIKoZIzj0EAwIw\n"
    "IzEhMB8GA1UEAwwYdHJ1c3RlZC1vbmUuZXhhbXBsZS50ZXN0MCAXDTI2MTIyMjA3\n"
    "MzMwOFoYDzIxMjYxMTI4MDczMzA4WjAjMSEwHwYDVQQDDBh0cnVzdGVkLW9uZS5l\n"
    "eGFtcGxlLnRlc3QwWTATBgcqhkjOPQIBBggqhkjOPQMBBwNCAAShOzR9BgbYQ1W7\n"
    "/Wa/jNyylbpoaYOYHAAtbzrAJhGxqPlsyqj7P+7/Vnm98YkGmZo1xZiEcaHT+bf6\n"
    "fw9VoAVQo1MwUTAdBgNVHQ4EFgQUKgjV8sZ9RPGx637yJ/x85ImCxj0wHwYDVR0j\n"
    "BBgwFoAUKgjV8sZ9RPGx637yJ/x85ImCxj0wDwYDVR0TAQH/BAUwAwEB/zAKBggq\n"
    "hkjOPQQDAgNIADBFAiEAiuD7EZLQeymYwYNjH+sn1JXHBhLpfo7h/B0NF5gJ0zQC\n"
    "ICK+uZafQPC00X/EIEtcTlX0QzNakJ0fV8ljf4plxyrR\n"
    "-----END CERTIFICATE-----\n";
const QByteArray kSecond =
    "-----BEGIN CERTIFICATE-----\n"
    "MIIBnTCCAUOgAwIBAgIUalFuGKKeqTneWO23OWaaBnfwV+cwCgYIKoZIzj0EAwIw\n"
    "IzEhMB8GA1UEAwwYdHJ1c3RlZC10d28uZXhhbXBsZS50ZXN0MCAXDTI2MTIyMjA3\n"
    "MzMwOFoYDzIxMjYxMTI4MDczMzA4WjAjMSEwHwYDVQQDDBh0cnVzdGVkLXR3by5l\n"
    "eGFtcGxlLnRlc3QwWTATBgcqhkjOPQIBBggqhkjOPQMBBwNCAASBmXJG9gKw7uIf\n"
    "VEL9SzYwdEiHp9nEXL0UFTQdX/8EOQzsIbp1niLDDIE+V6wqg7MIVKcNNYzK6m4O\n"
    "q4EgN//Ro1MwUTAdBgNVHQ4EFgQUYxe/TYmUUL50aDC7i7LOFY38qmowHwYDVR0j\n"
    "BBgwFoAUYxe/TYmUUL50aDC7i7LOFY38qmowDwYDVR0TAQH/BAUwAwEB/zAKBggq\n"
    "hkjOPQQDAgNIADBFAiEA2k7ThJlCE0ZR5h+A3wpbvLjKTnMn+uG2WHYizCs+GbMC\n"
    "IDX6e0+WIgvDhxXnKpyL54n10lgtD/sWYQV91cy22vn4\n"
    "-----END CERTIFICATE-----\n";

bool write(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QStringList commonNames(const QList<QSslCertificate> &certificates) {
    QStringList names;
    for (const QSslCertificate &c : certificates) {
        const QString cn = c.subjectInfo(QSslCertificate::CommonName).value(0);
        if (cn.endsWith(QLatin1String(".example.test"))) names.append(cn);
    }
    return names;
}

}  // namespace

class TestMailTrust : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(kFirst.size(), kSecond.size()); }

    // Every authority of the system's store, each once (the store's folder names most of them twice).
    void systemStoreIsTrusted() {
        auto digests = [](const QList<QSslCertificate> &certificates) {
            QSet<QByteArray> set;
            for (const QSslCertificate &c : certificates) set.insert(c.digest(QCryptographicHash::Sha256));
            return set;
        };
        const QSet<QByteArray> system = digests(QSslConfiguration::systemCaCertificates());
        QVERIFY(!system.isEmpty());
        for (const QString &file : {QString(), QStringLiteral("/nonexistent/trusted.pem")}) {
            const QList<QSslCertificate> trusted = trustedAuthorities(file);
            QCOMPARE(digests(trusted), system);
            QCOMPARE(trusted.size(), system.size());
        }
    }

    void changedFileTakesEffect_data() {
        QTest::addColumn<QByteArray>("before");  // empty: no file
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("after");
        const QString first = QStringLiteral("trusted-one.example.test");
        const QString second = QStringLiteral("trusted-two.example.test");
        QTest::newRow("file appears") << QByteArray() << "write second" << QStringList{second};
        QTest::newRow("rewritten in place, same size, later")
            << kFirst << "write second, same size" << QStringList{second};
        QTest::newRow("replaced, same size and time") << kFirst << "replace by second" << QStringList{second};
        QTest::newRow("certificate added") << kFirst << "append second" << QStringList{first, second};
        QTest::newRow("emptied") << kFirst << "empty" << QStringList{};
        QTest::newRow("removed") << kFirst << "remove" << QStringList{};
    }
    void changedFileTakesEffect() {
        QFETCH(QByteArray, before);
        QFETCH(QString, change);
        QFETCH(QStringList, after);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("trusted-certificates.pem"));
        if (!before.isEmpty()) QVERIFY(write(path, before));
        QCOMPARE(commonNames(trustedAuthorities(path)),
                 before.isEmpty() ? QStringList() : QStringList{QStringLiteral("trusted-one.example.test")});
        // Asked again unchanged: the same answer.
        QCOMPARE(commonNames(trustedAuthorities(path)).size(), before.isEmpty() ? 0 : 1);

        const QDateTime modified = QFileInfo(path).lastModified();
        if (change == QLatin1String("write second")) {
            QVERIFY(write(path, kSecond));
        } else if (change == QLatin1String("write second, same size")) {
            QVERIFY(write(path, kSecond));
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(modified.addSecs(10), QFileDevice::FileModificationTime));
        } else if (change == QLatin1String("replace by second")) {
            const QString other = dir.filePath(QStringLiteral("new.pem"));
            QVERIFY(write(other, kSecond));
            QFile f(other);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(modified, QFileDevice::FileModificationTime));
            f.close();
            QVERIFY(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()) ==
                    0);
        } else if (change == QLatin1String("append second")) {
            QVERIFY(write(path, kFirst + kSecond));
        } else if (change == QLatin1String("empty")) {
            QVERIFY(write(path, QByteArray()));
        } else if (change == QLatin1String("remove")) {
            QVERIFY(QFile::remove(path));
        }
        QCOMPARE(commonNames(trustedAuthorities(path)), after);
    }
};

QTEST_GUILESS_MAIN(TestMailTrust)
#include "tst_mail_trust.moc"
