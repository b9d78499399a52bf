// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

namespace pelnoria::bench {

// Prints a benchmark's figures, one line each, with the bound each is held to, and at the end
// whether every bound held. Lines go to standard output at once, so a long run shows progress.
class FigureReport {
public:
    // A line of context (set-up times, sizes) that has no bound.
    void info(const QString &line);
    // "label: value (detail) OK" or "... MISSED".
    void figure(const QString &label, const QString &value, const QString &detail, bool held);
    // A figure that could not be measured this time, and why; it counts as neither.
    void notMeasured(const QString &label, const QString &why);
    // A line that another FigureReport printed (a child process's), printed and counted as that
    // one counted it; its final line is left out for this one's.
    void relay(const QString &line);
    // The final line. Returns true when every measured bound held.
    bool finish();

private:
    int m_held = 0;
    int m_missed = 0;
    int m_notMeasured = 0;
};

// The median of the values (the mean of the middle two for an even count); 0 for none.
double median(QList<double> values);

// "0.61 s" with two decimals, "12.3 s" from 10 s on.
QString seconds(double s);

}  // namespace pelnoria::bench
