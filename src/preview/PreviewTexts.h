// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace pelnoria {

// The texts the Email Preview window shows while it downloads a message.

// "<percent>% (<received kB> kbytes) of <total kB> kbytes received"; both counts must be non-zero.
QString previewProgressText(qint64 received, qint64 total);
// "<kB per second>kb/sec"; elapsedSeconds must be above 0.
QString previewSpeedText(qint64 received, int elapsedSeconds);
// "Download aborted (<limit>kb limit reached)".
QString previewLimitText(double limitKb);
// What a message cut at the limit carries at its end: CR LF, the application title, ":", CR LF
// and the warning sentence.
QByteArray partialMessageNote();

}  // namespace pelnoria
