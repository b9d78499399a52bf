// SPDX-License-Identifier: GPL-3.0-or-later
// The rule model: each condition, wildcards, regular expressions on RE2 (what it refuses and why,
// linear time on what a backtracking engine gives up on), keep beats delete, rule order, the
// dry run over packed rows, and the stored copy with a damaged record.
#include "inbox/rules/MailRule.h"
#include "inbox/rules/RuleEvaluation.h"
#include "inbox/rules/RulePattern.h"
#include "inbox/rules/RuleReport.h"
#include "inbox/rules/RuleStore.h"
#include "inbox/rules/RulesSession.h"
#include "platform/Registry.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace pelnoria;

namespace {

InboxRow row(const QString &subject, qint64 bytes, const QString &from = "Ann <ann@example.org>",
             const QString &header = QString(), const QString &account = "Work", bool attachment = false) {
    InboxRow r;
    r.caption = subject;
    r.sizeBytes = bytes;
    r.values = QStringList(InboxRow::kValueCount, QString());
    r.values[InboxRow::From] = from;
    r.values[InboxRow::To] = QStringLiteral("me@home.example, \"Other\" <other@lists.example.net>");
    r.values[InboxRow::Account] = account;
    r.values[InboxRow::Attachment] = attachment ? QStringLiteral("yes") : QStringLiteral(" ");
    r.values[InboxRow::HeaderText] = header;
    return r;
}

MailRule rule(const QString &name, RuleAction action, const QStringList &conditions) {
    MailRule r;
    r.name = name;
    r.action = action;
    for (const QString &text : conditions) {
        RuleCondition c;
        QString why;
        if (!parseRuleCondition(text, &c, &why)) qFatal("%s: %s", qPrintable(text), qPrintable(why));
        r.conditions << c;
    }
    return r;
}

// Star matching by backtracking to the last star: simple enough to trust, quadratic at worst.
bool backtrackingMatch(QStringView pattern, QStringView text) {
    qsizetype p = 0, t = 0, star = -1, resume = 0;
    auto same = [](QChar a, QChar b) { return a.toCaseFolded() == b.toCaseFolded(); };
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

QString randomWord(QRandomGenerator &random, const QString &alphabet, int maxLength) {
    QString out;
    for (int n = random.bounded(maxLength + 1); n > 0; --n)
        out += alphabet.at(random.bounded(alphabet.size()));
    return out;
}

}  // namespace

class TestRules : public QObject {
    Q_OBJECT
private slots:
    void wildcardsMatchAsBacktrackingDoes_data();
    void wildcardsMatchAsBacktrackingDoes();
    void wildcardsMatchOnRandomWords();
    void conditionHolds_data();
    void conditionHolds();
    void addressesAreTakenFromTheAddressPart_data();
    void addressesAreTakenFromTheAddressPart();
    void addressesAreFoundAsTheirExpressionsFindThem();
    void conditionTextRoundTrips();
    void unreadableConditionsAreRefused_data();
    void unreadableConditionsAreRefused();
    void patternsAreAcceptedOrRefusedWithAReason_data();
    void patternsAreAcceptedOrRefusedWithAReason();
    void expressionsMatch_data();
    void expressionsMatch();
    void aBacktrackingKillerMatchesEverySubject();
    void anAcceptedPatternRunsOnBoundedInput();
    void aMemoCompilesEachTextOnce();
    void packedRowsGiveTheSameDryRun();
    void aStoppedDryRunLeavesNoResult();
    void keepBeatsDeleteAndTheFirstRuleDecides();
    void automaticRunLeavesOutDeleteRulesNotSwitchedOn();
    void storeKeepsOrderAndSkipsADamagedRule();
    void dryRunLines();
};

void TestRules::conditionHolds_data() {
    QTest::addColumn<QString>("condition");
    QTest::addColumn<bool>("matches");
    // The row: subject "Big Invoice 2024", 300 KB, from ann@example.org, to me@home.example and
    // other@lists.example.net, account "Work", with an attachment, X-Spam-Flag: YES (folded).
    QTest::newRow("size above, larger") << "size-above 200" << true;
    QTest::newRow("size above, equal is not above") << "size-above 300" << false;
    QTest::newRow("size below") << "size-below 301" << true;
    QTest::newRow("size below, larger") << "size-below 100" << false;
    QTest::newRow("sender address") << "sender ann@example.org" << true;
    QTest::newRow("sender any case") << "sender ANN@Example.ORG" << true;
    QTest::newRow("sender wildcard address") << "sender *@example.org" << true;
    QTest::newRow("sender domain") << "sender example.org" << true;
    QTest::newRow("sender subdomain wildcard") << "sender *.example.org" << false;
    QTest::newRow("sender other domain") << "sender example.com" << false;
    QTest::newRow("sender display name is not the address") << "sender Ann" << false;
    QTest::newRow("recipient second address") << "recipient *@lists.example.net" << true;
    QTest::newRow("recipient domain wildcard") << "recipient *.example" << true;
    QTest::newRow("recipient none") << "recipient nobody@*" << false;
    QTest::newRow("subject contains, any case") << "subject invoice" << true;
    QTest::newRow("subject does not contain") << "subject receipt" << false;
    QTest::newRow("subject regex") << "subject-regex ^big\\s+invoice \\d{4}$" << true;
    QTest::newRow("subject regex no match") << "subject-regex ^invoice" << false;
    QTest::newRow("header value") << "header X-Spam-Flag: YES" << true;
    QTest::newRow("header name any case, value wildcard") << "header x-spam-flag: y*" << true;
    QTest::newRow("header folded value") << "header List-Id: *<news.example.org>" << true;
    QTest::newRow("header present") << "header List-Id:" << true;
    QTest::newRow("header absent") << "header X-Mailer:" << false;
    QTest::newRow("header wrong value") << "header X-Spam-Flag: NO" << false;
    QTest::newRow("header name is not a value") << "header Spam: YES" << false;
    QTest::newRow("attachment yes") << "attachment yes" << true;
    QTest::newRow("attachment no") << "attachment no" << false;
    QTest::newRow("account") << "account work" << true;
    QTest::newRow("account wildcard") << "account W*k" << true;
    QTest::newRow("account other") << "account Home" << false;
}

void TestRules::conditionHolds() {
    QFETCH(QString, condition);
    QFETCH(bool, matches);
    const InboxRow r =
        row(QStringLiteral("Big Invoice 2024"), 300 * 1024, QStringLiteral("\"Ann\" <ann@example.org>"),
            QStringLiteral("From: ann@example.org\r\nX-Spam-Flag: YES\r\nList-Id: News\r\n\t"
                           "<news.example.org>\r\nSubject: Big Invoice 2024\r\n"),
            QStringLiteral("Work"), true);
    QCOMPARE(ruleMatches(rule("r", RuleAction::Delete, {condition}), r), matches);
}

void TestRules::addressesAreTakenFromTheAddressPart_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("addresses");
    QTest::newRow("bare") << "ann@example.org" << QStringList{"ann@example.org"};
    QTest::newRow("name and angle") << "Ann Smith <ann@example.org>" << QStringList{"ann@example.org"};
    QTest::newRow("quoted name that looks like an address")
        << "\"boss@work.example\" <x@evil.example>" << QStringList{"x@evil.example"};
    QTest::newRow("comma inside quotes") << "\"Smith, Ann\" <ann@example.org>, bob@example.net"
                                         << QStringList{"ann@example.org", "bob@example.net"};
    QTest::newRow("no address") << "undisclosed-recipients:;" << QStringList{};
}

