// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>

class QCoreApplication;

namespace pelnoria {

// Installs the program's own translation for the user's languages (from the resources the
// executable carries) and Qt's, which names the standard buttons and dialogs. A language without
// a translation keeps the English texts. Returns whether the program's own one was found.
bool installProgramTranslations(QCoreApplication &app, const QLocale &locale = QLocale());

}  // namespace pelnoria
