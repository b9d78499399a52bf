// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/EscapeCloses.h"

#include <QAction>
#include <QWidget>

namespace pelnoria {

void closeOnEscape(QWidget &window) {
    auto *escape = new QAction(&window);
    escape->setObjectName(QStringLiteral("CloseOnEscape"));
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    escape->setShortcutContext(Qt::WindowShortcut);
    window.addAction(escape);
    QObject::connect(escape, &QAction::triggered, &window, &QWidget::close);
}

}  // namespace pelnoria
