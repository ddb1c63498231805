#pragma once
// A small string-keyed map of variants. Keys compare without regard to letter case; a key
// keeps the case it was first stored with, a later store under an equal key replaces the
// value, and the empty string is a key like any other. Entries are never removed.
//
// A hash of the lower-case keys sits beside the two arrays, so the voice index of a
// machine with thousands of voices stays fast; every rule above is that of the arrays.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace nv::options {

class AssociativeArray {
public:
    // A copy of the value stored under an equal key; an invalid QVariant when none.
    QVariant Item(const QString& key) const;
    void setItem(const QString& key, const QVariant& value);

    // Keys in the order they were first stored, each in its first case.
    const QStringList& keys() const { return keys_; }

private:
    static QString folded(const QString& key) { return key.toLower(); }

    QStringList keys_;
    QList<QVariant> values_;
    QHash<QString, qsizetype> index_; // folded key -> position in the arrays
};

} // namespace nv::options
