// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/window/InboxStatusArea.h"

#include "inbox/cycle/CheckProgress.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QToolButton>

namespace pelnoria {

InboxStatusArea::InboxStatusArea(QWidget *parent)
    : QStatusBar(parent),
      m_panel(new QLabel(this)),
      m_checkProgress(new QProgressBar(this)),
      m_documentListButton(new QToolButton(this)),
      m_leftBall(new QLabel(this)),
      m_rightBall(new QLabel(this)) {
    setObjectName(QStringLiteral("StatusBar"));
    // As high as the font asks for: 21 pixels at the design font, more at a larger one.
    m_panel->setObjectName(QStringLiteral("StatusPanel"));
    m_panel->setMinimumWidth(150);
    m_panel->setTextFormat(Qt::PlainText);
    addWidget(m_panel, 1);

    m_checkProgress->setObjectName(QStringLiteral("CheckProgress"));
    m_checkProgress->setAccessibleName(tr("Check progress"));
    m_checkProgress->setRange(0, CheckProgress::kWhole);
    m_checkProgress->setTextVisible(false);
    m_checkProgress->setMaximumHeight(fontMetrics().height());
    m_checkProgress->setFixedWidth(fontMetrics().averageCharWidth() * 12);
    m_checkProgress->hide();
    addWidget(m_checkProgress);

    auto *right = new QWidget(this);
    right->setObjectName(QStringLiteral("StatePanel"));
    right->setMinimumWidth(97 - 16);  // the status bar's own size grip takes the rest
    auto *row = new QHBoxLayout(right);
    row->setContentsMargins(2, 0, 2, 0);
    row->setSpacing(4);
    m_documentListButton->setObjectName(QStringLiteral("DocumentListBttn"));
    m_documentListButton->setFixedSize(21, 21);
    m_documentListButton->setAutoRaise(true);
    m_documentListButton->setIconSize(QSize(12, 12));
    m_documentListButton->setToolTip(tr("Show or hide the activity list"));
    m_leftBall->setObjectName(QStringLiteral("StateImageLeft"));
    m_rightBall->setObjectName(QStringLiteral("StateImageRight"));
    for (QLabel *ball : {m_leftBall, m_rightBall}) ball->setFixedSize(15, 15);
    row->addWidget(m_documentListButton);
    row->addStretch();
    row->addWidget(m_leftBall);
    row->addWidget(m_rightBall);
    addPermanentWidget(right);
    setSizeGripEnabled(true);
    showDocumentListVisible(true);
    showBalls();
}

void InboxStatusArea::showCheckProgress(bool running, int value, int listed, int found) {
    m_checkProgress->setVisible(running);
    if (!running) return;
    m_checkProgress->setValue(value);
    const QString counted = tr("%1 of %2 messages listed").arg(listed).arg(found);
    m_checkProgress->setToolTip(counted);
    m_checkProgress->setAccessibleDescription(counted);
}

void InboxStatusArea::setPanelText(const QString &text) { m_panel->setText(QLatin1Char(' ') + text); }

const char *InboxStatusArea::ballName(artwork::Ball ball) {
    switch (ball) {
        case artwork::Ball::Green:
            return "green";
        case artwork::Ball::Grey:
            return "grey";
        case artwork::Ball::Red:
            return "red";
    }
    return "";
}

void InboxStatusArea::setBalls(artwork::Ball left, artwork::Ball right) {
    m_leftBall->setPixmap(artwork::ball(left, m_leftBall->devicePixelRatioF()));
    m_leftBall->setProperty("ball", QString::fromLatin1(ballName(left)));
    m_rightBall->setPixmap(artwork::ball(right, m_rightBall->devicePixelRatioF()));
    m_rightBall->setProperty("ball", QString::fromLatin1(ballName(right)));
}

void InboxStatusArea::showBusy(bool busy) {
    m_busy = busy;
    showBalls();
}

void InboxStatusArea::setFailures(const QStringList &lines) {
    m_failures = lines;
    // A tool tip is read as rich text: the lines from outside go in escaped, so they show as typed.
    QString tip;
    if (!lines.isEmpty()) {
        QStringList escaped;
        for (const QString &line : lines) escaped << line.toHtmlEscaped();
        tip = tr("<qt>These accounts could not be checked:<br>") + escaped.join(QStringLiteral("<br>")) +
              QStringLiteral("</qt>");
    }
    // The text panel and the balls have no tip of their own, so theirs is the status bar's.
    setToolTip(tip);
    showBalls();
}

void InboxStatusArea::showBalls() {
    if (m_busy)
        setBalls(artwork::Ball::Grey, artwork::Ball::Red);
    else
        setBalls(artwork::Ball::Green, m_failures.isEmpty() ? artwork::Ball::Grey : artwork::Ball::Red);
    // What the colours say, for a screen reader.
    m_leftBall->setAccessibleName(m_busy ? tr("Working") : tr("Ready"));
    m_rightBall->setAccessibleName(m_busy                 ? tr("Working")
                                   : m_failures.isEmpty() ? tr("No account failed")
                                                          : tr("Some accounts could not be checked"));
    m_rightBall->setAccessibleDescription(m_busy ? QString() : m_failures.join(QStringLiteral("; ")));
}

void InboxStatusArea::showDocumentListVisible(bool visible) {
    m_documentListButton->setIcon(visible ? artwork::docuGoDownGlyph() : artwork::docuComeUpGlyph());
    m_documentListButton->setProperty(
        "glyph", visible ? QStringLiteral("DocuGoDownGlyph") : QStringLiteral("DocuComeUpGlyph"));
    // An arrow alone says nothing to a screen reader: the name says what a press does now.
    m_documentListButton->setAccessibleName(visible ? tr("Hide the activity list")
                                                    : tr("Show the activity list"));
}

// A click on the text panel reaches the status bar too: labels leave mouse events to their parent.
void InboxStatusArea::mouseReleaseEvent(QMouseEvent *event) {
    QStatusBar::mouseReleaseEvent(event);
    emit clicked();
}

}  // namespace pelnoria
