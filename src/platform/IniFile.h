// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// INI text files (own.ini, skin.ini, eudora.ini) read and written by the rules of private
// profile files: section and key names match without regard to case, blanks around a value are
// dropped, a value wholly enclosed in one pair of single or double quotes reads without them,
// values are cut at 2047 characters, and a key present with an empty value reads as the empty
// text, not as its default. The first of two equal sections or keys wins.
//
// Writing changes the one line of a key (or adds it) and keeps every other line as it was.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace pelnoria {

class IniFile {
public:
    static constexpr qsizetype kMaxValueLength = 2047;
    static constexpr qint64 kMaxFileSize = 4 * 1024 * 1024;  // larger files are not read at all

    IniFile() = default;
    static IniFile fromText(const QByteArray &text);

    // A missing file is an empty file and no error. A file that cannot be read, is no regular
    // file (a named pipe, a device) or is larger than kMaxFileSize leaves this empty and returns
    // false with the reason.
    bool load(const QString &file, QString *errorText = nullptr);
    // Writes atomically: a failed write leaves the previous file whole.
    bool save(const QString &file, QString *errorText = nullptr) const;
    QByteArray toText() const;

    QStringList sections() const;
    QStringList keys(const QString &section) const;
    bool hasSection(const QString &section) const;
    std::optional<QString> value(const QString &section, const QString &key) const;

    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    // Decimal, "$" + hexadecimal or "0x" + hexadecimal, with an optional sign; anything else
    // (and a value beyond 32 bits) gives the default.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    // A decimal number with the user's decimal separator (or a point); otherwise the default.
    double readFloat(const QString &section, const QString &key, double defaultValue) const;

    // False (and nothing changes) when a name is empty or a text holds a line break.
    bool writeString(const QString &section, const QString &key, const QString &value);
    // In the general form: whole numbers carry no fraction part ("99", "1500"), other numbers
    // use the user's decimal separator.
    bool writeFloat(const QString &section, const QString &key, double value);

    static std::optional<int> parseInteger(const QString &text);
    static std::optional<double> parseFloat(const QString &text);
    static QString floatText(double value);

private:
    struct Line {
        // The line as it stands in the file: a line read is the part [from, from + length) of
        // m_source, so that reading costs no copy of every line; a line written holds its text.
        QString text;
        qsizetype from = -1;
        qsizetype length = 0;
        QString section;  // set for a section line
        QString key;      // set for a key line
        QString value;    // a key line's value as read
    };
    // Section and key lines by a hash of their case-folded name, sorted, so that a lookup
    // costs a binary search instead of a scan of every line: reading each key of a file was
    // quadratic in its length. A key is filed under the line of the section it stands in.
    // Building it folds no text and allocates only the two vectors. A file of a few dozen lines
    // is scanned, which costs less than hashing the names looked for.
    static constexpr qsizetype kIndexedFrom = 64;  // lines
    struct IndexEntry {
        size_t hash;
        qsizetype section;  // for a key: the line of its section
        qsizetype line;
        auto operator<=>(const IndexEntry &) const = default;
    };
    static Line parseLine(QStringView text);  // without its text, for the caller to place
    static Line writtenLine(const QString &text);
    QStringView textOf(const Line &line) const;
    void reindex();                                       // after lines were added
    qsizetype findSection(const QString &section) const;  // index of its line, or -1
    qsizetype findKey(const QString &section, const QString &key) const;
    qsizetype findKeyIn(qsizetype sectionLine, const QString &key) const;

    QString m_source;  // the text read, without its byte order mark
    QList<Line> m_lines;
    std::vector<IndexEntry> m_sectionIndex;
    std::vector<IndexEntry> m_keyIndex;
    bool m_crlf = false;
    bool m_bom = false;  // the text began with a byte order mark
};

}  // namespace pelnoria
