// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "inbox/window/InboxArtwork.h"

#include <QStatusBar>

class QLabel;
class QProgressBar;
class QToolButton;

namespace pelnoria {

// The status area: the status text panel, the activity-list button and the two state balls.
// The balls show the busy state: busy, left grey and right red; ready, left green and right grey,
// or right red while an account that the checks could not list is named in the tool tip.
class InboxStatusArea : public QStatusBar {
    Q_OBJECT
public:
    explicit InboxStatusArea(QWidget *parent = nullptr);

    void setPanelText(const QString &text);  // shown after one blank
    void setBalls(artwork::Ball left, artwork::Ball right);
    void showBusy(bool busy);
    // The running check's progress bar (value 0 to CheckProgress::kWhole), hidden without a check.
    // listed and found, the headers listed and the messages the servers gave, go in its tool tip.
    void showCheckProgress(bool running, int value, int listed, int found);
    QProgressBar *checkProgress() const { return m_checkProgress; }
    // The failed accounts, one display-ready line each (empty: none failed). Shown as plain text.
    void setFailures(const QStringList &lines);
    QToolButton *documentListButton() const { return m_documentListButton; }
    // The button's picture: arrow down while the activity list is visible, up while hidden.
    void showDocumentListVisible(bool visible);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    static const char *ballName(artwork::Ball ball);
    void showBalls();

    QLabel *m_panel;
    QProgressBar *m_checkProgress;
    QToolButton *m_documentListButton;
    QLabel *m_leftBall;
    QLabel *m_rightBall;
    bool m_busy = false;
    QStringList m_failures;
};

}  // namespace pelnoria
