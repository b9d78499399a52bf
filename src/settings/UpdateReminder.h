// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace pelnoria {

class MessageBoxes;

// The update command's two modes: a normal check, or one that only records the moment as the
// last update check and checks nothing (the answer No to the reminder).
enum class UpdateMode { Normal, RecordOnly };
using UpdateRunner = std::function<void(UpdateMode)>;

// The reminder is due when an update check is on record and at least `days` days have passed
// since it. A moment in the future (the clock was set back) is not due.
bool updateReminderDue(const QDateTime &lastCheck, const QDateTime &now, double days);

// Asks whether to check for an update now: Yes runs the command, No runs it in record-only
// mode, Cancel runs nothing, so the reminder comes again at the next start.
void runUpdateReminder(MessageBoxes &boxes, const UpdateRunner &command);

}  // namespace pelnoria
