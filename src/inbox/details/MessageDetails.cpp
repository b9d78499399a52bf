// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/details/MessageDetails.h"

#include "inbox/list/InboxRowBudget.h"
#include "platform/DisplayText.h"

#include <QCoreApplication>
#include <QLocale>

#include <utility>

namespace pelnoria {

namespace {

// A row's texts are already bounded by the list's budget; these bounds only keep a row that
// did not come through the list from costing the window more.
constexpr qsizetype kLineChars = InboxRowBudget::kFieldChars;
constexpr qsizetype kHeaderChars = InboxRowBudget::kHeaderChars;

struct Label {
    const char *text;
    int value;
};

// In the order the window lists them; the header text goes to the foot, not into the list.
const Label kLabels[] = {
    {"Subject: ", InboxRow::kCaption},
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
    {"Lines: ", InboxRow::Lines},
    {"MessageClass: ", InboxRow::MessageClass},
    {"MessageID: ", InboxRow::MessageID},
    {"MultipartBoundary: ", InboxRow::MultipartBoundary},
    {"Parts: ", InboxRow::Parts},
};

// A header line may hold at most 998 characters; a longer one is shown in pieces of that length,
// so that the text view lays out a piece at a time instead of measuring one line of many
// thousands of characters whenever it opens or is resized.
constexpr qsizetype kShownLineChars = 998;

QString inPieces(const QString &text) {
    QString out;
    out.reserve(text.size() + text.size() / kShownLineChars + 1);
    qsizetype lineLength = 0;
    for (const QChar c : text) {
        if (c == u'\n') {
            lineLength = 0;
        } else if (lineLength == kShownLineChars && !c.isLowSurrogate()) {
            out += u'\n';
            lineLength = 0;
        }
        if (c != u'\n') ++lineLength;
        out += c;
    }
    return out;
}

QString labelName(int value) {
    for (const Label &label : kLabels)
        if (label.value == value) return QString::fromLatin1(label.text).chopped(2);
    return QStringLiteral("text");
}

}  // namespace

QString shortenedNote(const QString &what, qsizetype received, qsizetype kept) {
    const QLocale numbers(QLocale::English, QLocale::UnitedStates);
    return QCoreApplication::translate("MessageDetails",
                                       "(%1 shortened: %2 characters received, the first %3 shown)")
        .arg(what, numbers.toString(qint64(received)), numbers.toString(qint64(kept)));
}

MessageDetails buildMessageDetails(const InboxRow &row) {
    MessageDetails details;
    for (const Label &label : kLabels) {
        const QString &value =
            label.value == InboxRow::kCaption ? row.caption : row.values.value(label.value);
        details.lines.append(QLatin1String(label.text) + displayText(value, kLineChars));
    }
    details.headerText = inPieces(displayTextBlock(row.values.value(InboxRow::HeaderText), kHeaderChars));
    for (const InboxRow::Shortened &cut : row.shortened) {
        if (cut.value == InboxRow::HeaderText)
            details.headerNote = shortenedNote(QStringLiteral("header"), cut.received, cut.kept);
        else
            details.lines.append(shortenedNote(labelName(cut.value), cut.received, cut.kept));
    }
    return details;
}

}  // namespace pelnoria
