// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace pelnoria::bench {

// A profile as a user's is after set-up: one active POP3S account on 127.0.0.1 (or IMAP over TLS,
// with type "imap"), the wizard done, no timer check (the benches ask for each check) and no
// update reminder box. A certificate file, when given, is trusted. False, with why, when the
// profile cannot be written.
bool writeBenchProfile(const QString &dir, const QString &login, const QString &password, quint16 port,
                       const QString &trustedCertificateFile, QString *why,
                       const QString &type = QStringLiteral("pop3"));

}  // namespace pelnoria::bench
