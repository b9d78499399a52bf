// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PreviewFileCleanup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pelnoria {

namespace {

constexpr QLatin1StringView kPrefix("pelnor");

// Whether name is "pelnor" + a number from 1 to 100 (no leading zero) + "." + one of the
// extensions. The extension is compared without regard to case: the extension box takes free
// text, and a preview saved as "pelnor1.EML" is as temporary as "pelnor1.eml".
bool isPreviewFileName(const QString &name, const QStringList &extensions) {
    if (!name.startsWith(kPrefix)) return false;
    const qsizetype dot = name.indexOf(QLatin1Char('.'), kPrefix.size());
    if (dot < 0) return false;
    const QStringView number = QStringView(name).mid(kPrefix.size(), dot - kPrefix.size());
    if (number.isEmpty() || number.size() > 3 || number.front() == QLatin1Char('0')) return false;
    for (const QChar c : number)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    if (number.toInt() > 100) return false;
    const QStringView extension = QStringView(name).mid(dot + 1);
    for (const QString &ext : extensions)
        if (extension.compare(ext, Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace

QStringList previewFileExtensions() {
    return {QStringLiteral("eml"), QStringLiteral("msg"), QStringLiteral("sta"), QStringLiteral("txt")};
}

int deletePreviewFiles(const QString &folder, const QStringList &extensions) {
    int deleted = 0;
    const QDir dir(folder);
    // System lists dangling links too.
    const QStringList names = dir.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        if (!isPreviewFileName(name, extensions)) continue;
        const QString path = dir.filePath(name);
        const QFileInfo info(path);
        // A symbolic link is removed itself, wherever it points; its target is never touched. A
        // folder of that name is none of ours.
        if (!info.isSymLink() && !info.isFile()) continue;
        if (QFile::remove(path)) ++deleted;
    }
    return deleted;
}

}  // namespace pelnoria
