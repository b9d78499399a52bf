// SPDX-License-Identifier: GPL-3.0-or-later
#include "FigureReport.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstdio>

namespace pelnoria::bench {

void FigureReport::info(const QString &line) {
    std::printf("  %s\n", qPrintable(line));
    std::fflush(stdout);
}

void FigureReport::figure(const QString &label, const QString &value, const QString &detail, bool held) {
    ++(held ? m_held : m_missed);
    std::printf("%s: %s (%s) %s\n", qPrintable(label), qPrintable(value), qPrintable(detail),
                held ? "OK" : "MISSED");
    std::fflush(stdout);
}

void FigureReport::notMeasured(const QString &label, const QString &why) {
    ++m_notMeasured;
    std::printf("%s: not measured (%s)\n", qPrintable(label), qPrintable(why));
    std::fflush(stdout);
}

void FigureReport::relay(const QString &line) {
    static const QRegularExpression summary(
        QStringLiteral("^(All \\d+ bounds held|\\d+ of \\d+ bounds missed)"));
    if (summary.match(line).hasMatch()) return;
    if (line.endsWith(QLatin1String(") OK")))
        ++m_held;
    else if (line.endsWith(QLatin1String(") MISSED")))
        ++m_missed;
    else if (!line.startsWith(QLatin1Char(' ')) && line.contains(QLatin1String(": not measured (")))
        ++m_notMeasured;
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

bool FigureReport::finish() {
    QString line = m_missed == 0
                       ? QStringLiteral("All %1 bounds held").arg(m_held)
                       : QStringLiteral("%1 of %2 bounds missed").arg(m_missed).arg(m_held + m_missed);
    if (m_notMeasured) line += QStringLiteral("; %1 figure(s) not measured").arg(m_notMeasured);
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
    return m_missed == 0;
}

double median(QList<double> values) {
    if (values.isEmpty()) return 0;
    std::sort(values.begin(), values.end());
    const qsizetype mid = values.size() / 2;
    return values.size() % 2 ? values.at(mid) : (values.at(mid - 1) + values.at(mid)) / 2;
}

QString seconds(double s) { return QString::number(s, 'f', s >= 10 ? 1 : 2) + QStringLiteral(" s"); }

}  // namespace pelnoria::bench
