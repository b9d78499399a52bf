// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QWidget>

namespace pelnoria {

class THouseAdSlot;

// The ad area above the list: 60 pixels high, the banner centred, the area's caption behind it.
class InboxAdArea : public QWidget {
    Q_OBJECT
public:
    explicit InboxAdArea(QWidget *parent = nullptr);
    THouseAdSlot *banner() const { return m_banner; }
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    THouseAdSlot *m_banner;
};

// The ad area below the list: 36 pixels high, four buttons spread with equal gaps.
class InboxLowerAdArea : public QWidget {
    Q_OBJECT
public:
    explicit InboxLowerAdArea(QWidget *parent = nullptr);
    const QList<THouseAdSlot *> &buttons() const { return m_buttons; }
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<THouseAdSlot *> m_buttons;
};

}  // namespace pelnoria
