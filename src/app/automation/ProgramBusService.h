// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <functional>

namespace pelnoria {

// The running program on the session bus, for scripts and desktop tools:
//   methods    Check() -> bool (false: a check, deletion or preview is under way, or the program
//              waits for the user in a window of its own), ShowInbox(),
//              ShowInboxWithToken(token) (as ShowInbox, with the desktop's activation token of
//              the start that asked, so the window may come to the front),
//              ShowNotifier(), Quit() (the orderly end, as from the tray menu)
//   properties WaitingCount (messages the last check listed), Busy (a check, deletion or preview
//              runs); a change is announced with org.freedesktop.DBus.Properties.PropertiesChanged
//   signal     NewMail(count): a check found count messages that the one before had not listed.
// The commands run on the next turn of the event loop, after the caller has its answer: a check
// waits between accounts and the end closes the program, neither inside a bus call.
class ProgramBusService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.quorvane.Pelnoria")
    Q_PROPERTY(int WaitingCount READ WaitingCount)
    Q_PROPERTY(bool Busy READ Busy)
public:
    struct Commands {
        // Whether a check may start now (beside Busy); none: whenever the program is not busy.
        std::function<bool()> mayCheck;
        std::function<void()> check;
        // The activation token (XDG_ACTIVATION_TOKEN, DESKTOP_STARTUP_ID) of the start that asked;
        // empty when there is none or it was not usable.
        std::function<void(const QString &activationToken)> showInbox;
        std::function<void()> showNotifier;
        std::function<void()> quit;
    };
    static QString interfaceName() { return QStringLiteral("com.quorvane.Pelnoria"); }
    // "/com/quorvane/Pelnoria" for the service name "com.quorvane.Pelnoria".
    static QString objectPathOf(const QString &serviceName);
    // A token as long as the desktop's tokens get, of printable ASCII; anything else is no token.
    static constexpr int kMaxTokenChars = 512;

    explicit ProgramBusService(Commands commands, QObject *parent = nullptr);
    ~ProgramBusService() override;

    // Exports the interface and takes serviceName on bus. False, with errorText() in the user's
    // words, when the bus is not there or the name belongs to another program (a Pelnoria running
    // on another profile): the program then runs without it.
    bool registerOn(const QDBusConnection &bus, const QString &serviceName);
    QString errorText() const { return m_error; }

    void setWaitingCount(int count);
    void setBusy(bool busy);
    void announceNewMail(int count);

    int WaitingCount() const { return m_waitingCount; }
    bool Busy() const { return m_busy; }

public slots:
    bool Check();
    void ShowInbox();
    void ShowInboxWithToken(const QString &activationToken);
    void ShowNotifier();
    void Quit();

signals:
    void NewMail(int count);

private:
    void later(const std::function<void()> &command);
    void propertyChanged(const QString &name, const QVariant &value);

    Commands m_commands;
    QDBusConnection m_bus{QString()};
    QString m_serviceName;
    QString m_path;
    bool m_registered = false;
    QString m_error;
    int m_waitingCount = 0;
    bool m_busy = false;
};

}  // namespace pelnoria
