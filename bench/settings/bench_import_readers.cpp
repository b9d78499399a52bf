// SPDX-License-Identifier: GPL-3.0-or-later
// The readers of other mail programs' files on inputs just under the importer's size bound, made
// of many small entries, as a hostile or an old and overgrown file may be: each must read such a
// file in well under a second. Prints the times and whether each bound held (exit code 1 if not).
#include "settings/import/ClawsSource.h"
#include "settings/import/EvolutionSource.h"
#include "settings/import/FetchmailSource.h"
#include "settings/import/ImportEntry.h"
#include "settings/import/ImportFile.h"
#include "settings/import/KMailSource.h"
#include "settings/import/KeyFile.h"
#include "settings/import/MpopSource.h"
#include "settings/import/ThunderbirdSource.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>

using namespace pelnoria;

namespace {

// Applies to each measured reader separately, not to the whole run; decoding the bytes counts
// towards it as well as the reading.
constexpr double kBoundSeconds = 1.0;

// Repeats the entry made for each number until the text is just under the bound.
QByteArray filled(const std::function<QByteArray(int)> &entry) {
    QByteArray text;
    for (int n = 0;; ++n) {
        const QByteArray next = entry(n);
        // Tested before appending, so the text ends on a whole entry and stays strictly below the
        // limit. With a limit of 100, entries of 25 bytes stop at 75, because 75 + 25 already
        // reaches it.
        if (text.size() + next.size() >= importLimits::kMaxFileBytes) return text;
        text += next;
    }
}

// Times one decode and one read of the bytes and returns whether they took less than the bound.
// The verdict rests on time alone; the count that read returns is only printed, to show how much
// the reader found in the file.
bool measure(const char *what, const QByteArray &bytes,
             const std::function<qsizetype(const QString &)> &read) {
    QElapsedTimer timer;
    timer.start();
    const QString text = decodeImportText(bytes);
    const qsizetype entries = read(text);
    const double seconds = timer.nsecsElapsed() / 1e9;
    const bool held = seconds < kBoundSeconds;
    std::printf("%-34s %7.2f MB  %8.3f s  (%lld entries offered; bound %.1f s) %s\n", what,
                bytes.size() / 1e6, seconds, qlonglong(entries), kBoundSeconds, held ? "OK" : "MISSED");
    return held;
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    bool held = true;
    const QByteArray claws = filled([](int n) {
        return "[Account: " + QByteArray::number(n) + "]\naccount_name=a" + QByteArray::number(n) +
               "\nprotocol=0\nreceive_server=pop" + QByteArray::number(n) + ".example\nuser_id=u\n";
    });
    // The &= does not short-circuit as && would, so the later readers are still measured and
    // printed after one has missed its bound.
    held &= measure("Claws Mail accountrc", claws,
                    [](const QString &t) { return ClawsSource::readAccountrc(t).size(); });
    const QByteArray groups = filled([](int n) { return "[Group " + QByteArray::number(n) + "]\nKey=v\n"; });
    // The same bytes go through both dialects, so the two times can be compared directly.
    for (const auto &[name, dialect] : {std::pair{"key file, GLib", KeyFile::Dialect::GLib},
                                        std::pair{"key file, KConfig", KeyFile::Dialect::KConfig}}) {
        held &= measure(name, groups, [dialect](const QString &t) {
            const std::optional<KeyFile> file = KeyFile::parse(t, dialect);
            qsizetype found = 0;
            // Looks up each group by name after the parse, so the time also covers one lookup per
            // group. A text that does not parse counts as 0.
            if (file)
                for (const QString &group : file->groups()) found += file->value(group, "Key").has_value();
            return found;
        });
    }
    // The opposite shape to the groups above: one header and a great many distinct keys, so the
    // cost of adding a key to an already large group shows.
    const QByteArray oneGroup =
        "[Group]\n" + filled([](int n) { return "Key" + QByteArray::number(n) + "=v\n"; });
    held &= measure("key file, one group of many keys", oneGroup, [](const QString &t) {
        const std::optional<KeyFile> file = KeyFile::parse(t, KeyFile::Dialect::KConfig);
        // Key7 comes from the entry for number 7, so finding it shows that the keys were kept. The
        // count is 1 or 0 here, not the number of keys.
        return file && file->value("Group", "Key7") ? qsizetype(1) : qsizetype(0);
    });
    // The backend group comes last so that the numbered Host keys all fall into it.
    const QByteArray evolution = "[Data Source]\nDisplayName=Mail\n[Pop3 Backend]\n" +
                                 filled([](int n) { return "Host" + QByteArray::number(n) + "=h\n"; });
    held &= measure("Evolution source", evolution,
                    [](const QString &t) { return qsizetype(EvolutionSource::readSource(t).has_value()); });
    held &= measure("KMail resource", oneGroup, [](const QString &t) {
        return qsizetype(KMailSource::readResource(t, QStringView()).has_value());
    });
    // Each server is spread over three lines with a common prefix, which the reader has to bring
    // together: number 7 gives the hostname, type and userName of server7.
    const QByteArray prefs = filled([](int n) {
        const QByteArray p = "user_pref(\"mail.server.server" + QByteArray::number(n) + ".";
        return p + "hostname\", \"pop" + QByteArray::number(n) + ".example\");\n" + p +
               "type\", \"pop3\");\n" + p + "userName\", \"u\");\n";
    });
    held &= measure("Thunderbird prefs.js", prefs,
                    [](const QString &t) { return ThunderbirdSource::readPrefs(t, "Thunderbird").size(); });
    const QByteArray fetchmail = filled([](int n) {
        return "poll pop" + QByteArray::number(n) + ".example protocol pop3 user \"u\" password \"p\"\n";
    });
    held &=
        measure("fetchmailrc", fetchmail, [](const QString &t) { return FetchmailSource::readRc(t).size(); });
    // No blank line parts the entries, so each account ends only where the next account line
    // begins.
    const QByteArray mpop = filled([](int n) {
        return "account a" + QByteArray::number(n) + "\nhost pop" + QByteArray::number(n) +
               ".example\nuser u\n";
    });
    held &=
        measure("mpop configuration", mpop, [](const QString &t) { return MpopSource::readRc(t).size(); });
    std::printf("%s\n", held ? "every bound held" : "a bound was MISSED");
    return held ? 0 : 1;
}
