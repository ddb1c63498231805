#pragma once
// Reads back what a program wrote to its NARRAVOX_TRACE file: one act a line, its fields
// separated by tabs, with \\, \t, \r and \n standing for the characters the writer escaped.

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

namespace nv::test {

// The lines as written (escapes kept), empty ones left out; none when there is no file.
inline QStringList traceLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The lines of one kind (their first field), as written.
inline QStringList traceLinesOf(const QString& path, const QString& kind) {
    QStringList lines;
    for (const QString& line : traceLines(path)) {
        if (line.startsWith(kind + QLatin1Char('\t')) || line == kind)
            lines << line;
    }
    return lines;
}

// One field with the writer's escapes undone.
inline QString unescapeTraceField(const QString& field) {
    QString plain;
    plain.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == u'\\' && i + 1 < field.size()) {
            const QChar next = field[++i];
            plain += next == u't'   ? QChar(u'\t')
                     : next == u'r' ? QChar(u'\r')
                     : next == u'n' ? QChar(u'\n')
                                    : next;
        } else {
            plain += field[i];
        }
    }
    return plain;
}

// Every act as its fields, unescaped: the kind first.
inline QList<QStringList> traceActs(const QString& path) {
    QList<QStringList> acts;
    for (const QString& line : traceLines(path)) {
        QStringList fields;
        for (const QString& field : line.split(QLatin1Char('\t')))
            fields << unescapeTraceField(field);
        acts << fields;
    }
    return acts;
}

// The acts of one kind, as their fields, unescaped.
inline QList<QStringList> traceActsOf(const QString& path, const QString& kind) {
    QList<QStringList> acts;
    for (const QStringList& act : traceActs(path)) {
        if (act.value(0) == kind)
            acts << act;
    }
    return acts;
}

} // namespace nv::test
