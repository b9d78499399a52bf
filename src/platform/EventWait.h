// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace pelnoria {

// Handles every window event that is waiting now, once, and returns.
void processPendingEvents();

// Handles events until done() is true. With maxMs >= 0 it gives up after that many
// milliseconds. Returns whether done() became true. Every wait of the program that must keep
// the window alive while a connection works goes through here.
bool waitUntil(const std::function<bool()> &done, int maxMs = -1);

}  // namespace pelnoria
