// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace pelnoria {

// How far a check has come, for the progress bar of the Inbox Preview window. Each account of
// the check takes an equal share of the bar; within it, the headers listed so far count against
// the number of messages the server gave when the connection was made. An account that turns
// out empty, fails or is skipped gives its whole share once the check moves on. The value never
// goes back and never passes the whole while a check runs; a check that ends shows the whole.
class CheckProgress {
public:
    static constexpr int kWhole = 1000;

    // A check over so many accounts starts (0 or less: the bar shows no share at all).
    void begin(int accounts);
    // The check turns to its next account (the first call: the first account).
    void accountStarted();
    // The current account's server holds so many messages.
    void messagesFound(int count);
    // One more header of the current account was listed.
    void messageListed();
    // The check is over (done, aborted or stopped).
    void end();

    bool running() const { return m_running; }
    int value() const { return m_value; }  // 0 to kWhole
    // Of the whole check so far: the headers listed and the messages the servers gave.
    int listed() const { return m_listed; }
    int found() const { return m_found; }

private:
    void settle();

    bool m_running = false;
    int m_accounts = 0;
    int m_started = 0;        // accounts the check has turned to, the current one included
    int m_currentFound = -1;  // -1: the current account's count is not known yet
    int m_currentListed = 0;
    int m_listed = 0;
    int m_found = 0;
    int m_value = 0;
};

}  // namespace pelnoria
