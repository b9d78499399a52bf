// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "inbox/InboxRow.h"

#include <QString>

#include <optional>

namespace pelnoria {

class CheckCycle;
class PackedInboxRow;

// The listed messages as the windows that work on them (the rules, the mailbox sizes) reach
// them: the rows, the list's selection, the activity list, and the cycle that checks and
// deletes. The Inbox Preview window implements it; those windows need nothing else of it.
class ListedMessages {
public:
    virtual ~ListedMessages() = default;

    // Rows listed and rows waiting to be listed; a row by its place, with all its texts.
    virtual int rowCount() const = 0;
    virtual std::optional<InboxRow> rowAt(int row) const = 0;
    // The same row as the list keeps it, for what reads a few of its texts; null past the last.
    virtual const PackedInboxRow *packedRowAt(int row) const = 0;

    virtual void clearSelection() = 0;
    // Adds the row at this place to the selection, only while the list still shows the same
    // message there (it may have been checked anew since message was read); false when not.
    virtual bool selectRowShowing(int row, const InboxRow &message) = 0;

    virtual void setStatusText(const QString &text) = 0;  // status bar + activity list
    virtual CheckCycle &cycle() = 0;
};

}  // namespace pelnoria
