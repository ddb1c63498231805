#include "diagnostics/Trace.h"

#include "diagnostics/WriteAll.h"

#include "diagnostics/Environment.h"
#include "diagnostics/Log.h"

#include <QByteArray>
#include <QtGlobal>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace nv::diagnostics {

namespace {

QByteArray traceFile() {
    return trustedVariable("NARRAVOX_TRACE");
}

void reportFailureOnce(const QByteArray& path) {
    static std::atomic_bool reported{false};
    if (!reported.exchange(true))
        qCWarning(diagnostics::ui, "cannot write the trace file %s: %s", path.constData(),
                  std::strerror(errno));
}

} // namespace

bool traceEnabled() {
    return !traceFile().isEmpty();
}

QString traceEscape(const QString& field) {
    QString out;
    out.reserve(field.size());
    for (const QChar c : field) {
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        default:
            out += c;
        }
    }
    return out;
}

void trace(const QString& kind, const QStringList& fields) {
    const QByteArray path = traceFile();
    if (path.isEmpty())
        return;
    QString line = traceEscape(kind);
    for (const QString& field : fields) {
        line += QLatin1Char('\t');
        line += traceEscape(field);
    }
    line += QLatin1Char('\n');
    // One write on an O_APPEND descriptor: lines of several processes never interleave.
    // Never through a link another user may have left at the name, and readable by us only:
    // the trace holds the texts read aloud.
    const int fd =
        ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        reportFailureOnce(path);
        return;
    }
    if (!writeAll(fd, line.toUtf8()))
        reportFailureOnce(path);
    ::close(fd);
}

} // namespace nv::diagnostics
