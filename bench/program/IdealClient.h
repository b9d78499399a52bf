// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace pelnoria::bench {

// The fastest a POP3S client can list a mailbox's headers: log-on and STAT in one write, then
// every "TOP n 0" and the QUIT in one write, reading the answers as they come. What it measures
// is the wire and the server, the floor for any real client on the same link.
struct IdealListing {
    bool ok = false;
    QString error;
    int messages = 0;
    double seconds = 0;  // from the connect to the QUIT's answer
};

IdealListing listIdeally(const QString &host, quint16 port, const QString &caFile, const QString &user,
                         const QString &password);

}  // namespace pelnoria::bench
