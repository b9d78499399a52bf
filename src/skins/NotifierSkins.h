// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the Inbox Notifier finds its skins: the folder "skins" beside the program, one folder per
// skin holding its skin.ini, with "default" as the fallback.

#include <QString>
#include <QStringList>

namespace pelnoria {

QString skinsFolder(const QString &programDir);
// skins/default/skin.ini in the program folder.
QString defaultSkinFile(const QString &programDir);
// skins/<name>/skin.ini in the program folder.
QString installedSkinFile(const QString &programDir, const QString &name);

// The names of the entries of the skins folder whose folder holds a skin.ini, sorted without
// regard to case. At most kMaxListedSkins are listed.
inline constexpr int kMaxListedSkins = 500;
QStringList installedSkinNames(const QString &skinsFolder);

// The message shown when the remembered skin cannot be loaded at start-up; reason, when there is
// one, says why on a line of its own.
QString skinFallbackMessage(const QString &path, const QString &reason = QString());

// The file dialog's filter of "Other".
inline constexpr const char *kSkinFileFilter =
    QT_TRANSLATE_NOOP("pelnoria::TNotifierForm", "Skin files (skin.ini)");

}  // namespace pelnoria
