// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/rules/MailRule.h"

#include <QRegularExpression>

namespace pelnoria {

namespace {

struct KindName {
    RuleCondition::Kind kind;
    const char *name;
};
constexpr KindName kKindNames[] = {
    {RuleCondition::SizeAbove, "size-above"},    {RuleCondition::SizeBelow, "size-below"},
    {RuleCondition::Sender, "sender"},           {RuleCondition::Recipient, "recipient"},
    {RuleCondition::SubjectContains, "subject"}, {RuleCondition::SubjectMatches, "subject-regex"},
    {RuleCondition::HeaderField, "header"},      {RuleCondition::HasAttachment, "attachment"},
    {RuleCondition::Account, "account"},
};

bool fail(QString *why, const QString &text) {
    if (why) *why = text;
    return false;
}

bool isQuantifierAt(QStringView p, qsizetype i) {
    if (i >= p.size()) return false;
    const QChar c = p[i];
    return c == u'*' || c == u'+' || c == u'?' || c == u'{';
}

}  // namespace

QString conditionText(const RuleCondition &c) {
    QString name;
    for (const KindName &k : kKindNames)
        if (k.kind == c.kind) name = QString::fromLatin1(k.name);
    switch (c.kind) {
        case RuleCondition::SizeAbove:
        case RuleCondition::SizeBelow:
            return name + u' ' + QString::number(c.number);
        case RuleCondition::HasAttachment:
            return name + (c.number ? QStringLiteral(" yes") : QStringLiteral(" no"));
        case RuleCondition::HeaderField:
            return name + u' ' + c.field + u':' + (c.pattern.isEmpty() ? QString() : u' ' + c.pattern);
        default:
            return name + u' ' + c.pattern;
    }
}

bool parseRuleCondition(const QString &text, RuleCondition *out, QString *why) {
    const qsizetype blank = text.indexOf(u' ');
    const QString name = (blank < 0 ? text : text.left(blank)).trimmed().toLower();
    const QString argument = blank < 0 ? QString() : text.mid(blank + 1).trimmed();
    RuleCondition c;
    bool known = false;
    for (const KindName &k : kKindNames)
        if (name == QLatin1String(k.name)) {
            c.kind = k.kind;
            known = true;
        }
    if (!known) return fail(why, QStringLiteral("unknown condition \"%1\"").arg(name));
    switch (c.kind) {
        case RuleCondition::SizeAbove:
        case RuleCondition::SizeBelow: {
            bool ok = false;
            c.number = argument.toLongLong(&ok);
            if (!ok || c.number < 0 || c.number > qint64(1) << 40)
                return fail(why, QStringLiteral("the size \"%1\" is not a number of KB").arg(argument));
            break;
        }
        case RuleCondition::HasAttachment:
            if (argument.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
                c.number = 1;
            else if (argument.compare(QLatin1String("no"), Qt::CaseInsensitive) == 0)
                c.number = 0;
            else
                return fail(why, QStringLiteral("the attachment condition must be yes or no"));
            break;
        case RuleCondition::HeaderField: {
            const qsizetype colon = argument.indexOf(u':');
            c.field = (colon < 0 ? argument : argument.left(colon)).trimmed();
            c.pattern = colon < 0 ? QString() : argument.mid(colon + 1).trimmed();
            static const QRegularExpression fieldName(QStringLiteral("^[!-9;-~]+$"));
            if (!fieldName.match(c.field).hasMatch())
                return fail(why, QStringLiteral("\"%1\" is not a header field name").arg(c.field));
            break;
        }
        case RuleCondition::SubjectMatches:
            c.pattern = argument;
            if (!checkRulePattern(c.pattern, why)) return false;
            break;
        default:
            c.pattern = argument;
            if (c.pattern.isEmpty())
                return fail(why, QStringLiteral("the condition \"%1\" has no text").arg(name));
            break;
    }
    if (c.pattern.size() > 1000) return fail(why, QStringLiteral("the text of \"%1\" is too long").arg(name));
    *out = c;
    return true;
}

QString actionText(RuleAction action) {
    switch (action) {
        case RuleAction::Keep:
            return QStringLiteral("keep");
        case RuleAction::Mark:
            return QStringLiteral("mark");
        case RuleAction::Delete:
            return QStringLiteral("delete");
    }
    return QString();
}

bool parseRuleAction(const QString &text, RuleAction *action) {
    for (RuleAction a : {RuleAction::Keep, RuleAction::Mark, RuleAction::Delete})
        if (text.trimmed().compare(actionText(a), Qt::CaseInsensitive) == 0) {
            *action = a;
            return true;
        }
    return false;
}

bool checkRulePattern(const QString &pattern, QString *why) {
    if (pattern.isEmpty()) return fail(why, QStringLiteral("the regular expression is empty"));
    if (pattern.size() > kMaxPatternChars)
        return fail(
            why, QStringLiteral("the regular expression is longer than %1 characters").arg(kMaxPatternChars));
    const QRegularExpression re(pattern);
    if (!re.isValid())
        return fail(why, QStringLiteral("the regular expression is not valid: %1").arg(re.errorString()));

    // One frame per open group: does it hold a quantifier or an alternation?
    struct Group {
        bool risky = false;
    };
    QList<Group> open;
    const QStringView p(pattern);
    bool inClass = false;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        if (c == u'\\') {
            if (i + 1 < p.size() && (p[i + 1].isDigit() || p[i + 1] == u'k' || p[i + 1] == u'g') &&
                !inClass && p[i + 1] != u'0')
                return fail(why, QStringLiteral("the regular expression uses a back reference"));
            ++i;  // the escaped character is a literal
            if (!inClass && isQuantifierAt(p, i + 1) && !open.isEmpty()) open.last().risky = true;
            continue;
        }
        if (inClass) {
            if (c == u']') inClass = false;
            continue;
        }
        if (c == u'[') {
            inClass = true;
            if (i + 1 < p.size() && p[i + 1] == u']') ++i;
            continue;
        }
        if (c == u'(') {
            open.append(Group{});
        } else if (c == u')') {
            if (open.isEmpty()) continue;  // the validity test above already refused this
            const bool risky = open.takeLast().risky;
            if (isQuantifierAt(p, i + 1) && risky)
                return fail(why,
                            QStringLiteral("the regular expression repeats a group that itself repeats or "
                                           "alternates, which can take very long"));
            if (risky || isQuantifierAt(p, i + 1)) {
                if (!open.isEmpty()) open.last().risky = true;
            }
        } else if (c == u'|') {
            if (!open.isEmpty()) open.last().risky = true;
        } else if (c == u'*' || c == u'+' || c == u'?' || c == u'{') {
            // "?" after "(" starts a group option, "+" or "?" after a quantifier makes it
            // possessive or lazy: none of these repeat anything more.
            if (!open.isEmpty() && !(c == u'?' && i > 0 && p[i - 1] == u'(')) open.last().risky = true;
        }
    }
    return true;
}

bool wildcardMatches(QStringView pattern, QStringView text) {
    qsizetype p = 0, t = 0, star = -1, resume = 0;
    auto same = [](QChar a, QChar b) { return a == b || a.toCaseFolded() == b.toCaseFolded(); };
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            resume = t;
        } else if (p < pattern.size() && same(pattern[p], text[t])) {
            ++p;
            ++t;
        } else if (star >= 0) {
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*') ++p;
    return p == pattern.size();
}

}  // namespace pelnoria
