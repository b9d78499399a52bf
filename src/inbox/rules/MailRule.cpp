// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/rules/MailRule.h"

#include "inbox/rules/RulePattern.h"

#include <QCoreApplication>

#include <algorithm>
#include <vector>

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
            // A field name is printable ASCII without blanks or colons.
            const bool fieldName =
                !c.field.isEmpty() && std::all_of(c.field.begin(), c.field.end(), [](QChar ch) {
                    return ch >= u'!' && ch <= u'~' && ch != u':';
                });
            if (!fieldName)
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

namespace {

QString foldedCopy(QStringView text) {
    QString out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) out[i] = text[i].toCaseFolded();
    return out;
}

// Where needle first stands in hay at or after from, or -1: Knuth-Morris-Pratt, so that the
// search costs hay's length plus needle's whatever the two hold.
qsizetype findFrom(QStringView hay, qsizetype from, QStringView needle) {
    if (needle.isEmpty()) return from;
    std::vector<qsizetype> border(size_t(needle.size()), 0);
    for (qsizetype i = 1, k = 0; i < needle.size(); ++i) {
        while (k > 0 && needle[i] != needle[k]) k = border[size_t(k - 1)];
        if (needle[i] == needle[k]) ++k;
        border[size_t(i)] = k;
    }
    for (qsizetype i = from, k = 0; i < hay.size(); ++i) {
        while (k > 0 && hay[i] != needle[k]) k = border[size_t(k - 1)];
        if (hay[i] == needle[k]) ++k;
        if (k == needle.size()) return i - k + 1;
    }
    return -1;
}

}  // namespace

bool wildcardMatches(QStringView pattern, QStringView text) {
    // The pieces between the stars: the first must start the text, the last end it, and each
    // one between is taken where it first stands after the one before. Taking the leftmost place
    // never loses a match, and each search moves on, so the whole costs the two lengths.
    const QString foldedPattern = foldedCopy(pattern);
    const QString foldedText = foldedCopy(text);
    const QList<QStringView> pieces = QStringView(foldedPattern).split(u'*');
    const QStringView hay(foldedText);
    if (pieces.size() == 1) return hay == pieces.first();
    const QStringView first = pieces.first(), last = pieces.last();
    if (first.size() + last.size() > hay.size() || !hay.startsWith(first) || !hay.endsWith(last))
        return false;
    qsizetype at = first.size();
    const qsizetype end = hay.size() - last.size();
    for (qsizetype i = 1; i + 1 < pieces.size(); ++i) {
        const qsizetype found = findFrom(hay.first(end), at, pieces.at(i));
        if (found < 0) return false;
        at = found + pieces.at(i).size();
    }
    return true;
}

}  // namespace pelnoria
