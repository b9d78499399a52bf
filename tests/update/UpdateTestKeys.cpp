// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/UpdateTestKeys.h"

#include <QFile>

#include <sodium.h>

namespace pelnoria::test {

namespace {

struct Keys {
    QString publicHex;
    QByteArray secret;
    QByteArray otherSecret;
    Keys() {
        if (sodium_init() < 0) return;
        QFile pub(QStringLiteral(PELNORIA_UPDATE_TEST_KEYS "/test-update.pub"));
        QFile key(QStringLiteral(PELNORIA_UPDATE_TEST_KEYS "/test-update.key"));
        if (!pub.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly)) return;
        publicHex = QString::fromLatin1(pub.readAll().trimmed());
        secret = QByteArray::fromHex(key.readAll().trimmed());
        unsigned char pk[crypto_sign_PUBLICKEYBYTES];
        otherSecret.resize(crypto_sign_SECRETKEYBYTES);
        crypto_sign_keypair(pk, reinterpret_cast<unsigned char *>(otherSecret.data()));
    }
};

const Keys &keys() {
    static const Keys k;
    return k;
}

QByteArray signWith(const QByteArray &secret, const QByteArray &data) {
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char *>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char *>(data.constData()), quint64(data.size()),
                         reinterpret_cast<const unsigned char *>(secret.constData()));
    return signature;
}

}  // namespace

bool UpdateTestKeys::ready() {
    return keys().publicHex.size() == 64 && keys().secret.size() == crypto_sign_SECRETKEYBYTES;
}

QString UpdateTestKeys::publicKeyHex() { return keys().publicHex; }

QByteArray UpdateTestKeys::sign(const QByteArray &data) { return signWith(keys().secret, data); }

QByteArray UpdateTestKeys::signWithOtherKey(const QByteArray &data) {
    return signWith(keys().otherSecret, data);
}

}  // namespace pelnoria::test
