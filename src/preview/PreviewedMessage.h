// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

namespace pelnoria {

class MailControl;

// The number (from 1) under which the mailbox that mail has just listed holds the message a
// check listed as number, with this unique id (empty: none) and size in bytes (0: unknown).
// Numbers shift when another client removed messages since the check. The unique id finds the
// message again when the server lists it once; without one (or listed more than once), its size
// does when no other message has that size. Nothing when the message is gone or cannot be told
// apart, since another message may carry its number now.
std::optional<int> findPreviewedMessage(const MailControl &mail, int number, const QString &uniqueId,
                                        qint64 sizeBytes);

}  // namespace pelnoria
