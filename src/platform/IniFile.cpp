// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/IniFile.h"

#include "platform/RegularFile.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <limits>

namespace pelnoria {

namespace {

bool holdsLineBreak(const QString &text) {
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// A hash that is equal for names equal without regard to case, as QString::compare() with
// Qt::CaseInsensitive sees them: code point by code point, case-folded.
size_t foldedHash(QStringView name) {
    size_t h = 1469598103934665603ULL;
    for (qsizetype i = 0; i < name.size(); ++i) {
        char32_t c = name[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(name[i], name[i + 1]);
            ++i;
        }
        h = (h ^ QChar::toCaseFolded(c)) * 1099511628211ULL;
    }
    return h;
}

bool isQuote(QChar c) { return c == QLatin1Char('"') || c == QLatin1Char('\''); }

// How a value must be written so that it reads back as it is: blanks at its ends or a pair of
// enclosing quotes would otherwise be dropped on reading.
QString valueText(const QString &value) {
    const bool wrapped = value.size() >= 2 && isQuote(value.front()) && value.front() == value.back();
    if (wrapped || value.trimmed() != value) return QLatin1Char('"') + value + QLatin1Char('"');
    return value;
}

}  // namespace

IniFile::Line IniFile::parseLine(QStringView text) {
    // Views until a name or value is kept: a file's every line passes here, and each copy made
    // on the way would be an allocation.
    Line line;
    const QStringView t = text.trimmed();
    if (t.startsWith(QLatin1Char('['))) {
        const qsizetype close = t.indexOf(QLatin1Char(']'));
        if (close > 0) line.section = t.sliced(1, close - 1).trimmed().toString();
        return line;
    }
    if (t.startsWith(QLatin1Char(';'))) return line;
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq <= 0) return line;
    line.key = t.first(eq).trimmed().toString();
    QStringView value = t.sliced(eq + 1).trimmed();
    if (value.size() >= 2 && isQuote(value.front()) && value.front() == value.back())
        value = value.sliced(1, value.size() - 2);
    line.value = value.left(kMaxValueLength).toString();
    return line;
}

IniFile::Line IniFile::writtenLine(const QString &text) {
    Line line = parseLine(text);
    line.text = text;
    return line;
}

QStringView IniFile::textOf(const Line &line) const {
    return line.from < 0 ? QStringView(line.text) : QStringView(m_source).sliced(line.from, line.length);
}

IniFile IniFile::fromText(const QByteArray &text) {
    IniFile ini;
    // The decoder keeps a leading byte order mark, so that exactly one is taken off here (and
    // written back): a file whose text begins with a further U+FEFF reads the same after a save.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString decoded = utf8.decode(text);
    // Files written by hand or by older programs are often in Latin-1.
    if (utf8.hasError()) decoded = QString::fromLatin1(text);
    ini.m_bom = decoded.startsWith(QChar(0xfeff));
    if (ini.m_bom) decoded.remove(0, 1);
    ini.m_crlf = decoded.contains(QLatin1String("\r\n"));
    ini.m_source = decoded;
    const QStringView source(ini.m_source);
    ini.m_lines.reserve(source.count(QLatin1Char('\n')) + 1);
    for (qsizetype from = 0; from < source.size();) {
        qsizetype end = source.indexOf(QLatin1Char('\n'), from);
        if (end < 0) end = source.size();
        QStringView l = source.sliced(from, end - from);
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
        Line line = parseLine(l);
        line.from = from;
        line.length = l.size();
        ini.m_lines.append(std::move(line));
        from = end + 1;
    }
    ini.reindex();
    return ini;
}

void IniFile::reindex() {
    m_sectionIndex.clear();
    m_keyIndex.clear();
    if (m_lines.size() < kIndexedFrom) return;
    qsizetype section = -1;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const Line &line = m_lines[i];
        if (!line.section.isEmpty()) {
            section = i;
            m_sectionIndex.push_back({foldedHash(line.section), -1, i});
        } else if (section >= 0 && !line.key.isEmpty()) {
            m_keyIndex.push_back({foldedHash(line.key), section, i});
        }
    }
    // Equal names stay in the order of their lines, so the first of a range is the first in the file.
    std::sort(m_sectionIndex.begin(), m_sectionIndex.end());
    std::sort(m_keyIndex.begin(), m_keyIndex.end());
}