void TestRules::addressesAreTakenFromTheAddressPart() {
    QFETCH(QString, field);
    QFETCH(QStringList, addresses);
    QCOMPARE(addressesIn(field), addresses);
}

namespace {

// The expressions the addresses were once found with, kept as the model of what is an address.
QStringList addressesByExpressions(const QString &text) {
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

}  // namespace

void TestRules::addressesAreFoundAsTheirExpressionsFindThem() {
    // Every character the scan treats apart, white space beyond ASCII that is no blank to it,
    // and (for the "x") a character of two UTF-16 units.
    const QString alphabet = QStringLiteral("a@@\"\"\\<>,;() \t\n\r\v\f\u0085\u00a0\u00e9x");
    QRandomGenerator random(20270102);
    for (int i = 0; i < 20000; ++i) {
        const QString field =
            randomWord(random, alphabet, 16).replace(u'x', QString::fromUcs4(U"\U0001F600"));
        if (addressesIn(field) != addressesByExpressions(field))
            QFAIL(qPrintable(
                QStringLiteral("\"%1\": %2, expected %3")
                    .arg(field, addressesIn(field).join(u'|'), addressesByExpressions(field).join(u'|'))));
    }
}

void TestRules::conditionTextRoundTrips() {
    for (const char *text : {"size-above 200", "size-below 5", "sender *@example.org", "recipient a@b",
                             "subject Hello world", "subject-regex ^a.b$", "header X-Spam-Flag: YES",
                             "header List-Id:", "attachment no", "account Work *"}) {
        RuleCondition c;
        QString why;
        QVERIFY2(parseRuleCondition(text, &c, &why), qPrintable(why));
        QCOMPARE(conditionText(c), QString(text));
    }
}

void TestRules::unreadableConditionsAreRefused_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("unknown kind") << "colour red";
    QTest::newRow("size not a number") << "size-above lots";
    QTest::newRow("negative size") << "size-below -3";
    QTest::newRow("attachment neither") << "attachment maybe";
    QTest::newRow("empty sender") << "sender";
    QTest::newRow("header without name") << "header : YES";
    QTest::newRow("header name with blank") << "header X Spam: YES";
    QTest::newRow("header name beyond ASCII") << QString::fromUtf8("header X-Ünread: YES");
    QTest::newRow("header name with a control") << "header X-\x7fSpam: YES";
    QTest::newRow("invalid regex") << "subject-regex (unclosed";
}

