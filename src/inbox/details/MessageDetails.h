#pragma once

#include <QString>
#include <QStringList>

#include "inbox/InboxRow.h"

namespace pelnoria {

// What the Message Details window shows of one inbox row: a line per stored value, each a
// fixed label and the value, and the complete header text for the foot of the window.
struct MessageDetails {
    QStringList lines;
    QString headerText;
};

MessageDetails buildMessageDetails(const InboxRow &row);

}  // namespace pelnoria
