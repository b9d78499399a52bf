// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/list/InboxSort.h"

namespace pelnoria {

void InboxSortState::columnClicked(int column) {
    if (column - 1 == key) direction = -direction;
    key = column - 1;
}

qint64 sizeTextNumber(const QString &sizeText) {
    bool ok = false;
    const qint64 number = QStringView(sizeText).chopped(qMin<qsizetype>(2, sizeText.size())).toLongLong(&ok);
    return ok ? number : 0;
}

InboxRowComparison::InboxRowComparison(int key, int direction, const QCollator &collator)
    : m_key(key), m_direction(direction), m_collator(collator) {}

const QString &InboxRowComparison::keyText(const InboxRow &row, int key) {
    static const QString kNone;
    if (key < 0) return row.caption;
    return key < row.values.size() ? row.values.at(key) : kNone;
}

int InboxRowComparison::operator()(const InboxRow &a, const InboxRow &b) const {
    int r = -m_collator.compare(keyText(a, m_key), keyText(b, m_key));
    if (m_key == InboxRow::Size) {
        const qint64 na = sizeTextNumber(a.values.value(InboxRow::Size));
        const qint64 nb = sizeTextNumber(b.values.value(InboxRow::Size));
        if (na > nb) r = -1;
        if (na < nb) r = 1;
    }
    return (r > 0 ? 1 : (r < 0 ? -1 : 0)) * m_direction;
}

// The platform's comparison is always a linguistic one, never a comparison of character codes, so
// the "C" locale (no locale set at all) compares as English rather than by code, where every
// capital would come before every small letter.
QCollator inboxCollator() {
    const QLocale locale =
        QLocale().language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : QLocale();
    QCollator collator{locale};
    collator.setCaseSensitivity(Qt::CaseSensitive);
    collator.setNumericMode(false);
    collator.setIgnorePunctuation(false);
    return collator;
}

}  // namespace pelnoria
