// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace pelnoria {

// The names the desktop knows the program by, set once on the application object:
//   - the application name, which Qt's X11 windows carry as their WM_CLASS class ("Pelnoria"), so
//     the desktop entry's StartupWMClass groups them in docks and task bars;
//   - the display name, which Qt adds to every window title on X11 and Wayland
//     ("Inbox Preview — Pelnoria"), so a task switcher names the program beside each caption;
//   - the desktop file name (the application id), which is the Wayland app id.
void applyProgramIdentity();

// The WM_CLASS class and StartupWMClass of the program's windows.
QString programWindowClass();

}  // namespace pelnoria
