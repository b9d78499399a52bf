// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialup/DialUpConnectionStep.h"

#include "controls/ras/RasControl.h"
#include "controls/ras/RasStates.h"
#include "dialup/PasswordPrompt.h"
#include "platform/DeadlineTimer.h"
#include "platform/EventWait.h"
#include "platform/MessageBoxes.h"
#include "settings/ProgramSettings.h"
#include "settings/StorePaths.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <exception>

namespace pelnoria {

DialUpConnectionStep::DialUpConnectionStep(RasControl &ras, const ProgramSettings &settings,
                                           PasswordPrompt &prompt, MessageBoxes &boxes, SteadyClock &clock,
                                           DialUpHooks hooks)
    : m_ras(ras),
      m_settings(settings),
      m_prompt(prompt),
      m_boxes(boxes),
      m_clock(clock),
      m_hooks(std::move(hooks)) {
    QObject::connect(&m_ras, &RasControl::OnDone, &m_context, [this] { RASDone(); });
    QObject::connect(&m_ras, &RasControl::OnProgress, &m_context, [this](int state) { RASProgress(state); });
    QObject::connect(&m_ras, &RasControl::OnAsyncError, &m_context,
                     [this](int code) { RASAsyncError(code); });
}

DialUpConnectionStep::~DialUpConnectionStep() = default;

void DialUpConnectionStep::busy(bool on) {
    if (m_hooks.setBusy) m_hooks.setBusy(on);
}

void DialUpConnectionStep::status(const QString &text) {
    if (m_hooks.setStatusText) m_hooks.setStatusText(text);
}

bool DialUpConnectionStep::connect() {
    // "Network connection (LAN)": connected at once. The busy switch is left alone, so a LAN
    // check shows no "Ready" between its accounts.
    if (!m_settings.UseDialUp) return true;
    busy(true);
    processPendingEvents();
    const bool available = m_ras.RASAvailable();
    bool alreadyConnected = false;
    if (available && m_settings.UseDialUp) {
        alreadyConnected = connectedEntry() >= 0;
        if (!alreadyConnected && !dial()) {
            busy(false);
            processPendingEvents();
            return false;
        }
    }
    busy(false);
    processPendingEvents();
    const int state = m_ras.ConnectState();
    // The control's own state alone would call the computer offline when an entry is up that
    // someone else connected after a dial of ours had failed, or when the dial-up service has
    // gone since that dial: an entry found connected, or no service at all, is online as well.
    return !available || alreadyConnected || state == ras::kNone || state == ras::kConnected;
}

// In LAN mode connect() reports "connected" at once.
bool DialUpConnectionStep::needsDial() const { return m_settings.UseDialUp; }

bool DialUpConnectionStep::dial() {
    m_ras.EntryName = m_ras.EntryNames(m_settings.DialupIdx);
    try {
        m_ras.LoadEntry();
    } catch (const ERasError &) {
        m_ras.PhoneBook = m_ras.connectionFolder();
        status(QCoreApplication::translate("DialUpConnectionStep", "NT detected. Phonebook is ") +
               m_ras.PhoneBook);
        if (!QFileInfo::exists(m_ras.PhoneBook)) {
            m_boxes.show(
                MessageBoxes::Icon::Information, QString::fromLatin1(kApplicationTitle),
                QCoreApplication::translate("DialUpConnectionStep", "Unable to locate phonebook file: ") +
                    m_ras.PhoneBook);
            return false;
        }
    }
    try {
        m_ras.LoadEntry();
    } catch (const ERasError &error) {
        // An entry that cannot be loaded even then is not dialled, and the caller says so.
        status(
            QCoreApplication::translate("DialUpConnectionStep", "Unable to load the dial-up connection \"") +
            m_ras.EntryName + QStringLiteral("\": ") + QString::fromUtf8(error.what()));
        return false;
    }

    if (m_ras.LogonPassword().trimmed().isEmpty() && m_prompt.text().trimmed().isEmpty()) {
        m_prompt.ask();
        if (m_prompt.text().trimmed().isEmpty()) m_prompt.setText(QStringLiteral(" "));
        m_ras.setLogonPassword(m_prompt.text());
    }

    RasDone = false;
    try {
        m_ras.Dial();
    } catch (const std::exception &) {
        // A dial that did not start sends no event that could end the wait.
        RasDone = true;
    }
    m_waitAborted = false;
    m_waiting = true;
    waitUntil([this] { return RasDone || m_waitAborted || (m_hooks.stopWaiting && m_hooks.stopWaiting()); });
    m_waiting = false;
    return true;
}

void DialUpConnectionStep::abortWait() {
    if (m_waiting) m_waitAborted = true;
}

int DialUpConnectionStep::connectedEntry() {
    const int count = m_ras.EntryCount();
    if (count < 1) return -1;
    int found = -1;
    for (int i = 0; i < count; ++i) {
        m_ras.EntryName = m_ras.EntryNames(i);
        if (m_ras.EntryConnected()) found = i;
    }
    return found;
}

void DialUpConnectionStep::hangUp() {
    if (m_ras.ConnectState() != ras::kConnected) {
        // A dial whose wait was given up (an abort) is still the program's own: it is ended here
        // rather than left to come up after the program is done with it.
        if (m_ras.Dialling()) m_ras.HangUp();
        return;
    }
    status(QCoreApplication::translate("DialUpConnectionStep", "Disconnecting from Internet..."));
    m_ras.HangUp();

    // Another program's entry may stay connected for good: the wait has a bound of its own.
    DeadlineTimer bound(m_clock);
    bool expired = false;
    bool changed = true;
    bool stillConnected = true;
    QObject::connect(&bound, &DeadlineTimer::timeout, &bound, [&expired] { expired = true; });
    QObject::connect(&m_ras, &RasControl::connectionsChanged, &bound, [&changed] { changed = true; });
    bound.start(kHangUpWaitMs);
    waitUntil([&] {
        if (changed) {  // searched again only when the control saw something change
            changed = false;
            stillConnected = connectedEntry() >= 0;
        }
        return !stillConnected || expired;
    });
    bound.stop();
    status(
        stillConnected
            ? QCoreApplication::translate("DialUpConnectionStep",
                                          "Disconnecting from Internet...the connection is still up")
            : QCoreApplication::translate("DialUpConnectionStep", "Disconnecting from Internet...success"));
}

void DialUpConnectionStep::RASDone() {
    RasDone = true;
    status(QCoreApplication::translate("DialUpConnectionStep", "Dial up network status: ") +
           m_ras.ConnectStateString() + QStringLiteral(" (") + QString::number(m_ras.ConnectState()) +
           QLatin1Char(')'));
}

void DialUpConnectionStep::RASProgress(int) {
    if (LastRasState == ras::kAuthenticate && m_ras.ConnectState() == ras::kDisconnected) {
        status(QCoreApplication::translate("DialUpConnectionStep",
                                           "Authentication failed. Probably wrong password or username"));
        m_prompt.setText(QString());
        m_ras.setLogonPassword(QStringLiteral(" "));  // so that the next dial asks again
    }
    LastRasState = m_ras.ConnectState();
}

void DialUpConnectionStep::RASAsyncError(int) {
    RasDone = true;
    if (m_ras.ConnectState() == ras::kNone) return;
    status(QCoreApplication::translate("DialUpConnectionStep", "DUN Error: ") + m_ras.ConnectStateString() +
           QStringLiteral(" (") + QString::number(m_ras.ConnectState()) + QLatin1Char(')'));
}

}  // namespace pelnoria
