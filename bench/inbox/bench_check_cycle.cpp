// SPDX-License-Identifier: GPL-3.0-or-later
// Times a check of 2,000 messages against a mail control that answers at once, so that what is
// measured is the check cycle's own cost per message: the step between one header's completion
// and the next request, and adding the row. Prints the time and the cost per message.
#include "dialup/ConnectionStep.h"
#include "inbox/CheckCycleHost.h"
#include "inbox/cycle/CheckCycle.h"
#include "inbox/cycle/FakeMailControl.h"
#include "platform/EventWait.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramFlags.h"
#include "settings/AccountTable.h"
#include "settings/ProgramSettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

using namespace pelnoria;

namespace {

constexpr int kMessages = 2000;

class CountingHost final : public CheckCycleHost {
public:
    void clearRows() override { rows = 0; }
    void addRow(const InboxRow &) override { ++rows; }
    int rowCount() const override { return rows; }
    void setStatusText(const QString &) override {}
    void setNotifierText(const QString &) override {}
    void setBusy(bool) override {}
    bool isWindowHidden() const override { return false; }
    void runAccountCommand(CheckStarter) override {}
    bool editAccount(Account &) override { return false; }
    void setAutoCheckTimerEnabled(bool) override {}
    void newMailAlert() override {}
    int rows = 0;
};

class Boxes final : public MessageBoxes {
public:
    Answer show(Icon, const QString &, const QString &, Buttons) override { return Answer::Ok; }
};

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    test::FakeMailControl mail;
    for (int i = 1; i <= kMessages; ++i)
        mail.servers["a.example"].messages << test::fakeMessage(QString::number(i));
    AccountTable accounts;
    accounts.append({.Description = "A",
                     .Login = "user",
                     .Password = "secret",
                     .Server = "a.example",
                     .Check = "yes",
                     .Type = "pop3"});
    ProgramFlags flags;
    ProgramSettings settings;
    CountingHost host;
    LanConnectionStep lan;
    Boxes boxes;
    CheckCycle cycle(mail, accounts, flags, settings, host, lan, boxes);

    QElapsedTimer timer;
    timer.start();
    cycle.checkCommand(CheckStarter::ToolButton);
    waitUntil([&] { return cycle.isIdle() && !cycle.checkFinishPending(); });
    const double ms = timer.nsecsElapsed() / 1e6;
    if (host.rows != kMessages || !mail.violations.isEmpty()) {
        std::printf("check failed: %d rows, %lld violations\n", host.rows, qlonglong(mail.violations.size()));
        return 1;
    }
    std::printf("check of %d headers, control answering at once: %.1f ms, %.3f ms per message\n", kMessages,
                ms, ms / kMessages);
    return 0;
}
