// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>

class QDBusServiceWatcher;

namespace pelnoria {

// One picture of a StatusNotifierItem icon: ARGB32 pixels in network byte order.
struct SniPixmap {
    int width = 0;
    int height = 0;
    QByteArray argb;
};
using SniPixmaps = QList<SniPixmap>;
// The item's tool tip: an icon (none here), a title and a text.
struct SniToolTip {
    QString iconName;
    SniPixmaps iconPixmaps;
    QString title;
    QString text;
};

// The program's icon in a StatusNotifierItem tray (KDE Plasma, LXQt, XFCE, GNOME with the
// AppIndicator extension), exported on the session bus as org.kde.StatusNotifierItem and
// registered with the panel's org.kde.StatusNotifierWatcher.
//
// Qt's own tray icon speaks this protocol too, but it hands the host's Activate on as a single
// click and cannot show the item as needing attention without a desktop notification of its own.
// This item tells the program what the host asked for, and keeps its status in the program's
// hands. A panel that restarts finds the item again: it registers anew whenever a watcher appears.
class StatusNotifierItem : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ Category)
    Q_PROPERTY(QString Id READ Id)
    Q_PROPERTY(QString Title READ Title)
    Q_PROPERTY(QString Status READ Status)
    Q_PROPERTY(int WindowId READ WindowId)
    Q_PROPERTY(QString IconName READ IconName)
    Q_PROPERTY(pelnoria::SniPixmaps IconPixmap READ IconPixmap)
    Q_PROPERTY(QString OverlayIconName READ OverlayIconName)
    Q_PROPERTY(pelnoria::SniPixmaps OverlayIconPixmap READ OverlayIconPixmap)
    Q_PROPERTY(QString AttentionIconName READ AttentionIconName)
    Q_PROPERTY(pelnoria::SniPixmaps AttentionIconPixmap READ AttentionIconPixmap)
    Q_PROPERTY(QString AttentionMovieName READ AttentionMovieName)
    Q_PROPERTY(pelnoria::SniToolTip ToolTip READ ToolTip)
    Q_PROPERTY(bool ItemIsMenu READ ItemIsMenu)
public:
    static QString watcherService() { return QStringLiteral("org.kde.StatusNotifierWatcher"); }
    static QString itemPath() { return QStringLiteral("/StatusNotifierItem"); }
    // Whether a panel shows such items on bus: the watcher runs and reports a host. Qt asks the
    // same question when it chooses its own kind of tray icon.
    static bool hostAvailable(const QDBusConnection &bus);

    StatusNotifierItem(const QDBusConnection &bus, const QString &id, QObject *parent = nullptr);
    ~StatusNotifierItem() override;

    // Puts the item on the bus and registers it with the watcher. False, with errorText(), when
    // the bus refuses; a missing watcher is no failure: the item registers once one appears.
    bool show();
    void hide();
    bool isShown() const { return m_shown; }
    QString serviceName() const { return m_serviceName; }
    QString errorText() const { return m_error; }

    void setIcon(const QIcon &icon);
    void setAttentionIcon(const QIcon &icon);
    // NeedsAttention (the host shows the attention icon) or Active.
    void setNeedsAttention(bool attention);
    // Plain text: escaped here, since hosts read the tool tip as markup.
    void setToolTip(const QString &title, const QString &text);

    QString Category() const { return QStringLiteral("Communications"); }
    QString Id() const { return m_id; }
    QString Title() const { return m_id; }
    QString Status() const {
        return m_attention ? QStringLiteral("NeedsAttention") : QStringLiteral("Active");
    }
    int WindowId() const { return 0; }
    QString IconName() const { return {}; }
    SniPixmaps IconPixmap() const { return m_icon; }
    QString OverlayIconName() const { return {}; }
    SniPixmaps OverlayIconPixmap() const { return {}; }
    QString AttentionIconName() const { return {}; }
    SniPixmaps AttentionIconPixmap() const { return m_attentionIcon; }
    QString AttentionMovieName() const { return {}; }
    SniToolTip ToolTip() const { return m_toolTip; }
    bool ItemIsMenu() const { return false; }

    // The pictures of icon at the sizes panels use, as the protocol carries them.
    static SniPixmaps pixmapsOf(const QIcon &icon);

public slots:
    Q_SCRIPTABLE void Activate(int x, int y);
    Q_SCRIPTABLE void SecondaryActivate(int x, int y);
    Q_SCRIPTABLE void ContextMenu(int x, int y);
    Q_SCRIPTABLE void Scroll(int delta, const QString &orientation);

signals:
    Q_SCRIPTABLE void NewTitle();
    Q_SCRIPTABLE void NewIcon();
    Q_SCRIPTABLE void NewAttentionIcon();
    Q_SCRIPTABLE void NewOverlayIcon();
    Q_SCRIPTABLE void NewToolTip();
    Q_SCRIPTABLE void NewStatus(const QString &status);

    // What the host asked for, on the program's side (not on the bus).
    void activated();
    void secondaryActivated();
    void contextMenuRequested(const QPoint &globalPosition);

private:
    void registerWithWatcher();

    QDBusConnection m_bus;
    QString m_id;
    QString m_serviceName;
    bool m_shown = false;
    bool m_attention = false;
    SniPixmaps m_icon;
    SniPixmaps m_attentionIcon;
    SniToolTip m_toolTip;
    QString m_error;
    QDBusServiceWatcher *m_watcher = nullptr;
};

QDBusArgument &operator<<(QDBusArgument &argument, const SniPixmap &pixmap);
const QDBusArgument &operator>>(const QDBusArgument &argument, SniPixmap &pixmap);
QDBusArgument &operator<<(QDBusArgument &argument, const SniToolTip &toolTip);
const QDBusArgument &operator>>(const QDBusArgument &argument, SniToolTip &toolTip);

}  // namespace pelnoria

Q_DECLARE_METATYPE(pelnoria::SniPixmap)
Q_DECLARE_METATYPE(pelnoria::SniToolTip)
