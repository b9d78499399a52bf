// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeMailControl.h"

#include <QTimer>

namespace pelnoria::test {

FakeMessage fakeMessage(const QString &uniqueId, qint64 size, const QString &subject) {
    FakeMessage m;
    m.uniqueId = uniqueId;
    m.size = size;
    m.header.Subject = subject.isEmpty() ? QStringLiteral("Subject ") + uniqueId : subject;
    m.header.From = QStringLiteral("sender@example.org");
    m.header.MessageID = QLatin1Char('<') + uniqueId + QStringLiteral("@example.org>");
    m.header.HeaderText = QStringLiteral("Message-ID: ") + m.header.MessageID + QStringLiteral("\r\n");
    return m;
}

void FakeMailControl::violation(const QString &text) {
    violations << text;
    if (violationLog) *violationLog << text;
}

bool FakeMailControl::begin(const QString &command) {
    // An abort may take the place of a command still running, as the real control allows: that
    // command then never completes.
    const bool replaces = command == QLatin1String("abort") && m_outstanding;
    if (replaces) {
        ++m_serial;
        m_connectHeld = m_heldPending = m_holdThis = false;
    } else if (m_outstanding) {
        violation(QStringLiteral("overlap: ") + command);
    }
    if (m_inEvent) violation(QStringLiteral("inside event: ") + command);
    commands << command;
    if (commandLog) *commandLog << command;
    m_outstanding = true;
    m_holdThis = !holdCommand.isEmpty() && command == holdCommand;
    for (int i = 0; i < faults.size(); ++i) {
        if (faults[i].command != command || (!faults[i].host.isEmpty() && faults[i].host != Host)) continue;
        const Fault fault = faults.takeAt(i);
        // A connection-gone code drops the session, as a broken socket would.
        if (MailControl::isConnectionGone(fault.code) || command.startsWith(QLatin1String("connect")))
            m_connected = false;
        emitLater(false, fault.code, fault.message);
        return false;
    }
    return true;
}

void FakeMailControl::emitLater(bool ok, int code, const QString &message) {
    if (m_holdThis) {
        m_holdThis = false;
        holdCommand.clear();
        m_heldPending = true;
        m_heldOk = ok;
        m_heldCode = code;
        m_heldMessage = message;
        if (onHeld) onHeld();
        return;
    }
    QTimer::singleShot(0, this, [this, ok, code, message, serial = m_serial] {
        if (serial == m_serial) finish(ok, code, message);
    });
}

void FakeMailControl::finish(bool ok, int code, const QString &message) {
    m_outstanding = false;
    m_inEvent = true;
    if (ok)
        emit OnDone();
    else
        emit OnAsyncError(code, message);
    m_inEvent = false;
}

void FakeMailControl::Connect() {
    if (!begin(QStringLiteral("connect ") + Host)) return;
    logons << LogonName + QLatin1Char(' ') + LogonPassword + QLatin1Char(' ') + mailAuthText(Auth);
    if (!servers.contains(Host)) {
        emitLater(false, 11001, QStringLiteral("Host not found: ") + Host);
        return;
    }
    const FakeMailbox &box = servers[Host];
    m_session = box.messages;
    m_uniqueIds = box.uniqueIds;
    m_headersAlone = box.headersAlone;
    m_marked.clear();
    m_connected = true;
    if (holdConnect || holdConnectTo.contains(Host)) {
        m_connectHeld = true;
        return;
    }
    emitLater(true, 0, QString());
}

void FakeMailControl::releaseConnect() {
    if (!m_connectHeld) return;
    m_connectHeld = false;
    emitLater(true, 0, QString());
}

void FakeMailControl::failConnect(int code, const QString &message) {
    if (!m_connectHeld) return;
    m_connectHeld = false;
    m_connected = false;
    emitLater(false, code, message);
}

void FakeMailControl::releaseHeld() {
    if (!m_heldPending) return;
    m_heldPending = false;
    emitLater(m_heldOk, m_heldCode, m_heldMessage);
}

void FakeMailControl::Retrieve(int flags, int messageNumber) {
    if (!begin(QStringLiteral("retrieve ") + QString::number(messageNumber))) return;
    if (flags != kFlagsHeader || !m_connected || messageNumber < 1 || messageNumber > m_session.size()) {
        emitLater(false, 2, QStringLiteral("-ERR no such message"));
        return;
    }
    m_header = m_session[messageNumber - 1].header;
    emitLater(true, 0, QString());
}

void FakeMailControl::setAction(int action) {
    switch (action) {
        case kActionDelete: {
            if (!begin(QStringLiteral("dele ") + MessageID)) return;
            const int n = MessageID.toInt();
            if (!m_connected || n < 1 || n > m_session.size() || m_marked.contains(n)) {
                emitLater(false, 3, QStringLiteral("-ERR no such message"));
                return;
            }
            m_marked.insert(n);
            break;
        }
        case kActionQuit: {
            if (!begin(QStringLiteral("quit"))) return;
            if (m_connected && servers.contains(Host)) {
                // Removes the marked messages from the server's mailbox, found by all they hold:
                // a server may list one id for several messages.
                QList<FakeMessage> &stored = servers[Host].messages;
                QList<int> numbers(m_marked.begin(), m_marked.end());
                std::sort(numbers.begin(), numbers.end(), std::greater<int>());
                for (int n : numbers) {
                    const FakeMessage &gone = m_session[n - 1];
                    for (int i = 0; i < stored.size(); ++i) {
                        if (stored[i].uniqueId == gone.uniqueId && stored[i].size == gone.size &&
                            stored[i].header.MessageID == gone.header.MessageID &&
                            stored[i].header.Subject == gone.header.Subject &&
                            stored[i].header.HeaderText == gone.header.HeaderText) {
                            stored.removeAt(i);
                            break;
                        }
                    }
                }
            }
            m_connected = false;
            m_marked.clear();
            break;
        }
        case kActionAbort:
            if (!begin(QStringLiteral("abort"))) return;
            break;
        default:
            begin(QStringLiteral("action ") + QString::number(action));
            break;
    }
    emitLater(true, 0, QString());
}

qint64 FakeMailControl::MessageSize(int index) const {
    return index >= 0 && index < m_session.size() ? m_session[index].size : 0;
}

QString FakeMailControl::UniqueID(int index) const {
    return m_uniqueIds && index >= 0 && index < m_session.size() ? m_session[index].uniqueId : QString();
}

}  // namespace pelnoria::test
