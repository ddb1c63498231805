#include "shell/Process.h"

#include "diagnostics/Trace.h"

#include <QFileInfo>
#include <QProcess>

namespace nv::shell {

bool StartProgram(const QString& path) {
    // Only a file that can be run: a bare name would be searched on PATH, which is not what
    // a stored full path means.
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isAbsolute() || !file.isFile() || !file.isExecutable())
        return false;
    if (!QProcess::startDetached(path, {}))
        return false;
    nv::diagnostics::trace(QStringLiteral("process"), {path});
    return true;
}

} // namespace nv::shell
