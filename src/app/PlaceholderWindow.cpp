// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PlaceholderWindow.h"

namespace pelnoria {

PlaceholderWindow::PlaceholderWindow(const QString &className, const QString &caption, Qt::WindowFlags flags,
                                     QWidget *parent)
    : QWidget(parent, flags) {
    setObjectName(className);
    setWindowTitle(caption);
}

}  // namespace pelnoria
