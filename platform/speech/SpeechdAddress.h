#pragma once
// Where Speech Dispatcher listens, worked out as its client library does, and a cheap look
// whether a server is there: a machine without one pays a stat() and no connection attempt
// (and no waiting for a server to be started on demand).

#include <QString>
#include <QStringView>

namespace nv::speech {

struct SpeechdAddress {
    enum class Kind { UnixSocket, Inet };
    Kind kind = Kind::UnixSocket;
    QString target; // the socket's path, or "host:port" (as given) for Inet

    // From SPEECHD_ADDRESS ("unix_socket[:path]" or "inet_socket[:host[:port]]"); without
    // it, or with a path left out, the socket in the user's runtime folder
    // ($XDG_RUNTIME_DIR, else $XDG_CACHE_HOME, else ~/.cache).
    static SpeechdAddress resolve(QStringView speechdAddress, QStringView runtimeDir,
                                  QStringView cacheHome, QStringView home);
    static SpeechdAddress fromEnvironment();

    // Changes whenever a server (re)appears at the address; empty when no server can be
    // there (a unix socket that does not exist). A TCP address cannot be looked at without
    // connecting, so it always seems present.
    QString stamp() const;
};

} // namespace nv::speech
