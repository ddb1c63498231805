/*
 * Checks narravox-say runs before anything is spoken, each giving a reason ready to print or an
 * empty string when all is well. wavTargetProblem and characterProblem test from the most basic
 * fault (an empty name, a missing folder) up to permissions and return at the first one found.
 * Both ask mayAccess, so the answer matches what opening the file would do. hasWords only trims
 * the text.
 */
#include "SayChecks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace nv::say {

namespace {

// access(2) asks the kernel with the real ids, as the file will be opened (ACLs, read-only
// mounts and root's rights included), which QFileInfo's mode bits do not tell.
bool mayAccess(const QString& path, int mode) {
    return ::access(QFile::encodeName(path).constData(), mode) == 0;
}

} // namespace

QString wavTargetProblem(const QString& path) {
    if (path.isEmpty())
        return QStringLiteral("--out needs a file name");
    const QFileInfo file(path);
    if (file.isDir())
        return QStringLiteral("cannot write %1: it is a folder").arg(path);
    const QString folder = file.absolutePath();
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("cannot write %1: the folder %2 does not exist").arg(path, folder);
    // An existing file must itself be writable; a new one needs write and search rights on its
    // folder, because creating it adds an entry there.
    if (file.exists() ? !mayAccess(path, W_OK) : !mayAccess(folder, W_OK | X_OK))
        return QStringLiteral("cannot write %1: permission denied").arg(path);
    return {};
}

QString characterProblem(const QString& folder, const QString& agentFile) {
    const QFileInfo dir(folder);
    // The empty test comes first so that an unset folder gets its own reason rather than "does not
    // exist".
    if (folder.isEmpty())
        return QStringLiteral("no character folder is set or installed (use --agent-path)");
    if (!dir.exists())
        return QStringLiteral("the character folder %1 does not exist").arg(folder);
    if (!dir.isDir())
        return QStringLiteral("the character folder %1 is not a folder").arg(folder);
    if (!mayAccess(folder, R_OK | X_OK))
        return QStringLiteral("the character folder %1 cannot be read").arg(folder);
    if (agentFile.isEmpty())
        return QStringLiteral("the folder %1 holds no character file (*.acs)").arg(folder);
    const QString path = QDir(folder).filePath(agentFile);
    const QFileInfo file(path);
    if (!file.exists())
        return QStringLiteral("the character file %1 does not exist").arg(path);
    // A folder or other non-file under the character's name counts as unreadable, not as missing.
    if (!file.isFile() || !mayAccess(path, R_OK))
        return QStringLiteral("the character file %1 cannot be read").arg(path);
    return {};
}

bool hasWords(const QString& text) {
    return !text.trimmed().isEmpty();
}

} // namespace nv::say