void TestRules::unreadableConditionsAreRefused() {
    QFETCH(QString, text);
    RuleCondition c;
    QString why;
    QVERIFY(!parseRuleCondition(text, &c, &why));
    QVERIFY(!why.isEmpty());
}

void TestRules::patternsAreAcceptedOrRefusedWithAReason_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("refusal");  // empty: accepted
    // RE2 is linear: nested repeats, a backtracking engine's worst case, are fine.
    QTest::newRow("nested plus") << "(a+)+$"
                                 << "";
    QTest::newRow("quantified alternation") << "(a|aa)*c"
                                            << "";
    QTest::newRow("nested counted") << "(x{1,9}){2,}"
                                    << "";
    QTest::newRow("plain quantifiers") << "^re: .*invoice\\s+\\d+$"
                                       << "";
    QTest::newRow("named group, RE2's way") << "(?P<id>\\d+)"
                                            << "";
    QTest::newRow("lazy quantifier") << "a.*?b"
                                     << "";
    QTest::newRow("back reference") << "(a)\\1"
                                    << "back reference (\\1), which is not supported";
    QTest::newRow("look-ahead") << "win(?=ner)"
                                << "\"(?=\": look-ahead, look-behind";
    QTest::newRow("look-behind") << "(?<=re: )x"
                                 << "\"(?<\": look-ahead, look-behind";
    QTest::newRow("possessive") << "a++b"
                                << "not valid: bad repetition operator: ++";
    QTest::newRow("unclosed group") << "(unclosed"
                                    << "not valid: missing ): (unclosed";
    QTest::newRow("repeat over 1000") << "a{1001}"
                                      << "not valid: invalid repetition size";
    QTest::newRow("too large to compile") << "\\pL{1000}"
                                          << "too large";
    QTest::newRow("too long") << QString(kMaxPatternChars + 1, u'a') << "longer than 200 characters";
    QTest::newRow("empty") << ""
                           << "empty";
}

void TestRules::patternsAreAcceptedOrRefusedWithAReason() {
    QFETCH(QString, pattern);
    QFETCH(QString, refusal);
    QString why;
    QCOMPARE(checkRulePattern(pattern, &why), refusal.isEmpty());
    QVERIFY2(why.contains(refusal), qPrintable(why));
    RuleCondition c;
    QCOMPARE(parseRuleCondition(QStringLiteral("subject-regex ") + pattern, &c, &why), refusal.isEmpty());
}

