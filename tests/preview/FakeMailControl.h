// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/mail/MailControl.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <stdexcept>

namespace pelnoria::test {

// A mail control that plays a script: Connect completes with messageCount, Retrieve reports the
// pieces one per turn of the event loop (only while Debug is 1), each followed by a progress
// event, then completes; Action 8 completes. Every call is logged.
class FakeMailControl final : public MailControl {
    Q_OBJECT
public:
    int messageCount = 1;
    QStringList pieces;
    qint64 messageSize = 0;  // what MessageSize reports for every message not in sizes
    QList<qint64> sizes;     // LIST sizes of message 1, 2, ...
    QStringList uniqueIds;   // UIDL of message 1, 2, ...; none when empty
    bool throwOnConnect = false;
    bool completeConnect = true;  // false: the connection never completes
    QStringList calls;
    QStringList *callLog = nullptr;  // also gets every call, and outlives the control

    void Connect() override {
        log("Connect " + Host);
        if (throwOnConnect) throw std::runtime_error("refused");
        if (completeConnect) later([this] { emit OnDone(); });
    }
    void Retrieve(int flags, int messageNumber) override {
        log(QStringLiteral("Retrieve %1 %2 Flags=%3").arg(flags).arg(messageNumber).arg(Flags));
        m_sent = 0;
        qint64 total = 0;
        for (const QString &p : pieces) total += p.size();
        sendNext(total, 0);
    }
    void setAction(int action) override {
        log("Action " + QString::number(action));
        later([this] { emit OnDone(); });
    }
    int PopMessageCount() const override { return messageCount; }
    qint64 MessageSize(int index) const override { return sizes.value(index, messageSize); }
    QString UniqueID(int index) const override { return uniqueIds.value(index); }
    bool HasUniqueIDs() const override { return !uniqueIds.isEmpty(); }
    const MailHeaderFields &header() const override { return m_header; }

    void failAsync(int code, const QString &message) { emit OnAsyncError(code, message); }

private:
    void log(const QString &call) {
        calls.append(call);
        if (callLog) callLog->append(call);
    }
    template <typename F>
    void later(F f) {
        QTimer::singleShot(0, this, f);
    }
    void sendNext(qint64 total, qint64 received) {
        later([this, total, received] {
            if (m_sent >= pieces.size()) {
                emit OnDone();
                return;
            }
            const QString piece = pieces.at(m_sent++);
            if (Debug == 1) emit OnDebug(piece);
            emit OnProgress(received + piece.size(), total);
            sendNext(total, received + piece.size());
        });
    }

    int m_sent = 0;
    MailHeaderFields m_header;
};

}  // namespace pelnoria::test
