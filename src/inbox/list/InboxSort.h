// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "inbox/InboxRow.h"

#include <QCollator>
#include <QString>

namespace pelnoria {

// The inbox list's sort order, kept for the whole run: the key is a column index minus one
// (-1 for the Subject column, 0 for "From"), the direction +1 or -1.
struct InboxSortState {
    int key = 0;
    int direction = 1;

    // A click on the column that already is the key reverses the direction; a click on another
    // column keeps it.
    void columnClicked(int column);
};

// The number a Size text stands for: the text without its last two characters ("kb") as a
// whole number, 0 when that is not one.
qint64 sizeTextNumber(const QString &sizeText);

// Compares two rows as the inbox list sorts them: the text of the key column (the caption for
// key -1) by the locale's case-sensitive comparison, turned round, so that direction +1 puts
// larger texts first. The Size column compares its numbers. Negative: a goes first.
class InboxRowComparison {
public:
    InboxRowComparison(int key, int direction, const QCollator &collator);
    int operator()(const InboxRow &a, const InboxRow &b) const;

    // The text a row is compared by under this key.
    static const QString &keyText(const InboxRow &row, int key);

private:
    int m_key;
    int m_direction;
    const QCollator &m_collator;
};

// The collator standing in for the locale comparison of the program's platform: the current
// locale, case-sensitive, no numeric or punctuation special cases.
QCollator inboxCollator();

}  // namespace pelnoria
