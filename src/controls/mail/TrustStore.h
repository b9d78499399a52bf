// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>

namespace pelnoria {

// The certificate authorities a POP3 connection trusts: the system's store plus the PEM file
// `trustedFile` (may be empty or missing). Reading the system's store costs a tenth of a second
// or more, so it is read once per run; the file is read again only when it changed on disk (its
// size, modification or status-change time, or the file itself, as after a replace).
QList<QSslCertificate> trustedAuthorities(const QString &trustedFile);

// Starts reading the system's store on a thread of its own, so that a connection opened meanwhile
// waits for it only as long as the reading takes longer than the connection's start.
void readSystemAuthoritiesAhead();

}  // namespace pelnoria
