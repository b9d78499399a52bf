// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>

namespace pelnoria {

// The process environment as the program reads it: every lookup of HOME and the XDG base
// folders goes through one of these, so that a test chooses them instead of the real ones.
class Environment {
public:
    virtual ~Environment() = default;
    // The variable's value; an empty text when it is unset.
    virtual QString value(const QString &name) const = 0;

    // $HOME when it is an absolute path, else an empty text: a relative or missing home must
    // never turn into paths below the working folder.
    QString home() const;
    // $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config (empty without a home),
    // as the XDG base directory rules say.
    QString xdgConfigHome() const;

    // The environment of this process.
    static const Environment &system();
};

// A fixed set of variables, for tests and for runs that must not see the real environment.
class FixedEnvironment final : public Environment {
public:
    FixedEnvironment() = default;
    explicit FixedEnvironment(QHash<QString, QString> values) : m_values(std::move(values)) {}
    QString value(const QString &name) const override { return m_values.value(name); }
    void set(const QString &name, const QString &value) { m_values.insert(name, value); }

private:
    QHash<QString, QString> m_values;
};

}  // namespace pelnoria
