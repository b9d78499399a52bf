// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace pelnoria {

// 1234567 as "1,234,567": a comma between every three digits from the right, whatever the locale.
QString groupDigits(qint64 value);

// What the progress window shows for one piece of a download.
class DownloadProgress {
public:
    // "%s of %s bytes received." with both counts grouped; the bar moves to received × 100 ÷ total
    // only when that is further on, and not at all while the total is not positive.
    void update(qint64 received, qint64 total);
    QString text() const { return m_text; }
    int percent() const { return m_percent; }

private:
    QString m_text;
    int m_percent = 0;
};

}  // namespace pelnoria