void TestRules::expressionsMatch_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<bool>("matches");
    QTest::newRow("any case") << "^big invoice"
                              << "BIG Invoice 2024" << true;
    QTest::newRow("anywhere in the subject") << "invoice"
                                             << "Re: your invoice" << true;
    QTest::newRow("characters, not bytes") << "^.{4}$"
                                           << "Grüß" << true;
    QTest::newRow("Unicode classes") << "^\\p{Greek}+$"
                                     << "αβγ" << true;
    QTest::newRow("case beyond ASCII") << "ÄRGER"
                                       << "kein ärger" << true;
    QTest::newRow("digits are ASCII digits") << "^\\d+$"
                                             << "١٢٣" << false;
    QTest::newRow("nested repeat, no match") << "^(a+)+$"
                                             << "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa!" << false;
}

void TestRules::expressionsMatch() {
    QFETCH(QString, pattern);
    QFETCH(QString, subject);
    QFETCH(bool, matches);
    QCOMPARE(ruleMatches(rule("r", RuleAction::Delete, {"subject-regex " + pattern}), row(subject, 10)),
             matches);
}

void TestRules::aBacktrackingKillerMatchesEverySubject() {
    // "S?" forty times, then "S" forty times: a backtracking engine tries 2^40 ways on forty S
    // and gives up, which once read as "no match". Every row here is decided correctly.
    const QString pattern = u'^' + QString(QStringLiteral("S?")).repeated(40) + QString(40, u'S') + u'$';
    const MailRule killer = rule("killer", RuleAction::Delete, {"subject-regex " + pattern});
    QList<InboxRow> rows;
    for (int i = 0; i < 300; ++i) rows << row(QString(40, u'S'), 10);
    rows << row(QString(39, u'S'), 10) << row(QString(80, u'S'), 10) << row(QString(81, u'S'), 10);
    const RuleDryRun run = dryRunRules({killer}, rows);
    QCOMPARE(run.toDelete.size(), 301);  // the 300 of forty, and the one of eighty
    QCOMPARE(run.toDelete.last(), 301);
    QVERIFY(run.ofRule(0)->refused.isEmpty());
}

void TestRules::anAcceptedPatternRunsOnBoundedInput() {
    // Only the first characters of a huge subject are looked at: the match never sees the end
    // of the text.
    const QString subject = QString(1'000'000, u'a') + QStringLiteral("END");
    const MailRule r = rule("r", RuleAction::Delete, {"subject-regex a.*a.*a.*END"});
    QVERIFY(!ruleMatches(r, row(subject, 10)));
    QVERIFY(ruleMatches(rule("r", RuleAction::Delete, {"subject-regex ^a{100}"}), row(subject, 10)));
    // A pattern that was never checked (a record written by hand) is not run, and the dry run
    // says so at the rule instead of reporting that nothing matched.
    MailRule unchecked;
    unchecked.name = QStringLiteral("Hand-made");
    unchecked.action = RuleAction::Delete;
    unchecked.conditions << RuleCondition{RuleCondition::SubjectMatches, 0, {}, QStringLiteral("(a)\\1")};
    QVERIFY(!ruleMatches(unchecked, row(QStringLiteral("aa"), 10)));
    const RuleDryRun run = dryRunRules({unchecked}, {row(QStringLiteral("aa"), 10)});
    QVERIFY(run.toDelete.isEmpty());
    QCOMPARE(dryRunRuleLine(unchecked, *run.ofRule(0)),
             QStringLiteral("Hand-made: not applied: \"subject-regex (a)\\1\": the regular expression uses a "
                            "back reference (\\1), which is not supported"));
}

void TestRules::aMemoCompilesEachTextOnce() {
    QString why;
    const auto unshared = RulePattern::compile(QStringLiteral("^a+b"), &why);
    QVERIFY(unshared && unshared != RulePattern::compile(QStringLiteral("^a+b"), &why));
    std::shared_ptr<const RulePattern> first;
    {
        const RulePattern::Memo memo;
        first = RulePattern::compile(QStringLiteral("^a+b"), &why);
        {
            const RulePattern::Memo inner;  // leaves the outer one in charge
        }
        QCOMPARE(RulePattern::compile(QStringLiteral("^a+b"), &why), first);
        QVERIFY(RulePattern::compile(QStringLiteral("^A+B"), &why) != first);  // another text
        QVERIFY(first->matches("aab") && !first->matches("xab"));
        // A refusal is remembered with its reason, and given to every caller that asks.
        QVERIFY(!compileRulePattern(QStringLiteral("(a)\\1"), &why));
        why.clear();
        QVERIFY(!compileRulePattern(QStringLiteral("(a)\\1"), &why));
        QVERIFY2(why.contains(QLatin1String("back reference")), qPrintable(why));
        QVERIFY(!compileRulePattern(QStringLiteral("(a)\\1"), nullptr));
    }
    QVERIFY(RulePattern::compile(QStringLiteral("^a+b"), &why) != first);  // the memo is gone
}

