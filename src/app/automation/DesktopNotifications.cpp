// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/automation/DesktopNotifications.h"

#include "BuildConfig.h"
#include "platform/DisplayText.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QLocale>
#include <QVariantMap>

namespace pelnoria {

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kInhibited = QStringLiteral("Inhibited");

const QString kShowInbox = QStringLiteral("show-inbox");
const QString kPreview = QStringLiteral("preview");
const QString kDelete = QStringLiteral("delete");
const QString kDefault = QStringLiteral("default");  // a click on the notification itself

QDBusMessage methodCall(const QString &method) {
    return QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
}
}  // namespace

DesktopNotifications::DesktopNotifications(const QDBusConnection &bus, QObject *parent)
    : QObject(parent), m_bus(bus) {
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                  SLOT(onClosed(uint, uint)));
    m_bus.connect(kService, kPath, kProperties, QStringLiteral("PropertiesChanged"), this,
                  SLOT(onPropertiesChanged(QString, QVariantMap, QStringList)));
    // A notification service that starts (or starts anew) later has a state of its own.
    m_bus.connect(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                  QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameOwnerChanged"), this,
                  SLOT(onServiceOwnerChanged(QString, QString, QString)));
    readInhibited();
}

DesktopNotifications::~DesktopNotifications() = default;

bool DesktopNotifications::probe(int timeoutMs) {
    m_probed = true;
    m_available = false;
    m_capabilities.clear();
    if (!m_bus.isConnected()) return false;
    const QDBusMessage reply =
        m_bus.call(methodCall(QStringLiteral("GetCapabilities")), QDBus::Block, timeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
    m_capabilities = reply.arguments().first().toStringList();
    m_available = true;
    return true;
}

QString DesktopNotifications::summaryText(int count) {
    return count == 1
               ? QCoreApplication::translate("DesktopNotifications", "New mail")
               : QCoreApplication::translate("DesktopNotifications", "%n new messages", nullptr, count);
}

namespace {

// The size as people read it ("2.2 MB", "740 bytes"), not the inbox list's kilobyte column.
QString readableSize(const InboxRow &row) {
    if (row.sizeBytes <= 0) return oneDisplayLine(row.values.value(InboxRow::Size), 20).simplified();
    return QLocale().formattedDataSize(row.sizeBytes, 1, QLocale::DataSizeTraditionalFormat);
}

}  // namespace

QString DesktopNotifications::bodyText(const QList<InboxRow> &rows, bool markup) {
    QStringList lines;
    for (const InboxRow &row : rows.mid(0, kListedMessages)) {
        const QString from = row.values.value(InboxRow::From);
        const QString subject = row.caption.isEmpty()
                                    ? QCoreApplication::translate("DesktopNotifications", "(no subject)")
                                    : row.caption;
        // One line each: the header's folding and line breaks become single blanks.
        QString line = oneDisplayLine(QStringLiteral("%1: %2").arg(from, subject), kLineChars).simplified();
        line += QStringLiteral(" (%1)").arg(readableSize(row));
        lines << (markup ? line.toHtmlEscaped() : line);
    }
    if (rows.size() > kListedMessages)
        lines << QCoreApplication::translate("DesktopNotifications", "and %n more", nullptr,
                                             int(rows.size() - kListedMessages));
    return lines.join(QLatin1Char('\n'));
}

void DesktopNotifications::readInhibited() {
    if (!m_bus.isConnected()) return;
    QDBusMessage get = QDBusMessage::createMethodCall(kService, kPath, kProperties, QStringLiteral("Get"));
    get << kInterface << kInhibited;
    // Never waited for: a slow service must not hold up the program's start.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(get), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *w;
        // No service, or one older than the property: nothing inhibits the announcements.
        setInhibited(!reply.isError() && reply.value().variant().toBool());
    });
}

void DesktopNotifications::setInhibited(bool inhibited) {
    if (m_inhibited == inhibited) return;
    m_inhibited = inhibited;
    emit inhibitedChanged(inhibited);
}

void DesktopNotifications::onPropertiesChanged(const QString &interface, const QVariantMap &changed,
                                               const QStringList &invalidated) {
    if (interface != kInterface) return;
    if (changed.contains(kInhibited))
        setInhibited(changed.value(kInhibited).toBool());
    else if (invalidated.contains(kInhibited))
        readInhibited();
}

void DesktopNotifications::onServiceOwnerChanged(const QString &name, const QString &,
                                                 const QString &newOwner) {
    if (name != kService) return;
    if (newOwner.isEmpty())
        setInhibited(false);
    else
        readInhibited();
}

bool DesktopNotifications::announce(const QList<InboxRow> &rows) {
    if (rows.isEmpty() || m_inhibited) return false;
    if (!m_probed || !m_available) probe();
    if (!m_available) return false;
    m_rows = rows;
    QStringList actions;
    if (offersActions())
        actions << kDefault << QCoreApplication::translate("DesktopNotifications", "Show inbox") << kShowInbox
                << QCoreApplication::translate("DesktopNotifications", "Show inbox") << kPreview
                << QCoreApplication::translate("DesktopNotifications", "Preview") << kDelete
                << QCoreApplication::translate("DesktopNotifications", "Delete");
    const QString appId = QString::fromLatin1(build::kApplicationId);
    const QVariantMap hints{{QStringLiteral("desktop-entry"), appId},
                            {QStringLiteral("category"), QStringLiteral("email.arrived")},
                            {QStringLiteral("urgency"), QVariant::fromValue(uchar(1))}};
    QDBusMessage notify = methodCall(QStringLiteral("Notify"));
    notify << QStringLiteral("Pelnoria") << m_id << appId << summaryText(int(rows.size()))
           << bodyText(rows, m_capabilities.contains(QStringLiteral("body-markup"))) << actions << hints
           << qint32(-1);
    // Not waited for: a service that is slow to answer must not hold up the program.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(notify), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusPendingReply<quint32> reply = *w;
        if (reply.isError()) {
            // The service went away since it answered: the next announcement asks again. The
            // skinned notifier, the sound and the tray still announce this mail.
            m_probed = false;
            m_id = 0;
            return;
        }
        m_id = reply.value();
    });
    return true;
}

void DesktopNotifications::withdraw() {
    m_rows.clear();
    if (m_id == 0) return;
    QDBusMessage close = methodCall(QStringLiteral("CloseNotification"));
    close << m_id;
    m_bus.asyncCall(close);
    m_id = 0;
}

void DesktopNotifications::onActionInvoked(uint id, const QString &key) {
    if (id == 0 || id != m_id || m_rows.isEmpty()) return;  // another program's notification
    const QList<InboxRow> rows = m_rows;
    if (key == kShowInbox || key == kDefault) {
        emit showInboxRequested();
    } else if (key == kPreview) {
        emit previewRequested(rows.first());
    } else if (key == kDelete) {
        withdraw();  // its messages are on their way out
        emit deleteRequested(rows);
    }
}

void DesktopNotifications::onClosed(uint id, uint) {
    if (id == 0 || id != m_id) return;
    m_id = 0;
    m_rows.clear();
}

}  // namespace pelnoria
