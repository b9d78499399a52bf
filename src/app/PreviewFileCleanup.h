#pragma once

#include <QString>
#include <QStringList>

namespace pelnoria {

// The extensions a preview file may carry, sorted.
QStringList previewFileExtensions();

// Deletes the preview's temporary files pelnor1.<ext> to pelnor100.<ext> in folder, for every
// extension. A file that cannot be deleted is left where it is. Returns how many were deleted.
int deletePreviewFiles(const QString &folder, const QStringList &extensions = previewFileExtensions());

}  // namespace pelnoria