void TestRules::packedRowsGiveTheSameDryRun() {
    // The window's dry run unpacks the list's rows one at a time: it must decide exactly as a run
    // over rows at hand, and keep the rows it names as they were.
    QList<InboxRow> rows;
    for (int i = 0; i < 40; ++i)
        rows << row(QStringLiteral("news %1").arg(i), (i % 5) * 100 * 1024,
                    i % 7 == 0 ? QStringLiteral("boss@work.example") : QStringLiteral("news@lists.example"),
                    i % 3 ? QStringLiteral("X-Spam-Flag: YES\r\n") : QString());
    const QList<MailRule> rules{
        rule("spam", RuleAction::Delete, {"header X-Spam-Flag: YES"}),
        rule("boss", RuleAction::Keep, {"sender boss@*"}),
        rule("big", RuleAction::Mark, {"size-above 250"}),
        rule("even", RuleAction::Delete, {"subject-regex [02468]$"}),
    };
    QList<PackedInboxRow> packed;
    for (const InboxRow &r : rows) packed << PackedInboxRow(r);
    RulesSession atHand, unpacked;
    atHand.dryRun(rules, rows);
    QVERIFY(unpacked.dryRun(rules, packed, false));
    QCOMPARE(unpacked.rowCount(), 40);
    QCOMPARE(unpacked.result().toDelete, atHand.result().toDelete);
    QCOMPARE(unpacked.result().toMark, atHand.result().toMark);
    QCOMPARE(unpacked.result().kept, atHand.result().kept);
    QCOMPARE(unpacked.result().deleteBytes, atHand.result().deleteBytes);
    for (int r = 0; r < rules.size(); ++r) {
        QCOMPARE(unpacked.result().ofRule(r)->rows, atHand.result().ofRule(r)->rows);
        QCOMPARE(unpacked.result().ofRule(r)->savedRows, atHand.result().ofRule(r)->savedRows);
    }
    QVERIFY(!unpacked.result().toDelete.isEmpty() && !unpacked.result().kept.isEmpty());
    for (int i : unpacked.result().toDelete) {
        QCOMPARE(unpacked.row(i).caption, rows[i].caption);
        QCOMPARE(unpacked.row(i).values, rows[i].values);
    }
    QCOMPARE(unpacked.rowsToDelete().size(), unpacked.result().toDelete.size());
}

void TestRules::aStoppedDryRunLeavesNoResult() {
    QList<PackedInboxRow> packed;
    for (int i = 0; i < 1000; ++i) packed << PackedInboxRow(row(QStringLiteral("m %1").arg(i), 500 * 1024));
    RulesSession session;
    qsizetype askedAt = -1;
    QVERIFY(!session.dryRun({rule("big", RuleAction::Delete, {"size-above 1"})}, packed, false,
                            [&](qsizetype done) {
                                askedAt = done;
                                return false;
                            }));
    QVERIFY(askedAt > 0 && askedAt < 1000);
    QVERIFY(!session.hasDryRun());
    QVERIFY(session.rowsToDelete().isEmpty());
}

