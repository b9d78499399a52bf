// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/PreviewTexts.h"

#include "preview/OptionalDigitFormat.h"
#include "settings/StorePaths.h"

#include <QCoreApplication>

namespace pelnoria {

QString previewProgressText(qint64 received, qint64 total) {
    const QString whole = QStringLiteral("##");
    return formatOptionalDigits(whole, 100.0 / double(total) * double(received)) + QStringLiteral("% (") +
           formatOptionalDigits(whole, double(received) / 1024.0) +
           QCoreApplication::translate("PreviewTexts", " kbytes) of ") +
           formatOptionalDigits(whole, double(total) / 1024.0) +
           QCoreApplication::translate("PreviewTexts", " kbytes received");
}

QString previewSpeedText(qint64 received, int elapsedSeconds) {
    return formatOptionalDigits(QStringLiteral("#.##"),
                                double(received) / (double(elapsedSeconds) * 1024.0)) +
           QStringLiteral("kb/sec");
}

QString previewLimitText(double limitKb) {
    return QCoreApplication::translate("PreviewTexts", "Download aborted (") +
           formatOptionalDigits(QStringLiteral("#"), limitKb) +
           QCoreApplication::translate("PreviewTexts", "kb limit reached)");
}

QByteArray partialMessageNote() {
    return QByteArrayLiteral("\r\n") + QByteArray(kApplicationTitle) + QByteArrayLiteral(":\r\n") +
           QByteArrayLiteral(" This message was only partly downloaded. The displayed message text can ") +
           QByteArrayLiteral("be incomplete and attachments may miss or be corrupted.");
}

}  // namespace pelnoria
