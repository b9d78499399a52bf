// SPDX-License-Identifier: GPL-3.0-or-later
#include "skins/SkinInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace pelnoria {

SkinAuthorInfo readSkinAuthor(const IniFile &ini) {
    const QString s = QStringLiteral("AUTHOR");
    SkinAuthorInfo a;
    a.SkinName = ini.readString(s, QStringLiteral("SKINNAME"), QStringLiteral("unknown"));
    a.Name = ini.readString(s, QStringLiteral("NAME"), QStringLiteral("unknown"));
    a.Picture = ini.readString(s, QStringLiteral("PICTURE"), QString());
    a.Homepage = ini.readString(s, QStringLiteral("Homepage"), QString::fromLatin1(kMakerSkinsPage));
    a.Email = ini.readString(s, QStringLiteral("Email"), QString::fromLatin1(kMakerSkinsEmail));
    a.Comments = ini.readString(s, QStringLiteral("Comments"),
                                QCoreApplication::translate("SkinInfo", "No comments found"));
    return a;
}

SkinSoundSettings readSkinSound(const IniFile &ini) {
    const QString s = QStringLiteral("Sound");
    SkinSoundSettings sound;
    sound.Repeat = ini.readFloat(s, QStringLiteral("Repeat"), 99);
    sound.Pause = ini.readFloat(s, QStringLiteral("Pause"), 10);
    return sound;
}

QString skinAlarmFile(const QString &skinFile) {
    return QFileInfo(skinFile).absoluteDir().filePath(QStringLiteral("alarm.wav"));
}

}  // namespace pelnoria
