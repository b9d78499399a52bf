// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/DownloadProgress.h"

#include <QCoreApplication>

namespace pelnoria {

QString groupDigits(qint64 value) {
    const QString digits = QString::number(value < 0 ? -(value + 1) + 1ULL : quint64(value));
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += QLatin1Char(',');
        out += digits.at(i);
    }
    return value < 0 ? QLatin1Char('-') + out : out;
}

void DownloadProgress::update(qint64 received, qint64 total) {
    m_text = QCoreApplication::translate("DownloadProgress", "%1 of %2 bytes received.")
                 .arg(groupDigits(received), groupDigits(total));
    if (total <= 0) return;
    // A server may send more than it announced; the bar ends at its end.
    const qint64 percent = received >= total ? 100 : std::max<qint64>(0, received) * 100 / total;
    if (percent > m_percent) m_percent = int(percent);
}

}  // namespace pelnoria
