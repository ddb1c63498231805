/*
 * Works out the Speech Dispatcher address from environment values and produces a stamp that
 * changes when the server's socket is recreated. Callers can then notice a server appearing or
 * restarting without connecting to it.
 */
#include "speech/SpeechdAddress.h"

#include <QFile>
#include <QtGlobal>

#include <sys/stat.h>

namespace nv::speech {

SpeechdAddress SpeechdAddress::resolve(QStringView speechdAddress, QStringView runtimeDir,
                                       QStringView cacheHome, QStringView home) {
    const QStringView spec = speechdAddress.trimmed();
    if (spec.startsWith(u"inet_socket")) {
        // 11 is the length of "inet_socket"; a spec without ":..." gives an empty target.
        const QStringView rest = spec.mid(11);
        return {Kind::Inet, rest.startsWith(u':') ? rest.mid(1).toString() : QString()};
    }
    // Needs something after the colon; a bare "unix_socket:" falls through to the default path.
    if (spec.startsWith(u"unix_socket:") && spec.size() > 12)
        return {Kind::UnixSocket, spec.mid(12).toString()};
    QString folder = runtimeDir.toString();
    // E.g. no runtime dir, no cache home, and home /tmp/h gives
    // /tmp/h/.cache/speech-dispatcher/speechd.sock.
    if (folder.isEmpty())
        folder = !cacheHome.isEmpty() ? cacheHome.toString()
                                      : home.toString() + QStringLiteral("/.cache");
    return {Kind::UnixSocket, folder + QStringLiteral("/speech-dispatcher/speechd.sock")};
}

SpeechdAddress SpeechdAddress::fromEnvironment() {
    return resolve(qEnvironmentVariable("SPEECHD_ADDRESS"), qEnvironmentVariable("XDG_RUNTIME_DIR"),
                   qEnvironmentVariable("XDG_CACHE_HOME"), qEnvironmentVariable("HOME"));
}

QString SpeechdAddress::stamp() const {
    if (kind == Kind::Inet)
        return QStringLiteral("inet:") + target;
    struct stat st {};
    // A missing path, or a file that is not a socket, means no server and an empty stamp.
    if (::stat(QFile::encodeName(target).constData(), &st) != 0 || !S_ISSOCK(st.st_mode))
        return {};
    // A restarted server makes a new socket: another inode or time.
    return QStringLiteral("unix:%1:%2:%3.%4")
        .arg(target)
        .arg(qulonglong(st.st_ino))
        .arg(qlonglong(st.st_mtim.tv_sec))
        .arg(qlonglong(st.st_mtim.tv_nsec));
}

} // namespace nv::speech
