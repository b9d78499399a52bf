// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace pelnoria {

// An Ed25519 detached signature over a whole file, checked against one public key.
class UpdateSignature {
public:
    enum class Result {
        Valid,
        NoKey,          // the build holds no usable public key
        Missing,        // no signature could be had
        Malformed,      // the signature file holds no signature
        Invalid,        // the signature does not belong to this file and key
        FileUnreadable  // the file to check cannot be read
    };

    static constexpr qsizetype kPublicKeyBytes = 32;
    static constexpr qsizetype kSignatureBytes = 64;
    // A signature file is never larger than this; anything longer is not one.
    static constexpr qsizetype kMaxSignatureFileBytes = 4096;

    // hexKey: the 32 key bytes as 64 hex digits (blanks around are ignored). Any other text gives
    // a verifier without a key, which passes nothing.
    explicit UpdateSignature(const QString &hexKey);
    bool hasKey() const { return m_key.size() == kPublicKeyBytes; }

    // The signature file: the 64 signature bytes as they are, or as Base64 text (blanks and line
    // breaks around it allowed). Empty when it is neither.
    static QByteArray readSignature(const QByteArray &signatureFile);

    Result verifyFile(const QString &path, const QByteArray &signatureFile) const;
    Result verifyData(const QByteArray &data, const QByteArray &signatureFile) const;

    // The user's words for why a file did not pass.
    static QString reason(Result result);

private:
    QByteArray m_key;
};

}  // namespace pelnoria
