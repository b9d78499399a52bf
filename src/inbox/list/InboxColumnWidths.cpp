// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/list/InboxColumnWidths.h"

#include <QCoreApplication>
#include <QStringList>
#include <QtMath>

namespace pelnoria {

namespace {

// Column captions, as the list's model gives them; columns 2 and 3 show a picture instead.
const char *const kCaptions[kInboxColumnCount] = {"Subject", "From", "",    "",
                                                  "Size",    "Date", "To:", "Account"};

// A caption as the list shows it, in the user's language (the list model's translation).
QString shownCaption(int column) {
    const char *caption = kCaptions[column];
    return *caption ? QCoreApplication::translate("pelnoria::InboxListModel", caption) : QString();
}

QString shownMark(const char *mark) { return QCoreApplication::translate("pelnoria::InboxListModel", mark); }

}  // namespace

const QStringList &inboxFixedColumnTexts(int column) {
    static const QStringList kNone;
    // The marks as the list shows them too (InboxListModel translates them), whichever is wider.
    static const QStringList kPriority{QStringLiteral("High"), QStringLiteral("Low"), shownMark("High"),
                                       shownMark("Low")};
    static const QStringList kAttachment{QStringLiteral("yes"), shownMark("yes")};
    static const QStringList kSize{QStringLiteral("99999kb")};
    switch (column) {
        case 2:
            return kPriority;
        case 3:
            return kAttachment;
        case 4:
            return kSize;
        default:
            return kNone;
    }
}

namespace {

bool showsAnyLength(int column) { return column != 0 && inboxFixedColumnTexts(column).isEmpty(); }

}  // namespace

std::array<int, kInboxColumnCount> minimumInboxColumnWidths(const InboxColumnMeasures &m) {
    const std::array<int, kInboxColumnCount> defaults = defaultInboxColumnWidths(m);
    std::array<int, kInboxColumnCount> minimum = defaults;
    for (int c = 0; c < kInboxColumnCount; ++c) {
        if (!showsAnyLength(c)) continue;
        const int caption = m.headerWidth ? m.headerWidth(shownCaption(c)) : 0;
        minimum[c] = qMin(defaults[c], qMax(caption + m.headerMargin, defaults[c] / 2));
    }
    return minimum;
}

std::array<int, kInboxColumnCount> fitInboxColumnWidths(std::array<int, kInboxColumnCount> widths,
                                                        const std::array<bool, kInboxColumnCount> &sized,
                                                        const std::array<int, kInboxColumnCount> &minimum,
                                                        int available) {
    int others = 0, yieldable = 0;
    for (int c = 1; c < kInboxColumnCount; ++c) {
        others += widths[c];
        if (showsAnyLength(c) && !sized[c]) yieldable += qMax(0, widths[c] - minimum[c]);
    }
    const int room = int(available * (1 - kSubjectShare));
    const int excess = others - room;
    if (excess <= 0 || yieldable == 0) return widths;
    // Each column gives up its part of the excess, never more than it has above its minimum.
    const double share = qMin(1.0, double(excess) / yieldable);
    for (int c = 1; c < kInboxColumnCount; ++c)
        if (showsAnyLength(c) && !sized[c]) widths[c] -= qFloor(qMax(0, widths[c] - minimum[c]) * share);
    return widths;
}

std::array<int, kInboxColumnCount> defaultInboxColumnWidths(const InboxColumnMeasures &m) {
    const double scale = m.fontPixels > 0 ? m.fontPixels / kDesignFontPixels : 1.0;
    std::array<int, kInboxColumnCount> widths{};
    for (int c = 0; c < kInboxColumnCount; ++c) {
        int width = qCeil(kDesignColumnWidths[c] * scale);
        if (m.cellWidth)
            for (const QString &text : inboxFixedColumnTexts(c))
                width = qMax(width, m.cellWidth(text) + m.cellMargin);
        const QString caption = shownCaption(c);
        const int captionWidth =
            caption.isEmpty() ? m.headerIconWidth : (m.headerWidth ? m.headerWidth(caption) : 0);
        width = qMax(width, captionWidth + m.headerMargin);
        widths[c] = width;
    }
    return widths;
}

}  // namespace pelnoria
