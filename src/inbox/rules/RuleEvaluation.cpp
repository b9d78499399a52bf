// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/rules/RuleEvaluation.h"

#include <QHash>
#include <QRegularExpression>

namespace pelnoria {

namespace {

QStringView bounded(const QString &text) { return QStringView(text).left(kMaxMatchedChars); }

// An address pattern with an "@" compares the whole address; one without compares the domain.
bool addressMatches(const QString &pattern, const QString &fieldText) {
    const bool whole = pattern.contains(u'@');
    for (const QString &address : addressesIn(fieldText.left(kMaxMatchedChars))) {
        const QStringView part =
            whole ? QStringView(address) : QStringView(address).mid(address.lastIndexOf(u'@') + 1);
        if (wildcardMatches(pattern, part)) return true;
    }
    return false;
}

// The header's fields named name (any case), unfolded, values trimmed.
QStringList headerValues(const QString &headerText, const QString &name) {
    QStringList out;
    QString current;
    bool collecting = false;
    const QStringView header(headerText);
    qsizetype start = 0;
    while (start < header.size()) {
        qsizetype end = header.indexOf(u'\n', start);
        if (end < 0) end = header.size();
        QStringView line = header.sliced(start, end - start);
        start = end + 1;
        if (line.endsWith(u'\r')) line.chop(1);
        if (!line.isEmpty() && (line[0] == u' ' || line[0] == u'\t')) {
            if (collecting) current += u' ' + line.trimmed().toString();
            continue;
        }
        if (collecting) out << current.trimmed();
        collecting = false;
        const qsizetype colon = line.indexOf(u':');
        if (colon > 0 && line.first(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0) {
            collecting = true;
            current = line.sliced(colon + 1).toString();
        }
    }
    if (collecting) out << current.trimmed();
    return out;
}

// A pattern is checked and compiled once, not once a row. Only accepted patterns are kept.
const QRegularExpression *compiledPattern(const QString &pattern) {
    thread_local QHash<QString, QRegularExpression> cache;
    auto it = cache.constFind(pattern);
    if (it != cache.constEnd()) return &*it;
    if (!checkRulePattern(pattern, nullptr)) return nullptr;
    if (cache.size() >= 256) cache.clear();
    QRegularExpression re(pattern, QRegularExpression::CaseInsensitiveOption);
    re.optimize();
    return &*cache.insert(pattern, re);
}

bool conditionHolds(const RuleCondition &c, const InboxRow &row) {
    switch (c.kind) {
        case RuleCondition::SizeAbove:
            return row.sizeBytes > c.number * 1024;
        case RuleCondition::SizeBelow:
            return row.sizeBytes < c.number * 1024;
        case RuleCondition::Sender:
            return addressMatches(c.pattern, row.values.value(InboxRow::From));
        case RuleCondition::Recipient:
            return addressMatches(c.pattern, row.values.value(InboxRow::To));
        case RuleCondition::SubjectContains:
            return bounded(row.caption).contains(c.pattern, Qt::CaseInsensitive);
        case RuleCondition::SubjectMatches: {
            // A pattern that got past the store unchecked is never run.
            const QRegularExpression *re = compiledPattern(c.pattern);
            return re && re->match(bounded(row.caption)).hasMatch();
        }
        case RuleCondition::HeaderField: {
            const QStringList values = headerValues(row.values.value(InboxRow::HeaderText), c.field);
            if (c.pattern.isEmpty()) return !values.isEmpty();
            for (const QString &v : values)
                if (wildcardMatches(c.pattern, bounded(v))) return true;
            return false;
        }
        case RuleCondition::HasAttachment:
            return (row.values.value(InboxRow::Attachment).trimmed() == QLatin1String("yes")) ==
                   (c.number != 0);
        case RuleCondition::Account:
            return wildcardMatches(c.pattern, bounded(row.values.value(InboxRow::Account)));
    }
    return false;
}

}  // namespace

QStringList addressesIn(const QString &text) {
    // One entry per comma outside quotes; an entry's address is what stands in angle brackets,
    // else its word with an "@". A quoted display name is never taken for the address, so
    // "\"boss@work.example\" <x@elsewhere>" is from x@elsewhere.
    QStringList entries;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\' && quoted && i + 1 < text.size()) {
            current += c;
            current += text[++i];
            continue;
        }
        if (c == u'"') quoted = !quoted;
        if (c == u',' && !quoted) {
            entries << current;
            current.clear();
        } else {
            current += c;
        }
    }
    entries << current;
    static const QRegularExpression quotedText(QStringLiteral("\"(?:[^\"\\\\]|\\\\.)*\"?"));
    static const QRegularExpression angle(QStringLiteral("<([^<>\\s]*@[^<>\\s]*)>"));
    static const QRegularExpression word(QStringLiteral("[^\\s<>,;\"()]+@[^\\s<>,;\"()]+"));
    QStringList out;
    for (QString entry : std::as_const(entries)) {
        entry.remove(quotedText);
        const QRegularExpressionMatch a = angle.match(entry);
        const QRegularExpressionMatch w = a.hasMatch() ? a : word.match(entry);
        if (w.hasMatch()) out << w.captured(a.hasMatch() ? 1 : 0);
    }
    return out;
}

bool ruleMatches(const MailRule &rule, const InboxRow &row) {
    if (rule.conditions.isEmpty()) return false;
    for (const RuleCondition &c : rule.conditions)
        if (!conditionHolds(c, row)) return false;
    return true;
}

const RuleDryRun::PerRule *RuleDryRun::ofRule(int rule) const {
    for (const PerRule &p : perRule)
        if (p.rule == rule) return &p;
    return nullptr;
}

RuleDryRun dryRunRules(const QList<MailRule> &rules, const QList<InboxRow> &rows, bool onlyAutomatic) {
    RuleDryRun result;
    QList<int> counted;  // index into result.perRule per rule, -1 for a rule left out
    for (int r = 0; r < rules.size(); ++r) {
        const MailRule &rule = rules[r];
        const bool used = rule.enabled && !(onlyAutomatic && rule.action == RuleAction::Delete &&
                                            !rule.applyAfterAutomaticChecks);
        counted << (used ? int(result.perRule.size()) : -1);
        if (used) result.perRule.append({r, {}, {}, 0});
    }
    for (int i = 0; i < rows.size(); ++i) {
        int keeper = -1, decider = -1;
        for (int r = 0; r < rules.size(); ++r) {
            if (counted[r] < 0) continue;
            if (keeper >= 0 && decider >= 0) break;
            const bool isKeep = rules[r].action == RuleAction::Keep;
            if ((isKeep && keeper >= 0) || (!isKeep && decider >= 0)) continue;
            if (!ruleMatches(rules[r], rows[i])) continue;
            (isKeep ? keeper : decider) = r;
        }
        if (keeper >= 0) {
            RuleDryRun::PerRule &k = result.perRule[counted[keeper]];
            k.rows << i;
            k.bytes += rows[i].sizeBytes;
            if (decider >= 0) {
                k.savedRows << i;
                result.kept << i;
            }
        } else if (decider >= 0) {
            RuleDryRun::PerRule &d = result.perRule[counted[decider]];
            d.rows << i;
            d.bytes += rows[i].sizeBytes;
            if (rules[decider].action == RuleAction::Delete) {
                result.toDelete << i;
                result.deleteBytes += rows[i].sizeBytes;
            } else {
                result.toMark << i;
            }
        }
    }
    return result;
}

}  // namespace pelnoria
