// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace pelnoria {

// The save dialog of the update download: its filters, the name it proposes and the extension
// the chosen filter adds.

// "Application (*.EXE)", "Zipped File (*.ZIP)", "All Files (*.*)", in this order.
QStringList updateSaveFilters();

// The download file name in folder; the name alone when there is no folder, the folder alone
// when there is no name (the dialog then opens there with an empty name).
QString proposedUpdatePath(const QString &folder, const QString &downloadFileName);

// The chosen path, with ".EXE" appended for the first filter and ".ZIP" for the second when the
// chosen name has no extension (no "." in the file name itself; a trailing "." counts as one).
// Other filters, and a filter the dialog could not tell (-1), append nothing.
QString withFilterExtension(const QString &chosenPath, int filterIndex);

}  // namespace pelnoria
