// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/PreviewedMessage.h"

#include "controls/mail/MailControl.h"

namespace pelnoria {

std::optional<int> findPreviewedMessage(const MailControl &mail, int number, const QString &uniqueId,
                                        qint64 sizeBytes) {
    const int count = mail.PopMessageCount();
    if (!uniqueId.isEmpty() && mail.HasUniqueIDs()) {
        const UniqueIdPlace place = placeOfUniqueId(mail, uniqueId);
        if (place.times == 1) return place.number;
        if (place.times == 0) return std::nullopt;
    }
    if (sizeBytes <= 0) return number;  // rows the check did not make: nothing to check them by
    if (number >= 1 && number <= count && mail.MessageSize(number - 1) == sizeBytes) return number;
    int found = 0, matches = 0;
    for (int i = 0; i < count && matches < 2; ++i)
        if (mail.MessageSize(i) == sizeBytes) {
            found = i + 1;
            ++matches;
        }
    if (matches != 1) return std::nullopt;
    return found;
}

}  // namespace pelnoria
