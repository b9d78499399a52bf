// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/import/MozillaPrefs.h"

#include <limits>
#include <optional>

namespace pelnoria {

namespace {

class Reader {
public:
    explicit Reader(QStringView text) : m_text(text) {}

    bool atEnd() {
        skipBlanks();
        return m_pos >= m_text.size();
    }

    // One statement; false (with the position left somewhere inside it) when it is broken.
    bool statement(QString *name, QVariant *value) {
        const QStringView word = identifier();
        if (word != QLatin1String("user_pref") && word != QLatin1String("pref") &&
            word != QLatin1String("sticky_pref"))
            return false;
        if (!expect('(')) return false;
        skipBlanks();
        const std::optional<QString> key = string();
        if (!key || !expect(',')) return false;
        skipBlanks();
        const std::optional<QVariant> v = literal();
        if (!v) return false;
        skipBlanks();
        // Newer files may name attributes after the value: ", sticky" or ", locked".
        while (peek() == QLatin1Char(',')) {
            ++m_pos;
            skipBlanks();
            const QStringView attribute = identifier();
            if (attribute != QLatin1String("sticky") && attribute != QLatin1String("locked")) return false;
            skipBlanks();
        }
        if (!expect(')') || !expect(';')) return false;
        *name = *key;
        *value = *v;
        return true;
    }

    // After a broken statement: on to the start of the line after the one it broke on. The
    // blanks and comments read while looking for its next part do not count, so a statement
    // that lacks its end does not take the next line with it.
    void skipBrokenLine() {
        m_pos = m_beforeBlanks;
        skipLine();
    }

private:
    void skipLine() {
        while (m_pos < m_text.size() && m_text[m_pos] != QLatin1Char('\n')) ++m_pos;
    }

    QChar peek() const { return m_pos < m_text.size() ? m_text[m_pos] : QChar(); }

    bool expect(char c) {
        skipBlanks();
        if (peek() != QLatin1Char(c)) return false;
        ++m_pos;
        return true;
    }

    void skipBlanks() {
        m_beforeBlanks = m_pos;
        while (m_pos < m_text.size()) {
            const QChar c = m_text[m_pos];
            if (c.isSpace()) {
                ++m_pos;
            } else if (c == QLatin1Char('#') || m_text.mid(m_pos).startsWith(QLatin1String("//"))) {
                skipLine();
            } else if (m_text.mid(m_pos).startsWith(QLatin1String("/*"))) {
                const qsizetype end = m_text.indexOf(QLatin1String("*/"), m_pos + 2);
                m_pos = end < 0 ? m_text.size() : end + 2;
            } else {
                return;
            }
        }
    }

    QStringView identifier() {
        skipBlanks();
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() &&
               (m_text[m_pos].isLetterOrNumber() || m_text[m_pos] == QLatin1Char('_')))
            ++m_pos;
        return m_text.mid(start, m_pos - start);
    }

    std::optional<int> hex(int digits) {
        if (m_pos + digits > m_text.size()) return std::nullopt;
        bool ok = false;
        const int v = m_text.mid(m_pos, digits).toInt(&ok, 16);
        if (!ok) return std::nullopt;
        m_pos += digits;
        return v;
    }

    std::optional<QString> string() {
        const QChar quote = peek();
        if (quote != QLatin1Char('"') && quote != QLatin1Char('\'')) return std::nullopt;
        ++m_pos;
        QString out;
        while (m_pos < m_text.size()) {
            const QChar c = m_text[m_pos];
            // Left open at the end of its line: the next line is not part of it.
            if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) return std::nullopt;
            ++m_pos;
            if (c == quote) return out;
            if (c != QLatin1Char('\\')) {
                out += c;
                continue;
            }
            if (m_pos >= m_text.size()) return std::nullopt;
            const QChar e = m_text[m_pos++];
            switch (e.unicode()) {
                case '\\':
                case '"':
                case '\'':
                    out += e;
                    break;
                case 'n':
                    out += QLatin1Char('\n');
                    break;
                case 'r':
                    out += QLatin1Char('\r');
                    break;
                case 'x': {
                    const std::optional<int> v = hex(2);
                    if (!v || *v == 0) return std::nullopt;
                    out += QChar(char16_t(*v));
                    break;
                }
                case 'u': {
                    const std::optional<int> v = hex(4);
                    if (!v || *v == 0) return std::nullopt;
                    out += QChar(char16_t(*v));
                    break;
                }
                default:
                    return std::nullopt;
            }
        }
        return std::nullopt;
    }

    std::optional<QVariant> literal() {
        const QChar c = peek();
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const std::optional<QString> s = string();
            if (!s) return std::nullopt;
            return QVariant(*s);
        }
        if (c == QLatin1Char('-') || c == QLatin1Char('+') || c.isDigit()) {
            const qsizetype start = m_pos;
            ++m_pos;
            while (m_pos < m_text.size() && m_text[m_pos].isDigit()) ++m_pos;
            bool ok = false;
            const qint64 n = m_text.mid(start, m_pos - start).toLongLong(&ok, 10);
            if (!ok || n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
                return std::nullopt;
            return QVariant(n);
        }
        const QStringView word = identifier();
        if (word == QLatin1String("true")) return QVariant(true);
        if (word == QLatin1String("false")) return QVariant(false);
        return std::nullopt;
    }

    QStringView m_text;
    qsizetype m_pos = 0;
    qsizetype m_beforeBlanks = 0;  // where the last skipBlanks() started
};

}  // namespace

MozillaPrefs MozillaPrefs::parse(QStringView text) {
    MozillaPrefs prefs;
    Reader reader(text);
    while (!reader.atEnd()) {
        QString name;
        QVariant value;
        if (reader.statement(&name, &value))
            prefs.m_values.insert(name, value);
        else
            reader.skipBrokenLine();
    }
    return prefs;
}

std::optional<QString> MozillaPrefs::string(const QString &name) const {
    const QVariant v = m_values.value(name);
    if (v.typeId() != QMetaType::QString) return std::nullopt;
    return v.toString();
}

std::optional<qint64> MozillaPrefs::number(const QString &name) const {
    const QVariant v = m_values.value(name);
    if (v.typeId() != QMetaType::LongLong) return std::nullopt;
    return v.toLongLong();
}

}  // namespace pelnoria
