#pragma once
// One key of a hive in memory: its name as first written, its values and its subkeys,
// both looked up without regard to case and kept in folded-name order.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace nv::registry {

struct RegValue {
    QString name;
    std::uint32_t type = 1;  // REG_SZ
    QString text;            // REG_SZ data
    std::uint32_t dword = 0; // REG_DWORD data

    bool sameData(const RegValue& other) const {
        return type == other.type && text == other.text && dword == other.dword;
    }
};

class RegKey {
public:
    explicit RegKey(QString name = {});

    const QString& name() const { return m_name; }

    RegKey* find(const QStringList& path);
    const RegKey* find(const QStringList& path) const;
    // Finds or creates every key along the path; *created tells whether the last was new.
    RegKey& ensure(const QStringList& path, bool* created = nullptr);
    // Removes the subkey at the path with everything below it; false when it is missing.
    bool remove(const QStringList& path);
    void clear();

    const RegValue* value(QStringView name) const;
    // Stores the value, keeping the case of a name already present. True if anything changed.
    bool setValue(const RegValue& value);
    bool removeValue(QStringView name);

    bool hasSubkeys() const { return !m_subkeys.empty(); }
    bool isEmpty() const { return m_subkeys.empty() && m_values.empty(); }
    QStringList subkeyNames() const;
    QStringList valueNames() const;

    const std::map<QString, std::unique_ptr<RegKey>>& subkeys() const { return m_subkeys; }
    // Sorted by name without regard to case.
    const std::vector<RegValue>& values() const { return m_values; }

private:
    std::vector<RegValue>::iterator lowerBound(QStringView name);

    QString m_name;
    std::map<QString, std::unique_ptr<RegKey>> m_subkeys;
    // A sorted vector: store files list values in order, so loading one only appends.
    std::vector<RegValue> m_values;
};

} // namespace nv::registry
