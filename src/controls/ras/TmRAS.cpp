// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/ras/TmRAS.h"

#include "platform/Launchers.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>

namespace pelnoria {

namespace {

// The desktops' connection editors, in the order they are tried.
struct Editor {
    const char *program;
    QStringList arguments;
};
const QList<Editor> &editors() {
    static const QList<Editor> list = {
        {"nm-connection-editor", {QStringLiteral("--create")}},
        {"gnome-control-center", {QStringLiteral("network")}},
        {"kcmshell6", {QStringLiteral("kcm_networkmanagement")}},
        {"kcmshell5", {QStringLiteral("kcm_networkmanagement")}},
    };
    return list;
}

// Why NetworkManager turned an activation down, in the user's words.
QString refusalText(const QDBusError &error) {
    const QString name = error.name();
    if (name.endsWith(QLatin1String(".PermissionDenied")) || error.type() == QDBusError::AccessDenied)
        return QCoreApplication::translate("TmRAS", "not permitted to start the connection");
    if (name.endsWith(QLatin1String(".UnknownConnection")))
        return QCoreApplication::translate("TmRAS", "the connection profile was not found");
    if (name.endsWith(QLatin1String(".UnknownDevice")) ||
        name.endsWith(QLatin1String(".ConnectionNotAvailable")))
        return QCoreApplication::translate("TmRAS", "no device can carry the connection");
    if (error.type() == QDBusError::NoReply || error.type() == QDBusError::Timeout ||
        error.type() == QDBusError::TimedOut)
        return QCoreApplication::translate("TmRAS", "NetworkManager did not answer");
    return QCoreApplication::translate("TmRAS", "NetworkManager could not start the connection");
}

QString objectPath(const QVariant &value) { return value.value<QDBusObjectPath>().path(); }

}  // namespace

TmRAS::TmRAS(ProcessRunner &runner, TmRASOptions options, QObject *parent)
    : RasControl(parent),
      m_runner(runner),
      m_options(std::move(options)),
      m_stateText(ras::stateText(ras::kNone)),
      m_agent([this] {
          const QDBusReply<QString> owner = bus().interface()->serviceOwner(nm::kService);
          return owner.isValid() ? owner.value() : QString();
      }) {
    nm::registerDBusTypes();
    connect(&m_agent, &NmSecretAgent::secretsRequested, this, &TmRAS::secretsRequested);
    if (!m_options.busAddress.isEmpty())
        m_connectionName = QStringLiteral("pelnoria-dialup-%1").arg(quintptr(this), 0, 16);
}

TmRAS::~TmRAS() {
    if (!m_attached) return;
    stopAgent();
    QDBusConnection c = bus();
    if (m_agentExported) c.unregisterObject(nm::kSecretAgentPath);
    c.disconnect(nm::kService, QString(), nm::kActiveInterface, QStringLiteral("StateChanged"), this,
                 SLOT(activeStateChanged(uint, uint, QDBusMessage)));
    c.disconnect(nm::kService, nm::kManagerPath, nm::kPropertiesInterface,
                 QStringLiteral("PropertiesChanged"), this,
                 SLOT(managerPropertiesChanged(QString, QVariantMap, QStringList)));
    c.disconnect(nm::kService, nm::kSettingsPath, nm::kSettingsInterface, QStringLiteral("NewConnection"),
                 this, SLOT(profilesChanged(QDBusObjectPath)));
    c.disconnect(nm::kService, nm::kSettingsPath, nm::kSettingsInterface, QStringLiteral("ConnectionRemoved"),
                 this, SLOT(profilesChanged(QDBusObjectPath)));
    delete m_watcher;
    if (!m_connectionName.isEmpty()) QDBusConnection::disconnectFromBus(m_connectionName);
}

// ---------------------------------------------------------------------------------------------
// The bus

QDBusConnection TmRAS::bus() {
    // Reached on first use, so a program that never dials never touches the bus.
    QDBusConnection c =
        m_connectionName.isEmpty()
            ? QDBusConnection::systemBus()
            : (m_attached ? QDBusConnection(m_connectionName)
                          : QDBusConnection::connectToBus(m_options.busAddress, m_connectionName));
    if (!m_attached) attach(c);
    return c;
}

void TmRAS::attach(QDBusConnection &c) {
    m_attached = true;
    if (!c.isConnected()) return;  // no bus: NetworkManager counts as absent
    c.connect(nm::kService, QString(), nm::kActiveInterface, QStringLiteral("StateChanged"), this,
              SLOT(activeStateChanged(uint, uint, QDBusMessage)));
    c.connect(nm::kService, nm::kManagerPath, nm::kPropertiesInterface, QStringLiteral("PropertiesChanged"),
              this, SLOT(managerPropertiesChanged(QString, QVariantMap, QStringList)));
    c.connect(nm::kService, nm::kSettingsPath, nm::kSettingsInterface, QStringLiteral("NewConnection"), this,
              SLOT(profilesChanged(QDBusObjectPath)));
    c.connect(nm::kService, nm::kSettingsPath, nm::kSettingsInterface, QStringLiteral("ConnectionRemoved"),
              this, SLOT(profilesChanged(QDBusObjectPath)));
    m_watcher = new QDBusServiceWatcher(nm::kService, c, QDBusServiceWatcher::WatchForOwnerChange);
    connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString &, const QString &oldOwner, const QString &) {
                if (!oldOwner.isEmpty()) networkManagerLeft();
                m_profilesRead = false;  // a restarted NetworkManager names its profiles anew
                emit entriesChanged();
            });
    m_agentExported = c.registerObject(nm::kSecretAgentPath, &m_agent, QDBusConnection::ExportAllSlots);
}

