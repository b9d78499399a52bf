// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/details/TMsgDetailFrm.h"

#include "inbox/details/MessageDetails.h"
#include "platform/MessageBoxes.h"
#include "settings/ProgramSettings.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QSplitter>
#include <QVBoxLayout>

namespace pelnoria {

TMsgDetailFrm::TMsgDetailFrm(MessageBoxes &boxes, const ProgramSettings &settings,
                             std::function<void(bool)> setAutoCheckTimerEnabled, QWidget *parent)
    : QDialog(parent),
      FBoxes(boxes),
      FSettings(settings),
      FSetAutoCheckTimerEnabled(std::move(setAutoCheckTimerEnabled)) {
    setObjectName(QStringLiteral("MsgDetailFrm"));
    setWindowTitle(tr("Message Details"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    resize(412, 443);

    DetailsList = new QListWidget(this);
    DetailsList->setObjectName(QStringLiteral("DetailsList"));
    DetailsList->setAccessibleName(tr("Message details"));
    DetailsList->addItem(tr("Nothing found"));

    // The lower pane: the caption that the splitter carries, then the header text.
    auto *lower = new QWidget(this);
    auto *caption = new QLabel(tr("Complete Message Header:"), lower);
    caption->setObjectName(QStringLiteral("HeaderCaptionLbl"));
    caption->setTextFormat(Qt::PlainText);
    caption->setMinimumHeight(15);
    HeaderNoteLbl = new QLabel(lower);
    HeaderNoteLbl->setObjectName(QStringLiteral("HeaderNoteLbl"));
    HeaderNoteLbl->setTextFormat(Qt::PlainText);
    HeaderNoteLbl->setWordWrap(true);
    HeaderNoteLbl->hide();
    // Plain text that wraps at the window's width, laid out a block at a time: a header of
    // megabytes opens as quickly as a short one, where a word-wrapping label would measure all
    // of it at once. "&" is shown as it is.
    HeaderLbl = new QPlainTextEdit(lower);
    HeaderLbl->setObjectName(QStringLiteral("HeaderLbl"));
    caption->setBuddy(HeaderLbl);
    HeaderLbl->setReadOnly(true);
    HeaderLbl->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    HeaderLbl->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    HeaderLbl->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    HeaderLbl->setUndoRedoEnabled(false);
    HeaderLbl->setPlainText(tr("Nothing found..."));
    auto *lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->setSpacing(0);
    lowerLayout->addWidget(caption);
    lowerLayout->addWidget(HeaderNoteLbl);
    lowerLayout->addWidget(HeaderLbl, 1);

    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    splitter->addWidget(DetailsList);
    splitter->addWidget(lower);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
}

void TMsgDetailFrm::runDetailsCommand(int listRowCount, const QList<InboxRow> &selectedRows) {
    if (listRowCount == 0) return;
    if (selectedRows.isEmpty()) {
        FBoxes.show(MessageBoxes::Icon::Warning, tr("Nothing selected"),
                    tr("Please select a mail from the list"));
        return;
    }
    showDetails(selectedRows.first());
}

void TMsgDetailFrm::showDetails(const InboxRow &row) {
    const MessageDetails details = buildMessageDetails(row);
    DetailsList->clear();
    DetailsList->addItems(details.lines);
    HeaderLbl->setPlainText(details.headerText);
    HeaderNoteLbl->setText(details.headerNote);
    HeaderNoteLbl->setHidden(details.headerNote.isEmpty());
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
}

void TMsgDetailFrm::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (!event->spontaneous() && FSetAutoCheckTimerEnabled) FSetAutoCheckTimerEnabled(false);
}

void TMsgDetailFrm::hideEvent(QHideEvent *event) {
    QDialog::hideEvent(event);
    if (!event->spontaneous() && FSettings.AutoCheck && FSetAutoCheckTimerEnabled)
        FSetAutoCheckTimerEnabled(true);
}

}  // namespace pelnoria
