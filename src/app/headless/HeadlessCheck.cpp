// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/headless/HeadlessCheck.h"

#include "controls/mail/MailControl.h"
#include "dialup/ConnectionStep.h"
#include "inbox/CheckCycleHost.h"
#include "inbox/cycle/CheckCycle.h"
#include "platform/EventWait.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramFlags.h"
#include "settings/ProgramSettings.h"

#include <QHash>

namespace pelnoria {

namespace {

// What editMissingSettings of the cycle finds missing, in the words of its box. A password the
// desktop keyring was to give says so, with the keyring's reason.
QString missingSettings(const Account &account, const QString &keyringProblem) {
    QStringList missing;
    if (account.Server.isEmpty()) missing << QStringLiteral("no POP server specified");
    if (account.Login.isEmpty()) missing << QStringLiteral("no login name specified");
    if (account.Password.isEmpty() && account.PasswordCommand.trimmed().isEmpty())
        missing << (keyringProblem.isEmpty()
                        ? QStringLiteral("no password specified")
                        : QStringLiteral("no password from the desktop keyring (%1)").arg(keyringProblem));
    return missing.join(QStringLiteral(", "));
}

// The part of a row the report prints, each text in a block of its own size.
InboxRow reportedPart(const InboxRow &row) {
    auto compact = [](QString text) {
        text.squeeze();
        return text;
    };
    InboxRow part;
    part.caption = compact(row.caption);
    part.uniqueId = compact(row.uniqueId);
    part.sizeBytes = row.sizeBytes;
    part.values = QStringList(InboxRow::MessageNumber + 1);
    for (const int v : {InboxRow::From, InboxRow::Date, InboxRow::Account, InboxRow::MessageNumber})
        part.values[v] = compact(row.values.value(v));
    return part;
}

}  // namespace

int HeadlessReport::count(AccountOutcome::Kind kind) const {
    int n = 0;
    for (const AccountOutcome &a : accounts)
        if (a.kind == kind) ++n;
    return n;
}

struct HeadlessCheck::Parts {
    Parts(MailControl &mail, AccountTable &accounts, CheckCycleHost &host, MessageBoxes &boxes)
        : cycle(mail, accounts, flags, settings, host, connection, boxes) {}

    ProgramFlags flags;
    ProgramSettings settings;
    // No dialling without a window: the check uses whatever connection the computer has.
    LanConnectionStep connection;
    CheckCycle cycle;
};

// The cycle's message boxes: never shown, noted for standard error.
class HeadlessCheck::Boxes final : public MessageBoxes {
public:
    Answer show(Icon, const QString &caption, const QString &text, Buttons buttons) override {
        QString flat = text;
        flat.replace(QLatin1Char('\r'), QLatin1Char(' '));
        noted << caption + QStringLiteral(": ") + flat.simplified();
        switch (buttons) {
            case Buttons::Ok:
                return Answer::Ok;
            case Buttons::OkCancel:
                return Answer::Cancel;
            case Buttons::YesNo:
            case Buttons::YesNoCancel:
                break;
        }
        return Answer::No;
    }
    QStringList noted;
};

// The window around the cycle: collects rows, shows nothing and never opens a dialog.
class HeadlessCheck::Host final : public CheckCycleHost {
public:
    explicit Host(HeadlessCheck &check) : m_check(check) {}

    void clearRows() override { m_check.m_report.rows.clear(); }
    void addRow(const InboxRow &row) override {
        m_check.m_report.rows << (m_check.m_reportedValuesOnly ? reportedPart(row) : row);
    }
    int rowCount() const override { return m_check.m_report.rows.size(); }
    // Room for a mailbox's rows at once: a list grown row by row holds its old and new block at the
    // moment it moves.
    void expectRows(int count) override {
        m_check.m_report.rows.reserve(m_check.m_report.rows.size() + count);
    }
    void setStatusText(const QString &text) override {
        lastStatus[m_check.m_parts->cycle.currentAccountIndex()] = text;
    }
    void setNotifierText(const QString &) override {}
    void setBusy(bool) override {}
    bool isWindowHidden() const override { return true; }
    // Only reached with no active account, which run() has told before starting the cycle.
    void runAccountCommand(CheckStarter) override {}
    bool editAccount(Account &account) override {
        if (AccountOutcome *outcome = m_check.outcomeOf(m_check.m_parts->cycle.currentAccountIndex())) {
            outcome->kind = AccountOutcome::Skipped;
            outcome->reason = missingSettings(account, m_check.m_keyringProblems.value(outcome->row));
            // The box just shown asked for this dialog; the outcome says it in fewer words.
            if (!m_check.m_boxes->noted.isEmpty()) m_check.m_boxes->noted.removeLast();
        }
        return false;
    }
    void setAutoCheckTimerEnabled(bool) override {}
    void newMailAlert() override {}

