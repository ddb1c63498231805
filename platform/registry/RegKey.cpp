#include "registry/RegKey.h"

#include "registry/RegPath.h"

namespace nv::reg {

RegKey::RegKey(QString name) : m_name(std::move(name)) {}

RegKey* RegKey::find(const QStringList& path) {
    RegKey* key = this;
    for (const QString& component : path) {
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
    RegKey* parent = find(path.mid(0, path.size() - 1));
    return parent && parent->m_subkeys.erase(foldName(path.last())) > 0;
}

void RegKey::clear() {
    m_subkeys.clear();
    m_values.clear();
}

const RegValue* RegKey::value(QStringView name) const {
    const auto it = m_values.find(foldName(name));
    return it == m_values.end() ? nullptr : &it->second;
}

bool RegKey::setValue(const RegValue& value) {
    const auto [it, inserted] = m_values.try_emplace(foldName(value.name), value);
    if (inserted) {
        return true;
    }
    if (it->second.sameData(value)) {
        return false;
    }
    const QString keptName = it->second.name;
    it->second = value;
    it->second.name = keptName;
    return true;
}

bool RegKey::removeValue(QStringView name) {
    return m_values.erase(foldName(name)) > 0;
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
    for (const auto& [folded, value] : m_values) {
        names.append(value.name);
    }
    return names;
}

} // namespace nv::reg
