// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace pelnoria::test {

// Runs `action` on the modal window with this object name once it is the active modal window,
// from inside that window's own event loop. Give up after timeoutMs; opened() tells whether it
// ran. One driver acts once.
class WhenModal : public QObject {
public:
    WhenModal(const QString &objectName, std::function<void(QWidget &)> action, int timeoutMs = 30000)
        : m_name(objectName), m_action(std::move(action)), m_left(timeoutMs / 10) {
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start(10);
    }
    bool opened() const { return m_opened; }

private:
    void poll() {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && modal->objectName() == m_name) {
            m_timer.stop();
            m_opened = true;
            m_action(*modal);
        } else if (--m_left <= 0) {
            m_timer.stop();
        }
    }

    QString m_name;
    std::function<void(QWidget &)> m_action;
    int m_left;
    bool m_opened = false;
    QTimer m_timer;
};

}  // namespace pelnoria::test
