// SPDX-License-Identifier: GPL-3.0-or-later
#include "BuildConfig.h"
#include "platform/CodePage1252.h"
#include "settings/TDravoEncryption.h"

#include <QSet>
#include <QtTest>

using namespace pelnoria;

namespace {

QString encipher(const QString &plain, int seed, const QString &key = {}) {
    TDravoEncryption cipher;
    cipher.setSeedSource([seed] { return seed; });
    cipher.Key = key;
    cipher.Input = plain;
    cipher.Action = atEncryption;
    cipher.Execute();
    return cipher.Output;
}

QString decipher(const QString &text, const QString &key = {}, bool *readable = nullptr) {
    TDravoEncryption cipher;
    cipher.Key = key;
    cipher.Input = text;
    cipher.Action = atDecryption;
    const bool ok = cipher.Execute();
    if (readable) *readable = ok;
    return cipher.Output;
}

}  // namespace

class TstCipher : public QObject {
    Q_OBJECT

private slots:
    void defaultKeyIsTheBuildSetting();
    void fixedVectors_data();
    void fixedVectors();
    void everyByteComesBack();
    void byte255AfterCipherByte255();
    void lengthIsTwoPlusTwoPerCharacter();
    void beyondLatin1ComesBack();
    void unreadableText_data();
    void unreadableText();
    void settingOnlyStores();
    void seedDrawnPerExecute();
};

void TstCipher::defaultKeyIsTheBuildSetting() {
    // Stored passwords of every earlier installation were enciphered with this key.
    QCOMPARE(QString::fromUtf8(build::kDefaultCipherKey), QString("Rud Vix"));
}

void TstCipher::fixedVectors_data() {
    QTest::addColumn<QString>("plain");
    QTest::addColumn<int>("seed");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("enciphered");
    // Worked by hand. Default key, so every byte meets 'R' (0x52):
    //   'a' 97: (0x5A + 97) mod 255 = 0xBB, xor 0x52 = 0xE9
    //   'b' 98: (0xE9 + 98) mod 255 = 0x4C, xor 0x52 = 0x1E
    QTest::newRow("default key") << "ab" << 0x5A << ""
                                 << "5AE91E";
    // Key "ab" (length 2): positions 1, 2, 1 give 0x61, 0x62, 0x61.
    //   'x' 120: (0 + 120) mod 255 = 0x78, xor 0x61 = 0x19
    //   'y' 121: (0x19 + 121) mod 255 = 0x92, xor 0x62 = 0xF0
    //   'z' 122: (0xF0 + 122) mod 255 = 0x6B, xor 0x61 = 0x0A
    QTest::newRow("own key wraps") << "xyz" << 0x00 << "ab"
                                   << "0019F00A";
    // 'é' is Latin-1 0xE9: (0xFF + 0xE9) mod 255 = 0xE9, xor 0x52 = 0xBB.
    QTest::newRow("Latin-1 byte") << QString::fromUtf16(u"é") << 0xFF << ""
                                  << "FFBB";
    // Records of the Windows program take characters as Windows-1252 bytes.
    //   '€' 0x80: (0x5A + 0x80) mod 255 = 0xDA, xor 0x52 = 0x88
    QTest::newRow("euro sign") << QString::fromUtf16(u"€") << 0x5A << ""
                               << "5A88";
    //   '€' 0x80: (0 + 0x80) mod 255 = 0x80, xor 0x52 = 0xD2
    //   'Š' 0x8A: (0xD2 + 0x8A) mod 255 = 0x5D, xor 0x52 = 0x0F
    QTest::newRow("1252 letters") << QString::fromUtf16(u"€Š") << 0x00 << ""
                                  << "00D20F";
    // 0x81 has no character in the code page and stands for U+0081:
    //   (0x5A + 0x81) mod 255 = 0xDB, xor 0x52 = 0x89
    QTest::newRow("undefined 1252 byte") << QString(QChar(0x81)) << 0x5A << ""
                                         << "5A89";
}

