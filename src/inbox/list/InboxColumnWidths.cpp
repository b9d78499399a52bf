// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/list/InboxColumnWidths.h"

#include <QStringList>
#include <QtMath>

namespace pelnoria {

namespace {

// Column captions, as the list's model gives them; columns 2 and 3 show a picture instead.
const char *const kCaptions[kInboxColumnCount] = {"Subject", "From", "",    "",
                                                  "Size",    "Date", "To:", "Account"};

}  // namespace

const QStringList &inboxFixedColumnTexts(int column) {
    static const QStringList kNone;
    static const QStringList kPriority{QStringLiteral("High"), QStringLiteral("Low")};
    static const QStringList kAttachment{QStringLiteral("yes")};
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

std::array<int, kInboxColumnCount> defaultInboxColumnWidths(const InboxColumnMeasures &m) {
    const double scale = m.fontPixels > 0 ? m.fontPixels / kDesignFontPixels : 1.0;
    std::array<int, kInboxColumnCount> widths{};
    for (int c = 0; c < kInboxColumnCount; ++c) {
        int width = qCeil(kDesignColumnWidths[c] * scale);
        if (m.cellWidth)
            for (const QString &text : inboxFixedColumnTexts(c))
                width = qMax(width, m.cellWidth(text) + m.cellMargin);
        const QString caption = QString::fromLatin1(kCaptions[c]);
        const int captionWidth =
            caption.isEmpty() ? m.headerIconWidth : (m.headerWidth ? m.headerWidth(caption) : 0);
        width = qMax(width, captionWidth + m.headerMargin);
        widths[c] = width;
    }
    return widths;
}

}  // namespace pelnoria
