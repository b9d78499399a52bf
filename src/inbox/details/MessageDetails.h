// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "inbox/InboxRow.h"

#include <QString>
#include <QStringList>

namespace pelnoria {

// What the Message Details window shows of one inbox row: a line per stored value, each a
// fixed label and the value, and the complete header text for the foot of the window. Every
// text is made fit to show (displayText, displayTextBlock); a value the list kept shorter than
// it arrived adds a line that says so after the values, and a shortened header a note of its own.
// A header line longer than a message's line may be (998 characters) is shown in pieces.
struct MessageDetails {
    QStringList lines;
    QString headerText;
    QString headerNote;  // empty unless the header was shortened
};

MessageDetails buildMessageDetails(const InboxRow &row);

// "(<what> shortened: <received> characters received, the first <kept> shown)"
QString shortenedNote(const QString &what, qsizetype received, qsizetype kept);

}  // namespace pelnoria
