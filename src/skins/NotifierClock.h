// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The notifier's time and date displays: "h:nn:ss" and "dddd, d/ mmm", with the user's separators
// and the names of the user's language.

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTime>

namespace pelnoria {

class NotifierClockFormat {
public:
    explicit NotifierClockFormat(const QLocale &locale = QLocale());

    // Hour of a 24-hour clock without a leading zero, minutes and seconds with two digits.
    QString timeText(QTime time) const;
    // Full weekday name, ", ", day without a leading zero, the date separator, a blank, short month name.
    QString dateText(QDate date) const;

    // The first separator in a locale's short format, or the fallback when it has none.
    static QChar separatorIn(const QString &format, QChar fallback);

private:
    QChar m_timeSeparator;
    QChar m_dateSeparator;
    QStringList m_dayNames;    // Monday first
    QStringList m_monthNames;  // January first
};

}  // namespace pelnoria
