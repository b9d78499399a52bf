#pragma once

#include "inbox/InboxRow.h"

#include <QString>
#include <QStringList>

namespace pelnoria {

// What the Message Details window shows of one inbox row: a line per stored value, each a
// fixed label and the value, and the complete header text for the foot of the window.
struct MessageDetails {
    QStringList lines;
    QString headerText;
};

MessageDetails buildMessageDetails(const InboxRow &row);

}  // namespace pelnoria
