// SPDX-License-Identifier: GPL-3.0-or-later
#include "skins/NotifierSkins.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace pelnoria {

QString skinsFolder(const QString &programDir) { return QDir(programDir).filePath(QStringLiteral("skins")); }

QString defaultSkinFile(const QString &programDir) {
    return installedSkinFile(programDir, QStringLiteral("default"));
}

QString installedSkinFile(const QString &programDir, const QString &name) {
    return QDir(skinsFolder(programDir)).filePath(name + QStringLiteral("/skin.ini"));
}

QStringList installedSkinNames(const QString &folder) {
    const QDir dir(folder);
    QStringList names;
    // Hidden entries count like any other: a skin is a folder with a skin.ini, whatever its name.
    for (const QString &name :
         dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::NoSort)) {
        if (QFileInfo(dir.filePath(name + QStringLiteral("/skin.ini"))).isFile()) names.append(name);
    }
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    if (names.size() > kMaxListedSkins) names.resize(kMaxListedSkins);
    return names;
}

QString skinFallbackMessage(const QString &path, const QString &reason) {
    // The two halves have always been joined without a blank between them.
    const QString message = QStringLiteral("Skin") + QLatin1Char(' ') + QLatin1Char('"') + path +
                            QLatin1Char('"') +
                            QCoreApplication::translate("NotifierSkins", " could not be found attempting") +
                            QCoreApplication::translate("NotifierSkins", "to load the default skin");
    return reason.isEmpty() ? message : message + QLatin1Char('\r') + reason;
}

}  // namespace pelnoria