bool IniFile::load(const QString &file, QString *errorText) {
    m_lines.clear();
    m_source.clear();
    reindex();
    const RegularFile::Contents in = RegularFile::read(file, kMaxFileSize);
    if (in.failure == RegularFile::Failure::Missing) return true;
    if (!in.ok()) {
        if (errorText) *errorText = in.error;
        return false;
    }
    *this = fromText(in.bytes);
    return true;
}

bool IniFile::save(const QString &file, QString *errorText) const {
    const QByteArray text = toText();
    QSaveFile out(file);
    const bool ok = out.open(QIODevice::WriteOnly) && out.write(text) == text.size() && out.commit();
    if (!ok && errorText)
        *errorText = QCoreApplication::translate("IniFile", "The file \"%1\" cannot be written: %2.")
                         .arg(file, out.errorString());
    return ok;
}

QByteArray IniFile::toText() const {
    const QLatin1String eol(m_crlf ? "\r\n" : "\n");
    qsizetype size = m_bom ? 1 : 0;
    for (const Line &line : m_lines) size += textOf(line).size() + eol.size();
    QString out;
    out.reserve(size);
    if (m_bom) out += QChar(0xfeff);
    for (const Line &line : m_lines) out.append(textOf(line)).append(eol);
    return out.toUtf8();
}

QStringList IniFile::sections() const {
    QStringList names;
    for (qsizetype i = 0; i < m_lines.size(); ++i)
        if (!m_lines[i].section.isEmpty() && findSection(m_lines[i].section) == i)
            names.append(m_lines[i].section);
    return names;
}

QStringList IniFile::keys(const QString &section) const {
    QStringList names;
    const qsizetype start = findSection(section);
    if (start < 0) return names;
    for (qsizetype i = start + 1; i < m_lines.size() && m_lines[i].section.isEmpty(); ++i)
        if (!m_lines[i].key.isEmpty() && findKeyIn(start, m_lines[i].key) == i) names.append(m_lines[i].key);
    return names;
}

bool IniFile::hasSection(const QString &section) const { return findSection(section) >= 0; }

