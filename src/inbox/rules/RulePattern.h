// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>

#include <memory>
#include <string_view>

namespace re2 {
class RE2;
}

namespace pelnoria {

// A regular expression of a rule, compiled by RE2. RE2 runs in time linear in the text's length
// whatever the expression, and keeps within a fixed memory per expression, so an expression from
// an imported rule file or written to hurt costs no more than any other. Matching compares
// without regard to case and is safe from several threads at once.
class RulePattern {
public:
    // The expression's memory: its program and the cache of its matcher. Past that, RE2 goes
    // on matching without a cache, slower but still linear.
    static constexpr qint64 kMaxMemoryBytes = 256 * 1024;

    // Null, with the reason in the user's words, for an expression RE2 cannot take (a back
    // reference, a look-around, a syntax error) or that needs more than kMaxMemoryBytes.
    static std::shared_ptr<const RulePattern> compile(const QString &pattern, QString *why);

    // While one lives, compile() on its thread hands out what it gave before for the same
    // text (the same expression, or the same refusal) instead of compiling again: for work that
    // reads, checks and runs the same rules several times over, where compiling is most of the
    // cost. An inner one made while another lives on the thread leaves the outer in charge.
    class Memo {
    public:
        Memo();
        ~Memo();
        Memo(const Memo &) = delete;
        Memo &operator=(const Memo &) = delete;

    private:
        friend class RulePattern;
        struct Entry {
            std::shared_ptr<const RulePattern> pattern;
            QString why;
        };
        QHash<QString, Entry> m_entries;
        bool m_inCharge = false;
    };

    ~RulePattern();
    RulePattern(const RulePattern &) = delete;
    RulePattern &operator=(const RulePattern &) = delete;

    // True when the expression matches somewhere in the UTF-8 text.
    bool matches(std::string_view utf8) const;

private:
    explicit RulePattern(std::unique_ptr<re2::RE2> re);
    std::unique_ptr<re2::RE2> m_re;
};

}  // namespace pelnoria
