// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "inbox/InboxRow.h"

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace pelnoria {

// New mail announced through the desktop's notification service (org.freedesktop.Notifications):
// one notification naming the new messages (sender, subject, size), replaced by the next one, with
// the actions "Show inbox", "Preview" (the first message) and "Delete" (all of them) where the
// service offers actions. What a server sent reaches the notification as plain text.
//
// While the service is inhibited ("do not disturb": its property Inhibited, read without waiting
// and followed through PropertiesChanged) nothing is announced.
class DesktopNotifications : public QObject {
    Q_OBJECT
public:
    // Messages named one by one; more are counted on a last line.
    static constexpr int kListedMessages = 5;
    static constexpr int kLineChars = 120;

    explicit DesktopNotifications(const QDBusConnection &bus, QObject *parent = nullptr);
    ~DesktopNotifications() override;

    // Asks the service what it can do (waits at most timeoutMs). False when none answers.
    bool probe(int timeoutMs = 2000);
    bool available() const { return m_available; }
    bool offersActions() const { return m_capabilities.contains(QStringLiteral("actions")); }
    // The desktop asks not to be disturbed. False until the service has said otherwise, and for a
    // service that has no such property.
    bool inhibited() const { return m_inhibited; }

    // Shows the announcement of rows (the new messages in list order), replacing the one before;
    // probes first when that has not been done. False when no service answers.
    bool announce(const QList<InboxRow> &rows);
    // Takes the announcement back (its messages were deleted, or the user acted on it).
    void withdraw();
    const QList<InboxRow> &announcedRows() const { return m_rows; }
    quint32 notificationId() const { return m_id; }

    static QString summaryText(int count);
    // One line per message ("Sender: Subject (size)"), at most kListedMessages; escaped for a
    // service that reads markup in the body.
    static QString bodyText(const QList<InboxRow> &rows, bool markup);

signals:
    void showInboxRequested();
    void previewRequested(const pelnoria::InboxRow &row);
    void deleteRequested(const QList<pelnoria::InboxRow> &rows);
    void inhibitedChanged(bool inhibited);

private slots:
    void onActionInvoked(uint id, const QString &key);
    void onClosed(uint id, uint reason);
    void onPropertiesChanged(const QString &interface, const QVariantMap &changed,
                             const QStringList &invalidated);
    void onServiceOwnerChanged(const QString &name, const QString &oldOwner, const QString &newOwner);

private:
    void readInhibited();
    void setInhibited(bool inhibited);

    QDBusConnection m_bus;
    bool m_probed = false;
    bool m_available = false;
    QStringList m_capabilities;
    bool m_inhibited = false;
    quint32 m_id = 0;  // the notification on screen, 0: none
    QList<InboxRow> m_rows;
};

}  // namespace pelnoria
