// SPDX-License-Identifier: GPL-3.0-or-later
// The INI reader and writer (own.ini, skin.ini, eudora.ini), on any text a file may hold.
//
// Input: the file's text, then optionally a NUL and writes, each "section NUL key NUL value NUL".
// Checked: every key listed reads (within the value bound) and reads the same after the text is
// written out and read again, before the writes and after them; a write that succeeds reads back
// what was written, one that fails changes nothing.
#include "FuzzSupport.h"
#include "platform/IniFile.h"

#include <QList>

using namespace pelnoria;
using namespace pelnoria::fuzz;

namespace {

struct Entry {
    QString section, key;
    QString value;
    bool operator==(const Entry &) const = default;
};

// What a reader of the file sees: every section and key as listed, with its value.
QList<Entry> contents(const IniFile &ini) {
    QList<Entry> out;
    for (const QString &section : ini.sections()) {
        check(ini.hasSection(section), "a listed section is not there", section);
        for (const QString &key : ini.keys(section)) {
            const std::optional<QString> value = ini.value(section, key);
            check(value.has_value(), "a listed key has no value",
                  [&] { return section + QLatin1Char('/') + key; });
            check(value->size() <= IniFile::kMaxValueLength, "a value past its bound");
            check(ini.readString(section, key, QStringLiteral("\x01")) == *value, "readString differs");
            (void)ini.readInteger(section, key, 0);
            (void)ini.readFloat(section, key, 0);
            out.append({section, key, *value});
        }
    }
    return out;
}

void checkRoundTrip(const IniFile &ini, const QList<Entry> &before) {
    const QByteArray text = ini.toText();
    const IniFile again = IniFile::fromText(text);
    check(contents(again) == before, "the written text reads differently",
          [&] { return QString::fromUtf8(text); });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    startCoreApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray input = inputBytes(data, size);
    const qsizetype nul = input.indexOf('\0');
    IniFile ini = IniFile::fromText(nul < 0 ? input : input.left(nul));
    const QList<Entry> read = contents(ini);
    checkRoundTrip(ini, read);

    if (nul < 0) return 0;
    const QList<QByteArray> fields = input.mid(nul + 1).split('\0');
    for (qsizetype i = 0; i + 2 < fields.size() && i < 30; i += 3) {
        const QString section = QString::fromUtf8(fields[i]), key = QString::fromUtf8(fields[i + 1]);
        const QString value = QString::fromUtf8(fields[i + 2]);
        // A copy shares the lines until a write changes them: the texts are made only for a
        // refused write, the one that must have changed nothing.
        const IniFile before = ini;
        if (!ini.writeString(section, key, value)) {
            check(ini.toText() == before.toText(), "a refused write changed the file");
            continue;
        }
        check(ini.readString(section.trimmed(), key.trimmed(), QStringLiteral("\x01")) ==
                  value.left(IniFile::kMaxValueLength),
              "a written value reads back differently",
              [&] { return section + QLatin1Char('/') + key + QLatin1Char('=') + value; });
    }
    // Once, after every write: a text read back is checked against all its keys, so checking it
    // after each write made an input cost writes times keys.
    checkRoundTrip(ini, contents(ini));
    return 0;
}
