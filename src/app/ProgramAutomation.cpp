// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProgramAutomation.h"

#include "BuildConfig.h"
#include "app/ProgramWindows.h"
#include "inbox/PreviewSession.h"
#include "inbox/cycle/CheckCycle.h"
#include "inbox/window/InboxMenus.h"
#include "inbox/window/TInboxPreview.h"
#include "settings/window/TSettingsForm.h"
#include "skins/TNotifierForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHash>

#include <cstdio>
#include <optional>
#include <vector>

namespace pelnoria {

ProgramAutomation::ProgramAutomation(ProgramWindows &program, const QDBusConnection &bus,
                                     std::function<void()> quit, QObject *parent)
    : QObject(parent),
      m_program(program),
      m_service({[this] { return commandsAvailable(); }, [this] { checkNow(); },
                 [this](const QString &token) { m_program.showInboxPreview(token); },
                 [this] { m_program.notifier().ShowNotifier(); },
                 quit ? std::move(quit) : [this] { m_program.endProgram(); }},
                this),
      m_notifications(bus, this) {
    TInboxPreview &inbox = m_program.inboxPreview();
    PreviewSession &session = m_program.previewSession();
    // Without a session bus there is no desktop to reach the program through: nothing to say.
    if (bus.isConnected()) {
        m_onBus = m_service.registerOn(bus, QString::fromLatin1(build::kApplicationId));
        if (!m_onBus) std::fprintf(stderr, "pelnoria: %s\n", qPrintable(m_service.errorText()));
    }
    m_service.setBusy(inbox.isBusy());
    m_service.setWaitingCount(session.rowCount());
    connect(&inbox, &TInboxPreview::busyChanged, &m_service, &ProgramBusService::setBusy);
    connect(&session, &PreviewSession::checkFinished, this, [this](bool newMail) {
        ++m_checksSinceAnnouncement;
        m_service.setWaitingCount(m_program.previewSession().rowCount());
        if (newMail) m_service.announceNewMail(m_program.previewSession().cycle().newMessageCount());
    });
    connect(&session, &PreviewSession::newMailAlert, this, &ProgramAutomation::announceNewMail);
    connect(&m_notifications, &DesktopNotifications::showInboxRequested, this,
            [this] { m_program.showInboxPreview(); });
    connect(&m_notifications, &DesktopNotifications::previewRequested, this,
            &ProgramAutomation::previewAnnounced);
    connect(&m_notifications, &DesktopNotifications::deleteRequested, this,
            &ProgramAutomation::deleteAnnounced);
    // "Do not disturb" of the notification service also silences the alert's sound.
    m_program.setDoNotDisturb([this] { return m_notifications.inhibited(); });
}

ProgramAutomation::~ProgramAutomation() { m_program.setDoNotDisturb({}); }

void ProgramAutomation::settingsLoaded() {
    ProgramSettings &settings = m_program.settings();
    if (settings.stored.contains(QStringLiteral("DesktopNotifications"))) return;
    settings.DesktopNotifications = m_notifications.probe();
    if (auto *box = m_program.settingsWindow().findChild<QCheckBox *>(QStringLiteral("DesktopNotifications")))
        box->setChecked(settings.DesktopNotifications);
}

bool ProgramAutomation::commandsAvailable() const {
    // The Check button is disabled while a check, a deletion or a preview runs. A window that
    // waits for the user (the account window, a message box) may be changing what a check or a
    // deletion reads, so nothing starts behind it either.
    return !m_program.flags().ProgramEnding && m_program.inboxPreview().actions().checkButton->isEnabled() &&
           !QApplication::activeModalWidget();
}

void ProgramAutomation::checkNow() {
    if (commandsAvailable()) m_program.inboxPreview().CheckForEmailToolBttnClick(CheckStarter::Other);
}

namespace {

// What an announcement keeps of a new row: the texts of its line for the rows it names, and for
// every row what finds it in the list again (ProgramAutomation::currentRows). The values stop at
// the message number. A check that finds tens of thousands of new messages would otherwise hold
// every one of them a second time, whole header and all, for as long as the notification stands.
InboxRow announcedRow(const PackedInboxRow &row, bool named) {
    InboxRow r;
    r.uniqueId = row.uniqueId();
    r.accountKey = row.accountKey();
    r.values.resize(InboxRow::MessageNumber + 1);
    r.values[InboxRow::AccountIndex] = row.value(InboxRow::AccountIndex);
    r.values[InboxRow::MessageNumber] = row.value(InboxRow::MessageNumber);
    if (named) {
        r.caption = row.caption();
        r.values[InboxRow::From] = row.value(InboxRow::From);
        r.values[InboxRow::Size] = row.value(InboxRow::Size);
        r.sizeBytes = row.sizeBytes();
    }
    return r;
}

// A message's account and unique id or, from a server without unique ids, its number, which
// names it until the next check.
QString messageKey(const QString &accountKey, const QString &uniqueId, int messageNumber) {
    return accountKey + QLatin1Char('\n') +
           (uniqueId.isEmpty() ? QLatin1Char('#') + QString::number(messageNumber) : uniqueId);
}

}  // namespace

void ProgramAutomation::announceNewMail() {
    if (!m_program.settings().DesktopNotifications) return;
    PreviewSession &session = m_program.previewSession();
    QList<InboxRow> rows;
    for (int i = 0; i < session.rowCount(); ++i) {
        const PackedInboxRow *row = session.packedRowAt(i);
        if (row && session.cycle().isNewMessage(row->accountKey(), row->uniqueId(), row->messageNumber()))
            rows << announcedRow(*row, rows.size() < DesktopNotifications::kListedMessages);
    }
    // The alert comes just before the check that raised it reports its end, which counts it.
    if (m_notifications.announce(rows)) m_checksSinceAnnouncement = -1;
}

QList<InboxRow> ProgramAutomation::currentRows(const QList<InboxRow> &announced) const {
    const PreviewSession &session = m_program.previewSession();
    // The numbers of messages without a unique id hold only until the next check.
    const bool numbersHold = m_checksSinceAnnouncement <= 0;
    QHash<QString, qsizetype> wanted;
    for (qsizetype i = 0; i < announced.size(); ++i) {
        const InboxRow &row = announced.at(i);
        if (!row.uniqueId.isEmpty() || numbersHold)
            wanted.insert(messageKey(row.accountKey, row.uniqueId, row.messageNumber()), i);
    }
    // One pass over the list, which may hold tens of thousands of rows, for all of them.
    std::vector<std::optional<InboxRow>> found(size_t(announced.size()));
    for (int i = 0; i < session.rowCount() && !wanted.isEmpty(); ++i) {
        const PackedInboxRow *row = session.packedRowAt(i);
        if (!row) continue;
        const auto at =
            wanted.constFind(messageKey(row->accountKey(), row->uniqueId(), row->messageNumber()));
        if (at == wanted.constEnd()) continue;
        found[size_t(*at)] = row->unpack();
        wanted.erase(at);
    }
    QList<InboxRow> current;
    for (std::optional<InboxRow> &row : found)
        if (row) current << std::move(*row);
    return current;
}

void ProgramAutomation::previewAnnounced(const InboxRow &row) {
    TInboxPreview &inbox = m_program.inboxPreview();
    const QList<InboxRow> current = currentRows({row});
    if (current.isEmpty()) {
        inbox.setStatusText(tr("The announced message is no longer on the server."));
        return;
    }
    if (!commandsAvailable()) {
        inbox.setStatusText(tr("The message cannot be previewed while Pelnoria is busy."));
        return;
    }
    m_program.showInboxPreview();
    m_program.startPreview(current.first());
}

void ProgramAutomation::deleteAnnounced(const QList<InboxRow> &rows) {
    TInboxPreview &inbox = m_program.inboxPreview();
    if (!commandsAvailable()) {
        inbox.setStatusText(tr("The announced messages were not deleted: Pelnoria is busy."));
        return;
    }
    const QList<InboxRow> current = currentRows(rows);
    if (current.isEmpty()) {
        inbox.setStatusText(tr("The announced messages are no longer on the server."));
        return;
    }
    // The deletion confirms each message's unique id on the server before it marks it.
    m_program.previewSession().deleteRows(current, CheckStarter::Other);
}

}  // namespace pelnoria
