// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/details/ReplyAddress.h"

#include "platform/Launchers.h"
#include "platform/MessageBoxes.h"

#include <QCoreApplication>

namespace pelnoria {

namespace {

// Left as they are in a mailto field: unreserved characters and the delimiters a field value may
// hold literally. "%", "&", "=", "?", "#", ",", blanks and everything outside ASCII are encoded.
const QByteArray kLiteral = QByteArrayLiteral("!$'()*+;:@");

QByteArray encodeField(const QString &text) { return text.toUtf8().toPercentEncoding(kLiteral); }

}  // namespace

QUrl buildReplyUrl(const InboxRow &row) {
    const QByteArray encoded = QByteArrayLiteral("mailto:") + encodeField(row.values.value(InboxRow::From)) +
                               QByteArrayLiteral("?Subject=%20Re:") + encodeField(row.caption);
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

QList<QUrl> buildReplyUrls(const QList<InboxRow> &rows) {
    QList<QUrl> urls;
    urls.reserve(rows.size());
    for (const InboxRow &row : rows) urls.append(buildReplyUrl(row));
    return urls;
}

void runReplyCommand(int listRowCount, const QList<InboxRow> &selectedRows, UrlOpener &opener,
                     MessageBoxes &boxes) {
    if (listRowCount == 0) return;
    if (selectedRows.isEmpty()) {
        boxes.show(MessageBoxes::Icon::Warning,
                   QCoreApplication::translate("ReplyAddress", "Nothing selected"),
                   QCoreApplication::translate("ReplyAddress", "Please select a mail from the list"));
        return;
    }
    for (const QUrl &url : buildReplyUrls(selectedRows)) {
        if (!opener.open(url)) {
            boxes.show(MessageBoxes::Icon::Warning, QCoreApplication::translate("ReplyAddress", "Reply"),
                       QCoreApplication::translate("ReplyAddress",
                                                   "No mail program could be started for the reply."));
            return;
        }
    }
}

}  // namespace pelnoria
