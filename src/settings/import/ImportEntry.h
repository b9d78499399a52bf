// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

namespace pelnoria {

// One account that another mail program has configured, as the importer offers it.
struct ImportEntry {
    QString name;         // what the list shows before the program's name
    QString program;      // the program that holds the account, as the list shows it
    QString description;  // the future account description
    QString login;
    QString server;
    QString security;  // "tls", "starttls" or "none"; empty: our default
    QString port;      // decimal; empty: the port of the security mode
    QString type;      // "imap", or empty for POP3
    QString folder;    // IMAP: the folder the program names; empty: INBOX

    // The list box line: the name, two tabs and the source in parentheses.
    QString line() const;
    // The program, with ", IMAP" for an IMAP account.
    QString source() const;
};

using ImportEntries = QList<ImportEntry>;

// Bounds every reader keeps to, so that a broken or hostile file costs no more than its entries.
namespace importLimits {
inline constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;  // larger files are not read at all
inline constexpr int kMaxEntriesPerSource = 500;
inline constexpr int kMaxFilesPerFolder = 500;  // source folders with one file per account
inline constexpr qsizetype kMaxServerLength = 255;
inline constexpr qsizetype kMaxTextLength = 1024;
}  // namespace importLimits

// Whether an entry may be offered: it names a server that could be a host name or an address,
// and no field holds control characters, undecodable bytes or more than the bounds allow. The
// readers drop the entries that fail it.
bool acceptableEntry(const ImportEntry &entry);

// The decimal text of a port 1 to 65535, or an empty text when the value is not one.
QString portText(qint64 port);

// The usual port of the entry's protocol and security mode, as a decimal text.
QString usualPortText(const ImportEntry &entry);

}  // namespace pelnoria
