// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/imap/ImapMail.h"
#include "controls/mail/MailControl.h"
#include "controls/mail/MailSocket.h"
#include "controls/mail/TmMail.h"
#include "platform/SteadyClock.h"

#include <QString>

namespace pelnoria::imap {

// The mail control of accounts of either protocol: each Connect goes to the POP3 or the IMAP
// control, as Protocol names it, and the commands after it go to the same one until the next
// Connect. The written properties are passed on at each command; Debug is asked at each line, so
// a caller may turn it off while a command runs. Only the control in use reports.
class ProtocolMail final : public MailControl {
    Q_OBJECT
public:
    // As TmMail's; both controls share the trusted-certificates file, the factory and the clock.
    explicit ProtocolMail(QObject *parent = nullptr, const QString &trustedCertificatesFile = {},
                          const MailSocketFactory &socketFactory = {}, SteadyClock *clock = nullptr);
    ~ProtocolMail() override;

    TmMail &pop3() { return m_pop3; }
    ImapMail &imap() { return m_imap; }

    void Connect() override;
    void Retrieve(int flags, int messageNumber) override;
    bool RetrieveHeld(int messageNumber) override;
    void setAction(int action) override;

    int PopMessageCount() const override { return active().PopMessageCount(); }
    qint64 MessageSize(int index) const override { return active().MessageSize(index); }
    QString UniqueID(int index) const override { return active().UniqueID(index); }
    bool HasUniqueIDs() const override { return active().HasUniqueIDs(); }
    bool SendsHeadersAlone() const override { return active().SendsHeadersAlone(); }
    const MailHeaderFields &header() const override { return active().header(); }
    bool Blocking() const override { return active().Blocking(); }

private:
    MailControl &active() { return m_useImap ? static_cast<MailControl &>(m_imap) : m_pop3; }
    const MailControl &active() const {
        return m_useImap ? static_cast<const MailControl &>(m_imap) : m_pop3;
    }
    void relay(MailControl &control);
    void passProperties();

    TmMail m_pop3;
    ImapMail m_imap;
    bool m_useImap = false;
};

}  // namespace pelnoria::imap
