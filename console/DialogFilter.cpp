/*
 * Converts the table's pipe-separated description and pattern pairs into Qt's picker filter. Each
 * description loses its trailing "(...)" and gets the patterns back with spaces for semicolons and
 * "*.*" as "*"; filters are joined by ";;".
 */
#include "DialogFilter.h"

#include <QStringList>

namespace nv::console {

QString pickerFilter(const QString& pairs) {
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    // An unpaired last part is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        if (const qsizetype open = description.lastIndexOf(QLatin1String(" ("));
            open > 0 && description.endsWith(QLatin1Char(')')))
            description.truncate(open);
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        if (patterns == QLatin1String("*.*"))
            patterns = QStringLiteral("*");
        filters.append(description + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return filters.join(QStringLiteral(";;"));
}

} // namespace nv::console
