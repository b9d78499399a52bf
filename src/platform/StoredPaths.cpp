// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/StoredPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace pelnoria {

namespace {

// The folders the program ships that stored settings point into.
bool isShippedFolder(const QString &name) {
    return name == QLatin1String("skins") || name == QLatin1String("Sounds");
}

// "skins/…" or "Sounds/…" with a file below it and no step out of the folder, else nothing.
bool isShippedRelative(const QString &relative) {
    const QStringList parts = relative.split(QLatin1Char('/'));
    return parts.size() >= 2 && isShippedFolder(parts.first()) && !parts.contains(QStringLiteral("..")) &&
           !parts.contains(QString());
}

// path relative to dir when it lies in one of dir's shipped folders, else empty.
QString shippedPart(const QString &path, const QString &dir) {
    if (!QDir::isAbsolutePath(path) || !QDir::isAbsolutePath(dir)) return {};
    const QString relative = QDir(QDir::cleanPath(dir)).relativeFilePath(QDir::cleanPath(path));
    return isShippedRelative(relative) ? relative : QString();
}

}  // namespace

QString storablePath(const QString &path, const QString &programDir) {
    if (path.isEmpty() || programDir.isEmpty()) return path;
    QString relative = shippedPart(path, programDir);
    if (relative.isEmpty()) {
        const QString realPath = QFileInfo(path).canonicalFilePath();
        const QString realDir = QFileInfo(programDir).canonicalFilePath();
        if (!realPath.isEmpty() && !realDir.isEmpty()) relative = shippedPart(realPath, realDir);
    }
    return relative.isEmpty() ? path : relative;
}

QString resolveStoredPath(const QString &stored, const QString &programDir) {
    if (stored.isEmpty() || programDir.isEmpty()) return stored;
    const QDir program(programDir);
    if (!QDir::isAbsolutePath(stored)) {
        const QString cleaned = QDir::cleanPath(stored);
        return isShippedRelative(cleaned) ? program.filePath(cleaned) : stored;
    }
    if (QFileInfo::exists(stored)) return stored;
    // Written by an older version into a program folder that is gone: the old program folder
    // ended before one of the shipped folders along the path, the outermost whose file this
    // program folder holds.
    const QStringList parts = QDir::cleanPath(stored).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        if (!isShippedFolder(parts[i])) continue;
        const QString here = program.filePath(parts.mid(i).join(QLatin1Char('/')));
        if (QFileInfo(here).isFile()) return here;
    }
    return stored;
}

}  // namespace pelnoria