qsizetype IniFile::findSection(const QString &section) const {
    if (m_lines.size() < kIndexedFrom) {
        for (qsizetype i = 0; i < m_lines.size(); ++i)
            if (!m_lines[i].section.isEmpty() &&
                m_lines[i].section.compare(section, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    const IndexEntry first{foldedHash(section), -1, -1};
    for (auto it = std::lower_bound(m_sectionIndex.begin(), m_sectionIndex.end(), first);
         it != m_sectionIndex.end() && it->hash == first.hash; ++it)
        if (m_lines[it->line].section.compare(section, Qt::CaseInsensitive) == 0) return it->line;
    return -1;
}

qsizetype IniFile::findKey(const QString &section, const QString &key) const {
    const qsizetype start = findSection(section);
    return start < 0 ? -1 : findKeyIn(start, key);
}

qsizetype IniFile::findKeyIn(qsizetype sectionLine, const QString &key) const {
    if (key.isEmpty()) return -1;
    if (m_lines.size() < kIndexedFrom) {
        for (qsizetype i = sectionLine + 1; i < m_lines.size() && m_lines[i].section.isEmpty(); ++i)
            if (m_lines[i].key.compare(key, Qt::CaseInsensitive) == 0) return i;
        return -1;
    }
    const IndexEntry first{foldedHash(key), sectionLine, -1};
    for (auto it = std::lower_bound(m_keyIndex.begin(), m_keyIndex.end(), first);
         it != m_keyIndex.end() && it->hash == first.hash && it->section == sectionLine; ++it)
        if (m_lines[it->line].key.compare(key, Qt::CaseInsensitive) == 0) return it->line;
    return -1;
}

std::optional<QString> IniFile::value(const QString &section, const QString &key) const {
    const qsizetype i = findKey(section, key);
    if (i < 0) return std::nullopt;
    return m_lines[i].value;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const {
    return value(section, key).value_or(defaultValue);
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const {
    const std::optional<QString> text = value(section, key);
    const std::optional<int> number = text ? parseInteger(*text) : std::nullopt;
    return number.value_or(defaultValue);
}

double IniFile::readFloat(const QString &section, const QString &key, double defaultValue) const {
    const std::optional<QString> text = value(section, key);
    const std::optional<double> number = text ? parseFloat(*text) : std::nullopt;
    return number.value_or(defaultValue);
}

bool IniFile::writeString(const QString &section, const QString &key, const QString &value) {
    const QString s = section.trimmed(), k = key.trimmed();
    if (s.isEmpty() || k.isEmpty() || holdsLineBreak(section) || holdsLineBreak(key) ||
        holdsLineBreak(value) || s.contains(QLatin1Char(']')) || k.contains(QLatin1Char('=')) ||
        k.startsWith(QLatin1Char(';')) || k.startsWith(QLatin1Char('[')))
        return false;

    const qsizetype existing = findKey(s, k);
    if (existing >= 0) {
        m_lines[existing] = writtenLine(m_lines[existing].key + QLatin1Char('=') + valueText(value));
        return true;
    }
    const Line line = writtenLine(k + QLatin1Char('=') + valueText(value));
    const qsizetype start = findSection(s);
    if (start >= 0) {
        // After the section's last non-blank line, so blank separator lines stay between sections.
        qsizetype at = start + 1;
        for (qsizetype i = start + 1; i < m_lines.size() && m_lines[i].section.isEmpty(); ++i)
            if (!textOf(m_lines[i]).trimmed().isEmpty()) at = i + 1;
        m_lines.insert(at, line);
        reindex();
        return true;
    }
    if (!m_lines.isEmpty() && !textOf(m_lines.constLast()).trimmed().isEmpty())
        m_lines.append(writtenLine(QString()));
    m_lines.append(writtenLine(QLatin1Char('[') + s + QLatin1Char(']')));
    m_lines.append(line);
    reindex();
    return true;
}

bool IniFile::writeFloat(const QString &section, const QString &key, double value) {
    return writeString(section, key, floatText(value));
}

std::optional<int> IniFile::parseInteger(const QString &text) {
    QStringView t = QStringView(text).trimmed();
    bool negative = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.front() == QLatin1Char('-');
        t = t.mid(1);
    }
    int base = 10;
    if (t.startsWith(QLatin1Char('$'))) {
        base = 16;
        t = t.mid(1);
    } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        t = t.mid(2);
    }
    if (t.isEmpty() || t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) return std::nullopt;
    bool ok = false;
    const qint64 magnitude = t.toLongLong(&ok, base);
    if (!ok) return std::nullopt;
    if (base == 16) {
        // Hexadecimal covers all 32 bits, as in the registry's DWORDs: $FFFFFFFF is -1.
        if (magnitude > 0xffffffffLL) return std::nullopt;
        const qint32 v = qint32(quint32(magnitude));
        return negative ? -v : v;
    }
    const qint64 v = negative ? -magnitude : magnitude;
    if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max()) return std::nullopt;
    return int(v);
}

std::optional<double> IniFile::parseFloat(const QString &text) {
    const QString t = text.trimmed();
    bool ok = false;
    double v = QLocale::system().toDouble(t, &ok);
    if (!ok) v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

QString IniFile::floatText(double value) {
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', 15);
}

}  // namespace pelnoria
