// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The text form of the current-user hive, as in a REGEDIT4 .reg file:
//
//   REGEDIT4
//
//   [HKEY_CURRENT_USER\Software\Quorvane\Pelnoria\Settings]
//   "DefaultExtension"="eml"
//   "DownloadLimit"=dword:00000019
//   "AutoUpdateDays"=hex:00,00,00,00,00,00,2c,40
//
// Strings escape "\" and the double quote as .reg files do; line breaks and other control
// characters are written as \n, \r and \xHH so that every text survives the round trip. The
// reader is strict: anything it does not know is an error, so a damaged file is noticed instead
// of being half read.

#include <QByteArray>
#include <QString>

namespace pelnoria {

class RegistryHiveData;

inline constexpr const char *kRegTextHeader = "REGEDIT4";
inline constexpr const char *kRegTextRoot = "HKEY_CURRENT_USER";
// Bounds on what is read, so that a hostile file costs no memory.
inline constexpr qint64 kMaxRegFileSize = 16 * 1024 * 1024;
inline constexpr qint64 kMaxRegLineLength = 1024 * 1024;
// A real hive holds a few dozen keys and values; these bound the tree a hostile file can build.
inline constexpr qsizetype kMaxRegKeys = 65536;
inline constexpr qsizetype kMaxRegValues = 65536;

QByteArray writeRegText(const RegistryHiveData &root);

// Fills root (which must be empty) from data. On an error returns false with the reason, in
// plain words and with the line number, in errorText; root is then left empty.
bool parseRegText(const QByteArray &data, RegistryHiveData &root, QString *errorText);

}  // namespace pelnoria
