// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RegText.h"

#include "platform/RegistryTree.h"

#include <QCoreApplication>
#include <QStringDecoder>

#include <optional>

namespace pelnoria {

namespace {

const QString kHexDigits = QStringLiteral("0123456789abcdef");

void appendHexByte(QString &out, uint byte) {
    out += kHexDigits.at((byte >> 4) & 0xf);
    out += kHexDigits.at(byte & 0xf);
}

QString escaped(const QString &text) {
    QString out;
    out.reserve(text.size() + 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        if (c == QLatin1Char('\\') || c == QLatin1Char('"')) {
            out += QLatin1Char('\\');
            out += c;
        } else if (u == '\n') {
            out += QLatin1String("\\n");
        } else if (u == '\r') {
            out += QLatin1String("\\r");
        } else if (u < 0x20 || u == 0x7f) {
            out += QLatin1String("\\x");
            appendHexByte(out, u);
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
        } else if (c.isSurrogate()) {
            // A lone surrogate has no UTF-8 form; keep it as a code so the text comes back as it was.
            out += QLatin1String("\\u");
            appendHexByte(out, u >> 8);
            appendHexByte(out, u & 0xff);
        } else {
            out += c;
        }
    }
    return out;
}

void writeKey(QString &out, const RegistryHiveData &key, const QString &path) {
    if (!path.isEmpty() || !key.values().empty()) {
        out += QLatin1Char('[') + QLatin1String(kRegTextRoot) + path + QLatin1String("]\n");
        for (const RegValue &v : key.values()) {
            if (v.name.isEmpty())
                out += QLatin1Char('@');
            else
                out += QLatin1Char('"') + escaped(v.name) + QLatin1Char('"');
            out += QLatin1Char('=');
            switch (v.type) {
                case RegValueType::String:
                    out += QLatin1Char('"') + escaped(v.text) + QLatin1Char('"');
                    break;
                case RegValueType::DWord:
                    out += QStringLiteral("dword:%1").arg(v.dword, 8, 16, QLatin1Char('0'));
                    break;
                case RegValueType::Binary:
                    out += QLatin1String("hex:");
                    for (qsizetype i = 0; i < v.bytes.size(); ++i) {
                        if (i > 0) out += QLatin1Char(',');
                        appendHexByte(out, uchar(v.bytes.at(i)));
                    }
                    break;
            }
            out += QLatin1Char('\n');
        }
        out += QLatin1Char('\n');
    }
    for (const auto &child : key.children()) writeKey(out, *child, path + QLatin1Char('\\') + child->name());
}

int hexValue(QChar c) {
    const int i = int(kHexDigits.indexOf(c.toLower()));
    return c.unicode() < 0x80 ? i : -1;
}

std::optional<uint> parseHex(QStringView digits) {
    uint v = 0;
    for (const QChar c : digits) {
        const int d = hexValue(c);
        if (d < 0) return std::nullopt;
        v = v * 16 + uint(d);
    }
    return v;
}

// Reads the quoted text that starts at line[pos] (the opening quote); pos ends after the
// closing quote.
std::optional<QString> parseQuoted(QStringView line, qsizetype &pos, QString &why) {
    QString out;
    ++pos;
    while (pos < line.size()) {
        const QChar c = line.at(pos++);
        if (c == QLatin1Char('"')) return out;
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        if (pos >= line.size()) break;
        const QChar e = line.at(pos++);
        switch (e.unicode()) {
            case '\\':
                out += QLatin1Char('\\');
                break;
            case '"':
                out += QLatin1Char('"');
                break;
            case 'n':
                out += QLatin1Char('\n');
                break;
            case 'r':
                out += QLatin1Char('\r');
                break;
            case 't':
                out += QLatin1Char('\t');
                break;
            case 'x':
            case 'u': {
                const qsizetype n = e == QLatin1Char('x') ? 2 : 4;
                const std::optional<uint> code = parseHex(line.mid(pos, n));
                if (pos + n > line.size() || !code) {
                    why = QCoreApplication::translate("RegText", "a broken character code in a text");
                    return std::nullopt;
                }
                out += QChar(char16_t(*code));
                pos += n;
                break;
            }
            default:
                why = QCoreApplication::translate("RegText", "an unknown escape \\%1 in a text").arg(e);
                return std::nullopt;
        }
    }
    why = QCoreApplication::translate("RegText", "a text without its closing quote");
    return std::nullopt;
}

std::optional<RegValue> parseValueLine(QStringView line, QString &why) {
    RegValue value;
    qsizetype pos = 0;
    if (line.startsWith(QLatin1Char('@'))) {
        pos = 1;
    } else {
        std::optional<QString> name = parseQuoted(line, pos, why);
        if (!name) return std::nullopt;
        value.name = *name;
    }
    if (pos >= line.size() || line.at(pos) != QLatin1Char('=')) {
        why = QCoreApplication::translate("RegText", "a value name without \"=\"");
        return std::nullopt;
    }
    ++pos;
    const QStringView data = line.mid(pos);
    if (data.startsWith(QLatin1Char('"'))) {
        qsizetype p = 0;
        std::optional<QString> text = parseQuoted(data, p, why);
        if (!text) return std::nullopt;
        if (!data.mid(p).trimmed().isEmpty()) {
            why = QCoreApplication::translate("RegText", "characters after the end of a text");
            return std::nullopt;
        }
        value.type = RegValueType::String;
        value.text = *text;
        return value;
    }
    if (data.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) {
        const QStringView digits = data.mid(6).trimmed();
        const std::optional<uint> v = digits.size() == 8 ? parseHex(digits) : std::nullopt;
        if (!v) {
            why = QCoreApplication::translate("RegText", "a number that is not 8 hexadecimal digits");
            return std::nullopt;
        }
        value.type = RegValueType::DWord;
        value.dword = *v;
        return value;
    }
    if (data.startsWith(QLatin1String("hex:"), Qt::CaseInsensitive)) {
        value.type = RegValueType::Binary;
        const QStringView bytes = data.mid(4).trimmed();
        if (bytes.isEmpty()) return value;
        for (const QStringView byte : bytes.split(QLatin1Char(','))) {
            const std::optional<uint> b = byte.size() == 2 ? parseHex(byte) : std::nullopt;
            if (!b) {
                why = QCoreApplication::translate(
                    "RegText", "binary data that is not a list of two-digit hexadecimal bytes");
                return std::nullopt;
            }
            value.bytes.append(char(*b));
        }
        return value;
    }
    why = QCoreApplication::translate("RegText", "a value of an unknown type");
    return std::nullopt;
}

// Reads the text into a hive line by line; the first fault empties the hive and ends the read.
class RegTextReader {
public:
    RegTextReader(RegistryHiveData &root, QString *errorText) : m_root(root), m_errorText(errorText) {}
    bool read(const QByteArray &data);

private:
    bool fail(qsizetype lineNumber, const QString &why);
    bool decode(const QByteArray &data, QString &text);
    bool readKeyLine(QStringView line, qsizetype lineNumber);
    bool readValueLine(QStringView line, qsizetype lineNumber);

