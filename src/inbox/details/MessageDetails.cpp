#include "inbox/details/MessageDetails.h"

#include <utility>

namespace pelnoria {

MessageDetails buildMessageDetails(const InboxRow &row) {
    const auto value = [&row](InboxRow::Value v) { return row.values.value(v); };
    static const std::pair<const char *, InboxRow::Value> kLabels[] = {
        {"From: ", InboxRow::From},
        {"Priority: ", InboxRow::Priority},
        {"Attachement: ", InboxRow::Attachment},
        {"Size: ", InboxRow::Size},
        {"Date: ", InboxRow::Date},
        {"To: ", InboxRow::To},
        {"Account: ", InboxRow::Account},
        {"Account Index: ", InboxRow::AccountIndex},
        {"Message Index: ", InboxRow::MessageNumber},
        {"ContentDescription: ", InboxRow::ContentDescription},
        {"ContentDisposition: ", InboxRow::ContentDisposition},
        {"ContentID: ", InboxRow::ContentID},
        {"ContentType: ", InboxRow::ContentType},
        {"ContentSubtype: ", InboxRow::ContentSubtype},
        {"ContentSubtypeParameters: ", InboxRow::ContentSubtypeParameters},
        // the header text goes to the foot, not into the list
        {"Lines: ", InboxRow::Lines},
        {"MessageClass: ", InboxRow::MessageClass},
        {"MessageID: ", InboxRow::MessageID},
        {"MultipartBoundary: ", InboxRow::MultipartBoundary},
        {"Parts: ", InboxRow::Parts},
    };

    MessageDetails details;
    details.lines.append(QStringLiteral("Subject: ") + row.caption);
    for (const auto &[label, v] : kLabels) details.lines.append(QLatin1String(label) + value(v));
    details.headerText = value(InboxRow::HeaderText);
    return details;
}

}  // namespace pelnoria
