// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The tree behind RegistryHive: keys with typed values. Names compare case-insensitively and
// keep the case they were created with; keys and values keep the order they were added in, so
// a saved file reads in the same order as the program wrote it.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <vector>

namespace pelnoria {

enum class RegValueType { String, DWord, Binary };

struct RegValue {
    QString name;
    RegValueType type = RegValueType::String;
    QString text;       // String
    quint32 dword = 0;  // DWord
    QByteArray bytes;   // Binary
};

class RegistryHiveData {
public:
    // Keys nest at most this deep, as in the registry; it also bounds the recursion over a tree
    // read from a hostile file.
    static constexpr qsizetype kMaxDepth = 512;

    RegistryHiveData() = default;
    explicit RegistryHiveData(QString name) : m_name(std::move(name)) {}
    RegistryHiveData(const RegistryHiveData &) = delete;
    RegistryHiveData &operator=(const RegistryHiveData &) = delete;
    ~RegistryHiveData();

    // How many keys were destroyed so far, in the whole process: a key found earlier is still
    // there, at the same path, as long as this has not changed (adding keys moves none).
    static quint64 destroyedKeys() { return s_destroyed.load(std::memory_order_acquire); }

    const QString &name() const { return m_name; }

    RegistryHiveData *child(const QString &name) const;
    RegistryHiveData &addChild(const QString &name);  // the existing one when it is there
    bool removeChild(const QString &name);
    // Takes over a copy of other's values and subkeys under a new child name (replacing one of
    // that name).
    RegistryHiveData &copyAsChild(const QString &name, const RegistryHiveData &other);
    const std::vector<std::unique_ptr<RegistryHiveData>> &children() const { return m_children; }
    QStringList childNames() const;

    const RegValue *value(const QString &name) const;
    void setValue(RegValue value);  // replaces a value of the same name in its place
    bool removeValue(const QString &name);
    const std::vector<RegValue> &values() const { return m_values; }
    QStringList valueNames() const;

    bool isEmpty() const { return m_values.empty() && m_children.empty(); }
    void clear();

    // A key path split at "\"; empty parts (doubled or trailing backslashes) are dropped.
    static QStringList splitPath(const QString &path);
    // Key names may not hold a backslash (the path separator) or control characters, which
    // the text form could not carry in a section line.
    static bool isValidKeyName(const QString &name);

private:
    static QString fold(const QString &name) { return name.toCaseFolded(); }
    // After the entry at `removed` was taken out: the positions behind it move up by one.
    static void shiftIndex(QHash<QString, size_t> &index, size_t removed);

    static inline std::atomic<quint64> s_destroyed{0};

    QString m_name;
    std::vector<std::unique_ptr<RegistryHiveData>> m_children;
    QHash<QString, size_t> m_childIndex;
    std::vector<RegValue> m_values;
    QHash<QString, size_t> m_valueIndex;
};

}  // namespace pelnoria
