/*
 * Keeps a hive's tree in memory. Each key owns its subkeys through a map keyed by the case-folded
 * name, and its values in a vector sorted by name compared without case. Path lookups walk that
 * map one component at a time. Every value method goes through lowerBound, so insertion, lookup
 * and removal keep the vector sorted.
 */
#include "registry/RegKey.h"

#include "registry/RegPath.h"

#include <algorithm>

namespace nv::registry {

RegKey::RegKey(QString name) : m_name(std::move(name)) {}

RegKey* RegKey::find(const QStringList& path) {
    RegKey* key = this;
    for (const QString& component : path) {
        // Subkeys are stored under foldName of their name, so "Software" and "SOFTWARE" find the
        // same entry; an empty path returns this key itself.
        const auto it = key->m_subkeys.find(foldName(component));
        if (it == key->m_subkeys.end()) {
            return nullptr;
        }
        key = it->second.get();
    }
    return key;
}

const RegKey* RegKey::find(const QStringList& path) const {
    return const_cast<RegKey*>(this)->find(path);
}

RegKey& RegKey::ensure(const QStringList& path, bool* created) {
    RegKey* key = this;
    bool made = false;
    for (const QString& component : path) {
        // operator[] inserts an empty pointer for a missing name, so a null slot means the key
        // must be made; made is reset at each step, so *created describes only the last component.
        auto& slot = key->m_subkeys[foldName(component)];
        made = !slot;
        if (made) {
            slot = std::make_unique<RegKey>(component);
        }
        key = slot.get();
    }
    if (created) {
        *created = made;
    }
    return *key;
}

bool RegKey::remove(const QStringList& path) {
    if (path.isEmpty()) {
        return false;
    }
    // Looks up the parent of the last component; destroying the erased unique_ptr frees the whole
    // subtree below it.
    RegKey* parent = find(path.mid(0, path.size() - 1));
    return parent && parent->m_subkeys.erase(foldName(path.last())) > 0;
}

void RegKey::clear() {
    m_subkeys.clear();
    m_values.clear();
}

std::vector<RegValue>::iterator RegKey::lowerBound(QStringView name) {
    const auto less = [](const RegValue& value, QStringView key) {
        return QStringView(value.name).compare(key, Qt::CaseInsensitive) < 0;
    };
    // Shortcut for names arriving in sorted order, as when a store file is loaded: a name after
    // the last one goes to the end with one comparison.
    if (m_values.empty() || less(m_values.back(), name)) {
        return m_values.end();
    }
    return std::lower_bound(m_values.begin(), m_values.end(), name, less);
}

const RegValue* RegKey::value(QStringView name) const {
    const auto it = const_cast<RegKey*>(this)->lowerBound(name);
    return it != m_values.end() && QStringView(it->name).compare(name, Qt::CaseInsensitive) == 0
               ? &*it
               : nullptr;
}

bool RegKey::setValue(const RegValue& value) {
    const auto it = lowerBound(value.name);
    if (it == m_values.end() || QStringView(it->name).compare(value.name, Qt::CaseInsensitive)) {
        m_values.insert(it, value);
        return true;
    }
    if (it->sameData(value)) {
        return false;
    }
    // Setting "PATH" over an existing "Path" keeps the spelling "Path"; only the type and data
    // change.
    const QString keptName = it->name;
    *it = value;
    it->name = keptName;
    return true;
}

bool RegKey::removeValue(QStringView name) {
    const auto it = lowerBound(name);
    if (it == m_values.end() || QStringView(it->name).compare(name, Qt::CaseInsensitive)) {
        return false;
    }
    m_values.erase(it);
    return true;
}

QStringList RegKey::subkeyNames() const {
    QStringList names;
    for (const auto& [folded, key] : m_subkeys) {
        names.append(key->name());
    }
    return names;
}

QStringList RegKey::valueNames() const {
    QStringList names;
    for (const RegValue& value : m_values) {
        names.append(value.name);
    }
    return names;
}

} // namespace nv::registry
