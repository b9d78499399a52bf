// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/rules/RulePattern.h"

#include <QCoreApplication>

#include <re2/re2.h>
#include <utility>

namespace pelnoria {

namespace {

// Compiles rule expressions with RE2, remembers the outcomes while a Memo lives, and words RE2's
// refusals for the user. This pointer names the memo in charge on the current thread; compile()
// consults it first and builds the expression directly when it is null. The outermost Memo sets it
// and clears it again, so a Memo must be destroyed on the thread that made it.
thread_local RulePattern::Memo *t_memo = nullptr;

QString refusal(const re2::RE2 &re) {
    const QString arg = QString::fromStdString(re.error_arg());
    switch (re.error_code()) {
        case re2::RE2::ErrorBadEscape:
            // A two-character escape such as \1 or \k is reported as a back reference; \0 and
            // other bad escapes get the general message with RE2's own text.
            if (arg.size() == 2 && (arg[1].isDigit() || arg[1] == u'k' || arg[1] == u'g') && arg[1] != u'0')
                return QCoreApplication::translate(
                           "RulePattern",
                           "the regular expression uses a back reference (%1), which is not "
                           "supported")
                    .arg(arg);
            break;
        case re2::RE2::ErrorBadPerlOp:
            return QCoreApplication::translate(
                       "RulePattern",
                       "the regular expression uses \"%1\": look-ahead, look-behind and atomic "
                       "groups are not supported (a named group is written (?P<name>...))")
                .arg(arg);
        case re2::RE2::ErrorPatternTooLarge:
            return QCoreApplication::translate("RulePattern",
                                               "the regular expression is too large; repeat less");
        default:
            break;
    }
    return QCoreApplication::translate("RulePattern", "the regular expression is not valid: %1")
        .arg(QString::fromStdString(re.error()));
}

}  // namespace

RulePattern::Memo::Memo() : m_inCharge(t_memo == nullptr) {
    if (m_inCharge) t_memo = this;
}

RulePattern::Memo::~Memo() {
    // An inner memo must not clear the pointer, or the outer one would stop being used while still
    // alive.
    if (m_inCharge) t_memo = nullptr;
}

RulePattern::RulePattern(std::unique_ptr<re2::RE2> re) : m_re(std::move(re)) {}
RulePattern::~RulePattern() = default;

std::shared_ptr<const RulePattern> RulePattern::compile(const QString &pattern, QString *why) {
    if (t_memo) {
        const auto known = t_memo->m_entries.constFind(pattern);
        if (known != t_memo->m_entries.constEnd()) {
            // A remembered refusal gives its reason again; for a remembered expression why is left
            // untouched.
            if (!known->pattern && why) *why = known->why;
            return known->pattern;
        }
        // With the pointer set to null, the nested compile() takes the direct path below;
        // otherwise it would come back here without end.
        Memo *const memo = std::exchange(t_memo, nullptr);
        // Collected even when the caller passed no why, so that a later caller asking about the
        // same text still gets the reason.
        QString reason;
        Memo::Entry entry{compile(pattern, &reason), {}};
        t_memo = memo;
        if (!entry.pattern) {
            entry.why = reason;
            if (why) *why = reason;
        }
        memo->m_entries.insert(pattern, entry);
        return entry.pattern;
    }
    re2::RE2::Options options;
    options.set_encoding(re2::RE2::Options::EncodingUTF8);
    options.set_case_sensitive(false);
    options.set_log_errors(false);    // the reason goes to the user, not to standard error
    options.set_never_capture(true);  // only whether it matches is asked
    options.set_max_mem(kMaxMemoryBytes);
    const QByteArray utf8 = pattern.toUtf8();
    auto re = std::make_unique<re2::RE2>(re2::StringPiece(utf8.constData(), size_t(utf8.size())), options);
    // RE2 reports a bad expression through ok() and does not throw, so this has to be asked before
    // the object is used.
    if (!re->ok()) {
        if (why) *why = refusal(*re);
        return nullptr;
    }
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<const RulePattern>(new RulePattern(std::move(re)));
}

bool RulePattern::matches(std::string_view utf8) const {
    return re2::RE2::PartialMatch(re2::StringPiece(utf8.data(), utf8.size()), *m_re);
}

}  // namespace pelnoria
