// SPDX-License-Identifier: GPL-3.0-or-later
#include "skins/NotifierClock.h"

namespace pelnoria {

namespace {

QString twoDigits(int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

}  // namespace

NotifierClockFormat::NotifierClockFormat(const QLocale &locale)
    : m_timeSeparator(separatorIn(locale.timeFormat(QLocale::ShortFormat), QLatin1Char(':'))),
      m_dateSeparator(separatorIn(locale.dateFormat(QLocale::ShortFormat), QLatin1Char('/'))) {
    // The weekday stands alone (its name as a word, not "on Monday" where languages tell them apart);
    // the month follows a day number.
    for (int day = 1; day <= 7; ++day) m_dayNames << locale.standaloneDayName(day, QLocale::LongFormat);
    for (int month = 1; month <= 12; ++month) m_monthNames << locale.monthName(month, QLocale::ShortFormat);
}

QChar NotifierClockFormat::separatorIn(const QString &format, QChar fallback) {
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            continue;
        }
        if (quoted || c.isLetterOrNumber() || c.isSpace()) continue;
        return c;
    }
    return fallback;
}

QString NotifierClockFormat::timeText(QTime time) const {
    return QString::number(time.hour()) + m_timeSeparator + twoDigits(time.minute()) + m_timeSeparator +
           twoDigits(time.second());
}

QString NotifierClockFormat::dateText(QDate date) const {
    if (!date.isValid()) return QString();
    return m_dayNames.value(date.dayOfWeek() - 1) + QStringLiteral(", ") + QString::number(date.day()) +
           m_dateSeparator + QLatin1Char(' ') + m_monthNames.value(date.month() - 1);
}

}  // namespace pelnoria
