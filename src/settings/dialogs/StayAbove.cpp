// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/dialogs/StayAbove.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace pelnoria {

void stayAboveActiveWindow(QWidget &dialog) {
    if (dialog.parentWidget()) return;
    QWidget *over = QApplication::activeWindow();
    if (over == &dialog) return;
    dialog.winId();  // makes the native window, so that it can take a transient parent
    // Opened from the tray there is no active window: then no tie to a window that may be hidden.
    if (QWindow *window = dialog.windowHandle())
        window->setTransientParent(over ? over->windowHandle() : nullptr);
}

}  // namespace pelnoria
