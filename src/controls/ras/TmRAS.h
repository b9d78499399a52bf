// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/ras/NetworkManagerApi.h"
#include "controls/ras/NmSecretAgent.h"
#include "controls/ras/RasControl.h"
#include "controls/ras/RasStates.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

#include <optional>

class QDBusServiceWatcher;

namespace pelnoria {

class ProcessRunner;

struct TmRASOptions {
    // The bus NetworkManager is reached on; empty: the system bus (which DBUS_SYSTEM_BUS_ADDRESS
    // may name). Tests hand in a private bus.
    QString busAddress;
    // Where NetworkManager keeps its connection profiles.
    QString connectionFolder = QStringLiteral("/etc/NetworkManager/system-connections");
    // Where the connection editors of NewEntry are looked for; empty: the PATH.
    QStringList editorSearchPaths;
    // The longest a question to NetworkManager may take before it counts as unanswered.
    int callTimeoutMs = 5000;
};

// The dial-up control over NetworkManager's D-Bus API. The entries are NetworkManager's
// connection profiles of the dial-up kinds (nm::isDialType), in the order of their names;
// dialling activates the loaded profile and hanging up deactivates only what this control
// activated. NetworkManager's activation states are reported in the control's own numbering
// (RasStates.h). A password typed for the dial reaches NetworkManager through a secret agent
// registered for the time of the dial; secrets NetworkManager keeps itself are never read out.
class TmRAS final : public RasControl {
    Q_OBJECT
public:
    // The name the secret agent registers under.
    static inline const QString kAgentIdentifier = QStringLiteral("com.quorvane.Pelnoria");
    // What LogonPassword reads for a profile whose password NetworkManager keeps itself, or
    // that needs none: there is a password, and the program need not ask for one.
    static inline const QString kSecretKeptBySystem = QStringLiteral("(kept by NetworkManager)");

    explicit TmRAS(ProcessRunner &runner, TmRASOptions options = {}, QObject *parent = nullptr);
    ~TmRAS() override;

    QString LogonPassword() const override;
    void setLogonPassword(const QString &password) override;
    int EntryCount() override;
    QString EntryNames(int index) override;
    bool RASAvailable() override;
    int ConnectState() const override { return m_state; }
    QString ConnectStateString() const override { return m_stateText; }
    bool EntryConnected() override;
    bool Dialling() const override { return m_dialling; }
    void LoadEntry() override;
    void Dial() override;
    void HangUp() override;
    bool NewEntry() override;
    void Refresh() override;
    QString connectionFolder() const override { return m_options.connectionFolder; }

    // Whether the secret agent is registered with NetworkManager now (only during a dial).
    bool agentRegistered() const { return m_agentRegistered; }

private Q_SLOTS:
    void activeStateChanged(uint state, uint reason, const QDBusMessage &message);
    void managerPropertiesChanged(const QString &interface, const QVariantMap &changed,
                                  const QStringList &invalidated);
    void profilesChanged(const QDBusObjectPath &path);

private:
    struct Profile {
        QString path, id, uuid, type;
    };
    struct LoadedEntry {
        QString path, id;
        std::optional<nm::ProfileSecret> secret;
    };

    QDBusConnection bus();
    void attach(QDBusConnection &connection);
    QDBusMessage call(const QString &path, const QString &interface, const QString &method,
                      const QVariantList &args = {});
    std::optional<QVariantMap> properties(const QString &path, const QString &interface);
    QStringList activeConnections();
    bool readProfiles();  // false when NetworkManager did not answer
    const Profile *profileNamed(const QString &id);

    void setState(int state, const QString &text);
    void disconnectedFor(uint reason, const QString &why = {});
    void applyActiveState(const QString &path, uint state, uint reason);
    void activationStarted(const QString &path);
    void failDial(uint reason, const QString &why);
    void endDial(bool connected, uint reason);
    void deactivate(const QString &path);
    void startAgent();
    void stopAgent();
    void secretsRequested(const QString &profilePath);
    void networkManagerLeft();

    ProcessRunner &m_runner;
    TmRASOptions m_options;
    QString m_connectionName;  // our own connection to options.busAddress; empty: the system bus
    bool m_attached = false;
    QDBusServiceWatcher *m_watcher = nullptr;

    QList<Profile> m_profiles;
    bool m_profilesRead = false;
    std::optional<LoadedEntry> m_loaded;
    QString m_givenPassword;  // set by the program; kept for later dials of the same entry
    QString m_givenFor;       // the entry it was given for

    int m_state = ras::kNone;
    QString m_stateText;
    bool m_dialling = false;
    int m_dialGeneration = 0;
    QString m_dialProfile;  // the profile being dialled
    QString m_dialActive;   // its active connection, once NetworkManager has named it
    bool m_secretAsked = false;
    bool m_hangUpRequested = false;  // HangUp came before NetworkManager named the activation
    QString m_current;               // the active connection of the last dial that connected
    QSet<QString> m_ours;            // every active connection this control started
    // State reports of active connections seen before the activation they belong to was named.
    QHash<QString, QPair<uint, uint>> m_early;

    NmSecretAgent m_agent;
    bool m_agentExported = false;
    bool m_agentRegistered = false;
};

}  // namespace pelnoria
