#pragma once

#include "inbox/window/InboxArtwork.h"

#include <QStatusBar>

class QLabel;
class QToolButton;

namespace pelnoria {

// The status area: the status text panel, the activity-list button and the two state balls.
class InboxStatusArea : public QStatusBar {
    Q_OBJECT
public:
    explicit InboxStatusArea(QWidget *parent = nullptr);

    void setPanelText(const QString &text);  // shown after one blank
    QString panelText() const;
    void setBalls(artwork::Ball left, artwork::Ball right);
    QToolButton *documentListButton() const { return m_documentListButton; }
    // The button's picture: arrow down while the activity list is visible, up while hidden.
    void showDocumentListVisible(bool visible);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    static const char *ballName(artwork::Ball ball);

    QLabel *m_panel;
    QToolButton *m_documentListButton;
    QLabel *m_leftBall;
    QLabel *m_rightBall;
};

}  // namespace pelnoria
