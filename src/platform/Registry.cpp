// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Registry.h"

#include "platform/DurableFile.h"
#include "platform/RegText.h"
#include "platform/RegistryTree.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace pelnoria {

namespace {

const QDate kDateTimeEpoch(1899, 12, 30);
constexpr qint64 kMsecsPerDay = 86400000;

QString rootName(RootKey root) {
    switch (root) {
        case RootKey::LocalMachine:
            return QStringLiteral("HKEY_LOCAL_MACHINE");
        case RootKey::ClassesRoot:
            return QStringLiteral("HKEY_CLASSES_ROOT");
        case RootKey::CurrentUser:
            break;
    }
    return QStringLiteral("HKEY_CURRENT_USER");
}

QString typeWords(RegValueType type) {
    switch (type) {
        case RegValueType::DWord:
            return QCoreApplication::translate("Registry", "a number");
        case RegValueType::Binary:
            return QCoreApplication::translate("Registry", "binary data");
        case RegValueType::String:
            break;
    }
    return QCoreApplication::translate("Registry", "a text");
}

QByteArray doubleBytes(double value) {
    QByteArray bytes(8, '\0');
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian(bits, bytes.data());
    return bytes;
}

double bytesDouble(const QByteArray &bytes) {
    const quint64 bits = qFromLittleEndian<quint64>(bytes.constData());
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The sign belongs to the day count alone; the fraction is always the time of day, so -1.25 is
// 29 December 1899, 06:00.
QDateTime dateTimeFromDays(double days) {
    if (!std::isfinite(days) || std::fabs(days) > 3.0e6) return QDateTime();
    double whole = std::trunc(days);
    qint64 msecs = qRound64(std::fabs(days - whole) * kMsecsPerDay);
    if (msecs >= kMsecsPerDay) {
        msecs -= kMsecsPerDay;
        whole += days < 0 ? -1 : 1;
    }
    return QDateTime(kDateTimeEpoch.addDays(qint64(whole)), QTime::fromMSecsSinceStartOfDay(int(msecs)));
}

double daysFromDateTime(const QDateTime &value) {
    const QDateTime local = value.toLocalTime();
    const qint64 days = kDateTimeEpoch.daysTo(local.date());
    const double fraction = double(local.time().msecsSinceStartOfDay()) / kMsecsPerDay;
    return days >= 0 ? double(days) + fraction : double(days) - fraction;
}

QString uniqueDamagedName(const QString &file, const QDateTime &now) {
    const QString base = file + QStringLiteral(".damaged-") + now.toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString name = base;
    for (int n = 2; QFileInfo::exists(name); ++n) name = base + QStringLiteral("-%1").arg(n);
    return name;
}

}  // namespace

// ---- RegistryHive -------------------------------------------------------------------------

RegistryHive::RegistryHive()
    : m_currentUser(std::make_unique<RegistryHiveData>()),
      m_localMachine(std::make_unique<RegistryHiveData>()),
      m_classesRoot(std::make_unique<RegistryHiveData>()) {}

RegistryHive::~RegistryHive() = default;

RegistryHive::LoadResult RegistryHive::load(const QString &file) {
    m_file = file;
    m_dirty = false;
    m_saveBlockedReason.clear();
    m_currentUser->clear();
    LoadResult result;

    const QFileInfo info(file);
    if (!info.exists() && !info.isSymLink()) return result;

    // Only a regular file is opened: a folder is no settings file, and opening a pipe would wait
    // for a writer that never comes.
    if (!info.exists())
        return leaveUnreadable(file, QCoreApplication::translate("Registry", "it is a link to nothing"));
    if (info.isDir()) return leaveUnreadable(file, QCoreApplication::translate("Registry", "it is a folder"));
    if (!info.isFile())
        return leaveUnreadable(file, QCoreApplication::translate("Registry", "it is no regular file"));

    QFile in(file);
    QString why;
    QByteArray data;
    if (in.size() > kMaxRegFileSize) {
        why = QCoreApplication::translate("Registry", "the file is larger than 16 MB");
    } else if (!in.open(QIODevice::ReadOnly)) {
        return leaveUnreadable(file, in.errorString());
    } else {
        data = in.read(kMaxRegFileSize + 1);
        if (in.error() != QFileDevice::NoError) return leaveUnreadable(file, in.errorString());
        in.close();
        if (parseRegText(data, *m_currentUser, &why)) return result;  // on failure it is left empty
    }

    return moveDamagedAside(file, why);
}

// A file that cannot be read says nothing about its content: it may hold every setting and
// account of the user. It is left exactly as it is, and nothing is ever saved over it.
RegistryHive::LoadResult RegistryHive::leaveUnreadable(const QString &file, const QString &why) {
    LoadResult result;
    result.ok = false;
    result.unreadable = true;
    m_saveBlockedReason =
        QCoreApplication::translate("Registry", "the settings file \"%1\" cannot be read (%2)")
            .arg(QDir::toNativeSeparators(file), why);
    result.message = QCoreApplication::translate(
                         "Registry",
                         "The settings file \"%1\" cannot be read (%2). Pelnoria ends and leaves the "
                         "file as it is; make it readable and start Pelnoria again.")
                         .arg(QDir::toNativeSeparators(file), why);
    return result;
}

// Read, and not a settings file: keep it aside and start empty; a later save must never
// overwrite it in place.
RegistryHive::LoadResult RegistryHive::moveDamagedAside(const QString &file, const QString &why) {
    LoadResult result;
    result.ok = false;
    const QString aside = uniqueDamagedName(file, QDateTime::currentDateTime());
    if (QFile::rename(file, aside) || (QFile::copy(file, aside) && QFile::remove(file))) {
        result.damagedCopy = aside;
        result.message = QCoreApplication::translate(
                             "Registry",
                             "The settings file \"%1\" could not be read (%2). It was kept as \"%3\", and "
                             "Pelnoria starts with empty settings.")
                             .arg(QDir::toNativeSeparators(file), why, QDir::toNativeSeparators(aside));
    } else {
        m_saveBlockedReason = QCoreApplication::translate(
                                  "Registry", "the damaged settings file \"%1\" could not be moved aside")
                                  .arg(QDir::toNativeSeparators(file));
        result.message =
            QCoreApplication::translate(
                "Registry",
                "The settings file \"%1\" could not be read (%2), and it could not be moved aside "
                "either. Pelnoria starts with empty settings and leaves the file as it is, so "
                "settings changed now are not saved.")
                .arg(QDir::toNativeSeparators(file), why);
    }
    return result;
}

bool RegistryHive::save(QString *errorText) {
    if (!m_dirty || m_file.isEmpty()) return true;
    // Deliberately not written: the program is ending before its start-up finished.
    if (m_savingStopped) return true;
    auto fail = [&](const QString &why) {
        if (errorText)
            *errorText =
                QCoreApplication::translate("Registry", "The settings could not be saved to \"%1\": %2.")
                    .arg(QDir::toNativeSeparators(m_file), why);
        return false;
    };
    if (!m_saveBlockedReason.isEmpty()) return fail(m_saveBlockedReason);

    QString why;
    // The file holds the account passwords (only lightly enciphered): for its owner alone.
    if (!writeFileDurably(m_file, toRegText(), QFileDevice::ReadOwner | QFileDevice::WriteOwner, &why))
        return fail(why);
    ++m_saveCount;
    m_dirty = false;
    return true;
}

RegistryHive::SaveHold::SaveHold(RegistryHive &hive) : m_hive(hive) { ++m_hive.m_holds; }

RegistryHive::SaveHold::~SaveHold() {
    if (--m_hive.m_holds > 0 || !m_hive.m_dirty) return;
    QString why;
    if (!m_hive.save(&why)) m_hive.notifySaveFailure(why);
}

bool RegistryHive::isDirty() const { return m_dirty; }
QString RegistryHive::fileName() const { return m_file; }

void RegistryHive::setSaveFailureHandler(std::function<void(const QString &)> handler) {
    m_onSaveFailure = std::move(handler);
}

QByteArray RegistryHive::toRegText() const { return writeRegText(*m_currentUser); }

RegistryHiveData &RegistryHive::root(RootKey key) {
    switch (key) {
        case RootKey::LocalMachine:
            return *m_localMachine;
        case RootKey::ClassesRoot:
            return *m_classesRoot;
        case RootKey::CurrentUser:
            break;
    }
    return *m_currentUser;
}

bool RegistryHive::isReadOnly(RootKey key) const {
    switch (key) {
        case RootKey::LocalMachine:
            return !m_lmWritable;
        case RootKey::ClassesRoot:
            return !m_crWritable;
        case RootKey::CurrentUser:
            break;
    }
    return false;
}

void RegistryHive::setWritableForTest(RootKey key, bool writable) {
    if (key == RootKey::LocalMachine) m_lmWritable = writable;
    if (key == RootKey::ClassesRoot) m_crWritable = writable;
}

void RegistryHive::markDirty() { m_dirty = true; }

void RegistryHive::notifySaveFailure(const QString &message) {
    if (m_onSaveFailure) m_onSaveFailure(message);
}

// ---- TRegistry ----------------------------------------------------------------------------

TRegistry::TRegistry(RegistryHive &hive) : m_hive(hive) {}

TRegistry::~TRegistry() {
    if (!m_changed || m_hive.savesHeld()) return;  // a hold saves once when it ends
    QString why;
    if (!m_hive.save(&why)) m_hive.notifySaveFailure(why);
}

void TRegistry::setRootKey(RootKey root) {
    m_root = root;
    m_currentPath.clear();
    m_keyOpen = false;
    m_openNode = nullptr;
}

QString TRegistry::resolve(const QString &key) const {
    const bool relative = !key.startsWith(QLatin1Char('\\'));
    QStringList parts = relative && m_keyOpen ? RegistryHiveData::splitPath(m_currentPath) : QStringList();
    parts += RegistryHiveData::splitPath(key);
    return parts.join(QLatin1Char('\\'));
}

RegistryHiveData *TRegistry::find(const QString &path) const {
    RegistryHiveData *node = &m_hive.root(m_root);
    for (const QString &part : RegistryHiveData::splitPath(path)) {
        node = node->child(part);
        if (!node) return nullptr;
    }
    return node;
}

RegistryHiveData *TRegistry::findOrCreate(const QString &path) {
    if (RegistryHiveData *existing = find(path)) return existing;
    if (m_hive.isReadOnly(m_root)) return nullptr;
    const QStringList parts = RegistryHiveData::splitPath(path);
    if (parts.size() > RegistryHiveData::kMaxDepth) return nullptr;
    for (const QString &part : parts)
        if (!RegistryHiveData::isValidKeyName(part)) return nullptr;
    RegistryHiveData *node = &m_hive.root(m_root);
    for (const QString &part : parts) node = &node->addChild(part);
    changed();
    return node;
}

RegistryHiveData *TRegistry::openNode() const {
    if (!m_keyOpen) return nullptr;
    const quint64 destroyed = RegistryHiveData::destroyedKeys();
    if (!m_openNode || m_openNodeDestroyedKeys != destroyed) {
        m_openNode = find(m_currentPath);
        m_openNodeDestroyedKeys = destroyed;
    }
    return m_openNode;
}

QString TRegistry::describeKey() const {
    return rootName(m_root) + (m_currentPath.isEmpty() ? QString() : QLatin1Char('\\') + m_currentPath);
}

void TRegistry::changed() {
    if (m_root != RootKey::CurrentUser) return;  // only the current user's hive is kept in a file
    m_changed = true;
    m_hive.markDirty();
}

bool TRegistry::CreateKey(const QString &key) { return findOrCreate(resolve(key)) != nullptr; }

bool TRegistry::OpenKey(const QString &key, bool canCreate) {
    const QString path = resolve(key);
    RegistryHiveData *node = canCreate ? findOrCreate(path) : find(path);
    if (!node) return false;
    m_currentPath = path;
    m_keyOpen = true;
    m_openNode = node;
    m_openNodeDestroyedKeys = RegistryHiveData::destroyedKeys();
    return true;
}

void TRegistry::CloseKey() {
    m_currentPath.clear();
    m_keyOpen = false;
    m_openNode = nullptr;
}

QString TRegistry::CurrentPath() const { return m_currentPath; }

bool TRegistry::KeyExists(const QString &key) const { return find(resolve(key)) != nullptr; }

bool TRegistry::ValueExists(const QString &name) const {
    const RegistryHiveData *node = openNode();
    return node && node->value(name);
}

QStringList TRegistry::GetKeyNames() const {
    const RegistryHiveData *node = openNode();
    return node ? node->childNames() : QStringList();
}

QStringList TRegistry::GetValueNames() const {
    const RegistryHiveData *node = openNode();
    return node ? node->valueNames() : QStringList();
}

const RegValue &TRegistry::typedValue(const QString &name, int type) const {
    const RegistryHiveData *node = openNode();
    const RegValue *value = node ? node->value(name) : nullptr;
    if (!value)
        throw ERegistryException(
            QCoreApplication::translate("Registry", "The value \"%1\" is missing in the key \"%2\".")
                .arg(name, describeKey()));
    const auto wanted = RegValueType(type);
    if (value->type != wanted)
        throw ERegistryException(
            QCoreApplication::translate("Registry",
                                        "The value \"%1\" in the key \"%2\" holds %3 where %4 belongs.")
                .arg(name, describeKey(), typeWords(value->type), typeWords(wanted)));
    if (wanted == RegValueType::Binary && value->bytes.size() != 8)
        throw ERegistryException(
            QCoreApplication::translate("Registry",
                                        "The value \"%1\" in the key \"%2\" holds %3 bytes where 8 belong.")
                .arg(name, describeKey())
                .arg(value->bytes.size()));
    return *value;
}

QString TRegistry::ReadString(const QString &name) const {
    // A missing text reads as an empty text, as the registry's string read always did.
    if (!ValueExists(name)) return QString();
    return typedValue(name, int(RegValueType::String)).text;
}

int TRegistry::ReadInteger(const QString &name) const {
    return qint32(typedValue(name, int(RegValueType::DWord)).dword);
}

bool TRegistry::ReadBool(const QString &name) const {
    return typedValue(name, int(RegValueType::DWord)).dword != 0;
}

double TRegistry::ReadFloat(const QString &name) const {
    return bytesDouble(typedValue(name, int(RegValueType::Binary)).bytes);
}

QDateTime TRegistry::ReadDateTime(const QString &name) const {
    QDateTime value = dateTimeFromDays(ReadFloat(name));
    if (!value.isValid())
        throw ERegistryException(
            QCoreApplication::translate("Registry", "The value \"%1\" in the key \"%2\" holds no valid date.")
                .arg(name, describeKey()));
    return value;
}

void TRegistry::put(RegValue value) {
    if (m_hive.isReadOnly(m_root))
        throw ERegistryException(
            QCoreApplication::translate("Registry",
                                        "The value \"%1\" cannot be written: the key \"%2\" is read-only.")
                .arg(value.name, describeKey()));
    RegistryHiveData *node = openNode();
    if (!node)
        throw ERegistryException(
            QCoreApplication::translate("Registry",
                                        "The value \"%1\" cannot be written: the key \"%2\" is not open.")
                .arg(value.name, describeKey()));
    // The value the key already holds changes nothing, and the file is not written again for it:
    // the windows write back what they read as they start, and each write is a durable save.
    if (const RegValue *held = node->value(value.name);
        held && held->type == value.type && held->text == value.text && held->dword == value.dword &&
        held->bytes == value.bytes)
        return;
    node->setValue(std::move(value));
    changed();
}

void TRegistry::WriteString(const QString &name, const QString &value) {
    RegValue v{name, RegValueType::String, value, 0, {}};
    put(std::move(v));
}

void TRegistry::WriteInteger(const QString &name, int value) {
    put(RegValue{name, RegValueType::DWord, {}, quint32(value), {}});
}

void TRegistry::WriteBool(const QString &name, bool value) { WriteInteger(name, value ? 1 : 0); }

void TRegistry::WriteFloat(const QString &name, double value) {
    put(RegValue{name, RegValueType::Binary, {}, 0, doubleBytes(value)});
}

void TRegistry::WriteDateTime(const QString &name, const QDateTime &value) {
    if (!value.isValid())
        throw ERegistryException(
            QCoreApplication::translate("Registry",
                                        "The value \"%1\" cannot be written to the key \"%2\": it is no "
                                        "valid date.")
                .arg(name, describeKey()));
    WriteFloat(name, daysFromDateTime(value));
}

bool TRegistry::DeleteValue(const QString &name) {
    RegistryHiveData *node = openNode();
    if (!node || m_hive.isReadOnly(m_root) || !node->removeValue(name)) return false;
    changed();
    return true;
}

bool TRegistry::DeleteKey(const QString &key) {
    QStringList parts = RegistryHiveData::splitPath(resolve(key));
    if (parts.isEmpty() || m_hive.isReadOnly(m_root)) return false;  // the root itself stays
    const QString last = parts.takeLast();
    RegistryHiveData *parent = find(parts.join(QLatin1Char('\\')));
    if (!parent || !parent->removeChild(last)) return false;
    changed();
    return true;
}

bool TRegistry::MoveKey(const QString &oldName, const QString &newName, bool deleteOld) {
    const QString from = resolve(oldName);
    QStringList toParts = RegistryHiveData::splitPath(resolve(newName));
    const RegistryHiveData *source = find(from);
    if (!source || toParts.isEmpty() || m_hive.isReadOnly(m_root) || find(toParts.join(QLatin1Char('\\'))))
        return false;
    const QString last = toParts.takeLast();
    const QString fromFolded = from.toCaseFolded() + QLatin1Char('\\');
    if ((toParts.join(QLatin1Char('\\')) + QLatin1Char('\\')).toCaseFolded().startsWith(fromFolded))
        return false;  // into itself
    RegistryHiveData *parent = findOrCreate(toParts.join(QLatin1Char('\\')));
    if (!parent || !RegistryHiveData::isValidKeyName(last)) return false;
    parent->copyAsChild(last, *source);
    changed();
    if (deleteOld) DeleteKey(QLatin1Char('\\') + from);
    return true;
}

}  // namespace pelnoria
