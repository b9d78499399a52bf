#include "inbox/details/TMsgDetailFrm.h"

#include "inbox/details/MessageDetails.h"
#include "platform/MessageBoxes.h"
#include "settings/ProgramSettings.h"

#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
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
    setWindowTitle(QStringLiteral("Message Details"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    resize(412, 443);

    DetailsList = new QListWidget(this);
    DetailsList->setObjectName(QStringLiteral("DetailsList"));
    DetailsList->addItem(QStringLiteral("Nothing found"));

    // The lower pane: the caption that the splitter carries, then the header text.
    auto *lower = new QWidget(this);
    auto *caption = new QLabel(QStringLiteral("Complete Message Header:"), lower);
    caption->setObjectName(QStringLiteral("HeaderCaptionLbl"));
    caption->setMinimumHeight(15);
    HeaderLbl = new QLabel(QStringLiteral("Nothing found..."));
    HeaderLbl->setObjectName(QStringLiteral("HeaderLbl"));
    HeaderLbl->setTextFormat(Qt::PlainText);  // "&" is shown as it is
    HeaderLbl->setWordWrap(true);
    HeaderLbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    HeaderLbl->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *scroll = new QScrollArea(lower);
    scroll->setWidgetResizable(true);
    scroll->setWidget(HeaderLbl);
    auto *lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->setSpacing(0);
    lowerLayout->addWidget(caption);
    lowerLayout->addWidget(scroll, 1);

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
        FBoxes.show(MessageBoxes::Icon::Warning, QStringLiteral("Nothing selected"),
                    QStringLiteral("Please select a mail from the list"));
        return;
    }
    showDetails(selectedRows.first());
}

void TMsgDetailFrm::showDetails(const InboxRow &row) {
    const MessageDetails details = buildMessageDetails(row);
    DetailsList->clear();
    DetailsList->addItems(details.lines);
    HeaderLbl->setText(details.headerText);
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
