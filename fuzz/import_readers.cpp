// SPDX-License-Identifier: GPL-3.0-or-later
// The readers of other mail programs' account files, on any text such a file may hold.
//
// Input: a first byte that picks the reader, then the file's bytes (for KMail: the resource's
// settings, a NUL, its agent configuration, read as a POP3 and as an IMAP resource; for the
// Internet Account Manager: .reg text of the current user's hive). Checked: every entry offered
// passes acceptableEntry (the readers drop the others) and no reader offers more entries than
// its bound.
#include "FuzzSupport.h"
#include "platform/RegText.h"
#include "platform/Registry.h"
#include "platform/RegistryTree.h"
#include "settings/import/AccountManagerSource.h"
#include "settings/import/ClawsSource.h"
#include "settings/import/EvolutionSource.h"
#include "settings/import/FetchmailSource.h"
#include "settings/import/ImportFile.h"
#include "settings/import/KMailSource.h"
#include "settings/import/KeyFile.h"
#include "settings/import/MozillaPrefs.h"
#include "settings/import/MpopSource.h"
#include "settings/import/ThunderbirdSource.h"

using namespace pelnoria;
using namespace pelnoria::fuzz;

namespace {

void checkEntry(const ImportEntry &entry) {
    check(acceptableEntry(entry), "an entry offered that is not acceptable",
          entry.name + QLatin1Char('|') + entry.server + QLatin1Char('|') + entry.login);
}

void checkEntries(const ImportEntries &entries) {
    check(entries.size() <= importLimits::kMaxEntriesPerSource, "more entries than the bound");
    for (const ImportEntry &entry : entries) checkEntry(entry);
}

void readKeyFile(const QString &text) {
    for (KeyFile::Dialect dialect :
         {KeyFile::Dialect::GLib, KeyFile::Dialect::KConfig, KeyFile::Dialect::Plain}) {
        const std::optional<KeyFile> file = KeyFile::parse(text, dialect);
        if (!file) continue;
        for (const QString &group : file->groups()) {
            (void)keyFileBool(file->value(group, QStringLiteral("UseSSL")));
            (void)keyFileNumber(file->value(group, QStringLiteral("Port")));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    startCoreApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) return 0;
    const QByteArray bytes = inputBytes(data + 1, size - 1);
    const QString text = decodeImportText(bytes);
    switch (data[0] % 8) {
        case 0: {
            const MozillaPrefs prefs = MozillaPrefs::parse(text);
            for (auto it = prefs.values().begin(); it != prefs.values().end(); ++it)
                (void)prefs.string(it.key());
            checkEntries(ThunderbirdSource::readPrefs(text, QStringLiteral("Thunderbird")));
            break;
        }
        case 1:
            (void)ThunderbirdSource::profileFolders(bytes, QStringLiteral("/home/user/.thunderbird"));
            break;
        case 2:
            if (const std::optional<ImportEntry> entry = EvolutionSource::readSource(text))
                checkEntry(*entry);
            break;
        case 3:
            checkEntries(ClawsSource::readAccountrc(text));
            break;
        case 4: {
            const qsizetype nul = text.indexOf(QChar(0));
            const QStringView settings = nul < 0 ? QStringView(text) : QStringView(text).left(nul);
            const QStringView agent = nul < 0 ? QStringView() : QStringView(text).mid(nul + 1);
            if (const std::optional<ImportEntry> entry = KMailSource::readResource(settings, agent))
                checkEntry(*entry);
            if (const std::optional<ImportEntry> entry = KMailSource::readImapResource(settings, agent))
                checkEntry(*entry);
            break;
        }
        case 5:
            checkEntries(FetchmailSource::readRc(text));
            break;
        case 6:
            checkEntries(MpopSource::readRc(text));
            break;
        case 7: {
            readKeyFile(text);
            RegistryHive hive;
            QString why;
            if (parseRegText(bytes, hive.root(RootKey::CurrentUser), &why))
                checkEntries(AccountManagerSource::read(hive));
            break;
        }
    }
    return 0;
}