void TestRules::keepBeatsDeleteAndTheFirstRuleDecides() {
    const QList<InboxRow> rows{
        row("small", 10 * 1024),                                  // 0: nothing
        row("huge from boss", 900 * 1024, "boss@work.example"),   // 1: kept, though delete matches
        row("huge", 500 * 1024),                                  // 2: delete (first rule)
        row("newsletter", 50 * 1024, "news@lists.example"),       // 3: mark
        row("big newsletter", 400 * 1024, "news@lists.example"),  // 4: mark: the mark rule comes first
    };
    QList<MailRule> rules{
        rule("newsletters", RuleAction::Mark, {"sender *@lists.example"}),
        rule("big", RuleAction::Delete, {"size-above 200"}),
        rule("boss", RuleAction::Keep, {"sender boss@work.example"}),  // after the delete rule, still wins
        rule("huge", RuleAction::Delete, {"size-above 800"}),
    };
    MailRule off = rule("all", RuleAction::Delete, {"size-above 0"});
    off.enabled = false;
    rules << off;

    const RuleDryRun run = dryRunRules(rules, rows);
    QCOMPARE(run.toDelete, QList<int>{2});
    QCOMPARE(run.deleteBytes, qint64(500 * 1024));
    QCOMPARE(run.toMark, (QList<int>{3, 4}));
    QCOMPARE(run.kept, QList<int>{1});
    QCOMPARE(run.perRule.size(), 4);  // the disabled rule takes no part
    QCOMPARE(run.ofRule(1)->rows, QList<int>{2});
    QCOMPARE(run.ofRule(1)->bytes, qint64(500 * 1024));
    QCOMPARE(run.ofRule(2)->savedRows, QList<int>{1});
    QVERIFY(run.ofRule(3)->rows.isEmpty());  // row 1 was decided by "big" and saved by "boss"
    QVERIFY(!run.ofRule(4));

    // A rule without conditions matches nothing.
    QVERIFY(dryRunRules({MailRule{"empty", true, {}, RuleAction::Delete, false}}, rows).toDelete.isEmpty());
}

void TestRules::automaticRunLeavesOutDeleteRulesNotSwitchedOn() {
    const QList<InboxRow> rows{row("a", 300 * 1024), row("b", 10)};
    MailRule manual = rule("manual", RuleAction::Delete, {"size-above 200"});
    MailRule marks = rule("marks", RuleAction::Mark, {"size-below 1"});
    QCOMPARE(dryRunRules({manual, marks}, rows, true).toDelete, QList<int>{});
    QCOMPARE(dryRunRules({manual, marks}, rows, true).toMark, QList<int>{1});
    manual.applyAfterAutomaticChecks = true;
    QCOMPARE(dryRunRules({manual, marks}, rows, true).toDelete, QList<int>{0});
}

void TestRules::storeKeepsOrderAndSkipsADamagedRule() {
    RegistryHive hive;
    RuleStore store(hive);
    MailRule first = rule("Big ones", RuleAction::Delete, {"size-above 200", "attachment yes"});
    first.applyAfterAutomaticChecks = true;
    MailRule second = rule("Friends", RuleAction::Keep, {"sender *@friends.example"});
    second.enabled = false;
    store.save({first, second});
    QCOMPARE(store.load().rules, (QList<MailRule>{first, second}));

    // Damage records by hand: a refused pattern, an unknown action, no condition, a wrong type.
    {
        TRegistry reg(hive);
        reg.OpenKey(RuleStore::keyPath() + "\\2", true);
        reg.WriteString("Name", "Evil");
        reg.WriteString("Action", "delete");
        reg.WriteString("Condition0", "subject-regex (a)\\1");
        reg.OpenKey(RuleStore::keyPath() + "\\3", true);
        reg.WriteString("Name", "Odd");
        reg.WriteString("Action", "shred");
        reg.WriteString("Condition0", "size-above 1");
        reg.OpenKey(RuleStore::keyPath() + "\\10", true);
        reg.WriteString("Name", "Everything");
        reg.WriteString("Action", "delete");
        reg.OpenKey(RuleStore::keyPath() + "\\11", true);
        reg.WriteString("Action", "mark");
        reg.WriteInteger("Condition0", 5);
        reg.OpenKey(RuleStore::keyPath() + "\\12", true);
        reg.WriteString("Name", "Last");
        reg.WriteString("Action", "mark");
        reg.WriteString("Condition0", "subject hi");
    }
    const RuleStore::Loaded loaded = store.load();
    QCOMPARE(loaded.rules.size(), 3);
    QCOMPARE(loaded.rules.last().name, QStringLiteral("Last"));  // 10 comes after 3, not after 1
    QCOMPARE(loaded.problems.size(), 4);
    QVERIFY2(
        loaded.problems[0].startsWith("rule 2 (\"Evil\"): ") && loaded.problems[0].contains("back reference"),
        qPrintable(loaded.problems[0]));

    // Saving the readable rules keeps the damaged records aside instead of dropping them.
    store.save(loaded.rules);
    QCOMPARE(store.load().rules, loaded.rules);
    QVERIFY(store.load().problems.isEmpty());
    TRegistry reg(hive);
    QVERIFY(reg.OpenKey(RuleStore::damagedKeyPath(), false));
    QCOMPARE(reg.GetKeyNames().size(), 4);
}

