// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/rules/RuleEvaluation.h"

#include "inbox/rules/RulePattern.h"

#include <memory>
#include <optional>

namespace pelnoria {

namespace {

QStringView bounded(const QString &text) { return QStringView(text).left(kMaxMatchedChars); }

// One header field, unfolded: its name and its trimmed value.
struct HeaderField {
    QStringView name;
    QString value;
};

QList<HeaderField> headerFields(const QString &headerText) {
    QList<HeaderField> out;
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
            if (collecting) out.last().value += u' ' + line.trimmed().toString();
            continue;
        }
        if (collecting) out.last().value = out.last().value.trimmed();
        const qsizetype colon = line.indexOf(u':');
        collecting = colon > 0;
        if (collecting) out.append({line.first(colon).trimmed(), line.sliced(colon + 1).toString()});
    }
    if (collecting) out.last().value = out.last().value.trimmed();
    return out;
}

// A blank as regular expressions see it by default: ASCII white space only.
bool isBlank(QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// The entry without its quoted texts: a quote, then anything but a quote, a backslash taking
// the character after it (but a line feed), up to a closing quote or where that stops.
QString withoutQuotedText(QStringView entry) {
    QString out;
    out.reserve(entry.size());
    for (qsizetype i = 0; i < entry.size();) {
        if (entry[i] != u'"') {
            out += entry[i++];
            continue;
        }
        qsizetype j = i + 1;
        while (j < entry.size() && entry[j] != u'"') {
            if (entry[j] == u'\\') {
                if (j + 1 >= entry.size() || entry[j + 1] == u'\n') break;
                ++j;
            }
            ++j;
        }
        if (j < entry.size() && entry[j] == u'"') ++j;
        i = j;
    }
    return out;
}

// What the first pair of angle brackets with an "@" and no blank between holds; else the first
// word with an "@" that has something before and after it. Empty when there is neither.
QString addressOfEntry(QStringView entry) {
    for (qsizetype open = entry.indexOf(u'<'); open >= 0; open = entry.indexOf(u'<', open + 1)) {
        qsizetype end = open + 1;
        bool at = false;
        for (; end < entry.size() && entry[end] != u'<' && entry[end] != u'>' && !isBlank(entry[end]); ++end)
            at = at || entry[end] == u'@';
        if (at && end < entry.size() && entry[end] == u'>')
            return entry.sliced(open + 1, end - open - 1).toString();
    }
    auto inWord = [](QChar c) {
        return !isBlank(c) && c != u'<' && c != u'>' && c != u',' && c != u';' && c != u'"' && c != u'(' &&
               c != u')';
    };
    for (qsizetype start = 0; start < entry.size();) {
        if (!inWord(entry[start])) {
            ++start;
            continue;
        }
        qsizetype end = start;
        while (end < entry.size() && inWord(entry[end])) ++end;
        for (qsizetype at = start + 1; at + 1 < end; ++at)
            if (entry[at] == u'@') return entry.sliced(start, end - start).toString();
        start = end;
    }
    return QString();
}

// A rule ready to run: its expressions compiled, one per condition (null for other kinds).
struct CompiledRule {
    const MailRule *rule = nullptr;
    QList<std::shared_ptr<const RulePattern>> patterns;
    QString refused;
};

CompiledRule compileRule(const MailRule &rule) {
    CompiledRule out{&rule, {}, {}};
    for (const RuleCondition &c : rule.conditions) {
        std::shared_ptr<const RulePattern> pattern;
        if (c.kind == RuleCondition::SubjectMatches) {
            QString why;
            pattern = compileRulePattern(c.pattern, &why);
            if (!pattern) {
                out.refused = QStringLiteral("\"%1\": %2").arg(conditionText(c), why);
                return out;
            }
        }
        out.patterns << pattern;
    }
    return out;
}

// What the conditions read of one row, worked out once for all the rules that ask.
class RowTexts {
public:
    explicit RowTexts(const InboxRow &row) : row(row) {}
    const InboxRow &row;

    const QByteArray &subjectUtf8() {
        if (!m_subject) m_subject = bounded(row.caption).toUtf8();
        return *m_subject;
    }
    const QStringList &addresses(InboxRow::Value field) {
        std::optional<QStringList> &cached = field == InboxRow::From ? m_from : m_to;
        if (!cached) cached = addressesIn(row.values.value(field).left(kMaxMatchedChars));
        return *cached;
    }
    const QList<HeaderField> &header() {
        if (!m_header) m_header = headerFields(row.values.value(InboxRow::HeaderText));
        return *m_header;
    }

private:
    std::optional<QByteArray> m_subject;
    std::optional<QStringList> m_from, m_to;
    std::optional<QList<HeaderField>> m_header;
};

// An address pattern with an "@" compares the whole address; one without compares the domain.
bool addressMatches(const QString &pattern, const QStringList &addresses) {
    const bool whole = pattern.contains(u'@');
    for (const QString &address : addresses) {
        const QStringView part =
            whole ? QStringView(address) : QStringView(address).mid(address.lastIndexOf(u'@') + 1);
        if (wildcardMatches(pattern, part)) return true;
    }
    return false;
}

bool conditionHolds(const RuleCondition &c, const RulePattern *pattern, RowTexts &texts) {
    const InboxRow &row = texts.row;
    switch (c.kind) {
        case RuleCondition::SizeAbove:
            return row.sizeBytes > c.number * 1024;
        case RuleCondition::SizeBelow:
            return row.sizeBytes < c.number * 1024;
        case RuleCondition::Sender:
            return addressMatches(c.pattern, texts.addresses(InboxRow::From));
        case RuleCondition::Recipient:
            return addressMatches(c.pattern, texts.addresses(InboxRow::To));
        case RuleCondition::SubjectContains:
            return bounded(row.caption).contains(c.pattern, Qt::CaseInsensitive);
        case RuleCondition::SubjectMatches: {
            const QByteArray &subject = texts.subjectUtf8();
            return pattern && pattern->matches(std::string_view(subject.constData(), size_t(subject.size())));
        }
        case RuleCondition::HeaderField: {
            for (const HeaderField &f : texts.header())
                if (f.name.compare(c.field, Qt::CaseInsensitive) == 0 &&
                    (c.pattern.isEmpty() || wildcardMatches(c.pattern, bounded(f.value))))
                    return true;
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

bool compiledRuleMatches(const CompiledRule &compiled, RowTexts &texts) {
    const QList<RuleCondition> &conditions = compiled.rule->conditions;
    if (conditions.isEmpty() || !compiled.refused.isEmpty()) return false;
    for (qsizetype i = 0; i < conditions.size(); ++i)
        if (!conditionHolds(conditions[i], compiled.patterns[i].get(), texts)) return false;
    return true;
}

}  // namespace

QStringList addressesIn(const QString &text) {
    // One entry per comma outside quotes; an entry's address is what stands in angle brackets,
    // else its word with an "@". A quoted display name is never taken for the address, so
    // "\"boss@work.example\" <x@elsewhere>" is from x@elsewhere. Scanned by hand: every rule
    // on an address asks this of every row, and a regular expression engine allocated for
    // each match it tried.
    QStringList out;
    const QStringView all(text);
    qsizetype entryStart = 0;
    bool quoted = false;
    for (qsizetype i = 0; i <= all.size(); ++i) {
        if (i < all.size()) {
            const QChar c = all[i];
            if (c == u'\\' && quoted && i + 1 < all.size()) {
                ++i;
                continue;
            }
            if (c == u'"') quoted = !quoted;
            if (c != u',' || quoted) continue;
        }
        const QStringView entry = all.sliced(entryStart, i - entryStart);
        const QString address =
            entry.contains(u'"') ? addressOfEntry(withoutQuotedText(entry)) : addressOfEntry(entry);
        if (!address.isEmpty()) out << address;
        entryStart = i + 1;
    }
    return out;
}

bool ruleMatches(const MailRule &rule, const InboxRow &row) {
    const CompiledRule compiled = compileRule(rule);
    RowTexts texts(row);
    return compiledRuleMatches(compiled, texts);
}

const RuleDryRun::PerRule *RuleDryRun::ofRule(int rule) const {
    for (const PerRule &p : perRule)
        if (p.rule == rule) return &p;
    return nullptr;
}

RuleDryRun dryRunRules(const QList<MailRule> &rules, const QList<InboxRow> &rows, bool onlyAutomatic) {
    return dryRunRules(
        rules, rows.size(), [&rows](qsizetype i) { return rows[i]; }, onlyAutomatic);
}

RuleDryRun dryRunRules(const QList<MailRule> &rules, qsizetype rowCount, const RuleRowSource &rowAt,
                       bool onlyAutomatic, const RuleProgress &keepGoing) {
    constexpr qsizetype kRowsBetweenProgress = 256;
    RuleDryRun result;
    QList<int> counted;  // index into result.perRule per rule, -1 for a rule left out
    QList<CompiledRule> compiled;
    for (int r = 0; r < rules.size(); ++r) {
        const MailRule &rule = rules[r];
        const bool used = rule.enabled && !(onlyAutomatic && rule.action == RuleAction::Delete &&
                                            !rule.applyAfterAutomaticChecks);
        compiled << (used ? compileRule(rule) : CompiledRule{&rule, {}, {}});
        if (used) result.perRule.append({r, {}, {}, 0, compiled.last().refused});
        counted << (used && compiled.last().refused.isEmpty() ? int(result.perRule.size()) - 1 : -1);
    }
    for (qsizetype i = 0; i < rowCount; ++i) {
        if (keepGoing && i % kRowsBetweenProgress == 0 && i > 0 && !keepGoing(i)) return RuleDryRun();
        const InboxRow row = rowAt(i);
        RowTexts texts(row);
        int keeper = -1, decider = -1;
        for (int r = 0; r < rules.size(); ++r) {
            if (counted[r] < 0) continue;
            if (keeper >= 0 && decider >= 0) break;
            const bool isKeep = rules[r].action == RuleAction::Keep;
            if ((isKeep && keeper >= 0) || (!isKeep && decider >= 0)) continue;
            if (!compiledRuleMatches(compiled[r], texts)) continue;
            (isKeep ? keeper : decider) = r;
        }
        const int at = int(i);
        if (keeper >= 0) {
            RuleDryRun::PerRule &k = result.perRule[counted[keeper]];
            k.rows << at;
            k.bytes += row.sizeBytes;
            if (decider >= 0) {
                k.savedRows << at;
                result.kept << at;
            }
        } else if (decider >= 0) {
            RuleDryRun::PerRule &d = result.perRule[counted[decider]];
            d.rows << at;
            d.bytes += row.sizeBytes;
            if (rules[decider].action == RuleAction::Delete) {
                result.toDelete << at;
                result.deleteBytes += row.sizeBytes;
            } else {
                result.toMark << at;
            }
        }
    }
    if (keepGoing && !keepGoing(rowCount)) return RuleDryRun();
    return result;
}

}  // namespace pelnoria
