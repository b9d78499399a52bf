// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace pelnoria {

enum TActionType { atEncryption, atDecryption };

// The cipher that turns an account password into the pwd128 text of its stored record and back.
// It only keeps a password from being read at a glance; it is no protection against anyone who
// can read the settings file, which is why that file is kept for its owner alone.
//
// Enciphered text: a random seed byte, then one byte per password character, each written as
// two upper-case hexadecimal digits. Characters are taken as their Windows-1252 byte values, as
// the records of the Windows program hold them. A password with a character outside that code
// page is enciphered from its UTF-8 bytes behind the three marker bytes EF BB BF, so such a
// password comes back whole while every other password keeps its one-byte-per-character form.
class TDravoEncryption {
public:
    // Draws the seed byte, 0 to 255, for one enciphering.
    using SeedSource = std::function<int()>;

    TDravoEncryption();

    // Setting these only stores the text; Execute computes.
    QString Input;
    QString Output;  // result of the last Execute
    QString Key;     // empty: the build's default key text applies
    TActionType Action = atEncryption;

    // Output := the cipher of Input (empty for an empty Input). Deciphering a text this cipher
    // cannot have written (odd length, the seed alone, a character that is no hexadecimal digit)
    // gives an empty Output and returns false.
    bool Execute();

    // Whether Execute can decipher text: empty, or an even number of at least four hexadecimal
    // digits.
    static bool isReadable(const QString &text);

    // Tests fix the seed; the program draws it from the system's random generator.
    void setSeedSource(SeedSource source) { m_seedSource = std::move(source); }

private:
    QString encipher(const QByteArray &plain);
    QByteArray decipher(const QString &text) const;
    int nextKeyByte(int &k) const;

    SeedSource m_seedSource;
};

}  // namespace pelnoria
