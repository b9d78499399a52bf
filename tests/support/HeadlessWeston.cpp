// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/HeadlessWeston.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>

namespace pelnoria::test {

// Runs a private weston for as long as the object lives. The constructor does all the work and
// blocks until the display's socket appears or the attempt has failed; a failure only fills m_why,
// which isRunning() reads. The fixed socket name cannot clash between tests because each object
// has its own runtime folder.
QString HeadlessWeston::socketName() { return QStringLiteral("pelnoria-wayland-test"); }

HeadlessWeston::HeadlessWeston() : m_runtime(QStringLiteral("/tmp/pwl.XXXXXX")) {
    if (!m_runtime.isValid()) {
        m_why = QStringLiteral("no temporary runtime folder for weston");
        return;
    }
    QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("DISPLAY"));
    m_weston.setProcessEnvironment(env);
    m_weston.setProcessChannelMode(QProcess::MergedChannels);
    // No weston.ini of the machine's: the same compositor everywhere.
    m_weston.start(
        QStringLiteral("weston"),
        {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--socket=") + socketName(),
         QStringLiteral("--idle-time=0"), QStringLiteral("--no-config")});
    if (!m_weston.waitForStarted(5000)) {
        m_why = QStringLiteral("weston cannot be started (scripts/install-deps installs it): ") +
                m_weston.errorString();
        return;
    }
    const QString socket = m_runtime.filePath(socketName());
    // A started process has no display yet, so the socket file is the sign to wait for.
    // waitForReadyRead() is both the pause between looks and, with no event loop running here,
    // what lets QProcess notice an early exit.
    QDeadlineTimer deadline(20000);
    while (!QFileInfo::exists(socket) && !deadline.hasExpired() && m_weston.state() == QProcess::Running)
        m_weston.waitForReadyRead(50);
    if (!QFileInfo::exists(socket))
        m_why = QStringLiteral("weston --backend=headless-backend.so opened no display: ") +
                QString::fromLocal8Bit(m_weston.readAll().right(2000));
}

HeadlessWeston::~HeadlessWeston() {
    // Covers a failed start and a weston that has already exited. Otherwise it must end here,
    // before the members go and the runtime folder is deleted.
    if (m_weston.state() == QProcess::NotRunning) return;
    m_weston.terminate();
    if (!m_weston.waitForFinished(5000)) {
        m_weston.kill();
        m_weston.waitForFinished(2000);
    }
}

}  // namespace pelnoria::test
