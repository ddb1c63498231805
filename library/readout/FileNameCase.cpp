/*
 * Finds the folder entry that a stored name means, and lists the folder only when the exact name
 * is not there.
 */
#include "readout/FileNameCase.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace nv::core {

QString matchFileNameCase(const QString& folder, const QString& name) {
    // A name holding a slash is not one entry of the folder, so it is returned unchanged.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) ||
        QFileInfo::exists(folder + QLatin1Char('/') + name))
        return name;
    QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    // Sorted so that among several case variants the same one wins, whatever order the listing
    // came in.
    std::sort(entries.begin(), entries.end()); // code-unit order, the same in every locale
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return name;
}

} // namespace nv::core