    QHash<int, QString> lastStatus;  // by account row

private:
    HeadlessCheck &m_check;
};

HeadlessCheck::HeadlessCheck(MailControl &mail, const AccountTable &accounts, QObject *parent)
    : QObject(parent), m_mail(mail), m_accounts(accounts) {
    m_host = std::make_unique<Host>(*this);
    m_boxes = std::make_unique<Boxes>();
    // Connected before the cycle connects its own handler, so the cycle is still on the account
    // the error belongs to when it is noted.
    connect(&m_mail, &MailControl::OnAsyncError, this,
            [this](int, const QString &message) { mailError(message); });
    m_parts = std::make_unique<Parts>(m_mail, m_accounts, *m_host, *m_boxes);
    connect(&m_parts->cycle, &CheckCycle::stateChanged, this,
            [this](CheckCycle::State state) { cycleStateChanged(int(state)); });
}

HeadlessCheck::~HeadlessCheck() = default;

AccountOutcome *HeadlessCheck::outcomeOf(int row) {
    for (AccountOutcome &a : m_report.accounts)
        if (a.row == row) return &a;
    return nullptr;
}

void HeadlessCheck::mailError(const QString &message) {
    CheckCycle &cycle = m_parts->cycle;
    AccountOutcome *outcome = cycle.isIdle() ? nullptr : outcomeOf(cycle.currentAccountIndex());
    if (!outcome) {
        // No connection of the check was running, so no account can be blamed; it is still told.
        m_report.notes << QStringLiteral("mail control: ") + message;
        return;
    }
    if (outcome->kind == AccountOutcome::Failed && !outcome->reason.isEmpty()) return;  // the first tells why
    outcome->kind = AccountOutcome::Failed;
    outcome->reason = message;
}

void HeadlessCheck::cycleStateChanged(int state) {
    if (state == CheckCycle::Idle && m_previousState == CheckCycle::Disconnecting)
        m_reachedIdleProperly << m_parts->cycle.currentAccountIndex();
    m_previousState = state;
}

HeadlessReport HeadlessCheck::run() {
    m_report = HeadlessReport();
    m_reachedIdleProperly.clear();
    m_previousState = CheckCycle::Idle;
    m_host->lastStatus.clear();
    m_boxes->noted.clear();
    for (int j = 0; j < m_accounts.count(); ++j)
        if (m_accounts.isActive(j))
            m_report.accounts << AccountOutcome{j, m_accounts.row(j).Description, AccountOutcome::Failed, {}};
    m_report.hadActiveAccount = !m_report.accounts.isEmpty();
    if (!m_report.hadActiveAccount) return m_report;

    CheckCycle &cycle = m_parts->cycle;
    bool finished = false;
    const QMetaObject::Connection done =
        connect(&cycle, &CheckCycle::checkFinished, this, [&finished] { finished = true; });
    cycle.checkCommand(CheckStarter::Other);
    // Every command of the mail control ends within its time-outs, so the check ends.
    waitUntil([&finished] { return finished; });
    disconnect(done);

    for (AccountOutcome &a : m_report.accounts) {
        if (a.kind != AccountOutcome::Failed || !a.reason.isEmpty()) continue;
        if (m_reachedIdleProperly.contains(a.row)) {
            a.kind = AccountOutcome::Listed;
        } else {
            // Ended without an error of the mail control, yet not properly: the cycle gave up
            // on it before or while connecting (its status text says why).
            a.reason = m_host->lastStatus.value(a.row);
            if (a.reason.isEmpty()) a.reason = QStringLiteral("the account could not be checked");
        }
    }
    m_report.notes = m_boxes->noted + m_report.notes;
    return m_report;
}

}  // namespace pelnoria
