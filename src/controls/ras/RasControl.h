// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <stdexcept>

namespace pelnoria {

// Raised by LoadEntry when the entry cannot be loaded.
class ERasError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The dial-up control as the program drives it: the system's dial-up entries, dialling one
// and hanging up what it dialled. States are those of controls/ras/RasStates.h. A dial ends
// later, on a later turn of the event loop, with OnDone or OnAsyncError, and OnProgress tells of
// every state change on the way. The connection and hang-up steps talk to this interface, so
// tests can put a scripted control in its place.
class RasControl : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~RasControl() override = default;

    // Written properties.
    QString PhoneBook;  // where the system keeps its entries; only set after a failed load
    QString EntryName;  // the entry to load, dial or test

    // The password given for the dial. Reading it after LoadEntry tells whether the loaded entry
    // still needs one: empty when the system will ask for it at the dial and none was given.
    virtual QString LogonPassword() const = 0;
    virtual void setLogonPassword(const QString &password) = 0;

    virtual int EntryCount() = 0;
    virtual QString EntryNames(int index) = 0;  // empty outside 0 .. EntryCount() - 1
    virtual bool RASAvailable() = 0;            // the system's dial-up service answers
    virtual int ConnectState() const = 0;
    virtual QString ConnectStateString() const = 0;
    virtual bool EntryConnected() = 0;  // the entry named by EntryName is connected now
    // Whether a dial of this control has not ended yet (one whose wait was given up included).
    virtual bool Dialling() const = 0;

    // Loads the dialling parameters of EntryName. Throws ERasError when it cannot.
    virtual void LoadEntry() = 0;
    // Starts dialling the loaded entry; every outcome, failures too, arrives as an event.
    virtual void Dial() = 0;
    // Ends the connections this control dialled (also one still being dialled); others stay.
    virtual void HangUp() = 0;
    // Lets the user create a new entry; false when no program for it is there.
    virtual bool NewEntry() = 0;
    // Reads the entries again; EntryCount and EntryNames give the new list afterwards.
    virtual void Refresh() = 0;

    // Where the system keeps its entries, for the message when an entry cannot be loaded.
    virtual QString connectionFolder() const = 0;

signals:
    void OnDone();
    void OnProgress(int connectState);
    void OnAsyncError(int errorCode);
    // An entry was connected or disconnected, by this control or anyone else.
    void connectionsChanged();
    // Entries were added or removed; Refresh() reads the new list.
    void entriesChanged();
};

}  // namespace pelnoria
