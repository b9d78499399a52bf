// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Environment.h"

#include <QDir>

namespace pelnoria {

namespace {

class ProcessEnvironment final : public Environment {
public:
    QString value(const QString &name) const override { return qEnvironmentVariable(name.toLocal8Bit()); }
};

QString absoluteOrEmpty(const QString &path) {
    if (path.isEmpty() || !QDir::isAbsolutePath(path)) return QString();
    return QDir::cleanPath(path);
}

}  // namespace

QString Environment::home() const { return absoluteOrEmpty(value(QStringLiteral("HOME"))); }

QString Environment::xdgConfigHome() const {
    const QString configured = absoluteOrEmpty(value(QStringLiteral("XDG_CONFIG_HOME")));
    if (!configured.isEmpty()) return configured;
    const QString homeDir = home();
    return homeDir.isEmpty() ? QString() : homeDir + QStringLiteral("/.config");
}

const Environment &Environment::system() {
    static const ProcessEnvironment environment;
    return environment;
}

}  // namespace pelnoria
