// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/ras/RasStates.h"

#include "controls/ras/NetworkManagerApi.h"

#include <QCoreApplication>

namespace pelnoria::ras {

namespace {

QString reasonText(uint reason) {
    switch (reason) {
        case nm::ReasonDeviceDisconnected:
            return QCoreApplication::translate("RasStates", "the device was disconnected");
        case nm::ReasonServiceStopped:
            return QCoreApplication::translate("RasStates", "NetworkManager stopped");
        case nm::ReasonIpConfigInvalid:
            return QCoreApplication::translate("RasStates", "no valid address configuration");
        case nm::ReasonConnectTimeout:
            return QCoreApplication::translate("RasStates", "the connection timed out");
        case nm::ReasonServiceStartTimeout:
            return QCoreApplication::translate("RasStates", "the VPN service did not start in time");
        case nm::ReasonServiceStartFailed:
            return QCoreApplication::translate("RasStates", "the VPN service failed to start");
        case nm::ReasonNoSecrets:
            return QCoreApplication::translate("RasStates", "no password was given");
        case nm::ReasonLoginFailed:
            return QCoreApplication::translate("RasStates", "the login failed");
        case nm::ReasonConnectionRemoved:
            return QCoreApplication::translate("RasStates", "the connection profile was removed");
        case nm::ReasonDependencyFailed:
            return QCoreApplication::translate("RasStates", "a connection it depends on failed");
        case nm::ReasonDeviceRealizeFailed:
            return QCoreApplication::translate("RasStates", "the device could not be set up");
        case nm::ReasonDeviceRemoved:
            return QCoreApplication::translate("RasStates", "the device was removed");
        default:  // unknown, none, or the user's own disconnection: nothing to add
            return QString();
    }
}

bool loginFailed(uint reason) { return reason == nm::ReasonNoSecrets || reason == nm::ReasonLoginFailed; }

}  // namespace

QString stateText(int state, uint reason) {
    switch (state) {
        case kNone:
            return QCoreApplication::translate("RasStates", "Not connected");
        case kConnectDevice:
            return QCoreApplication::translate("RasStates", "Connecting");
        case kAuthenticate:
            return QCoreApplication::translate("RasStates", "Authenticating");
        case kAuthenticated:
            return QCoreApplication::translate("RasStates", "Authenticated");
        case kConnected:
            return QCoreApplication::translate("RasStates", "Connected");
        case kDisconnected: {
            const QString why = reasonText(reason);
            return why.isEmpty() ? QCoreApplication::translate("RasStates", "Disconnected")
                                 : QCoreApplication::translate("RasStates", "Disconnected: ") + why;
        }
        default:
            return QCoreApplication::translate("RasStates", "State ") + QString::number(state);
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
