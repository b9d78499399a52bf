// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProgramIdentity.h"

#include "BuildConfig.h"
#include "settings/StorePaths.h"

#include <QGuiApplication>

namespace pelnoria {

QString programWindowClass() { return QStringLiteral("Pelnoria"); }

void applyProgramIdentity() {
    QGuiApplication::setApplicationName(programWindowClass());
    QGuiApplication::setApplicationDisplayName(QString::fromLatin1(kApplicationTitle));
    QGuiApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QGuiApplication::setApplicationVersion(QLatin1String(build::kProgramVersion));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(build::kApplicationId));
}

}  // namespace pelnoria
