// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

namespace pelnoria {

// The dial-up control's connection states, numbered as the dial-up service of the program's
// first platform numbered them, which the program's steps test for.
namespace ras {

constexpr int kNone = 0;            // no dial yet
constexpr int kConnectDevice = 2;   // the connection is being brought up
constexpr int kAuthenticate = 5;    // the system asks for the login's secret
constexpr int kAuthenticated = 14;  // the login was accepted; the rest of the set-up runs
constexpr int kConnected = 8192;
constexpr int kDisconnected = 8193;

// The text of a state; for kDisconnected, with why NetworkManager ended the connection
// (an NMActiveConnectionStateReason) when it said.
QString stateText(int state, uint reason = 1);

// The states to report, in order, when NetworkManager ends a connection for `reason` while
// the control shows `current`. The last one is always kDisconnected. A login that NetworkManager
// says failed is reported as authentication followed by the end, so the end is seen as a failed
// authentication even when no secret was asked for; an end for another reason after the secret
// was asked for first reports that the login passed.
QList<int> statesToDisconnected(int current, uint reason);

// The state an activation that NetworkManager reports as under way shows: authentication while
// a secret was asked for, otherwise bringing the connection up.
int activatingState(bool secretAsked);

}  // namespace ras
}  // namespace pelnoria
