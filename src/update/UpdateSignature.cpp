// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/UpdateSignature.h"

#include <QCoreApplication>
#include <QFile>

#include <cctype>
#include <sodium.h>

namespace pelnoria {

namespace {

bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

}  // namespace

UpdateSignature::UpdateSignature(const QString &hexKey) {
    const QByteArray text = hexKey.trimmed().toLatin1();
    if (text.size() != 2 * kPublicKeyBytes) return;
    for (const char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return;
    m_key = QByteArray::fromHex(text);
}

QByteArray UpdateSignature::readSignature(const QByteArray &signatureFile) {
    if (signatureFile.size() == kSignatureBytes) return signatureFile;
    if (signatureFile.size() > kMaxSignatureFileBytes) return {};
    const auto decoded =
        QByteArray::fromBase64Encoding(signatureFile.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != kSignatureBytes) return {};
    return decoded.decoded;
}

UpdateSignature::Result UpdateSignature::verifyData(const QByteArray &data,
                                                    const QByteArray &signatureFile) const {
    if (!hasKey() || !sodiumReady()) return Result::NoKey;
    const QByteArray signature = readSignature(signatureFile);
    if (signature.isEmpty()) return Result::Malformed;
    const int checked = crypto_sign_verify_detached(
        reinterpret_cast<const unsigned char *>(signature.constData()),
        reinterpret_cast<const unsigned char *>(data.constData()), quint64(data.size()),
        reinterpret_cast<const unsigned char *>(m_key.constData()));
    return checked == 0 ? Result::Valid : Result::Invalid;
}

UpdateSignature::Result UpdateSignature::verifyFile(const QString &path,
                                                    const QByteArray &signatureFile) const {
    if (!hasKey()) return Result::NoKey;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return Result::FileUnreadable;
    if (file.size() == 0) return verifyData({}, signatureFile);
    // Mapped rather than read: an update of any size costs no memory of its own.
    uchar *mapped = file.map(0, file.size());
    if (!mapped) {
        const QByteArray data = file.readAll();
        if (file.error() != QFileDevice::NoError) return Result::FileUnreadable;
        return verifyData(data, signatureFile);
    }
    const Result result =
        verifyData(QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), qsizetype(file.size())),
                   signatureFile);
    file.unmap(mapped);
    return result;
}

QString UpdateSignature::reason(Result result) {
    switch (result) {
        case Result::Valid:
            return {};
        case Result::NoKey:
            return QCoreApplication::translate("UpdateSignature",
                                               "This copy of Pelnoria holds no key to check downloads with.");
        case Result::Missing:
            return QCoreApplication::translate("UpdateSignature", "No signature could be retrieved for it.");
        case Result::Malformed:
            return QCoreApplication::translate("UpdateSignature",
                                               "Its signature file holds no valid signature.");
        case Result::Invalid:
            return QCoreApplication::translate(
                "UpdateSignature",
                "Its signature does not match: the file is not the one that was published.");
        case Result::FileUnreadable:
            return QCoreApplication::translate("UpdateSignature", "The downloaded file could not be read.");
    }
    return {};
}

}  // namespace pelnoria
