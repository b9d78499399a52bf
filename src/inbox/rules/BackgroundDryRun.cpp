// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/rules/BackgroundDryRun.h"

#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace pelnoria {

BackgroundDryRun::BackgroundDryRun(QObject *parent) : QObject(parent) {
    connect(&m_watcher, &QFutureWatcher<RulesSession>::progressValueChanged, this,
            [this](int done) { emit progress(done, m_watcher.progressMaximum()); });
    connect(&m_watcher, &QFutureWatcher<RulesSession>::finished, this, &BackgroundDryRun::workerDone);
}

BackgroundDryRun::~BackgroundDryRun() {
    stop();
    m_future.waitForFinished();  // the worker asks to stop every few hundred rows
}

void BackgroundDryRun::start(const QList<MailRule> &rules, const QList<PackedInboxRow> &rows,
                             bool onlyAutomatic) {
    stop();
    m_running = true;
    m_future = QtConcurrent::run([rules, rows, onlyAutomatic](QPromise<RulesSession> &promise) {
        promise.setProgressRange(0, int(rows.size()));
        RulesSession session;
        const bool done = session.dryRun(rules, rows, onlyAutomatic, [&promise](qsizetype decided) {
            promise.setProgressValue(int(decided));
            return !promise.isCanceled();
        });
        if (done) promise.addResult(std::move(session));
    });
    // Watching the new run forgets the old one, whose signals no longer arrive.
    m_watcher.setFuture(m_future);
}

void BackgroundDryRun::stop() {
    if (!m_running) return;
    m_running = false;
    m_future.cancel();  // its finished signal finds nothing running and is let go
}

RulesSession BackgroundDryRun::takeResult() { return std::exchange(m_result, RulesSession()); }

void BackgroundDryRun::workerDone() {
    if (!m_running || !m_future.isFinished()) return;
    m_running = false;
    if (m_future.isCanceled() || m_future.resultCount() == 0) return;
    m_result = m_future.result();
    emit finished();
}

}  // namespace pelnoria
