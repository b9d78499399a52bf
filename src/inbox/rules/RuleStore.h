// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "inbox/rules/MailRule.h"

#include <QList>
#include <QStringList>

namespace pelnoria {

class RegistryHive;

// The rules' stored copy: under the key Rules, one subkey per rule numbered 0, 1, … in the
// order the user set, with the values Name, Enabled, Action, AfterAutomaticChecks (integers for
// the switches) and Condition0, Condition1, … (conditionText).
class RuleStore {
public:
    explicit RuleStore(RegistryHive &hive) : m_hive(hive) {}

    struct Loaded {
        QList<MailRule> rules;  // the readable rules, in order
        QStringList problems;   // one line per damaged rule: "rule 3 (\"Name\"): why"
    };
    // A rule that cannot be read completely (a wrong value type, an unknown action or
    // condition, a refused pattern, no condition at all) is reported and left out, never run.
    // Reading changes nothing in the hive.
    Loaded load() const;

    // Replaces the stored rules with rules. The damaged records the last load() found are not
    // dropped: they move to Rules.damaged\<k>, so that a rule someone can still mend is not lost
    // by saving the others. Throws ERegistryException.
    void save(const QList<MailRule> &rules);

    static QString keyPath();
    static QString damagedKeyPath();

private:
    RegistryHive &m_hive;
    mutable QStringList m_damagedKeys;  // subkey names under Rules that the last load skipped
};

}  // namespace pelnoria
