// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace pelnoria::test {

// A Wayland compositor of the test's own: Debian's weston on its headless back end, with its
// runtime folder private to the test (0700, as a session's XDG_RUNTIME_DIR is). Stopped with the
// object.
class HeadlessWeston {
public:
    HeadlessWeston();
    ~HeadlessWeston();
    HeadlessWeston(const HeadlessWeston &) = delete;
    HeadlessWeston &operator=(const HeadlessWeston &) = delete;

    bool isRunning() const { return m_why.isEmpty(); }
    // Why weston could not start, for a test's skip.
    QString whyNot() const { return m_why; }
    QString runtimeDir() const { return m_runtime.path(); }
    // The display's name, what WAYLAND_DISPLAY holds for a client.
    static QString socketName();

private:
    QTemporaryDir m_runtime;
    QProcess m_weston;
    QString m_why;
};

}  // namespace pelnoria::test
