// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace pelnoria {

// Hands a file or an address (mailto:, http:) to the desktop.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool open(const QUrl &url) = 0;
};

// Starts a program with an argument vector, never through a shell.
class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;
    virtual bool startDetached(const QString &program, const QStringList &arguments,
                               const QString &workingDirectory) = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

// The real desktop: xdg-open, QProcess and the system clock.
class DesktopUrlOpener final : public UrlOpener {
public:
    bool open(const QUrl &url) override;
};

class SystemProcessRunner final : public ProcessRunner {
public:
    bool startDetached(const QString &program, const QStringList &arguments,
                       const QString &workingDirectory) override;
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

}  // namespace pelnoria
