// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "inbox/InboxRow.h"

#include <QList>
#include <QUrl>

namespace pelnoria {

class MessageBoxes;
class UrlOpener;

// "mailto:" + sender + "?Subject= Re:" + subject, with the sender (display name included, as the
// server gave it) and the subject percent-encoded as UTF-8 where a mailto address needs it, so
// that "&", "?", "#", "%" and the like arrive as part of the field.
QUrl buildReplyUrl(const InboxRow &row);
QList<QUrl> buildReplyUrls(const QList<InboxRow> &rows);

// The reply command: one new message in the user's mail program per selected row, in list order.
// With rows in the list but none selected, the user is told to select one.
void runReplyCommand(int listRowCount, const QList<InboxRow> &selectedRows, UrlOpener &opener,
                     MessageBoxes &boxes);

}  // namespace pelnoria
