// SPDX-License-Identifier: GPL-3.0-or-later
#include "inbox/cycle/AccountListing.h"

#include "controls/mail/MailControl.h"

#include <exception>

namespace pelnoria {

AccountListing::AccountListing(std::unique_ptr<MailControl> mail, int accountRow, const QString &description,
                               const QString &accountKey, QObject *parent)
    : QObject(parent),
      m_mail(std::move(mail)),
      m_accountRow(accountRow),
      m_description(description),
      m_accountKey(accountKey),
      m_stepTimer(this) {
    m_stepTimer.setSingleShot(true);
    m_stepTimer.setInterval(0);  // the next turn of the event loop, outside the control's event
    connect(&m_stepTimer, &QTimer::timeout, this, &AccountListing::tick);
    connect(m_mail.get(), &MailControl::OnDone, this, &AccountListing::mailDone);
    connect(m_mail.get(), &MailControl::OnAsyncError, this, &AccountListing::mailError);
    connect(m_mail.get(), &MailControl::OnDebug, this, [this](const QString &text) {
        if (!m_ended) status(text);
    });
}

// The control goes first: nothing it still reports may reach a listing half taken apart.
AccountListing::~AccountListing() {
    disconnect(m_mail.get(), nullptr, this, nullptr);
    m_mail.reset();
}

void AccountListing::status(const QString &text) { m_records.append({Record::Status, text, 0, {}}); }
void AccountListing::notifier(const QString &text) { m_records.append({Record::Notifier, text, 0, {}}); }

void AccountListing::next(Step step) {
    m_step = step;
    m_stepTimer.start();
}

void AccountListing::start() {
    if (m_ended || m_step != Step::None || m_state != State::Idle) return;
    status(tr("Connecting to ") + m_mail->Host + QStringLiteral(" ..."));
    notifier(m_mail->Host + QStringLiteral("..."));
    next(Step::Connect);
}

void AccountListing::abort() {
    if (m_ended) return;
    if (m_step == Step::Connect) {
        // Not connected yet: the connection never starts.
        m_stepTimer.stop();
        status(tr("Aborted"));
        finish();
        return;
    }
    m_abortRequested = true;
    if (m_state != State::Connecting && m_state != State::RetrievingHeader) return;  // already ending
    if (m_stepTimer.isActive()) {
        // The next command is not issued yet; a decided disconnect still goes first.
        if (m_step != Step::Disconnect) m_step = Step::Abort;
        return;
    }
    // Aborted now rather than after the command it waits for, which may be a silent server's.
    status(tr("Aborting..."));
    m_state = State::Aborting;
    m_mail->setAction(MailControl::kActionAbort);
}

void AccountListing::tick() {
    if (m_ended) return;
    const Step step = std::exchange(m_step, Step::None);
    switch (step) {
        case Step::Connect:
            issueConnect();
            break;
        case Step::RetrieveHeader: {
            m_state = State::RetrievingHeader;
            ++m_counter;
            const QString counter = QString::number(m_counter);
            m_mail->MessageID = counter;
            m_mail->Flags = MailControl::kFlagsHeader;
            status(tr("Retrieving Message #") + counter + QLatin1Char('/') +
                   QString::number(m_mail->PopMessageCount()));
            notifier(tr("Retrieving #") + counter);
            m_mail->Retrieve(MailControl::kFlagsHeader, m_counter);
            break;
        }
        case Step::Disconnect:
            m_state = State::Disconnecting;
            status(tr("Disconnecting..."));
            m_mail->setAction(MailControl::kActionQuit);
            break;
        case Step::Abort:
            status(tr("Aborting..."));
            m_state = State::Aborting;
            m_mail->setAction(MailControl::kActionAbort);
            break;
        case Step::None:
            break;
    }
}

void AccountListing::issueConnect() {
    m_state = State::Connecting;
    m_mail->Debug = 1;
    try {
        m_mail->Connect();
    } catch (const std::exception &) {
        m_mail->Debug = 0;
        m_failure = tr("Error while connecting to mail server");
        status(m_failure);
        finish();
        return;
    }
    m_mail->Debug = 0;
    m_mail->Flags = MailControl::kFlagsHeader;
}

void AccountListing::mailDone() {
    if (m_ended) return;
    switch (m_state) {
        case State::Connecting:
            doneConnecting();
            break;
        case State::RetrievingHeader:
            doneRetrievingHeader();
            break;
        case State::Aborting:
            doneAborting();
            break;
        case State::Disconnecting:
            status(tr("Disconnected"));
            m_disconnected = true;
            finish();
            break;
        case State::Idle:
            break;
    }
}

void AccountListing::doneConnecting() {
    m_headersAloneTold = false;
    status(tr("Connected"));
    notifier(tr("Connected"));
    const int count = m_mail->PopMessageCount();
    if (count > 0) {
        status(tr("%n mail found", nullptr, count));
        m_records.append({Record::ExpectRows, QString(), count, {}});
        m_state = State::RetrievingHeader;
        m_counter = 0;
        next(m_abortRequested ? Step::Abort : Step::RetrieveHeader);
    } else {
        status(tr("No mail waiting"));
        m_state = State::Disconnecting;
        m_listed = true;
        status(tr("Disconnecting"));
        next(m_abortRequested ? Step::Abort : Step::Disconnect);
    }
}

void AccountListing::doneRetrievingHeader() {
    const int index = m_counter - 1;  // the control counts its messages from 0
    Record record{Record::Row, QString(), 0,
                  buildInboxRow(m_mail->header(), m_mail->MessageSize(index), m_mail->UniqueID(index),
                                m_description, m_accountRow, m_counter)};
    record.row.accountKey = m_accountKey;
    m_records.append(std::move(record));
    if (!m_headersAloneTold && !m_mail->SendsHeadersAlone()) {
        m_headersAloneTold = true;
        status(m_description + tr(": the mail server cannot send headers alone; each message is read "
                                  "up to its header, and a long one on a connection of its own."));
    }
    if (m_counter >= m_mail->PopMessageCount()) {
        // After the last header the connection ends, even when an abort was asked for meanwhile.
        m_listed = true;
        next(Step::Disconnect);
    } else {
        next(m_abortRequested ? Step::Abort : Step::RetrieveHeader);
    }
}

void AccountListing::doneAborting() {
    m_state = State::Disconnecting;
    next(Step::Disconnect);
    status(tr("Aborted"));
    if (m_errorAbort) {
        status(m_errorText + tr(" Trying to disconnect.") + QString::number(m_errorCode));
        m_errorAbort = false;
    }
    m_abortRequested = false;
}

void AccountListing::mailError(int code, const QString &message) {
    if (m_ended) return;
    status(message);
    if (m_state == State::Idle) return;  // nothing of ours was running

    const bool ending = m_state == State::Aborting || m_state == State::Disconnecting;
    const bool serious = m_state != State::Connecting && !ending && !MailControl::isConnectionGone(code);
    if (!serious) {
        // Failed while connecting, the connection is gone, or it failed while ending: it is over.
        // Only a QUIT that failed after the last header leaves the list whole.
        if (!m_listed) m_failure = message;
        finish();
        return;
    }
    // The connection still stands: abort the command, then end the connection properly.
    status(message + tr(" Trying to abort.") + QString::number(code));
    m_failure = message;
    m_errorText = message;
    m_errorCode = code;
    m_errorAbort = true;
    m_abortRequested = true;
    next(Step::Abort);
}

void AccountListing::finish() {
    m_stepTimer.stop();
    m_step = Step::None;
    m_state = State::Idle;
    m_ended = true;
    emit finished();
}

}  // namespace pelnoria
