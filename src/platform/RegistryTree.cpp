// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RegistryTree.h"

namespace pelnoria {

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
    m_children.erase(m_children.begin() + qsizetype(*it));
    reindexChildren();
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
    m_values.erase(m_values.begin() + qsizetype(*it));
    reindexValues();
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

void RegistryHiveData::reindexChildren() {
    m_childIndex.clear();
    for (size_t i = 0; i < m_children.size(); ++i) m_childIndex.insert(fold(m_children[i]->name()), i);
}

void RegistryHiveData::reindexValues() {
    m_valueIndex.clear();
    for (size_t i = 0; i < m_values.size(); ++i) m_valueIndex.insert(fold(m_values[i].name), i);
}

}  // namespace pelnoria