QDBusMessage TmRAS::call(const QString &path, const QString &interface, const QString &method,
                         const QVariantList &args) {
    QDBusMessage message = QDBusMessage::createMethodCall(nm::kService, path, interface, method);
    message.setArguments(args);
    // Blocking without an event loop: these are the control's read properties, which answer at
    // once, and no event of the program may run inside them.
    return bus().call(message, QDBus::Block, m_options.callTimeoutMs);
}

std::optional<QVariantMap> TmRAS::properties(const QString &path, const QString &interface) {
    const QDBusMessage reply = call(path, nm::kPropertiesInterface, QStringLiteral("GetAll"), {interface});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
    return qdbus_cast<QVariantMap>(reply.arguments().constFirst());
}

QStringList TmRAS::activeConnections() {
    const QDBusMessage reply = call(nm::kManagerPath, nm::kPropertiesInterface, QStringLiteral("Get"),
                                    {nm::kManagerInterface, QStringLiteral("ActiveConnections")});
    QStringList out;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return out;
    const QVariant value = reply.arguments().constFirst().value<QDBusVariant>().variant();
    for (const QDBusObjectPath &path : qdbus_cast<QList<QDBusObjectPath>>(value)) out << path.path();
    return out;
}

// ---------------------------------------------------------------------------------------------
// Entries

