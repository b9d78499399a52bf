// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/PreviewFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace pelnoria {

namespace {

// Far more files than a user previews in one run; it only keeps a broken folder from looping.
constexpr int kMaxPreviewFiles = 100000;

QString prepareFolder(const QString &folder) {
    const QFileInfo info(folder);
    if (info.isSymLink())
        return QCoreApplication::translate(
                   "PreviewFile", "The message folder %1 is a symbolic link; no message is written there.")
            .arg(QDir::toNativeSeparators(folder));
    if (!QDir().mkpath(folder))
        return QCoreApplication::translate("PreviewFile", "The message folder %1 could not be created.")
            .arg(QDir::toNativeSeparators(folder));
    if (!QFileInfo(folder).isDir())
        return QCoreApplication::translate("PreviewFile", "%1 is not a folder.")
            .arg(QDir::toNativeSeparators(folder));
    if (!QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return QCoreApplication::translate("PreviewFile", "The message folder %1 could not be made private.")
            .arg(QDir::toNativeSeparators(folder));
    return QString();
}

}  // namespace

QString previewFileName(int n, const QString &extension) {
    return QStringLiteral("pelnor") + QString::number(n) + QLatin1Char('.') + extension;
}

QString safePreviewExtension(const QString &extension) {
    const bool unsafe =
        extension == QLatin1String(".") || extension == QLatin1String("..") ||
        std::any_of(extension.begin(), extension.end(), [](QChar c) {
            return c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control;
        });
    return unsafe ? QStringLiteral("eml") : extension;
}

PreviewFileResult writePreviewFile(const QString &folder, const QString &extension,
                                   const QByteArray &content) {
    PreviewFileResult result;
    result.error = prepareFolder(folder);
    if (!result.ok()) return result;

    const QString ext = safePreviewExtension(extension);
    for (int n = 1; n <= kMaxPreviewFiles; ++n) {
        const QString path = folder + QLatin1Char('/') + previewFileName(n, ext);
        const QFileInfo existing(path);
        if (existing.exists() || existing.isSymLink()) continue;

        QFile file(path);
        // NewOnly is O_CREAT | O_EXCL: it fails on anything that appeared there meanwhile, a link included.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner)) {
            const QFileInfo raced(path);
            if (raced.exists() || raced.isSymLink()) continue;
            result.error =
                QCoreApplication::translate("PreviewFile", "The message could not be written to %1: %2")
                    .arg(QDir::toNativeSeparators(path), file.errorString());
            return result;
        }
        if (file.write(content) != content.size() || !file.flush()) {
            result.error =
                QCoreApplication::translate("PreviewFile", "The message could not be written to %1: %2")
                    .arg(QDir::toNativeSeparators(path), file.errorString());
            file.close();
            file.remove();
            return result;
        }
        file.close();
        result.path = path;
        return result;
    }
    result.error =
        QCoreApplication::translate("PreviewFile", "The message folder %1 holds too many preview files.")
            .arg(QDir::toNativeSeparators(folder));
    return result;
}

}  // namespace pelnoria
