// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/OwnerPlacement.h"

#include "platform/ScreenPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace pelnoria {

namespace {

class OwnerPlacement final : public QObject {
public:
    OwnerPlacement(QWidget &window, const QWidget &owner) : QObject(&window), m_owner(&owner) {}

    bool eventFilter(QObject *watched, QEvent *event) override {
        auto *window = qobject_cast<QWidget *>(watched);
        if (!window || event->type() != QEvent::Show || !window->isWindow()) return false;
        // A window moved by the program (a stored place) or by the user keeps its place.
        if (window->testAttribute(Qt::WA_Moved)) return false;
        if (!window->testAttribute(Qt::WA_Resized)) window->adjustSize();
        QRect frame(QPoint(), window->size());
        if (m_owner && m_owner->isVisible() && !m_owner->isMinimized())
            frame.moveCenter(m_owner->frameGeometry().center());
        else if (const QScreen *screen =
                     window->screen() ? window->screen() : QGuiApplication::primaryScreen())
            frame.moveCenter(screen->availableGeometry().center());
        window->move(keepOnScreen(frame).topLeft());
        return false;
    }

private:
    QPointer<const QWidget> m_owner;
};

class GrowthOnScreen final : public QObject {
public:
    explicit GrowthOnScreen(QWidget &window) : QObject(&window) {}

    bool eventFilter(QObject *watched, QEvent *event) override {
        auto *window = qobject_cast<QWidget *>(watched);
        if (!window || event->type() != QEvent::Resize || !window->isVisible() || !windowPlacesAreKnown())
            return false;
        const QRect frame = window->frameGeometry();
        const QRect kept = keepOnScreen(frame);
        // Moved only: a window larger than the screen keeps its size and shows its top left.
        if (kept.topLeft() != frame.topLeft())
            window->move(window->pos() + (kept.topLeft() - frame.topLeft()));
        return false;
    }
};

}  // namespace

void keepOnScreenWhenGrown(QWidget &window) { window.installEventFilter(new GrowthOnScreen(window)); }

void placeOnOwnerWhenFirstShown(QWidget &window, const QWidget &owner) {
    window.installEventFilter(new OwnerPlacement(window, owner));
}

}  // namespace pelnoria
