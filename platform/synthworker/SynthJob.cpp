#include "synthworker/SynthJob.h"

#include <algorithm>
#include <cerrno>

#include <sys/socket.h>

namespace nv::synthworker {

namespace {

// Repeats one transfer call until every byte has gone, again after EINTR; false when the
// peer is gone or the call fails.
template <class Byte, class Transfer> bool transferAll(Byte* p, size_t size, Transfer transfer) {
    while (size > 0) {
        const ssize_t n = transfer(p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

} // namespace

bool sendAll(int fd, const void* data, size_t size) {
    // MSG_NOSIGNAL: a peer that went away is an error here, not a SIGPIPE for the host.
    return transferAll(static_cast<const char*>(data), size, [fd](const char* p, size_t left) {
        return ::send(fd, p, left, MSG_NOSIGNAL);
    });
}

bool receiveAll(int fd, void* data, size_t size) {
    return transferAll(static_cast<char*>(data), size,
                       [fd](char* p, size_t left) { return ::recv(fd, p, left, 0); });
}

namespace {

// Reads size bytes onto the end of *data in steps, so the buffer grows only as far as the
// peer really sends: a length field that promises more than ever comes costs nothing.
// Each step doubles what came so far, so a long answer is copied only a few times.
bool receiveInto(int fd, QByteArray* data, quint64 size) {
    constexpr quint64 kFirstStep = 64u << 10;
    while (size > 0) {
        const qsizetype at = data->size();
        const quint64 step = std::min(size, std::max(kFirstStep, quint64(at)));
        data->resize(at + qsizetype(step));
        if (!receiveAll(fd, data->data() + at, size_t(step)))
            return false;
        size -= step;
    }
    return true;
}

} // namespace

bool sendJob(int fd, const QStringList& lines) {
    QByteArray message;
    const auto put32 = [&message](quint32 v) {
        message.append(reinterpret_cast<const char*>(&v), sizeof v);
    };
    put32(quint32(lines.size()));
    for (const QString& line : lines) {
        const QByteArray utf8 = line.toUtf8();
        put32(quint32(utf8.size()));
        message.append(utf8);
    }
    return sendAll(fd, message.constData(), size_t(message.size()));
}

bool receiveJob(int fd, QStringList* lines, QString* error) {
    error->clear();
    lines->clear();
    quint32 count = 0;
    auto* countBytes = reinterpret_cast<char*>(&count);
    // The stream may end cleanly before a job, not within its count.
    if (!receiveAll(fd, countBytes, 1))
        return false;
    if (!receiveAll(fd, countBytes + 1, sizeof count - 1)) {
        *error = QStringLiteral("the job ended within its line count");
        return false;
    }
    if (count > kMostLines) {
        *error = QStringLiteral("a job of %1 lines is more than a job may hold").arg(count);
        return false;
    }
    for (quint32 i = 0; i < count; ++i) {
        quint32 size = 0;
        if (!receiveAll(fd, &size, sizeof size)) {
            *error = QStringLiteral("the job ended within its lines");
            return false;
        }
        if (size > kMostLineBytes) {
            *error = QStringLiteral("a line of %1 bytes is longer than a line may be").arg(size);
            return false;
        }
        QByteArray utf8;
        if (!receiveInto(fd, &utf8, size)) {
            *error = QStringLiteral("the job ended within a line");
            return false;
        }
        lines->append(QString::fromUtf8(utf8));
    }
    return true;
}

namespace {

enum Frame : quint8 { Samples = 0, Failed = 1, Done = 2 };

bool sendFrame(int fd, Frame kind, const void* data, size_t size) {
    const quint8 k = kind;
    const quint64 n = size;
    return sendAll(fd, &k, sizeof k) && sendAll(fd, &n, sizeof n) && sendAll(fd, data, size);
}

} // namespace

bool sendSamples(int fd, const void* samples, size_t bytes) {
    return bytes == 0 || sendFrame(fd, Samples, samples, bytes);
}

bool sendDone(int fd) {
    return sendFrame(fd, Done, nullptr, 0);
}

bool sendFailure(int fd, const QByteArray& reason) {
    return sendFrame(fd, Failed, reason.constData(), size_t(reason.size()));
}

bool receiveAnswer(int fd, bool* done, QByteArray* payload, QString* error) {
    error->clear();
    payload->resize(0); // keeps the allocation
    while (true) {
        quint8 kind = 0;
        quint64 size = 0;
        if (!receiveAll(fd, &kind, sizeof kind) || !receiveAll(fd, &size, sizeof size))
            return false;
        const bool known = kind == Samples || kind == Failed || (kind == Done && size == 0);
        if (!known || size > kMostAnswerBytes - quint64(payload->size())) {
            *error = QStringLiteral("its answer is not one of ours");
            return false;
        }
        if (kind == Failed)
            payload->resize(0);
        if (!receiveInto(fd, payload, size)) {
            *error = QStringLiteral("its answer ended early");
            return false;
        }
        if (kind != Samples) {
            *done = kind == Done;
            return true;
        }
    }
}

} // namespace nv::synthworker
