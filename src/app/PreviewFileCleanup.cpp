#include "app/PreviewFileCleanup.h"

#include <QFile>
#include <QFileInfo>

namespace pelnoria {

QStringList previewFileExtensions() {
    return {QStringLiteral("eml"), QStringLiteral("msg"), QStringLiteral("sta"), QStringLiteral("txt")};
}

int deletePreviewFiles(const QString &folder, const QStringList &extensions) {
    int deleted = 0;
    for (const QString &ext : extensions) {
        for (int n = 1; n <= 100; ++n) {
            const QString path = QStringLiteral("%1/pelnor%2.%3").arg(folder).arg(n).arg(ext);
            // A symbolic link is removed itself; its target is never touched.
            if (QFileInfo(path).isSymLink() || QFile::exists(path)) {
                if (QFile::remove(path)) ++deleted;
            }
        }
    }
    return deleted;
}

}  // namespace pelnoria
