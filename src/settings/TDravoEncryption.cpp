// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/TDravoEncryption.h"

#include "BuildConfig.h"
#include "platform/CodePage1252.h"

#include <QRandomGenerator>
#include <QStringDecoder>

namespace pelnoria {

namespace {

const QByteArray kUtf8Marker("\xEF\xBB\xBF");

// The one-byte form of a password or key: its Windows-1252 bytes, as the records of the Windows
// program hold them.
QByteArray plainBytes(const QString &text) {
    QByteArray bytes;
    if (toCodePage1252(text, &bytes)) return bytes;
    return kUtf8Marker + text.toUtf8();
}

int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    return -1;
}

int hexPair(const QString &text, qsizetype at) {
    return hexDigit(text.at(at)) * 16 + hexDigit(text.at(at + 1));
}

}  // namespace

TDravoEncryption::TDravoEncryption()
    : m_seedSource([] { return int(QRandomGenerator::global()->bounded(256)); }) {}

bool TDravoEncryption::isReadable(const QString &text) {
    if (text.isEmpty()) return true;
    if (text.size() < 4 || text.size() % 2 != 0) return false;
    for (const QChar c : text)
        if (hexDigit(c) < 0) return false;
    return true;
}

bool TDravoEncryption::Execute() {
    if (Input.isEmpty()) {
        Output.clear();
        return true;
    }
    if (Action == atEncryption) {
        Output = encipher(plainBytes(Input));
        return true;
    }
    if (!isReadable(Input)) {
        Output.clear();
        return false;
    }
    const QByteArray plain = decipher(Input);
    if (plain.startsWith(kUtf8Marker)) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8.decode(plain.mid(kUtf8Marker.size()));
        if (!utf8.hasError()) {
            Output = text;
            return true;
        }
    }
    Output = fromCodePage1252(plain);
    return true;
}

// The key position runs 1..keyLen and wraps to 1; with an empty Key (keyLen 0) it stays at 1, so
// every byte meets the first character of the default key text.
int TDravoEncryption::nextKeyByte(int &k) const {
    const QString key = Key.isEmpty() ? QString::fromUtf8(build::kDefaultCipherKey) : Key;
    QByteArray keyText;
    if (!toCodePage1252(key, &keyText))
        keyText = key.toLatin1();  // as before for a key outside the code page
    const int keyLen = int(Key.size());
    k = k < keyLen ? k + 1 : 1;
    return k <= keyText.size() ? uchar(keyText.at(k - 1)) : 0;
}

QString TDravoEncryption::encipher(const QByteArray &plain) {
    const int seed = m_seedSource() & 0xff;
    QString out = QStringLiteral("%1").arg(seed, 2, 16, QLatin1Char('0'));
    int prev = seed;
    int k = 0;
    for (const char ch : plain) {
        const int p = uchar(ch);
        const int c = ((prev + p) % 255) ^ nextKeyByte(k);
        out += QStringLiteral("%1").arg(c, 2, 16, QLatin1Char('0'));
        prev = c;
    }
    return out.toUpper();
}

QByteArray TDravoEncryption::decipher(const QString &text) const {
    QByteArray plain;
    int prev = hexPair(text, 0);
    int k = 0;
    for (qsizetype pos = 2; pos + 1 < text.size(); pos += 2) {
        const int c = hexPair(text, pos);
        const int d = c ^ nextKeyByte(k);
        const int p = prev < d ? d - prev : d - prev + 255;
        plain.append(char(p));
        prev = c;
    }
    return plain;
}

}  // namespace pelnoria
