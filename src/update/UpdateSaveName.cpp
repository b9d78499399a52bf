// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/UpdateSaveName.h"

#include <QCoreApplication>
#include <QDir>

namespace pelnoria {

// Supplies the save dialog with its filters and proposed path, and completes the name that comes
// back from it. The order of the filters matters: withFilterExtension knows them only by index, 0
// for .EXE and 1 for .ZIP, so the two must change together.
QStringList updateSaveFilters() {
    return {QCoreApplication::translate("pelnoria::TWebFileInfo", "Application (*.EXE)"),
            QCoreApplication::translate("pelnoria::TWebFileInfo", "Zipped File (*.ZIP)"),
            QCoreApplication::translate("pelnoria::TWebFileInfo", "All Files (*.*)")};
}

QString proposedUpdatePath(const QString &folder, const QString &downloadFileName) {
    if (folder.isEmpty()) return downloadFileName;
    if (downloadFileName.isEmpty()) return folder;
    return QDir(folder).filePath(downloadFileName);
}

QString withFilterExtension(const QString &chosenPath, int filterIndex) {
    // Only the part after the last slash is looked at, so the dot in /home/v1.2/setup does not
    // count as an extension. Without a slash, lastIndexOf gives -1 and the whole path is the name.
    const QString name = chosenPath.mid(chosenPath.lastIndexOf(QLatin1Char('/')) + 1);
    if (name.isEmpty() || name.contains(QLatin1Char('.'))) return chosenPath;
    if (filterIndex == 0) return chosenPath + QStringLiteral(".EXE");
    if (filterIndex == 1) return chosenPath + QStringLiteral(".ZIP");
    return chosenPath;
}

}  // namespace pelnoria