    RegistryHiveData &m_root;
    QString *m_errorText;
    RegistryHiveData *m_section = nullptr;  // the key the last key line named
    qsizetype m_keys = 0, m_values = 0;
};

bool RegTextReader::fail(qsizetype lineNumber, const QString &why) {
    m_root.clear();
    if (m_errorText)
        *m_errorText = lineNumber > 0
                           ? QCoreApplication::translate("RegText", "line %1: %2").arg(lineNumber).arg(why)
                           : why;
    return false;
}

// The file as text: within its size, free of binary data, UTF-8 after any byte-order mark.
bool RegTextReader::decode(const QByteArray &data, QString &text) {
    if (data.size() > kMaxRegFileSize)
        return fail(0, QCoreApplication::translate("RegText", "the file is larger than 16 MB"));
    if (data.contains('\0'))
        return fail(0, QCoreApplication::translate("RegText", "the file holds binary data"));

    QByteArrayView bytes(data);
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes = bytes.sliced(3);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = decoder.decode(bytes);
    if (decoder.hasError())
        return fail(0, QCoreApplication::translate("RegText", "the file is not UTF-8 text"));
    return true;
}

bool RegTextReader::read(const QByteArray &data) {
    QString text;
    if (!decode(data, text)) return false;

    qsizetype lineNumber = 0;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0) end = text.size();
        ++lineNumber;
        if (end - start > kMaxRegLineLength)
            return fail(lineNumber, QCoreApplication::translate("RegText", "a line longer than 1 MB"));
        const QStringView line = QStringView(text).mid(start, end - start).trimmed();
        start = end + 1;

