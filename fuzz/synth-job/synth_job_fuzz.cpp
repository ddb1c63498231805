// Feeds arbitrary bytes through a socket as a stream of jobs and as one answer, and checks
// both readers against a plain walk over the same bytes: every whole job is taken with its
// lines as sent, a stream that ends between jobs ends cleanly, anything else is refused
// with a reason; an answer is taken only whole, with the samples of all its frames.

#include "synthworker/SynthJob.h"

#include <QStringList>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace nv::synthworker;

void require(bool ok) {
    if (!ok)
        std::abort();
}

// A socket whose peer has sent the bytes and closed its end.
class Stream {
public:
    Stream(const std::uint8_t* data, std::size_t size) {
        require(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds_) == 0);
        const int room = 1 << 20; // more than the longest input: the send never blocks
        ::setsockopt(fds_[1], SOL_SOCKET, SO_SNDBUF, &room, sizeof room);
        require(size == 0 || sendAll(fds_[1], data, size));
        ::close(fds_[1]);
    }
    ~Stream() { ::close(fds_[0]); }
    int fd() const { return fds_[0]; }

private:
    int fds_[2] = {-1, -1};
};

// The bytes as the wire form says, one field at a time.
class Walk {
public:
    Walk(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool atEnd() const { return at_ == size_; }
    template <typename T> bool take(T* value) {
        if (size_ - at_ < sizeof(T))
            return false;
        std::memcpy(value, data_ + at_, sizeof(T));
        at_ += sizeof(T);
        return true;
    }
    bool take(std::uint64_t n, QByteArray* bytes) {
        if (size_ - at_ < n)
            return false;
        *bytes = QByteArray(reinterpret_cast<const char*>(data_ + at_), qsizetype(n));
        at_ += n;
        return true;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// The next job by the walk; false when the stream has no whole job there.
bool expectedJob(Walk& walk, QStringList* lines) {
    lines->clear();
    quint32 count = 0;
    if (!walk.take(&count) || count > kMostLines)
        return false;
    for (quint32 i = 0; i < count; ++i) {
        quint32 size = 0;
        QByteArray utf8;
        if (!walk.take(&size) || size > kMostLineBytes || !walk.take(size, &utf8))
            return false;
        lines->append(QString::fromUtf8(utf8));
    }
    return true;
}

void checkJobs(const std::uint8_t* data, std::size_t size) {
    Stream in(data, size);
    Walk walk(data, size);
    QStringList lines, expected;
    QString error;
    while (true) {
        const bool cleanEnd = walk.atEnd();
        const bool whole = expectedJob(walk, &expected);
        const bool taken = receiveJob(in.fd(), &lines, &error);
        require(taken == whole);
        if (!taken) {
            require(error.isEmpty() == cleanEnd);
            require(lines.isEmpty() || !error.isEmpty());
            return;
        }
        require(lines == expected && error.isEmpty());
    }
}

// The answer by the walk: frames of samples, then done or failed.
struct Answer {
    bool whole = false;
    bool headerCut = false; // the stream ended within a frame's kind or size
    bool done = false;
    QByteArray payload;
};

Answer expectedAnswer(Walk& walk) {
    Answer a;
    while (true) {
        quint8 kind = 0;
        quint64 length = 0;
        if (!walk.take(&kind) || !walk.take(&length)) {
            a.headerCut = true;
            return a;
        }
        if (kind > 2 || (kind == 2 && length != 0) ||
            length > kMostAnswerBytes - quint64(a.payload.size()))
            return a;
        if (kind == 1)
            a.payload.clear();
        QByteArray bytes;
        if (!walk.take(length, &bytes))
            return a;
        a.payload += bytes;
        if (kind != 0) {
            a.whole = true;
            a.done = kind == 2;
            return a;
        }
    }
}

void checkAnswer(const std::uint8_t* data, std::size_t size) {
    Stream in(data, size);
    Walk walk(data, size);
    const Answer expected = expectedAnswer(walk);
    bool done = false;
    QByteArray payload("left from an earlier answer");
    QString error;
    const bool taken = receiveAnswer(in.fd(), &done, &payload, &error);
    require(taken == expected.whole);
    if (taken)
        require(done == expected.done && payload == expected.payload && error.isEmpty());
    else // a stream cut within a header is a worker gone: the caller asks it why
        require(error.isEmpty() == expected.headerCut);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    checkJobs(data, size);
    checkAnswer(data, size);
    return 0;
}
