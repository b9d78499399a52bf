// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

struct xcb_connection_t;

namespace pelnoria::bench {

// Watches an X display for top-level windows being mapped, as a user sees a window appear.
class MapWatch {
public:
    explicit MapWatch(const QString &display);
    ~MapWatch();
    MapWatch(const MapWatch &) = delete;
    MapWatch &operator=(const MapWatch &) = delete;

    bool ok() const { return m_connection != nullptr; }
    // Waits until a window whose title contains `title` is mapped; false after timeoutSeconds.
    bool waitForMap(const QString &title, double timeoutSeconds);
    // The titles of the windows mapped so far, for telling what came instead.
    QStringList seen() const { return m_seen; }

private:
    QString titleOf(unsigned window);
    xcb_connection_t *m_connection = nullptr;
    unsigned m_netWmName = 0, m_utf8 = 0;
    QStringList m_seen;
};

}  // namespace pelnoria::bench
