// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTimer>
#include <QWidget>

namespace pelnoria {

// A letter flying from the mail server into a folder, while a message comes down.
class CopyAnimation final : public QWidget {
    Q_OBJECT
public:
    explicit CopyAnimation(QWidget *parent = nullptr);

    void start();
    void stop();
    bool isActive() const { return m_timer.isActive(); }
    QSize sizeHint() const override { return {272, 60}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static constexpr int kFrames = 26;
    QTimer m_timer;
    int m_frame = kFrames - 1;
};

}  // namespace pelnoria
