// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The settings store: an in-memory hive of keys and typed values, loaded once from the
// profile's user.reg (the REGEDIT4 text form) and saved atomically, and TRegistry, the
// accessor through which every part of the program reads and writes it.
//
// This header fixes the interface the rest of the program uses.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>

namespace pelnoria {

// A wrong value type, a binary value that is not 8 bytes long, a missing value read without
// a test, a key that cannot be created or a value that cannot be written. It ends the loading
// or saving step in which it occurs; the step's caller reports what() to the user.
class ERegistryException : public std::runtime_error {
public:
    explicit ERegistryException(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

enum class RootKey { CurrentUser, LocalMachine, ClassesRoot };

class RegistryHiveData;  // the tree (platform/RegistryTree.h)
struct RegValue;

// The registry's roots. HKEY_CURRENT_USER is backed by a file; HKEY_LOCAL_MACHINE and
// HKEY_CLASSES_ROOT are empty and read-only on this platform (a test may fill them through
// rootForTest()).
class RegistryHive {
public:
    RegistryHive();  // empty, not backed by a file: for tests
    ~RegistryHive();
    RegistryHive(const RegistryHive &) = delete;
    RegistryHive &operator=(const RegistryHive &) = delete;

    struct LoadResult {
        bool ok = true;           // false: the file is damaged or cannot be read
        bool unreadable = false;  // it exists but cannot be read: left as it is, never saved over
        QString damagedCopy;      // where a damaged file was moved: user.reg.damaged-<yyyyMMdd-hhmmss>
        QString message;          // the user's words for what happened
    };
    // Loads the hive from file. A missing file is an empty hive and no error. A file that was read
    // and does not parse is damaged: it is renamed aside, never emptied in place, and the hive
    // starts empty. A file that cannot be read (no permission, a folder, an I/O error) is not
    // judged at all: it stays untouched and this hive never writes over it.
    LoadResult load(const QString &file);

    // Writes the hive atomically and durably to its file when it changed since the last save
    // (the data reaches the disk before the new file replaces the old one). A failed save leaves
    // the previous file whole and returns false with the reason in errorText.
    bool save(QString *errorText = nullptr);
    bool isDirty() const;
    QString fileName() const;
    // How many times the file was written in this run.
    int saveCount() const { return m_saveCount; }

    // While a hold lives, freed accessors leave their changes in memory; when the last hold ends,
    // the hive is saved once (a failure goes to the save-failure handler). Used where several
    // steps write in a row, so the file is written once for all of them.
    class SaveHold {
    public:
        explicit SaveHold(RegistryHive &hive);
        ~SaveHold();
        SaveHold(const SaveHold &) = delete;
        SaveHold &operator=(const SaveHold &) = delete;

    private:
        RegistryHive &m_hive;
    };
    bool savesHeld() const { return m_holds > 0; }

    // The program ends before its start-up has finished: nothing is written from now on, so an
    // end at that moment leaves the file as the program found it.
    void stopSaving() { m_savingStopped = true; }

    // Called when a save triggered by a freed accessor fails (the accessor cannot report it).
    void setSaveFailureHandler(std::function<void(const QString &)> handler);

    // The text form of the whole current-user hive, as it would be saved.
    QByteArray toRegText() const;

    RegistryHiveData &root(RootKey key);
    bool isReadOnly(RootKey key) const;
    void setWritableForTest(RootKey key, bool writable);
    void markDirty();
    void notifySaveFailure(const QString &message);

private:
    LoadResult leaveUnreadable(const QString &file, const QString &why);
    LoadResult moveDamagedAside(const QString &file, const QString &why);

    std::unique_ptr<RegistryHiveData> m_currentUser, m_localMachine, m_classesRoot;
    QString m_file;
    bool m_dirty = false;
    bool m_lmWritable = false, m_crWritable = false;
    QString m_saveBlockedReason;  // set when the file could not be read or could not be moved aside
    int m_saveCount = 0;
    int m_holds = 0;
    bool m_savingStopped = false;
    std::function<void(const QString &)> m_onSaveFailure;
};

// One access to the store: choose the root, open a key, test and read or write values, free
// the accessor. Freeing an accessor that changed the hive saves it. Paths beginning with "\"
// are taken from the root; others from the open key. Names compare case-insensitively, as
// they do in the registry, and keep the case they were created with.
class TRegistry {
public:
    explicit TRegistry(RegistryHive &hive);  // root: HKEY_CURRENT_USER
    ~TRegistry();
    TRegistry(const TRegistry &) = delete;
    TRegistry &operator=(const TRegistry &) = delete;

    void setRootKey(RootKey root);
    bool CreateKey(const QString &key);
    bool OpenKey(const QString &key, bool canCreate);
    void CloseKey();
    QString CurrentPath() const;

    bool KeyExists(const QString &key) const;
    bool ValueExists(const QString &name) const;
    QStringList GetKeyNames() const;    // subkeys of the open key
    QStringList GetValueNames() const;  // values of the open key

    // Reads throw ERegistryException when the value is missing or of another type; ReadString
    // alone reads a missing value as an empty text, as the registry's string read always did.
    QString ReadString(const QString &name) const;
    int ReadInteger(const QString &name) const;
    bool ReadBool(const QString &name) const;  // any non-zero DWORD is true
    double ReadFloat(const QString &name) const;
    QDateTime ReadDateTime(const QString &name) const;  // days since 1899-12-30, local time

    // Writes throw ERegistryException when no key is open or the root is read-only.
    void WriteString(const QString &name, const QString &value);
    void WriteInteger(const QString &name, int value);
    void WriteBool(const QString &name, bool value);
    void WriteFloat(const QString &name, double value);
    void WriteDateTime(const QString &name, const QDateTime &value);

    bool DeleteValue(const QString &name);
    bool DeleteKey(const QString &key);  // with all its subkeys
    // Copies a key with its values and subkeys to a new name that must not exist yet, then
    // deletes the old one when deleteOld is set.
    bool MoveKey(const QString &oldName, const QString &newName, bool deleteOld);

private:
    QString resolve(const QString &key) const;  // the path from the root, without a leading "\"
    RegistryHiveData *find(const QString &path) const;
    RegistryHiveData *findOrCreate(const QString &path);
    RegistryHiveData *openNode() const;
    QString describeKey() const;
    const RegValue &typedValue(const QString &name, int type) const;
    void put(RegValue value);
    void changed();

    RegistryHive &m_hive;
    RootKey m_root = RootKey::CurrentUser;
    QString m_currentPath;  // "" = the root itself
    bool m_keyOpen = false;
    bool m_changed = false;
    // The open key as last found, kept while no key was destroyed since: a read or write of
    // a value then costs no walk down the path (splitting it, folding each name).
    mutable RegistryHiveData *m_openNode = nullptr;
    mutable quint64 m_openNodeDestroyedKeys = 0;
};

}  // namespace pelnoria