void TstCipher::fixedVectors() {
    QFETCH(QString, plain);
    QFETCH(int, seed);
    QFETCH(QString, key);
    QFETCH(QString, enciphered);
    QCOMPARE(encipher(plain, seed, key), enciphered);
    QCOMPARE(decipher(enciphered, key), plain);
    QCOMPARE(decipher(enciphered.toLower(), key), plain);  // lower-case digits read the same
}

void TstCipher::everyByteComesBack() {
    // The modulus is 255: bytes 1 to 254 survive after any seed and any previous byte. Each
    // character of the code page is one byte, so the Windows program reads the record too.
    QByteArray bytes;
    for (int b = 1; b <= 254; ++b) bytes.append(char(b));
    const QString all = fromCodePage1252(bytes);
    for (int seed = 0; seed < 256; ++seed) {
        const QString text = encipher(all, seed);
        QCOMPARE(text.size(), 2 + 2 * 254);
        QCOMPARE(decipher(text), all);
    }
}

void TstCipher::byte255AfterCipherByte255() {
    // The one loss the format has: 255 right after a cipher byte of 255 comes back as 0.
    QCOMPARE(decipher("FF52"), QString(QChar(0)));
    QCOMPARE(encipher(QString(QChar(0xff)), 0xFF), QString("FF52"));
}

void TstCipher::lengthIsTwoPlusTwoPerCharacter() {
    for (const QString &password : {QString("a"), QString("secret"), QString(40, 'p')}) {
        const QString text = encipher(password, 0xC3);
        QCOMPARE(text.size(), 2 + 2 * password.size());
        QVERIFY(QRegularExpression("^[0-9A-F]+$").match(text).hasMatch());
        QCOMPARE(decipher(text), password);
    }
    QCOMPARE(encipher(QString(), 7), QString());
    QCOMPARE(decipher(QString()), QString());
}

void TstCipher::beyondLatin1ComesBack() {
    // Characters outside the code page, among them the C1 controls it gives other characters
    // (U+0080 is no euro sign), travel as UTF-8 behind the marker.
    for (const QString &password :
         {QString::fromUtf16(u"пароль€😀"), QString(QChar(0x80)), QString("a") + QChar(0x9F) + "b"}) {
        const QString text = encipher(password, 0x10);
        QCOMPARE(text.size(), 2 + 2 * (3 + password.toUtf8().size()));
        QCOMPARE(decipher(text), password);
    }
}

void TstCipher::unreadableText_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("one digit") << "5";
    QTest::newRow("seed alone") << "5A";
    QTest::newRow("odd length") << "5AE91";
    QTest::newRow("not hexadecimal") << "5AZZ";
    QTest::newRow("blank inside") << "5A E9";
    QTest::newRow("plain password") << "hunter";
}

void TstCipher::unreadableText() {
    QFETCH(QString, text);
    bool readable = true;
    QCOMPARE(decipher(text, {}, &readable), QString());
    QVERIFY(!readable);
    QVERIFY(!TDravoEncryption::isReadable(text));
}

void TstCipher::settingOnlyStores() {
    TDravoEncryption cipher;
    QCOMPARE(cipher.Action, atEncryption);
    cipher.Input = "abc";
    QCOMPARE(cipher.Output, QString());
    cipher.Execute();
    const QString first = cipher.Output;
    cipher.Input = "";
    QCOMPARE(cipher.Output, first);
    cipher.Execute();
    QCOMPARE(cipher.Output, QString());
}

void TstCipher::seedDrawnPerExecute() {
    TDravoEncryption cipher;
    cipher.Input = "same password";
    QSet<QString> texts;
    for (int i = 0; i < 32; ++i) {
        cipher.Execute();
        texts.insert(cipher.Output);
    }
    QVERIFY(texts.size() > 1);  // 32 equal draws of 256 would be a broken random source
    for (const QString &text : texts) QCOMPARE(decipher(text), QString("same password"));
}

QTEST_GUILESS_MAIN(TstCipher)
#include "tst_cipher.moc"
