// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "inbox/list/PackedInboxRow.h"
#include "inbox/rules/MailRule.h"
#include "inbox/rules/RulesSession.h"

#include <QFutureWatcher>
#include <QList>
#include <QObject>

namespace pelnoria {

// A dry run made on a worker thread, so that thousands of rows and rules never hold up the
// window. The rows are handed over as the list keeps them (copies share their bytes) and are
// unpacked on the worker. One run at a time: start() stops the run before it, whose result is
// then never delivered.
class BackgroundDryRun : public QObject {
    Q_OBJECT
public:
    explicit BackgroundDryRun(QObject *parent = nullptr);
    ~BackgroundDryRun() override;  // stops a run and waits for its worker

    void start(const QList<MailRule> &rules, const QList<PackedInboxRow> &rows, bool onlyAutomatic = false);
    void stop();  // the running dry run ends without a result
    bool isRunning() const { return m_running; }
    // The last finished dry run; taking it leaves an empty session behind.
    RulesSession takeResult();

signals:
    void progress(int done, int total);  // rows decided so far
    void finished();                     // a result is there to take

private:
    void workerDone();

    QFutureWatcher<RulesSession> m_watcher;
    QFuture<RulesSession> m_future;
    RulesSession m_result;
    bool m_running = false;
};

}  // namespace pelnoria
