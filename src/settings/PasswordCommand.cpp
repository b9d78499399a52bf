// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/PasswordCommand.h"

#include "platform/EventWait.h"
#include "platform/ProcessGroup.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProcess>

namespace pelnoria {

PasswordCommand::PasswordCommand(SteadyClock &clock, QObject *parent) : QObject(parent), m_timer(clock) {
    connect(&m_timer, &DeadlineTimer::timeout, this, [this] {
        if (!m_running) return;
        stopProcess();
        finish(false, QCoreApplication::translate("PasswordCommand",
                                                  "The password command did not answer within %1 seconds.")
                          .arg(qMax<qint64>(1, (m_timeoutMs + 999) / 1000)));
    });
}

PasswordCommand::~PasswordCommand() { stopProcess(); }

void PasswordCommand::stopProcess() {
    m_timer.stop();
    if (!m_process) return;
    QProcess *process = m_process.get();
    process->disconnect(this);
    // With whatever it started: a child left running would hold the output open.
    endProcessGroup(*process);
    // It may be inside one of its own signals right now.
    m_process.release()->deleteLater();
}

void PasswordCommand::start(const QString &commandLine) {
    stopProcess();
    ++m_serial;  // a finish still queued for an earlier run stays silent
    m_running = true;
    m_result = {};
    const QStringList words = QProcess::splitCommand(commandLine);
    if (words.isEmpty()) {
        finish(false, QCoreApplication::translate("PasswordCommand", "The password command is empty."));
        return;
    }
    m_process = std::make_unique<QProcess>();
    QProcess *process = m_process.get();
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setInputChannelMode(QProcess::ManagedInputChannel);
    runInOwnProcessGroup(*process);
    connect(process, &QProcess::finished, this, &PasswordCommand::processEnded);
    connect(process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart || !m_process) return;
        const QString why = m_process->errorString();
        stopProcess();
        finish(false,
               QCoreApplication::translate("PasswordCommand", "The password command could not be started: %1")
                   .arg(why));
    });
    connect(process, &QProcess::readyReadStandardOutput, this, [this] {
        if (m_process && m_process->bytesAvailable() > kMaxOutputBytes) {
            stopProcess();
            finish(false, QCoreApplication::translate("PasswordCommand",
                                                      "The password command wrote more than %1 KiB.")
                              .arg(kMaxOutputBytes / 1024));
        }
    });
    m_timer.start(m_timeoutMs);
    process->start(words.first(), words.mid(1));
    if (m_process) m_process->closeWriteChannel();
}

void PasswordCommand::processEnded() {
    if (!m_running || !m_process) return;
    QProcess *process = m_process.get();
    const QByteArray out = process->readAllStandardOutput();
    const bool crashed = process->exitStatus() == QProcess::CrashExit;
    const int code = process->exitCode();
    stopProcess();
    if (crashed) {
        finish(false,
               QCoreApplication::translate("PasswordCommand", "The password command ended abnormally."));
        return;
    }
    if (code != 0) {
        finish(false,
               QCoreApplication::translate("PasswordCommand", "The password command failed (exit code %1).")
                   .arg(code));
        return;
    }
    if (out.size() > kMaxOutputBytes) {
        finish(false,
               QCoreApplication::translate("PasswordCommand", "The password command wrote more than %1 KiB.")
                   .arg(kMaxOutputBytes / 1024));
        return;
    }
    QByteArray line = out.left(out.indexOf('\n') < 0 ? out.size() : out.indexOf('\n'));
    if (line.endsWith('\r')) line.chop(1);
    if (line.isEmpty()) {
        finish(false,
               QCoreApplication::translate("PasswordCommand", "The password command wrote no password."));
        return;
    }
    finish(true, QString::fromUtf8(line));
}

void PasswordCommand::finish(bool ok, const QString &secretOrError) {
    m_timer.stop();
    m_result = {};
    m_result.ok = ok;
    (ok ? m_result.secret : m_result.error) = secretOrError;
    // finished() always comes from the event loop, never inside start().
    const quint64 serial = m_serial;
    QMetaObject::invokeMethod(
        this,
        [this, serial] {
            if (!m_running || serial != m_serial) return;
            m_running = false;
            emit finished();
        },
        Qt::QueuedConnection);
}

void PasswordCommand::abort() {
    if (!m_running) return;
    stopProcess();
    finish(false, QCoreApplication::translate("PasswordCommand", "The password command was stopped."));
}

PasswordCommand::Result PasswordCommand::run(const QString &commandLine,
                                             const std::function<bool()> &giveUp) {
    start(commandLine);
    QPointer<PasswordCommand> self(this);
    waitUntil([&] {
        if (self && m_running && giveUp && giveUp()) abort();
        return !self || !m_running;
    });
    return self ? m_result
                : Result{false,
                         {},
                         QCoreApplication::translate("PasswordCommand", "The password command was stopped.")};
}

}  // namespace pelnoria