bool TmRAS::readProfiles() {
    const QDBusMessage reply =
        call(nm::kSettingsPath, nm::kSettingsInterface, QStringLiteral("ListConnections"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        m_profiles.clear();
        m_profilesRead = false;  // asked again at the next use
        return false;
    }
    QList<Profile> profiles;
    for (const QDBusObjectPath &path : qdbus_cast<QList<QDBusObjectPath>>(reply.arguments().constFirst())) {
        const QDBusMessage settings = call(path.path(), nm::kProfileInterface, QStringLiteral("GetSettings"));
        // A profile removed since the list was made, or one this user may not read, is no entry.
        if (settings.type() != QDBusMessage::ReplyMessage || settings.arguments().isEmpty()) continue;
        const QVariantMap connection = qdbus_cast<nm::SettingsMap>(settings.arguments().constFirst())
                                           .value(QStringLiteral("connection"));
        const QString type = connection.value(QStringLiteral("type")).toString();
        if (!nm::isDialType(type)) continue;
        profiles.append({path.path(), connection.value(QStringLiteral("id")).toString(),
                         connection.value(QStringLiteral("uuid")).toString(), type});
    }
    // Ordered by name, so the settings' entry index names the same entry from run to run.
    std::sort(profiles.begin(), profiles.end(), [](const Profile &a, const Profile &b) {
        if (const int c = a.id.compare(b.id, Qt::CaseInsensitive)) return c < 0;
        if (const int c = a.id.compare(b.id)) return c < 0;
        return a.uuid < b.uuid;
    });
    m_profiles = profiles;
    m_profilesRead = true;
    return true;
}

const TmRAS::Profile *TmRAS::profileNamed(const QString &id) {
    if (!m_profilesRead) readProfiles();
    for (const Profile &p : m_profiles)
        if (p.id == id) return &p;
    return nullptr;
}

int TmRAS::EntryCount() {
    if (!m_profilesRead) readProfiles();
    return int(m_profiles.size());
}

QString TmRAS::EntryNames(int index) {
    if (!m_profilesRead) readProfiles();
    return index >= 0 && index < m_profiles.size() ? m_profiles[index].id : QString();
}

void TmRAS::Refresh() { readProfiles(); }

bool TmRAS::RASAvailable() {
    QDBusConnection c = bus();
    if (!c.isConnected()) return false;
    const QDBusReply<bool> registered = c.interface()->isServiceRegistered(nm::kService);
    return registered.isValid() && registered.value();
}

bool TmRAS::EntryConnected() {
    const Profile *profile = profileNamed(EntryName);
    if (!profile) return false;
    const QString path = profile->path;
    for (const QString &active : activeConnections()) {
        const std::optional<QVariantMap> props = properties(active, nm::kActiveInterface);
        if (props && objectPath(props->value(QStringLiteral("Connection"))) == path &&
            props->value(QStringLiteral("State")).toUInt() == nm::Activated)
            return true;
    }
    return false;
}

void TmRAS::LoadEntry() {
    if (!RASAvailable()) throw ERasError("NetworkManager does not answer");
    const Profile *profile = profileNamed(EntryName);
    if (!profile && readProfiles()) profile = profileNamed(EntryName);  // made since the list was read
    if (!profile) throw ERasError("no dial-up connection of that name");
    const Profile found = *profile;
    const QDBusMessage reply = call(found.path, nm::kProfileInterface, QStringLiteral("GetSettings"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        throw ERasError("the connection's settings cannot be read");
    const nm::SettingsMap settings = qdbus_cast<nm::SettingsMap>(reply.arguments().constFirst());
    m_loaded = LoadedEntry{found.path, found.id, nm::profileSecret(settings)};
    // A password the program gave stays for the later dials of the same entry.
    if (m_givenFor != found.id) {
        m_givenPassword.clear();
        m_givenFor = found.id;
    }
}

QString TmRAS::LogonPassword() const {
    if (!m_givenPassword.isEmpty()) return m_givenPassword;
    if (!m_loaded) return QString();
    if (m_loaded->secret && m_loaded->secret->askedFromUser()) return QString();
    return kSecretKeptBySystem;
}

void TmRAS::setLogonPassword(const QString &password) {
    m_givenPassword = password;
    m_givenFor = m_loaded ? m_loaded->id : EntryName;
}

bool TmRAS::NewEntry() {
    for (const Editor &editor : editors()) {
        const QString name = QLatin1String(editor.program);
        const QString program = m_options.editorSearchPaths.isEmpty()
                                    ? QStandardPaths::findExecutable(name)
                                    : QStandardPaths::findExecutable(name, m_options.editorSearchPaths);
        if (!program.isEmpty()) return m_runner.startDetached(program, editor.arguments, QString());
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Dialling

void TmRAS::setState(int state, const QString &text) {
    if (state == m_state && text == m_stateText) return;
    m_state = state;
    m_stateText = text;
    emit OnProgress(state);
}

void TmRAS::disconnectedFor(uint reason, const QString &why) {
    for (int state : ras::statesToDisconnected(m_state, reason))
        setState(state, state == ras::kDisconnected && !why.isEmpty()
                            ? QCoreApplication::translate("TmRAS", "Disconnected: ") + why
                            : ras::stateText(state, reason));
}

void TmRAS::Dial() {
    if (m_dialling && m_loaded && m_dialProfile == m_loaded->path) return;  // under way; its end is reported
    const int generation = ++m_dialGeneration;
    if (!m_loaded) {
        m_dialling = true;
        QTimer::singleShot(0, this, [this, generation] {
            if (generation == m_dialGeneration && m_dialling)
                failDial(nm::ReasonUnknown,
                         QCoreApplication::translate("TmRAS", "no dial-up connection was loaded"));
        });
        return;
    }
    // A dial of another entry still under way is left to itself: what it brings up stays ours.
    m_dialling = true;
    m_dialProfile = m_loaded->path;
    m_dialActive.clear();
    m_secretAsked = false;
    m_hangUpRequested = false;
    m_early.clear();
    startAgent();

    QDBusConnection c = bus();
    QDBusMessage message = QDBusMessage::createMethodCall(
        nm::kService, nm::kManagerPath, nm::kManagerInterface, QStringLiteral("ActivateConnection"));
    message.setArguments({QVariant::fromValue(QDBusObjectPath(m_loaded->path)),
                          QVariant::fromValue(QDBusObjectPath(QStringLiteral("/"))),
                          QVariant::fromValue(QDBusObjectPath(QStringLiteral("/")))});
    auto *watcher = new QDBusPendingCallWatcher(c.asyncCall(message), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
        if (!reply.isError()) m_ours.insert(reply.value().path());
        if (generation != m_dialGeneration || !m_dialling) return;
        if (reply.isError())
            failDial(nm::ReasonUnknown, refusalText(reply.error()));
        else
            activationStarted(reply.value().path());
    });
}

void TmRAS::activationStarted(const QString &path) {
    m_dialActive = path;
    if (m_hangUpRequested) deactivate(path);
    // Reports sent before the reply named the activation belong to it.
    const auto early = m_early.constFind(path);
    if (early != m_early.constEnd()) {
        const QPair<uint, uint> report = *early;
        m_early.clear();
        applyActiveState(path, report.first, report.second);
        return;
    }
    m_early.clear();
    const std::optional<QVariantMap> props = properties(path, nm::kActiveInterface);
    if (!props)  // already gone again
        applyActiveState(path, nm::Deactivated, nm::ReasonUnknown);
    else
        applyActiveState(path, props->value(QStringLiteral("State")).toUInt(), nm::ReasonNone);
}

void TmRAS::activeStateChanged(uint state, uint reason, const QDBusMessage &message) {
    const QString path = message.path();
    if (m_dialling && m_dialActive.isEmpty() && !m_ours.contains(path)) {
        if (m_early.size() < 64) m_early.insert(path, {state, reason});
        emit connectionsChanged();
        return;
    }
    applyActiveState(path, state, reason);
}

void TmRAS::applyActiveState(const QString &path, uint state, uint reason) {
    if (m_dialling && path == m_dialActive) {
        switch (state) {
            case nm::Activating:
                setState(ras::activatingState(m_secretAsked),
                         ras::stateText(ras::activatingState(m_secretAsked)));
                break;
            case nm::Activated:
                m_current = path;
                setState(ras::kConnected, ras::stateText(ras::kConnected));
                endDial(true, nm::ReasonNone);
                break;
            case nm::Deactivated:
                m_ours.remove(path);
                disconnectedFor(reason);
                endDial(false, reason);
                break;
            default:
                break;
        }
    } else if (state == nm::Deactivated && m_ours.remove(path) && path == m_current) {
        m_current.clear();
        disconnectedFor(reason);
    }
    emit connectionsChanged();
}

void TmRAS::managerPropertiesChanged(const QString &interface, const QVariantMap &changed,
                                     const QStringList &) {
    if (interface != nm::kManagerInterface || !changed.contains(QStringLiteral("ActiveConnections"))) return;
    QSet<QString> listed;
    for (const QDBusObjectPath &p :
         qdbus_cast<QList<QDBusObjectPath>>(changed.value(QStringLiteral("ActiveConnections"))))
        listed.insert(p.path());
    // An activation of ours that left the list without a last report has ended all the same.
    const QSet<QString> ours = m_ours;
    for (const QString &path : ours)
        if (!listed.contains(path)) applyActiveState(path, nm::Deactivated, nm::ReasonUnknown);
    emit connectionsChanged();
}

void TmRAS::profilesChanged(const QDBusObjectPath &) { emit entriesChanged(); }

void TmRAS::failDial(uint reason, const QString &why) {
    disconnectedFor(reason, why);
    endDial(false, reason);
}

void TmRAS::endDial(bool connected, uint reason) {
    m_dialling = false;
    m_dialActive.clear();
    m_early.clear();
    stopAgent();
    if (connected)
        emit OnDone();
    else
        emit OnAsyncError(int(reason));
}

void TmRAS::HangUp() {
    if (m_dialling && m_dialActive.isEmpty()) m_hangUpRequested = true;  // deactivated once named
    const QSet<QString> ours = m_ours;
    for (const QString &path : ours) deactivate(path);
}

void TmRAS::deactivate(const QString &path) {
    QDBusMessage message = QDBusMessage::createMethodCall(
        nm::kService, nm::kManagerPath, nm::kManagerInterface, QStringLiteral("DeactivateConnection"));
    message.setArguments({QVariant::fromValue(QDBusObjectPath(path))});
    auto *watcher = new QDBusPendingCallWatcher(bus().asyncCall(message), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, path] {
        watcher->deleteLater();
        const QDBusPendingReply<> reply = *watcher;
        if (!reply.isError()) return;  // the end arrives as a state report
        const QString name = reply.error().name();
        // One that is no longer active has ended already; any other refusal leaves it up, which
        // the hang-up step sees and says.
        if (name.endsWith(QLatin1String(".ConnectionNotActive")) ||
            name.endsWith(QLatin1String(".UnknownConnection")) || !properties(path, nm::kActiveInterface))
            applyActiveState(path, nm::Deactivated, nm::ReasonUserDisconnected);
    });
}

// ---------------------------------------------------------------------------------------------
// The secret agent

void TmRAS::startAgent() {
    if (!m_loaded || !m_loaded->secret) return;
    const bool given = !m_givenPassword.trimmed().isEmpty();
    if (!given && !m_loaded->secret->askedFromUser()) return;  // NetworkManager has what it needs
    m_agent.offer(m_loaded->path, *m_loaded->secret, m_givenPassword);
    if (m_agentRegistered || !m_agentExported) return;
    const QDBusMessage reply = call(nm::kAgentManagerPath, nm::kAgentManagerInterface,
                                    QStringLiteral("Register"), {kAgentIdentifier});
    // A refused registration does not stop the dial: NetworkManager may find the secret with
    // another agent, and without it the dial ends with NetworkManager's reason.
    m_agentRegistered = reply.type() == QDBusMessage::ReplyMessage;
}

void TmRAS::stopAgent() {
    m_agent.withdraw();
    if (!m_agentRegistered) return;
    m_agentRegistered = false;
    // Not answered or refused: NetworkManager forgets an agent anyway once its connection leaves
    // the bus, and a withdrawn offer answers nothing in the meantime.
    call(nm::kAgentManagerPath, nm::kAgentManagerInterface, QStringLiteral("Unregister"));
}

void TmRAS::secretsRequested(const QString &profilePath) {
    if (!m_dialling || profilePath != m_dialProfile) return;
    m_secretAsked = true;
    setState(ras::kAuthenticate, ras::stateText(ras::kAuthenticate));
}

void TmRAS::networkManagerLeft() {
    m_ours.clear();
    m_early.clear();
    m_current.clear();
    m_agentRegistered = false;  // a new NetworkManager knows no agents
    if (m_dialling) {
        disconnectedFor(nm::ReasonServiceStopped);
        endDial(false, nm::ReasonServiceStopped);
    } else if (m_state == ras::kConnected) {
        disconnectedFor(nm::ReasonServiceStopped);
    }
    emit connectionsChanged();
}

}  // namespace pelnoria
