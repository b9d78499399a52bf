// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <array>
#include <functional>

namespace pelnoria {

// The inbox list's column widths. The design gives them in pixels for its font, 8 points at
// 96 dots per inch; with another font they are scaled by its size against that one, and the
// columns that show short fixed texts (priority, attachment mark, size, and every column's
// caption) are made wide enough to show them whole.
struct InboxColumnMeasures {
    double fontPixels = 0;                            // the list's font size in pixels
    std::function<int(const QString &)> cellWidth;    // a text's width in the list's font
    int cellMargin = 0;                               // what a cell adds around its text
    std::function<int(const QString &)> headerWidth;  // a caption's width in the header's font
    int headerMargin = 0;      // what a header section adds around its caption, sort mark included
    int headerIconWidth = 16;  // the pictures that stand for the priority and attachment captions
};

inline constexpr int kInboxColumnCount = 8;
inline constexpr std::array<int, kInboxColumnCount> kDesignColumnWidths{83, 81, 18, 28, 43, 81, 81, 81};
inline constexpr double kDesignFontPixels = 8.0 * 96.0 / 72.0;

// The texts the fixed columns show at their widest: priorities, the attachment mark and a size
// up to 99,999 kilobytes.
const QStringList &inboxFixedColumnTexts(int column);

std::array<int, kInboxColumnCount> defaultInboxColumnWidths(const InboxColumnMeasures &measures);

// The narrowest a column of texts of any length (From, Date, To:, Account) is made to fit the
// list: its caption whole, and half its default width.
std::array<int, kInboxColumnCount> minimumInboxColumnWidths(const InboxColumnMeasures &measures);

// The share of the list's width the Subject column, which fills what the others leave, keeps
// at least when the others are fitted.
inline constexpr double kSubjectShare = 0.4;

// Fits the columns into a list `available` pixels wide: when the Subject column (0) would
// keep less than kSubjectShare of it, the columns of texts of any length that the user has not
// sized (`sized` false) give up width, each in proportion to what it has above its minimum.
// The columns of short fixed texts, the sized ones and the Subject column stay as they are.
std::array<int, kInboxColumnCount> fitInboxColumnWidths(std::array<int, kInboxColumnCount> widths,
                                                        const std::array<bool, kInboxColumnCount> &sized,
                                                        const std::array<int, kInboxColumnCount> &minimum,
                                                        int available);

}  // namespace pelnoria
