/*
 * Finds a folder's character-file candidates by extension prefix, in a fixed order;
 * FolderHasAgentFiles judges only the first sorted match.
 */
#include "options/AgentFiles.h"

#include <QDir>

#include <algorithm>

namespace nv::options {

namespace {

bool matchesPattern(const QString& name) {
    // The extension is the text after the last dot: "x.acsx" matches, while "x.acs.bak" and names
    // without a dot do not.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 && name.mid(dot + 1).startsWith(QLatin1String("acs"), Qt::CaseInsensitive);
}

} // namespace

bool isAgentFileName(const QString& name) {
    return name.right(4).toLower() == QLatin1String(".acs");
}

QStringList agentPatternMatches(const QString& folder) {
    if (folder.isEmpty())
        return {};
    QDir dir(folder);
    if (!dir.exists())
        return {};
    QStringList matches;
    for (const QString& name :
         dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted)) {
        if (matchesPattern(name))
            matches << name;
    }
    std::sort(matches.begin(), matches.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        // Case-insensitive ties fall back to a case-sensitive compare, so "A.acs" precedes "a.acs"
        // and the order is total.
        return folded != 0 ? folded < 0 : a < b;
    });
    return matches;
}

bool FolderHasAgentFiles(const QString& folder) {
    const QStringList matches = agentPatternMatches(folder);
    // With "a.acsx" and "b.acs" in the folder, the first match is "a.acsx", so the result is
    // false.
    return !matches.isEmpty() && isAgentFileName(matches.first());
}

} // namespace nv::options
