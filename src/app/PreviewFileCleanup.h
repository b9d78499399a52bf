// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace pelnoria {

// The extensions a preview file may carry, sorted.
QStringList previewFileExtensions();

// Deletes the preview's temporary files pelnor1.<ext> to pelnor100.<ext> in folder, for every
// extension in any case ("EML" as "eml"); links of those names are removed, never their targets.
// A file that cannot be deleted is left where it is. Returns how many were deleted.
int deletePreviewFiles(const QString &folder, const QStringList &extensions = previewFileExtensions());

}  // namespace pelnoria
