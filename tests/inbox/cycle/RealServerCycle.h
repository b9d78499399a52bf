// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CycleTestRig.h"
#include "inbox/cycle/CheckCycle.h"
#include "platform/EventWait.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace pelnoria::test {

// Messages of one size, told apart by their headers alone.
inline QByteArray taggedMessage(const QString &tag) {
    return "From: sender@example.org\r\nTo: user@example.org\r\nSubject: " + tag.toUtf8() +
           "\r\nMessage-ID: <" + tag.toUtf8() + "@example.org>\r\n\r\nBody of " + tag.toUtf8() + "\r\n";
}

// The check cycle around a real mail control, and the commands a test runs to their end.
struct RealServerCycle {
    void startCycle(MailControl &mail) {
        cycle = std::make_unique<CheckCycle>(mail, accounts, flags, settings, host, connection, boxes);
    }
    bool settled() const {
        return cycle->isIdle() && !cycle->commandRunning() && !cycle->checkFinishPending();
    }
    bool check() {
        cycle->checkCommand(CheckStarter::ToolButton);
        return waitUntil([this] { return settled(); }, 60000);
    }
    bool deleteRows(const QList<InboxRow> &rows) {
        cycle->deleteCommand(rows, CheckStarter::ToolButton);
        return waitUntil([this] { return settled(); }, 60000);
    }
    QList<InboxRow> rowsWithCaptions(const QStringList &captions) const {
        QList<InboxRow> out;
        for (const InboxRow &row : host.rows)
            if (captions.contains(row.caption)) out << row;
        return out;
    }
    QStringList captions() const {
        QStringList out;
        for (const InboxRow &row : host.rows) out << row.caption;
        return out;
    }

    AccountTable accounts;
    ProgramFlags flags;
    ProgramSettings settings;
    RecordingHost host;
    FakeConnectionStep connection;
    RecordingBoxes boxes;
    std::unique_ptr<CheckCycle> cycle;
};

}  // namespace pelnoria::test
