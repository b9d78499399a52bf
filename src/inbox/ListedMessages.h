// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "inbox/CheckCycleHost.h"
#include "inbox/InboxRow.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace pelnoria {

class PackedInboxRow;

// The listed messages as the windows that work on them (the rules, the mailbox sizes) reach
// them: the rows, the list's selection, the activity list, and the deletion of messages. The
// preview session implements it; those windows need nothing else of the check.
class ListedMessages : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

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

    // No check or deletion runs, and none waits between two accounts.
    virtual bool checkIdle() const = 0;
    // Who started the last check (also the check that follows a deletion).
    virtual CheckStarter lastCheckStarter() const = 0;
    // Deletes these messages on the server, each confirmed by its unique id, then checks anew
    // with the starter. False, and nothing started, while a check has not fully ended.
    virtual bool deleteMessages(const QList<InboxRow> &rows, CheckStarter starter) = 0;

signals:
    // A check's last account has ended; newMail tells what the new-mail test found.
    void checkFinished(bool newMail);
};

}  // namespace pelnoria
