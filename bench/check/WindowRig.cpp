// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowRig.h"

#include "ProcessStats.h"
#include "controls/mail/TmMail.h"
#include "inbox/PreviewSession.h"
#include "inbox/list/InboxListModel.h"
#include "inbox/window/TInboxPreview.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QThread>
#include <QTimer>

namespace pelnoria::bench {

WindowRig::WindowRig(const QString &certificateFile)
    : m_services{{m_boxes, m_env.fileDialogs, m_env.urlOpener, m_env.processRunner, m_env.clock,
                  m_env.steadyClock},
                 m_env.hive},
      m_paths(m_env.profileDir(), m_env.profileDir()) {
    m_paths.ensureFolders();
    QFile::copy(certificateFile, m_paths.trustedCertificatesFile());
    m_session = std::make_unique<PreviewSession>(
        [this] {
            return std::unique_ptr<MailControl>(new TmMail(nullptr, m_paths.trustedCertificatesFile()));
        },
        m_accounts, m_flags, m_settings, m_connection, m_boxes);
    m_window = std::make_unique<TInboxPreview>(m_services, m_paths, m_accounts, m_flags, m_connection,
                                               *m_session, QStringList());
    m_window->show();
    QCoreApplication::processEvents();
}

WindowRig::~WindowRig() = default;

WindowRig::CheckRun WindowRig::check(const Account &account, int expectedRows, bool watchGaps,
                                     int timeoutSeconds) {
    CheckRun run;
    m_accounts.clear();
    m_accounts.append(account);
    m_session->clearRows();
    m_boxes.shown.clear();
    QCoreApplication::processEvents();

    QObject context;  // ends every connection made for this run
    QEventLoop loop;
    bool sawBusy = false, done = false;
    QObject::connect(&m_session->mail(), &MailControl::OnAsyncError, &context,
                     [&](int code, const QString &text) {
                         if (run.error.isEmpty()) run.error = QStringLiteral("%1 %2").arg(code).arg(text);
                     });
    QObject::connect(m_window.get(), &TInboxPreview::busyChanged, &context, [&](bool busy) {
        if (busy) {
            sawBusy = true;
        } else if (sawBusy) {
            done = true;
            loop.quit();
        }
    });

    QElapsedTimer clock;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    qint64 lastTick = -1;
    QObject::connect(&ticker, &QTimer::timeout, &context, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (lastTick >= 0) run.largestGapMs = qMax(run.largestGapMs, (now - lastTick) / 1e6);
        // Intervals count from the first tick that saw a row.
        if (lastTick >= 0 || m_window->rowCount() > 0) lastTick = now;
    });
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &context, [&] {
        run.error = QStringLiteral("no end after %1 s; aborted").arg(timeoutSeconds);
        m_window->AbortBttnClick();
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);  // an abort that never ends ends here
    });

    const double cpuBefore = processCpuSeconds();
    clock.start();
    if (watchGaps) ticker.start();
    timeout.start(timeoutSeconds * 1000);
    m_window->CheckForEmailToolBttnClick(CheckStarter::ToolButton);
    if (!sawBusy)
        run.error = QStringLiteral("the check did not start");
    else if (!done)
        loop.exec();
    // What the last rows asked to be painted is painted before the clock stops.
    QCoreApplication::processEvents();
    run.seconds = clock.nsecsElapsed() / 1e9;
    run.cpuSeconds = processCpuSeconds() - cpuBefore;
    ticker.stop();
    timeout.stop();

    // A large list compresses its rows on a thread of its own once they are listed; what the
    // list keeps is measured after that, and how long it took is reported beside the check.
    if (const auto *model = &m_session->model()) {
        QElapsedTimer settle;
        settle.start();
        while (model->compressingRows() && settle.elapsed() < 30000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(1);
        }
        run.settleSeconds = settle.nsecsElapsed() / 1e9;
    }

    run.rows = m_window->rowCount();
    if (run.error.isEmpty() && !m_boxes.shown.isEmpty()) run.error = m_boxes.shown.first();
    if (run.error.isEmpty() && run.rows != expectedRows)
        run.error = QStringLiteral("%1 rows listed, %2 expected").arg(run.rows).arg(expectedRows);
    run.ok = run.error.isEmpty();
    return run;
}

}  // namespace pelnoria::bench
