// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/PreviewJob.h"

#include "dialup/ConnectionStep.h"
#include "inbox/cycle/AccountConnection.h"
#include "platform/ProgramPaths.h"
#include "platform/SteadyClock.h"
#include "preview/PreviewFile.h"
#include "preview/PreviewedMessage.h"
#include "settings/AccountTable.h"
#include "settings/ProgramSettings.h"

#include <QCoreApplication>

#include <cmath>
#include <exception>

namespace pelnoria {

PreviewJob::PreviewJob(const ProgramPaths &paths, const AccountTable &accounts,
                       const ProgramSettings &settings, ConnectionStep &connection,
                       MailControlFactory mailFactory, SteadyClock &clock, QObject *parent)
    : QObject(parent),
      m_paths(paths),
      m_accounts(accounts),
      m_settings(settings),
      m_connection(connection),
      m_mailFactory(std::move(mailFactory)),
      m_clock(clock),
      m_progress(clock),
      m_downloadLimit(settings.DownloadLimit) {
    m_stepTimer.setObjectName(QStringLiteral("Timer1"));
    m_stepTimer.setSingleShot(true);  // the step timer stops itself
    m_stepTimer.setInterval(0);       // the next turn of the event loop, outside the control's event
    connect(&m_stepTimer, &QTimer::timeout, this, &PreviewJob::stepTimerTick);
    m_mail = m_mailFactory();
    attachMail();
}

PreviewJob::~PreviewJob() {
    // Freeing the control drops its connection; it must not call back into a half-destroyed job.
    if (m_mail) m_mail->disconnect(this);
}

void PreviewJob::attachMail() {
    m_mail->setObjectName(QStringLiteral("Mail"));
    connect(m_mail.get(), &MailControl::OnDone, this, &PreviewJob::mailDone);
    connect(m_mail.get(), &MailControl::OnDebug, this, &PreviewJob::mailDebug);
    connect(m_mail.get(), &MailControl::OnProgress, this, &PreviewJob::mailProgress);
    connect(m_mail.get(), &MailControl::OnAsyncError, this,
            [this](int, const QString &errorMessage) { emit serverError(errorMessage); });
}

bool PreviewJob::prepare(const InboxRow &row) {
    if (m_ended) return false;
    const bool online = m_connection.connect();
    if (m_ended) return false;  // ended during the dial
    if (!online) {
        emit statusText(QCoreApplication::translate("pelnoria::TEmailPreviewForm",
                                                    "No internet connection could be established"));
        return false;
    }
    const int accountIndex = row.accountIndex();  // a value that is no number reads as 0
    const int messageNumber = row.messageNumber();
    if (accountIndex < 0 || accountIndex >= m_accounts.count()) {
        emit statusText(QCoreApplication::translate("pelnoria::TEmailPreviewForm",
                                                    "The account of this message is no longer set up"));
        return false;
    }
    m_account = m_accounts.row(accountIndex);

    MailControl &mail = *m_mail;
    mail.Flags = MailControl::kFlagsMessage;
    mail.MessageID = QString::number(messageNumber);
    fillAccountConnection(mail, m_accounts, accountIndex);
    // What a control can leave on the server is not fetched; a POP3 RETR reads on and is cut here.
    mail.MessageLimitBytes = qint64(std::ceil(m_downloadLimit * 1024.0));
    mail.Debug = 0;  // nothing of the log-on exchange is collected
    if (m_accounts.usesPasswordCommand(accountIndex)) {
        emit statusText(
            QCoreApplication::translate("pelnoria::TEmailPreviewForm", "Running the password command of ") +
            m_account.Description + QStringLiteral(" ..."));
        const PasswordCommand::Result result =
            m_passwordCommand.run(m_account.PasswordCommand, [this] { return m_ended; });
        if (m_ended) return false;  // the end command ran during the wait
        if (!result.ok) {
            emit statusText(m_account.Description + QStringLiteral(": ") + result.error);
            return false;
        }
        mail.LogonPassword = result.secret;
    }
    m_messageNumber = messageNumber;
    m_uniqueId = row.uniqueId;
    m_sizeBytes = row.sizeBytes;
    emit statusText(QCoreApplication::translate("pelnoria::TEmailPreviewForm", "Connecting to ") +
                    m_account.Server + QStringLiteral(" ..."));
    return true;
}

bool PreviewJob::connectToServer() {
    if (m_ended) return false;
    m_state = Connecting;
    m_progress.start();
    try {
        m_mail->Connect();
    } catch (const std::exception &) {
        m_progress.stop();
        emit statusText(QCoreApplication::translate("pelnoria::TEmailPreviewForm", "Error while connecting"));
        return false;
    }
    return true;
}

void PreviewJob::mailDone() {
    switch (m_state) {
        case Connecting:
            emit statusText(QCoreApplication::translate("pelnoria::TEmailPreviewForm", "Connected"));
            if (m_mail->PopMessageCount() != 0 && !findMessageAgain()) {
                // Another program removed it since the check: its number may name another message now.
                m_messageGone = true;
                emit statusText(QCoreApplication::translate("pelnoria::TEmailPreviewForm",
                                                            "The message is no longer on the server"));
                m_state = Disconnecting;
                m_nextStep = DisconnectStep;
            } else if (m_mail->PopMessageCount() != 0) {
                emit statusText(QCoreApplication::translate("pelnoria::TEmailPreviewForm", "%n mail found",
                                                            nullptr, m_mail->PopMessageCount()));
                m_state = Retrieving;
                m_nextStep = RetrieveStep;
                m_progress.serverReached();
            } else {
                m_stepTimer.stop();
                emit statusText(
                    QCoreApplication::translate("pelnoria::TEmailPreviewForm", "No mail waiting"));
                m_state = Disconnecting;
                m_nextStep = DisconnectStep;
                emit statusText(QCoreApplication::translate("pelnoria::TEmailPreviewForm", "Disconnecting"));
            }
            m_stepBusy = false;
            m_stepTimer.start();
            break;
        case Retrieving:
            finish(0);  // the whole message has arrived
            break;
        case Disconnecting:
            emit statusText(QCoreApplication::translate("pelnoria::TEmailPreviewForm", "Disconnected"));
            m_state = Idle;
            m_stepBusy = false;
            emit disconnected(m_messageGone);
            break;
        case Idle:
            break;
    }
}

// The check's number may name another message by now (see findPreviewedMessage).
bool PreviewJob::findMessageAgain() {
    const std::optional<int> number = findPreviewedMessage(*m_mail, m_messageNumber, m_uniqueId, m_sizeBytes);
    if (!number) return false;
    m_messageNumber = *number;
    m_mail->MessageID = QString::number(*number);
    return true;
}

void PreviewJob::stepTimerTick() {
    m_stepTimer.stop();
    if (m_ended || m_stepBusy) return;
    m_stepBusy = true;
    switch (m_nextStep) {
        case RetrieveStep:
            m_mail->Debug = 1;  // from now on OnDebug reports the traffic, which is the message
            m_state = Retrieving;
            emit statusText(
                QCoreApplication::translate("pelnoria::TEmailPreviewForm", "Retrieving Message #") +
                QString::number(m_messageNumber));
            m_mail->Retrieve(MailControl::kFlagsHeader, m_messageNumber);
            break;
        case DisconnectStep:
            m_state = Disconnecting;
            emit statusText(QCoreApplication::translate("pelnoria::TEmailPreviewForm", "Disconnecting..."));
            m_mail->setAction(MailControl::kActionQuit);
            break;
        case NoStep:
            m_stepBusy = false;
            break;
    }
}

void PreviewJob::mailDebug(const QString &message) {
    if (m_finished) return;
    m_collector.addPiece(message);
    if (!m_collector.reachedLimit(m_downloadLimit)) return;
    // A message just under the limit may end inside the piece that crossed it: then it is whole,
    // and is written as such instead of as a cut message with the end of the data left in.
    const qint64 serverSize = m_messageNumber > 0 ? m_mail->MessageSize(m_messageNumber - 1) : 0;
    // The control's last report may have come before the piece that crossed the limit: the
    // display counts what is kept.
    if (serverSize > 0) mailProgress(m_collector.size(), serverSize);
    finish(m_collector.holdsWholeMessage(serverSize) ? 0 : m_downloadLimit);
}

void PreviewJob::mailProgress(qint64 received, qint64 total) {
    // The server's LIST size counts the message as stored; what comes over the line may be a
    // little more (dot-stuffing, line ends). The count stops at the whole, never past it.
    if (total > 0) received = qBound(qint64(0), received, total);
    m_progress.update(received, total);
    emit progress(received, total);
}

void PreviewJob::finish(double limitKb) {
    if (m_finished) return;
    m_finished = true;
    m_mail->Debug = 0;
    emit finishing(limitKb);
    emit statusText(QCoreApplication::translate("pelnoria::TEmailPreviewForm", "Download ended"));

    if (limitKb != 0 && m_settings.NotCompleteMessage) m_collector.appendPartialNote();
    if (limitKb == 0) {
        mailProgress(m_collector.size(), m_collector.size());
        m_collector.cutEndOfData();
    }

    const PreviewFileResult written = writePreviewFile(m_paths.messagesDir(), m_settings.DefaultExtension,
                                                       m_collector.text() + QByteArrayLiteral("\r\n"));
    m_tempFile = written.path;
    dropConnection();

    m_state = Idle;
    Download download;
    download.file = written.path;
    download.error = written.ok() ? QString() : written.error;
    download.text = m_collector.text();
    download.limitKb = limitKb;
    m_collector.clear();
    m_progress.stop();
    // Without a file there is nothing to open or save; the user reads why.
    if (!download.ok()) emit statusText(download.error);
    emit downloaded(download);
}

void PreviewJob::dropConnection() {
    // Dropped without logging out: the instance that carries the connection goes, a fresh idle
    // one without handlers takes its place. The old one is deleted only after the event handler
    // that got us here has returned.
    m_stepTimer.stop();  // a step still due must not reach the fresh control
    m_nextStep = NoStep;
    if (m_mail) {
        m_mail->disconnect(this);
        m_mail.release()->deleteLater();
    }
    m_mail = m_mailFactory();
    m_mail->setObjectName(QStringLiteral("Mail"));
}

void PreviewJob::end() {
    if (m_ended) return;
    m_ended = true;
    m_finished = true;  // nothing is written now
    dropConnection();
    m_state = Idle;
    m_collector.clear();
}

}  // namespace pelnoria
