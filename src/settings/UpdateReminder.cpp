// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/UpdateReminder.h"

#include "platform/MessageBoxes.h"
#include "settings/StorePaths.h"

#include <QCoreApplication>

namespace pelnoria {

bool updateReminderDue(const QDateTime &lastCheck, const QDateTime &now, double days) {
    if (!lastCheck.isValid() || !now.isValid()) return false;
    constexpr double kMsPerDay = 24.0 * 3600 * 1000;
    return double(lastCheck.msecsTo(now)) / kMsPerDay >= days;
}

void runUpdateReminder(MessageBoxes &boxes, const UpdateRunner &command) {
    const MessageBoxes::Answer answer = boxes.show(
        MessageBoxes::Icon::Question, QCoreApplication::translate("UpdateReminder", "Free Web Update"),
        QString::fromLatin1(kApplicationTitle).trimmed() +
            QCoreApplication::translate(
                "UpdateReminder",
                " has detected that it is time to check for an AutoUpdate. Do you want to check now?"),
        MessageBoxes::Buttons::YesNoCancel);
    if (!command) return;
    if (answer == MessageBoxes::Answer::Yes) command(UpdateMode::Normal);
    if (answer == MessageBoxes::Answer::No) command(UpdateMode::RecordOnly);
}

}  // namespace pelnoria
