#pragma once
// The commands of narravox-reg. Each returns the exit status: 0 done, 1 failed (with a
// message on stderr).

#include "registry/registry.h"

#include <QStringList>
#include <QTextStream>

namespace nv::regtool {

class RegTool {
public:
    RegTool(QTextStream& out, QTextStream& err);

    int run(const QStringList& args);

private:
    struct Options {
        QStringList positional;
        QString valueName;
        bool hasValueName = false; // /v NAME or /ve
        bool allValues = false;    // /va
        QString type = QStringLiteral("REG_SZ");
        QString data;
        bool force = false; // /f, /y
    };

    int query(const Options& options);
    int add(const Options& options);
    int remove(const Options& options);
    int exportKey(const Options& options);
    int importFile(const Options& options);
    int repair(const Options& options);
    int usage(int status);

    bool parseOptions(const QStringList& args, Options* options);
    // Splits a key argument; false (with a message) when its root is unknown.
    bool parseKey(const QString& text, HKEY* root, QString* subKey);
    // The KEY argument of a command taking `count` arguments: 0, or the exit status to
    // end with (usage or a bad key name, already reported).
    int keyArgument(const Options& options, qsizetype count, HKEY* root, QString* subKey);
    // True when the user allows an overwrite or deletion (always with /f).
    bool confirm(const Options& options, const QString& question);
    int fail(const QString& message);
    int fail(LONG code, const QString& what);
    int done();

    QTextStream& m_out;
    QTextStream& m_err;
};

} // namespace nv::regtool
