// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/imap/ImapConnection.h"
#include "inbox/push/PushWatcher.h"

namespace pelnoria {

// The watching connection of an IMAP account: an ImapConnection that opens the folder read-only,
// lists what it needs to see that nothing was missed, and then stays in IDLE (or NOOP at
// intervals) and tells of every change.
class ImapPushWatcher final : public PushWatcher {
    Q_OBJECT
public:
    // How long a log-out may take before the connection is dropped all the same.
    static constexpr qint64 kLogoutMs = 5000;

    ImapPushWatcher(const QString &trustedCertificatesFile, SteadyClock &clock,
                    MailSocketFactory sockets = {}, QObject *parent = nullptr);

    void connectTo(const PushAccount &account) override;
    void drop() override;
    // Logs out and deletes itself once the server has answered, or after kLogoutMs.
    void logout() override;

    static imap::SessionSettings sessionSettings(const PushAccount &account);
    // Which failures another attempt cannot mend: the server, or its certificate, refuses the
    // account as it is set up.
    static Loss lossOf(imap::ImapConnection::Failure failure);

private:
    void tellGrowth();
    void endLogout();

    imap::ImapConnection m_connection;
    DeadlineTimer m_logoutWait;
    bool m_reporting = true;
    qint64 m_toldExists = -1;  // the folder's size last told of; -1: not watching yet
    bool m_growthTold = false;
    bool m_logoutEnded = false;  // the new mail the session fetches now was told of
};

}  // namespace pelnoria
