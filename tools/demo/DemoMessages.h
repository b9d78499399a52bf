// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>

namespace pelnoria::demo {

// The demo mailbox: a handful of messages that show what the inbox list tells apart — encoded
// subjects and senders, priorities, attachments, and two large messages to delete or to preview
// up to the download limit.
QList<QByteArray> demoMessages(const QDateTime &now);

// One more message, as one that arrives while the program runs.
QByteArray arrivingMessage(const QDateTime &now);

}  // namespace pelnoria::demo
