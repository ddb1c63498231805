/*
 * Stores and finds values by the lower-case key, which the hash maps to a position in the parallel
 * key and value arrays.
 */
#include "options/AssociativeArray.h"

namespace nv::options {

QVariant AssociativeArray::Item(const QString& key) const {
    const auto found = index_.constFind(folded(key));
    return found == index_.cend() ? QVariant() : values_[*found];
}

void AssociativeArray::setItem(const QString& key, const QVariant& value) {
    const QString lower = folded(key);
    const auto found = index_.constFind(lower);
    if (found != index_.cend()) {
        values_[*found] = value;
        return;
    }
    // A new key's position is the array size before both appends.
    index_.insert(lower, keys_.size());
    keys_.append(key);
    values_.append(value);
}

} // namespace nv::options
