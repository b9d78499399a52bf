// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/PreviewSession.h"

#include "controls/mail/MailControl.h"
#include "inbox/cycle/CheckCycle.h"
#include "inbox/list/InboxListModel.h"
#include "platform/DeadlineTimer.h"

#include <stdexcept>
#include <utility>

namespace pelnoria {

// What the check cycle needs of its surroundings: the rows stay with the session, the rest goes
// to the window. Kept apart from the session's own interface so that the session's signals
// (newMailAlert, ...) and the cycle's calls of the same name stay distinct.
class PreviewSession::CycleHost final : public CheckCycleHost {
public:
    explicit CycleHost(PreviewSession &session) : s(session) {}

    void clearRows() override { s.clearRows(); }
    void addRow(const InboxRow &row) override { s.addRow(row); }
    // The rows this check has found so far: those the check has not listed again yet are not
    // its own, though still shown.
    int rowCount() const override { return s.checkRowCount(); }
    void expectRows(int count) override { s.m_model->reserveRows(s.checkRowCount() + count); }
    void setStatusText(const QString &text) override { s.setStatusText(text); }
    void setNotifierText(const QString &text) override {
        if (s.m_window) s.m_window->setNotifierText(text);
    }
    void setBusy(bool busy) override {
        if (s.m_window) {
            s.m_window->setBusy(busy);
            return;
        }
        s.flushRows();
        s.endRefillIfCheckOver();
    }
    bool isWindowHidden() const override { return !s.m_window || s.m_window->isWindowHidden(); }
    void runAccountCommand(CheckStarter starter) override {
        if (s.m_window) s.m_window->runAccountCommand(starter);
    }
    bool editAccount(Account &account) override { return s.m_window && s.m_window->editAccount(account); }
    void setAutoCheckTimerEnabled(bool enabled) override {
        emit s.autoCheckTimerEnableRequested(enabled);
        s.endRefillIfCheckOver();  // an abort between two accounts ends a check here
    }
    void newMailAlert() override { emit s.newMailAlert(); }

private:
    PreviewSession &s;
};

PreviewSession::PreviewSession(MailControlFactory mailFactory, AccountTable &accounts, ProgramFlags &flags,
                               const ProgramSettings &settings, ConnectionStep &connection,
                               MessageBoxes &boxes, QObject *parent)
    : ListedMessages(parent),
      m_host(std::make_unique<CycleHost>(*this)),
      m_mail(mailFactory ? mailFactory() : nullptr),
      m_model(new InboxListModel(this)) {
    if (!m_mail) throw std::invalid_argument("The preview session needs a mail control");
    m_rowFlush.setSingleShot(true);
    m_rowFlush.setInterval(0);
    connect(&m_rowFlush, &QTimer::timeout, this, [this] { flushRows(); });
    m_rowTimer = new DeadlineTimer(SteadyClock::system(), this);
    connect(m_rowTimer, &DeadlineTimer::timeout, this, [this] {
        if (!m_pendingRows.isEmpty()) flushRows();
    });
    m_cycle = std::make_unique<CheckCycle>(*m_mail, accounts, flags, settings, *m_host, connection, boxes);
    // The refill ends before anyone else hears of the check's end: they find the list complete.
    connect(m_cycle.get(), &CheckCycle::stateChanged, this, [this](CheckCycle::State state) {
        if (state == CheckCycle::Idle) endRefillIfCheckOver();
    });
    connect(m_cycle.get(), &CheckCycle::checkFinished, this, [this] { endRefillIfCheckOver(); });
    connect(m_cycle.get(), &CheckCycle::checkFinished, this, &ListedMessages::checkFinished);
}

PreviewSession::~PreviewSession() = default;

void PreviewSession::setWindow(PreviewSessionWindow *window) { m_window = window; }

void PreviewSession::setSteadyClock(SteadyClock &clock) {
    flushRows();
    m_rowTimer->stop();
    m_rowTimer->setClock(clock);
}

void PreviewSession::checkNow(CheckStarter starter) {
    m_cycle->checkCommand(starter);
    endRefillIfCheckOver();
}

void PreviewSession::abortCheck() { m_cycle->abortCommand(); }

void PreviewSession::deleteRows(const QList<InboxRow> &rows, CheckStarter starter) {
    m_cycle->deleteCommand(rows, starter);
    endRefillIfCheckOver();
}

std::optional<InboxRow> PreviewSession::rowAt(int row) const {
    const int listed = m_model->rowCount();
    if (row < listed) return m_model->rowAt(row);
    row -= listed;
    if (row >= m_pendingRows.size()) return std::nullopt;
    return m_pendingRows.at(row).unpack();
}

const PackedInboxRow *PreviewSession::packedRowAt(int row) const {
    const int listed = m_model->rowCount();
    if (row < listed) return m_model->packedRowAt(row);
    row -= listed;
    return row >= 0 && row < m_pendingRows.size() ? &m_pendingRows.at(row) : nullptr;
}

int PreviewSession::rowCount() const { return m_model->rowCount() + m_pendingRows.size(); }

void PreviewSession::clearSelection() {
    if (m_window) m_window->clearSelection();
}

bool PreviewSession::selectRowShowing(int row, const InboxRow &message) {
    return m_window && m_window->selectRowShowing(row, message);
}

void PreviewSession::setStatusText(const QString &text) {
    if (m_window) m_window->setStatusText(text);
}

bool PreviewSession::checkIdle() const { return m_cycle->isIdle() && !m_cycle->commandRunning(); }

CheckStarter PreviewSession::lastCheckStarter() const { return m_cycle->lastCheckStarter(); }

bool PreviewSession::deleteMessages(const QList<InboxRow> &rows, CheckStarter starter) {
    if (!checkIdle() || m_cycle->checkFinishPending()) return false;
    deleteRows(rows, starter);
    return true;
}

int PreviewSession::checkRowCount() const {
    return m_model->refilling() ? m_model->refilledRowCount() + int(m_pendingRows.size()) : rowCount();
}

void PreviewSession::addRow(const InboxRow &row) {
    // A waiting row is packed at once, and keeps no more than a listed one.
    m_pendingRows.append(m_model->pack(row));
    // Within an interval the interval's end lists the row.
    if (!m_rowFlush.isActive() && !m_rowTimer->isActive()) m_rowFlush.start();
}

void PreviewSession::flushRows() {
    m_rowFlush.stop();
    if (m_pendingRows.isEmpty()) return;
    // Rows go in at the end: when the end is out of sight they change no more than the scroll
    // bar, and the list can take them less often.
    const bool endInSight = !m_window || m_window->lastRowInSight();
    m_model->addPackedRows(std::exchange(m_pendingRows, {}));
    m_rowTimer->start(endInSight ? kDisplayIntervalMs : kOutOfSightRowsIntervalMs);
}

// A check lists the rows anew into the rows shown (InboxListModel::beginRefill): the user's
// place in the list stays. Rows still waiting belong to the listing before and go in first.
void PreviewSession::clearRows() {
    flushRows();
    if (m_model->refilling()) {
        if (m_window)
            m_window->endRefill();
        else
            m_model->endRefill();
    }
    m_model->beginRefill();
}

// The check that listed the rows anew is over once the cycle is idle and no command runs
// between its accounts; the cycle reports that through several doors (an account's end, the
// check's end, an abort), and each comes here.
void PreviewSession::endRefillIfCheckOver() {
    if (!m_model->refilling() || !m_cycle->isIdle() || m_cycle->commandRunning()) return;
    flushRows();
    if (m_window)
        m_window->endRefill();
    else
        m_model->endRefill();
}

}  // namespace pelnoria
