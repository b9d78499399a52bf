// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FakeMailControl.h"
#include "dialup/ConnectionStep.h"
#include "inbox/CheckCycleHost.h"
#include "inbox/cycle/CheckCycle.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramFlags.h"
#include "settings/AccountTable.h"
#include "settings/ProgramSettings.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <functional>

namespace pelnoria::test {

// Message boxes, recorded and answered Ok. (The cycle only shows boxes with one button.)
class RecordingBoxes final : public MessageBoxes {
public:
    struct Shown {
        Icon icon;
        QString caption;
        QString text;
    };
    Answer show(Icon icon, const QString &caption, const QString &text, Buttons) override {
        shown << Shown{icon, caption, text};
        return Answer::Ok;
    }
    QList<Shown> shown;
};

// The window around the cycle, recorded.
class RecordingHost final : public CheckCycleHost {
public:
    void clearRows() override { rows.clear(); }
    void addRow(const InboxRow &row) override { rows << row; }
    int rowCount() const override { return rows.size(); }
    void setStatusText(const QString &text) override {
        statuses << text;
        if (onStatus) onStatus(text);
    }
    void setNotifierText(const QString &text) override { notifierTexts << text; }
    void setBusy(bool b) override { busy = b; }
    bool isWindowHidden() const override { return hidden; }
    void runAccountCommand(CheckStarter) override { ++accountCommands; }
    bool editAccount(Account &account) override {
        edited << account;
        return editor ? editor(account) : false;
    }
    void setAutoCheckTimerEnabled(bool enabled) override { autoCheckTimer = enabled; }
    void newMailAlert() override {
        ++alerts;
        if (onAlert) onAlert();
    }

    QList<InboxRow> rows;
    QStringList statuses;
    QStringList notifierTexts;
    bool busy = false;
    bool hidden = false;
    int accountCommands = 0;
    QList<Account> edited;
    std::function<bool(Account &)> editor;
    std::function<void(const QString &)> onStatus;
    std::function<void()> onAlert;
    bool autoCheckTimer = false;
    int alerts = 0;
};

class FakeConnectionStep final : public ConnectionStep {
public:
    bool connect() override {
        ++connects;
        if (duringConnect) duringConnect();
        return online;
    }
    void hangUp() override { ++hangUps; }
    bool needsDial() const override { return dials; }
    bool online = true;
    bool dials = false;
    int connects = 0;
    int hangUps = 0;
    std::function<void()> duringConnect;
};

// Everything a cycle needs, with a fake control whose servers are named by host.
struct CycleRig {
    FakeMailControl mail;
    AccountTable accounts;
    ProgramFlags flags;
    ProgramSettings settings;
    RecordingHost host;
    FakeConnectionStep connection;
    RecordingBoxes boxes;
    CheckCycle cycle{mail, accounts, flags, settings, host, connection, boxes};

    CycleRig() {
        // The alert waits for the user; it must not do so inside the control's event.
        host.onAlert = [this] {
            if (mail.inEvent()) mail.violations << QStringLiteral("alert inside event");
        };
    }

    // Lists accounts ahead on fake controls that serve the mailboxes, faults and held hosts mail
    // has when each is made; their commands all go to aheadCommands as well, their violations to
    // mail's.
    void listAhead(int parallel = CheckCycle::kParallelListings);
    QList<QPointer<FakeMailControl>> aheadControls;  // gone with their listings
    QStringList aheadCommands;

    // An active account on host server.
    void addAccount(const QString &server, const QString &password = QStringLiteral("secret"),
                    const QString &check = QStringLiteral("yes"),
                    const QString &type = QStringLiteral("pop3")) {
        accounts.append({.Description = QStringLiteral("Account ") + server,
                         .Login = QStringLiteral("user"),
                         .Password = password,
                         .Server = server,
                         .Check = check,
                         .Type = type});
    }
    // Runs a check to its end.
    bool check(CheckStarter starter = CheckStarter::AutoCheckTimer);
    bool deleteRows(const QList<InboxRow> &rows);
    QList<InboxRow> rowsOf(const QString &server, const QList<int> &numbers) const;
    // The commands recorded since the last call.
    QStringList takeCommands();
    void serve(const QString &server, const QList<FakeMessage> &messages, bool uniqueIds = true) {
        mail.servers[server] = FakeMailbox{messages, uniqueIds};
    }
};

// Whether needles occur in haystack in this order (other entries may lie between them).
bool containsInOrder(const QStringList &haystack, const QStringList &needles);

#define VERIFY_NO_VIOLATIONS(rig) \
    QVERIFY2((rig).mail.violations.isEmpty(), qPrintable((rig).mail.violations.join(QStringLiteral("; "))))

#define VERIFY_IN_ORDER(haystack, needles)                                                              \
    QVERIFY2(::pelnoria::test::containsInOrder(haystack, needles),                                      \
             qPrintable(QStringLiteral("expected in order: ") + (needles).join(QStringLiteral(" | ")) + \
                        QStringLiteral("\ngot: ") + (haystack).join(QStringLiteral(" | "))))

}  // namespace pelnoria::test
