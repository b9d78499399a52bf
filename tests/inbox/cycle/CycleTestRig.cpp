// SPDX-License-Identifier: GPL-3.0-or-later
#include "CycleTestRig.h"

#include "platform/EventWait.h"

namespace pelnoria::test {

bool CycleRig::check(CheckStarter starter) {
    cycle.checkCommand(starter);
    return waitUntil(
        [this] { return cycle.isIdle() && !cycle.commandRunning() && !cycle.checkFinishPending(); }, 5000);
}

bool CycleRig::deleteRows(const QList<InboxRow> &rows) {
    cycle.deleteCommand(rows, CheckStarter::ToolButton);
    return waitUntil(
        [this] { return cycle.isIdle() && !cycle.commandRunning() && !cycle.checkFinishPending(); }, 5000);
}

void CycleRig::listAhead(int parallel) {
    cycle.setListingAhead(
        [this] {
            auto control = std::make_unique<FakeMailControl>();
            control->servers = mail.servers;
            control->faults = mail.faults;
            control->holdConnectTo = mail.holdConnectTo;
            control->commandLog = &aheadCommands;
            control->violationLog = &mail.violations;
            aheadControls << control.get();
            return control;
        },
        parallel);
}

QList<InboxRow> CycleRig::rowsOf(const QString &server, const QList<int> &numbers) const {
    QList<InboxRow> out;
    for (const InboxRow &row : host.rows)
        if (row.values.value(InboxRow::Account) == QStringLiteral("Account ") + server &&
            numbers.contains(row.messageNumber()))
            out << row;
    return out;
}

bool containsInOrder(const QStringList &haystack, const QStringList &needles) {
    int at = 0;
    for (const QString &needle : needles) {
        while (at < haystack.size() && haystack[at] != needle) ++at;
        if (at == haystack.size()) return false;
        ++at;
    }
    return true;
}

QStringList CycleRig::takeCommands() { return std::exchange(mail.commands, {}); }

}  // namespace pelnoria::test
