// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RegistryTree.h"

namespace pelnoria {

RegistryHiveData::~RegistryHiveData() { s_destroyed.fetch_add(1, std::memory_order_release); }

RegistryHiveData *RegistryHiveData::child(const QString &name) const {
    const auto it = m_childIndex.constFind(fold(name));
    return it == m_childIndex.cend() ? nullptr : m_children[*it].get();
}

RegistryHiveData &RegistryHiveData::addChild(const QString &name) {
    if (RegistryHiveData *existing = child(name)) return *existing;
    m_children.push_back(std::make_unique<RegistryHiveData>(name));
    m_childIndex.insert(fold(name), m_children.size() - 1);
    return *m_children.back();
}

bool RegistryHiveData::removeChild(const QString &name) {
    const auto it = m_childIndex.constFind(fold(name));
    if (it == m_childIndex.cend()) return false;
    const size_t removed = *it;
    m_childIndex.erase(it);
    m_children.erase(m_children.begin() + qsizetype(removed));
    shiftIndex(m_childIndex, removed);
    return true;
}

RegistryHiveData &RegistryHiveData::copyAsChild(const QString &name, const RegistryHiveData &other) {
    // Copy first: other may be a part of the child that is replaced.
    auto copy = std::make_unique<RegistryHiveData>(name);
    for (const RegValue &v : other.m_values) copy->setValue(v);
    for (const auto &c : other.m_children) copy->copyAsChild(c->name(), *c);
    removeChild(name);
    m_children.push_back(std::move(copy));
    m_childIndex.insert(fold(name), m_children.size() - 1);
    return *m_children.back();
}

QStringList RegistryHiveData::childNames() const {
    QStringList names;
    names.reserve(qsizetype(m_children.size()));
    for (const auto &c : m_children) names.append(c->name());
    return names;
}

const RegValue *RegistryHiveData::value(const QString &name) const {
    const auto it = m_valueIndex.constFind(fold(name));
    return it == m_valueIndex.cend() ? nullptr : &m_values[*it];
}

void RegistryHiveData::setValue(RegValue value) {
    const QString key = fold(value.name);
    const auto it = m_valueIndex.constFind(key);
    if (it != m_valueIndex.cend()) {
        value.name = m_values[*it].name;  // a value keeps the case it was created with
        m_values[*it] = std::move(value);
        return;
    }
    m_values.push_back(std::move(value));
    m_valueIndex.insert(key, m_values.size() - 1);
}

bool RegistryHiveData::removeValue(const QString &name) {
    const auto it = m_valueIndex.constFind(fold(name));
    if (it == m_valueIndex.cend()) return false;
    const size_t removed = *it;
    m_valueIndex.erase(it);
    m_values.erase(m_values.begin() + qsizetype(removed));
    shiftIndex(m_valueIndex, removed);
    return true;
}

QStringList RegistryHiveData::valueNames() const {
    QStringList names;
    names.reserve(qsizetype(m_values.size()));
    for (const RegValue &v : m_values) names.append(v.name);
    return names;
}

void RegistryHiveData::clear() {
    m_children.clear();
    m_childIndex.clear();
    m_values.clear();
    m_valueIndex.clear();
}

QStringList RegistryHiveData::splitPath(const QString &path) {
    return path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

bool RegistryHiveData::isValidKeyName(const QString &name) {
    if (name.isEmpty()) return false;
    for (const QChar c : name)
        if (c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f) return false;
    return true;
}

void RegistryHiveData::shiftIndex(QHash<QString, size_t> &index, size_t removed) {
    // Only the positions behind the removed entry move; the names need no folding again, which
    // made taking out one value of many cost as much as reading them all.
    if (removed == size_t(index.size())) return;  // it was the last one
    for (auto it = index.begin(); it != index.end(); ++it)
        if (*it > removed) --*it;
}

}  // namespace pelnoria
