// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StatusNotifierItem.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusServiceWatcher>
#include <QImage>
#include <QtEndian>

namespace pelnoria {

namespace {

// Keeps a tray item's pictures, status and tool tip, and exports them on the session bus for a
// panel to read. The constructor registers the D-Bus types before show() exports the object, takes
// the service name and announces it to the watcher. Setters store their value at any time, but
// signal a change only while m_shown is true; the host then reads the new property itself, except
// for the status, which travels in the signal. Host calls go the other way and become queued Qt
// signals.
void registerTypes() {
    static const bool once = [] {
        qDBusRegisterMetaType<SniPixmap>();
        qDBusRegisterMetaType<SniPixmaps>();
        qDBusRegisterMetaType<SniToolTip>();
        return true;
    }();
    Q_UNUSED(once);
}

}  // namespace

// Field order is the wire format, a structure of two integers and a byte array; the reading
// operator below must take the fields in the same order.
QDBusArgument &operator<<(QDBusArgument &argument, const SniPixmap &pixmap) {
    argument.beginStructure();
    argument << pixmap.width << pixmap.height << pixmap.argb;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, SniPixmap &pixmap) {
    argument.beginStructure();
    argument >> pixmap.width >> pixmap.height >> pixmap.argb;
    argument.endStructure();
    return argument;
}

// The picture list is a nested array of structures, written with the SniPixmap operator above.
// Even an empty list must be written, or the fields after it would no longer match the type.
QDBusArgument &operator<<(QDBusArgument &argument, const SniToolTip &toolTip) {
    argument.beginStructure();
    argument << toolTip.iconName << toolTip.iconPixmaps << toolTip.title << toolTip.text;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, SniToolTip &toolTip) {
    argument.beginStructure();
    argument >> toolTip.iconName >> toolTip.iconPixmaps >> toolTip.title >> toolTip.text;
    argument.endStructure();
    return argument;
}

bool StatusNotifierItem::hostAvailable(const QDBusConnection &bus) {
    // The connection is tested first because the interface is only usable on a connected bus;
    // without a watcher the answer is false at once, with no call made.
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(watcherService())) return false;
    QDBusMessage get = QDBusMessage::createMethodCall(
        watcherService(), QStringLiteral("/StatusNotifierWatcher"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << watcherService() << QStringLiteral("IsStatusNotifierHostRegistered");
    const QDBusMessage reply = bus.call(get, QDBus::Block, 2000);
    // Get returns its value wrapped in a variant, so it is unwrapped twice before the bool is
    // read. An error, a timeout after 2000 ms or an empty reply counts as no host.
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
           reply.arguments().constFirst().value<QDBusVariant>().variant().toBool();
}

SniPixmaps StatusNotifierItem::pixmapsOf(const QIcon &icon) {
    SniPixmaps pixmaps;
    for (int size : {16, 22, 24, 32, 48, 64}) {
        // An icon may yield a pixmap of another size than requested, so it is scaled to exactly
        // size by size. ARGB32 gives one 32-bit value per pixel, which the copy below relies on.
        const QImage image =
            icon.pixmap(size, size).toImage().scaled(size, size).convertToFormat(QImage::Format_ARGB32);
        // An icon without a picture gives null images, so the returned list is then empty.
        if (image.isNull()) continue;
        SniPixmap p{image.width(), image.height(), QByteArray()};
        // Four bytes per pixel: the 16 by 16 picture takes 1024 bytes.
        p.argb.resize(qsizetype(image.width()) * image.height() * 4);
        auto *out = reinterpret_cast<quint32 *>(p.argb.data());
        for (int y = 0; y < image.height(); ++y) {
            const auto *line = reinterpret_cast<const quint32 *>(image.constScanLine(y));
            // Swaps bytes where the machine is little-endian: the pixel 0x80FF0000 is stored as 80
            // FF 00 00, alpha first. Reading by scan line keeps any row padding out of the result.
            for (int x = 0; x < image.width(); ++x) *out++ = qToBigEndian(line[x]);
        }
        pixmaps << p;
    }
    return pixmaps;
}

StatusNotifierItem::StatusNotifierItem(const QDBusConnection &bus, const QString &id, QObject *parent)
    : QObject(parent), m_bus(bus), m_id(id) {
    registerTypes();
    m_toolTip.title = id;
    // The well-known name the protocol suggests: one item per process here.
    m_serviceName = QStringLiteral("org.kde.StatusNotifierItem-%1-1").arg(QCoreApplication::applicationPid());
}

StatusNotifierItem::~StatusNotifierItem() { hide(); }

bool StatusNotifierItem::show() {
    if (m_shown) return true;
    m_error.clear();
    if (!m_bus.isConnected()) {
        m_error =
            QCoreApplication::translate("StatusNotifierItem", "No session bus was found for the tray icon.");
        return false;
    }
    // The object is exported before the name is taken, so a host that finds the name can already
    // read the item.
    if (!m_bus.registerObject(itemPath(), this,
                              QDBusConnection::ExportScriptableSlots |
                                  QDBusConnection::ExportScriptableSignals |
                                  QDBusConnection::ExportAllProperties)) {
        m_error = QCoreApplication::translate("StatusNotifierItem",
                                              "The tray icon cannot be put on the session bus: %1")
                      .arg(m_bus.lastError().message());
        return false;
    }
    if (!m_bus.registerService(m_serviceName)) {
        // Undoes the export, so a failed show() leaves nothing on the bus and can be tried again.
        m_bus.unregisterObject(itemPath());
        m_error =
            QCoreApplication::translate("StatusNotifierItem", "The tray icon's name %1 cannot be taken: %2")
                .arg(m_serviceName, m_bus.lastError().message());
        return false;
    }
    m_shown = true;
    // A panel that starts (or restarts) after the program has a new watcher: register with it too.
    m_watcher =
        new QDBusServiceWatcher(watcherService(), m_bus, QDBusServiceWatcher::WatchForRegistration, this);
    connect(m_watcher, &QDBusServiceWatcher::serviceRegistered, this,
            &StatusNotifierItem::registerWithWatcher);
    // The signal reports only later registrations, so a watcher that already runs must be told
    // here.
    registerWithWatcher();
    return true;
}

// Also run by the destructor; the m_shown test makes a second call harmless.
void StatusNotifierItem::hide() {
    if (!m_shown) return;
    m_shown = false;
    // Goes first, so that a watcher appearing later cannot announce an item that is being
    // withdrawn.
    delete m_watcher;
    m_watcher = nullptr;
    // The watcher forgets an item whose name goes away.
    m_bus.unregisterService(m_serviceName);
    m_bus.unregisterObject(itemPath());
}

void StatusNotifierItem::registerWithWatcher() {
    QDBusMessage call =
        QDBusMessage::createMethodCall(watcherService(), QStringLiteral("/StatusNotifierWatcher"),
                                       watcherService(), QStringLiteral("RegisterStatusNotifierItem"));
    call << m_serviceName;
    // Not waited for: the watcher may call back (Get of the properties) before it answers.
    m_bus.asyncCall(call);
}

// The signal carries no picture, so m_icon must be replaced before it is sent: the host answers by
// reading IconPixmap.
void StatusNotifierItem::setIcon(const QIcon &icon) {
    m_icon = pixmapsOf(icon);
    if (m_shown) emit NewIcon();
}

void StatusNotifierItem::setAttentionIcon(const QIcon &icon) {
    m_attentionIcon = pixmapsOf(icon);
    if (m_shown) emit NewAttentionIcon();
}

void StatusNotifierItem::setNeedsAttention(bool attention) {
    if (attention == m_attention) return;
    m_attention = attention;
    // Status() is built from m_attention, which is why the field is set before this line.
    if (m_shown) emit NewStatus(Status());
}

void StatusNotifierItem::setToolTip(const QString &title, const QString &text) {
    // Compared in escaped form because that is what m_toolTip holds: "A & B" is stored as "A &amp;
    // B", and the raw text would look like a change at every call.
    const QString escapedTitle = title.toHtmlEscaped(), escapedText = text.toHtmlEscaped();
    if (escapedTitle == m_toolTip.title && escapedText == m_toolTip.text) return;
    m_toolTip.title = escapedTitle;
    m_toolTip.text = escapedText;
    if (m_shown) emit NewToolTip();
}

// The host's calls come from the bus; the program answers them on the next turn of its event
// loop, so that a window opened for them does not run inside the bus call.
void StatusNotifierItem::Activate(int, int) {
    QMetaObject::invokeMethod(this, &StatusNotifierItem::activated, Qt::QueuedConnection);
}

void StatusNotifierItem::SecondaryActivate(int, int) {
    QMetaObject::invokeMethod(this, &StatusNotifierItem::secondaryActivated, Qt::QueuedConnection);
}

void StatusNotifierItem::ContextMenu(int x, int y) {
    // x and y are captured by value because the lambda runs after this method has returned. With
    // this as its context, the queued call is dropped if the item is destroyed first.
    QMetaObject::invokeMethod(
        this, [this, x, y] { emit contextMenuRequested(QPoint(x, y)); }, Qt::QueuedConnection);
}

void StatusNotifierItem::Scroll(int, const QString &) {}  // the wheel means nothing to the icon

}  // namespace pelnoria
