// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

namespace pelnoria {

// One advertising slot of the Inbox Preview window. It keeps the slot's fixed size and shows
// a house advertisement of the program itself, drawn in code: no pictures from outside, no
// network, nothing counted or sent. It is a banner and nothing more: a click does nothing, so
// it neither looks nor behaves like a button.
class THouseAdSlot : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Banner, Button };

    // index chooses which of the house texts a button slot shows.
    THouseAdSlot(Kind kind, int index, QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }
    QString headline() const { return m_headline; }
    QString tagline() const { return m_tagline; }
    QSize sizeHint() const override;

    static QSize slotSize(Kind kind);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind m_kind;
    QString m_headline;
    QString m_tagline;
};

}  // namespace pelnoria
