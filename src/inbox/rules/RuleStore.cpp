// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/rules/RuleStore.h"

#include "platform/Registry.h"
#include "settings/StorePaths.h"

#include <QCoreApplication>

#include <algorithm>

namespace pelnoria {

namespace {

const QString kName = QStringLiteral("Name");
const QString kEnabled = QStringLiteral("Enabled");
const QString kAction = QStringLiteral("Action");
const QString kAfterAutomatic = QStringLiteral("AfterAutomaticChecks");
constexpr int kMaxConditions = 64;
constexpr int kMaxRules = 1000;

QString conditionName(int n) { return QStringLiteral("Condition%1").arg(n); }

// Reads one record; false with the reason when it is damaged.
bool readRule(const TRegistry &reg, MailRule *rule, QString *why) {
    try {
        rule->name = reg.ReadString(kName);
        rule->enabled = !reg.ValueExists(kEnabled) || reg.ReadBool(kEnabled);
        rule->applyAfterAutomaticChecks = reg.ValueExists(kAfterAutomatic) && reg.ReadBool(kAfterAutomatic);
        if (!parseRuleAction(reg.ReadString(kAction), &rule->action)) {
            *why = QCoreApplication::translate("RuleStore", "the action \"%1\" is not keep, mark or delete")
                       .arg(reg.ReadString(kAction));
            return false;
        }
        for (int n = 0; reg.ValueExists(conditionName(n)); ++n) {
            if (n >= kMaxConditions) {
                *why =
                    QCoreApplication::translate("RuleStore", "more than %1 conditions").arg(kMaxConditions);
                return false;
            }
            RuleCondition c;
            if (!parseRuleCondition(reg.ReadString(conditionName(n)), &c, why)) return false;
            rule->conditions << c;
        }
    } catch (const ERegistryException &e) {
        *why = e.message();
        return false;
    }
    if (rule->conditions.isEmpty()) {
        *why = QCoreApplication::translate("RuleStore", "it has no condition");
        return false;
    }
    return true;
}

QList<int> numberedKeys(const TRegistry &reg) {
    QList<int> out;
    for (const QString &name : reg.GetKeyNames()) {
        bool ok = false;
        const int n = name.toInt(&ok);
        if (ok && n >= 0 && name == QString::number(n)) out << n;
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

QString RuleStore::keyPath() { return storeKeyPath(QStringLiteral("Rules")); }
QString RuleStore::damagedKeyPath() { return storeKeyPath(QStringLiteral("Rules.damaged")); }

RuleStore::Loaded RuleStore::load() const {
    Loaded loaded;
    m_damagedKeys.clear();
    TRegistry reg(m_hive);
    if (!reg.KeyExists(keyPath()) || !reg.OpenKey(keyPath(), false)) return loaded;
    const QList<int> numbers = numberedKeys(reg);
    for (int n : numbers) {
        const QString key = QString::number(n);
        if (loaded.rules.size() >= kMaxRules) {
            loaded.problems << QCoreApplication::translate("RuleStore",
                                                           "rule %1: more than %2 rules are stored")
                                   .arg(n)
                                   .arg(kMaxRules);
            m_damagedKeys << key;
            continue;
        }
        reg.OpenKey(keyPath() + u'\\' + key, false);
        MailRule rule;
        QString why;
        if (readRule(reg, &rule, &why)) {
            loaded.rules << rule;
        } else {
            loaded.problems << QCoreApplication::translate("RuleStore", "rule %1 (\"%2\"): %3")
                                   .arg(n)
                                   .arg(rule.name, why);
            m_damagedKeys << key;
        }
    }
    return loaded;
}

void RuleStore::save(const QList<MailRule> &rules) {
    TRegistry reg(m_hive);
    if (!reg.OpenKey(keyPath(), true))
        throw ERegistryException(
            QCoreApplication::translate("RuleStore", "The rules key \"%1\" cannot be created.")
                .arg(keyPath()));
    const QStringList existing = reg.GetKeyNames();
    if (!m_damagedKeys.isEmpty()) {
        if (!reg.OpenKey(damagedKeyPath(), true))
            throw ERegistryException(
                QCoreApplication::translate("RuleStore", "The key \"%1\" cannot be created.")
                    .arg(damagedKeyPath()));
        int next = 0;
        for (int n : numberedKeys(reg)) next = std::max(next, n + 1);
        for (const QString &key : std::as_const(m_damagedKeys))
            if (reg.KeyExists(keyPath() + u'\\' + key))
                reg.MoveKey(keyPath() + u'\\' + key, damagedKeyPath() + u'\\' + QString::number(next++),
                            true);
        m_damagedKeys.clear();
    }
    reg.OpenKey(keyPath(), false);
    for (const QString &key : existing)
        if (reg.KeyExists(keyPath() + u'\\' + key)) reg.DeleteKey(keyPath() + u'\\' + key);
    for (int n = 0; n < rules.size(); ++n) {
        const MailRule &rule = rules[n];
        if (!reg.OpenKey(keyPath() + u'\\' + QString::number(n), true))
            throw ERegistryException(
                QCoreApplication::translate("RuleStore", "The rule key %1 cannot be created.").arg(n));
        reg.WriteString(kName, rule.name);
        reg.WriteInteger(kEnabled, rule.enabled ? 1 : 0);
        reg.WriteString(kAction, actionText(rule.action));
        reg.WriteInteger(kAfterAutomatic, rule.applyAfterAutomaticChecks ? 1 : 0);
        for (int c = 0; c < rule.conditions.size(); ++c)
            reg.WriteString(conditionName(c), conditionText(rule.conditions[c]));
    }
}

}  // namespace pelnoria
