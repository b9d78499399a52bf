// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "update/DesktopUpdateWindows.h"
#include "update/TWebFileInfo.h"
#include "update/UpdateCommand.h"

#include <functional>

namespace pelnoria {

class ConnectionStep;
class SteadyClock;
struct ProgramSettings;
struct Services;

// The program's update component with its windows and the update command, set up the way the
// main form sets them: the running version, the page on the maker's web server, all options, and
// the build's key for checking downloads.
class ProgramUpdate {
public:
    ProgramUpdate(Services &services, ProgramSettings &settings, ConnectionStep &connection,
                  SteadyClock &clock, std::function<void()> exitProgram);

    TWebFileInfo &webFileInfo() { return m_webFileInfo; }
    UpdateCommand &command() { return m_command; }
    // The program is ending: a running request stops and its window closes.
    void endWithProgram() { m_webFileInfo.endWithProgram(); }

    // "<web server>/pelnoreupd.htm"
    static QString homeUrl();

private:
    DesktopUpdateWindows m_windows;
    TWebFileInfo m_webFileInfo;
    UpdateCommand m_command;
};

}  // namespace pelnoria