void TestRules::dryRunLines() {
    QCOMPARE(byteSizeText(0), QStringLiteral("0 bytes"));
    QCOMPARE(byteSizeText(1023), QStringLiteral("1023 bytes"));
    QCOMPARE(byteSizeText(1536), QStringLiteral("1.5 KB"));
    QCOMPARE(byteSizeText(qint64(61.2 * 1024 * 1024)), QStringLiteral("61.2 MB"));
    QCOMPARE(byteSizeText(qint64(3) << 30), QStringLiteral("3.0 GB"));

    const QList<InboxRow> rows{row("a", 300 * 1024), row("b", 900 * 1024, "boss@work.example")};
    const QList<MailRule> rules{rule("Big", RuleAction::Delete, {"size-above 200"}),
                                rule("Boss", RuleAction::Keep, {"sender boss@*"})};
    const RuleDryRun run = dryRunRules(rules, rows);
    QCOMPARE(dryRunRuleLine(rules[0], *run.ofRule(0)), QStringLiteral("Big: delete 1 message, 300.0 KB"));
    QCOMPARE(dryRunRuleLine(rules[1], *run.ofRule(1)),
             QStringLiteral("Boss: keep 1 message (1 saved from deletion or marking)"));
    QCOMPARE(dryRunSummaryText(run),
             QStringLiteral("Would delete 1 message (300.0 KB), mark 0, keep 1 from other rules"));
}

QTEST_GUILESS_MAIN(TestRules)
void TestRules::wildcardsMatchAsBacktrackingDoes_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matches");
    QTest::newRow("empty on empty") << ""
                                    << "" << true;
    QTest::newRow("empty on text") << ""
                                   << "a" << false;
    QTest::newRow("star alone") << "*"
                                << "" << true;
    QTest::newRow("stars only") << "***"
                                << "anything" << true;
    QTest::newRow("exact, other case") << "Invoice"
                                       << "INVOICE" << true;
    QTest::newRow("prefix and suffix overlap") << "ab*ba"
                                               << "aba" << false;
    QTest::newRow("prefix and suffix meet") << "ab*ba"
                                            << "abba" << true;
    QTest::newRow("middle piece after the prefix") << "a*a*a"
                                                   << "aaa" << true;
    QTest::newRow("middle piece not in the suffix") << "a*bc*c"
                                                    << "abc" << false;
    QTest::newRow("last piece at the very end") << "*.zip"
                                                << "report.zip.exe" << false;
    QTest::newRow("long hostile text") << "*a*a*a*a*b" << QString(1500, u'a') << false;
    QTest::newRow("star spans several letters") << "stra*e"
                                                << "STRASSE" << true;
}

void TestRules::wildcardsMatchAsBacktrackingDoes() {
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(bool, matches);
    QCOMPARE(backtrackingMatch(pattern, text), matches);
    QCOMPARE(wildcardMatches(pattern, text), matches);
}

void TestRules::wildcardsMatchOnRandomWords() {
    // Small alphabets make stars, repeats and near misses common.
    QRandomGenerator random(20270101);
    for (int i = 0; i < 20000; ++i) {
        const QString pattern = randomWord(random, QStringLiteral("aAb*"), 8);
        const QString text = randomWord(random, QStringLiteral("aAbB"), 12);
        if (wildcardMatches(pattern, text) != backtrackingMatch(pattern, text))
            QFAIL(qPrintable(QStringLiteral("\"%1\" on \"%2\"").arg(pattern, text)));
    }
}

#include "tst_rules.moc"
