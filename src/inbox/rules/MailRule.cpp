// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/rules/MailRule.h"

#include "inbox/rules/RulePattern.h"

#include <QCoreApplication>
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
    if (!known)
        return fail(why, QCoreApplication::translate("MailRule", "unknown condition \"%1\"").arg(name));
    switch (c.kind) {
        case RuleCondition::SizeAbove:
        case RuleCondition::SizeBelow: {
            bool ok = false;
            c.number = argument.toLongLong(&ok);
            if (!ok || c.number < 0 || c.number > qint64(1) << 40)
                return fail(why,
                            QCoreApplication::translate("MailRule", "the size \"%1\" is not a number of KB")
                                .arg(argument));
            break;
        }
        case RuleCondition::HasAttachment:
            if (argument.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
                c.number = 1;
            else if (argument.compare(QLatin1String("no"), Qt::CaseInsensitive) == 0)
                c.number = 0;
            else
                return fail(why, QCoreApplication::translate("MailRule",
                                                             "the attachment condition must be yes or no"));
            break;
        case RuleCondition::HeaderField: {
            const qsizetype colon = argument.indexOf(u':');
            c.field = (colon < 0 ? argument : argument.left(colon)).trimmed();
            c.pattern = colon < 0 ? QString() : argument.mid(colon + 1).trimmed();
            static const QRegularExpression fieldName(QStringLiteral("^[!-9;-~]+$"));
            if (!fieldName.match(c.field).hasMatch())
                return fail(why, QCoreApplication::translate("MailRule", "\"%1\" is not a header field name")
                                     .arg(c.field));
            break;
        }
        case RuleCondition::SubjectMatches:
            c.pattern = argument;
            if (!checkRulePattern(c.pattern, why)) return false;
            break;
        default:
            c.pattern = argument;
            if (c.pattern.isEmpty())
                return fail(
                    why,
                    QCoreApplication::translate("MailRule", "the condition \"%1\" has no text").arg(name));
            break;
    }
    if (c.pattern.size() > 1000)
        return fail(why, QCoreApplication::translate("MailRule", "the text of \"%1\" is too long").arg(name));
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
    return compileRulePattern(pattern, why) != nullptr;
}

std::shared_ptr<const RulePattern> compileRulePattern(const QString &pattern, QString *why) {
    if (pattern.isEmpty()) {
        fail(why, QCoreApplication::translate("MailRule", "the regular expression is empty"));
        return nullptr;
    }
    if (pattern.size() > kMaxPatternChars) {
        fail(why,
             QCoreApplication::translate("MailRule", "the regular expression is longer than %1 characters")
                 .arg(kMaxPatternChars));
        return nullptr;
    }
    return RulePattern::compile(pattern, why);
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
