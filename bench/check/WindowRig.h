// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialup/ConnectionStep.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramFlags.h"
#include "platform/ProgramPaths.h"
#include "platform/Services.h"
#include "settings/AccountTable.h"
#include "settings/ProgramSettings.h"
#include "support/TestServices.h"

#include <QStringList>

#include <memory>

namespace pelnoria {

class PreviewSession;
class TInboxPreview;

namespace bench {

// Answers every box with its first button and keeps what it showed: a box during a timed check
// means something went wrong, and the benchmark says so instead of waiting for a user.
class AnsweringMessageBoxes final : public MessageBoxes {
public:
    Answer show(Icon, const QString &caption, const QString &text, Buttons buttons) override {
        shown.append(caption + QStringLiteral(": ") + text);
        switch (buttons) {
            case Buttons::Ok:
            case Buttons::OkCancel:
                return Answer::Ok;
            default:
                return Answer::Yes;
        }
    }
    QStringList shown;
};

// The Inbox Preview window as the program makes it, with the real POP3 control, shown on the
// offscreen platform, in a fresh profile that trusts the benchmark server's certificate.
class WindowRig {
public:
    struct CheckRun {
        bool ok = false;
        double seconds = 0;     // from the check command to the last row painted and the window ready
        double cpuSeconds = 0;  // of the whole process over the same span
        int rows = 0;
        double largestGapMs = 0;   // longest wait between event-loop ticks once rows arrive
        double settleSeconds = 0;  // after the check, until the list has compressed its rows
        QString error;
    };

    explicit WindowRig(const QString &certificateFile);
    ~WindowRig();

    TInboxPreview &window() { return *m_window; }

    // One check of the one account, started as the Check button starts it. The list is emptied
    // first, outside the timed span. With watchGaps a 1 ms timer records the longest interval
    // between its ticks from the first row on; it stays off otherwise, so that it costs nothing.
    CheckRun check(const Account &account, int expectedRows, bool watchGaps, int timeoutSeconds);

private:
    test::TestEnvironment m_env;
    AnsweringMessageBoxes m_boxes;
    Services m_services;
    ProgramPaths m_paths;
    AccountTable m_accounts;
    ProgramFlags m_flags;
    ProgramSettings m_settings;
    LanConnectionStep m_connection;
    std::unique_ptr<PreviewSession> m_session;
    std::unique_ptr<TInboxPreview> m_window;
};

}  // namespace bench
}  // namespace pelnoria
