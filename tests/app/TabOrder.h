// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Tab key's way through a shown window, checked against the way the eye reads it: down the
// window, and along a row from left to right. A step may start a new column to the right (back
// at its top); a step up to a control on the left, or straight up, is a jump.

#include <QStringList>
#include <QWidget>

namespace pelnoria::test {

// The controls Tab reaches now, in the order it reaches them, starting at the window.
inline QList<QWidget *> tabChain(QWidget *window) {
    QList<QWidget *> chain;
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (chain.contains(w)) break;
        if (w->window() == window && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
            !w->focusProxy())
            chain << w;
    }
    return chain;
}

inline QStringList tabOrderJumps(QWidget *window) {
    QStringList jumps;
    const QList<QWidget *> chain = tabChain(window);
    const auto place = [window](const QWidget *w) {
        return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
    };
    for (qsizetype i = 1; i < chain.size(); ++i) {
        const QRect from = place(chain[i - 1]), to = place(chain[i]);
        const bool above = to.bottom() < from.top();
        const bool newColumn = to.left() > from.right();
        if (above && !newColumn)
            jumps << QStringLiteral("%1 to %2").arg(chain[i - 1]->objectName(), chain[i]->objectName());
    }
    return jumps;
}

}  // namespace pelnoria::test
