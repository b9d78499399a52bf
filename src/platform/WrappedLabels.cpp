// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WrappedLabels.h"

#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QStackedWidget>

namespace pelnoria {

namespace {

// The width a label will have: its own once laid out; on a page of a stack, the stack's less
// the page's margins (a page is laid out only while it is shown, and the shown one only once
// its window is).
int comingWidth(const QLabel &label) {
    const QWidget *page = label.parentWidget();
    const auto *stack = page ? qobject_cast<const QStackedWidget *>(page->parentWidget()) : nullptr;
    if (stack && page->layout()) {
        const QMargins m = page->layout()->contentsMargins();
        return stack->contentsRect().width() - m.left() - m.right();
    }
    return label.width();
}

class WrappedLabelKeeper final : public QObject {
public:
    explicit WrappedLabelKeeper(QWidget &window) : QObject(&window), m_window(window) {
        window.installEventFilter(this);
        for (QLabel *label : window.findChildren<QLabel *>())
            if (label->wordWrap()) label->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override {
        // A label is resized from inside its layout's run: the new minimum goes to the layout on
        // its next run (the label asks for it); the window's own events may run it at once.
        const bool window = watched == &m_window;
        if (event->type() == QEvent::Resize || (window && event->type() == QEvent::Show)) fit(window);
        return false;
    }

private:
    void fit(bool layOutNow) {
        if (m_fitting) {
            m_again = true;  // a label changed width while the window was laid out: measure anew
            return;
        }
        m_fitting = true;
        bool changed = false;
        for (int pass = 0; pass < 4; ++pass) {
            m_again = false;
            changed = measure() || changed;
            if (changed && layOutNow && m_window.layout()) m_window.layout()->activate();
            if (!m_again) break;
        }
        m_fitting = false;
    }

    // Each wrapped label's least height at its width; true when one of them changed.
    bool measure() {
        bool changed = false;
        for (QLabel *label : m_window.findChildren<QLabel *>()) {
            if (!label->wordWrap() || label->sizePolicy().verticalPolicy() == QSizePolicy::Ignored) continue;
            if (label->isHidden() && !label->sizePolicy().retainSizeWhenHidden()) continue;
            const int width = comingWidth(*label);
            if (width <= 0) continue;
            const int height = label->heightForWidth(width);
            if (height <= 0 || height == label->minimumHeight()) continue;
            label->setMinimumHeight(height);
            changed = true;
        }
        return changed;
    }

    QWidget &m_window;
    bool m_fitting = false;
    bool m_again = false;
};

}  // namespace

void keepWrappedLabelsWhole(QWidget &window) { new WrappedLabelKeeper(window); }

}  // namespace pelnoria
