// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/ras/RasStates.h"

#include "controls/ras/NetworkManagerApi.h"

namespace pelnoria::ras {

namespace {

QString reasonText(uint reason) {
    switch (reason) {
        case nm::ReasonDeviceDisconnected:
            return QStringLiteral("the device was disconnected");
        case nm::ReasonServiceStopped:
            return QStringLiteral("NetworkManager stopped");
        case nm::ReasonIpConfigInvalid:
            return QStringLiteral("no valid address configuration");
        case nm::ReasonConnectTimeout:
            return QStringLiteral("the connection timed out");
        case nm::ReasonServiceStartTimeout:
            return QStringLiteral("the VPN service did not start in time");
        case nm::ReasonServiceStartFailed:
            return QStringLiteral("the VPN service failed to start");
        case nm::ReasonNoSecrets:
            return QStringLiteral("no password was given");
        case nm::ReasonLoginFailed:
            return QStringLiteral("the login failed");
        case nm::ReasonConnectionRemoved:
            return QStringLiteral("the connection profile was removed");
        case nm::ReasonDependencyFailed:
            return QStringLiteral("a connection it depends on failed");
        case nm::ReasonDeviceRealizeFailed:
            return QStringLiteral("the device could not be set up");
        case nm::ReasonDeviceRemoved:
            return QStringLiteral("the device was removed");
        default:  // unknown, none, or the user's own disconnection: nothing to add
            return QString();
    }
}

bool loginFailed(uint reason) { return reason == nm::ReasonNoSecrets || reason == nm::ReasonLoginFailed; }

}  // namespace

QString stateText(int state, uint reason) {
    switch (state) {
        case kNone:
            return QStringLiteral("Not connected");
        case kConnectDevice:
            return QStringLiteral("Connecting");
        case kAuthenticate:
            return QStringLiteral("Authenticating");
        case kAuthenticated:
            return QStringLiteral("Authenticated");
        case kConnected:
            return QStringLiteral("Connected");
        case kDisconnected: {
            const QString why = reasonText(reason);
            return why.isEmpty() ? QStringLiteral("Disconnected") : QStringLiteral("Disconnected: ") + why;
        }
        default:
            return QStringLiteral("State ") + QString::number(state);
    }
}

QList<int> statesToDisconnected(int current, uint reason) {
    QList<int> out;
    if (loginFailed(reason)) {
        if (current != kAuthenticate) out << kAuthenticate;
    } else if (current == kAuthenticate) {
        out << kAuthenticated;
    }
    out << kDisconnected;
    return out;
}

int activatingState(bool secretAsked) { return secretAsked ? kAuthenticate : kConnectDevice; }

}  // namespace pelnoria::ras
