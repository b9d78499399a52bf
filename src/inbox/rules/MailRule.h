// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include <memory>

namespace pelnoria {

class RulePattern;

// One test a rule makes of a listed message. Every condition of a rule must hold.
struct RuleCondition {
    enum Kind {
        SizeAbove,        // number: kilobytes; the message is larger than number KB
        SizeBelow,        // number: kilobytes; the message is smaller than number KB
        Sender,           // pattern: an address ("*@example.org") or a domain ("*.example.org")
        Recipient,        // pattern as for Sender; any address of To may match
        SubjectContains,  // pattern: a text the subject contains, any case
        SubjectMatches,   // pattern: a regular expression (checked by checkRulePattern)
        HeaderField,      // field: a header field's name; pattern: its value with * wildcards,
                          // empty: the field is present
        HasAttachment,    // number: 1 the attachment mark is set, 0 it is not
        Account,          // pattern: the account's description, with * wildcards
    };
    Kind kind = SizeAbove;
    qint64 number = 0;
    QString field;
    QString pattern;

    bool operator==(const RuleCondition &) const = default;
};

enum class RuleAction { Keep, Mark, Delete };

struct MailRule {
    QString name;
    bool enabled = true;
    QList<RuleCondition> conditions;
    RuleAction action = RuleAction::Mark;
    // A delete rule also runs after each automatic check (never without this switch).
    bool applyAfterAutomaticChecks = false;

    bool operator==(const MailRule &) const = default;
};

// The stored text of a condition, one line: "size-above 200", "sender *@example.org",
// "header X-Spam-Flag: YES", "attachment yes". parseRuleCondition reads it back and returns
// false, with the reason in the user's words, for a text it cannot read or a pattern it refuses.
QString conditionText(const RuleCondition &condition);
bool parseRuleCondition(const QString &text, RuleCondition *condition, QString *why);

QString actionText(RuleAction action);  // "keep", "mark", "delete"
bool parseRuleAction(const QString &text, RuleAction *action);

// Regular expressions are run by RE2 (RulePattern), which takes time linear in the text whatever
// the expression. A pattern is refused when it is empty, longer than kMaxPatternChars, or RE2
// cannot take it (a back reference, a look-around, a syntax error, too large). Texts are matched
// on their first kMaxMatchedChars characters only.
inline constexpr int kMaxPatternChars = 200;
inline constexpr int kMaxMatchedChars = 2000;
bool checkRulePattern(const QString &pattern, QString *why);
// The same, giving the compiled expression (null when refused).
std::shared_ptr<const RulePattern> compileRulePattern(const QString &pattern, QString *why);

// True when text matches a pattern in which "*" stands for any run of characters (also none),
// comparing without regard to case (each character folded alone). Linear in the two lengths
// whatever they hold, so an imported pattern cannot make a dry run crawl.
bool wildcardMatches(QStringView pattern, QStringView text);

}  // namespace pelnoria