        if (lineNumber == 1) {
            if (line != QLatin1String(kRegTextHeader))
                return fail(1, QCoreApplication::translate("RegText", "the file does not begin with \"%1\"")
                                   .arg(kRegTextHeader));
            continue;
        }
        if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
        if (line.startsWith(QLatin1Char('['))) {
            if (!readKeyLine(line, lineNumber)) return false;
            continue;
        }
        if (!readValueLine(line, lineNumber)) return false;
    }
    if (lineNumber == 0) return fail(0, QCoreApplication::translate("RegText", "the file is empty"));
    return true;
}

// "[HKEY_CURRENT_USER\…]": the key the values after it go into, made where it is new.
bool RegTextReader::readKeyLine(QStringView line, qsizetype lineNumber) {
    if (!line.endsWith(QLatin1Char(']')))
        return fail(lineNumber, QCoreApplication::translate("RegText", "a key line without \"]\""));
    const QList<QStringView> parts = line.mid(1, line.size() - 2).split(QLatin1Char('\\'));
    if (parts.first().compare(QLatin1String(kRegTextRoot), Qt::CaseInsensitive) != 0)
        return fail(lineNumber,
                    QCoreApplication::translate("RegText", "a key outside of %1").arg(kRegTextRoot));
    if (parts.size() - 1 > RegistryHiveData::kMaxDepth)
        return fail(lineNumber, QCoreApplication::translate("RegText", "a key nested deeper than %1 levels")
                                    .arg(RegistryHiveData::kMaxDepth));
    m_section = &m_root;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString name = parts.at(i).toString();
        if (!RegistryHiveData::isValidKeyName(name))
            return fail(lineNumber,
                        QCoreApplication::translate("RegText", "a key with an empty or invalid name"));
        if (!m_section->child(name) && ++m_keys > kMaxRegKeys)
            return fail(lineNumber,
                        QCoreApplication::translate("RegText", "more than %1 keys").arg(kMaxRegKeys));
        m_section = &m_section->addChild(name);
    }
    return true;
}

bool RegTextReader::readValueLine(QStringView line, qsizetype lineNumber) {
    if (!line.startsWith(QLatin1Char('"')) && !line.startsWith(QLatin1Char('@')))
        return fail(lineNumber,
                    QCoreApplication::translate("RegText", "a line that is neither a key nor a value"));
    if (!m_section)
        return fail(lineNumber, QCoreApplication::translate("RegText", "a value outside of any key"));
    QString why;
    std::optional<RegValue> value = parseValueLine(line, why);
    if (!value) return fail(lineNumber, why);
    if (!m_section->value(value->name) && ++m_values > kMaxRegValues)
        return fail(lineNumber,
                    QCoreApplication::translate("RegText", "more than %1 values").arg(kMaxRegValues));
    m_section->setValue(std::move(*value));
    return true;
}

}  // namespace

QByteArray writeRegText(const RegistryHiveData &root) {
    QString out = QLatin1String(kRegTextHeader) + QLatin1String("\n\n");
    writeKey(out, root, QString());
    return out.toUtf8();
}

bool parseRegText(const QByteArray &data, RegistryHiveData &root, QString *errorText) {
    return RegTextReader(root, errorText).read(data);
}

}  // namespace pelnoria
