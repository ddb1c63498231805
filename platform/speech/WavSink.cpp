#include "speech/WavSink.h"

#include "diagnostics/Log.h"

#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>

namespace nv::speech {

namespace {

constexpr qint64 headerSize = 44;

// The files this process has started, with their rates.
std::mutex startedMutex;
std::map<QString, int>& startedFiles() {
    static std::map<QString, int> files;
    return files;
}

QByteArray header(int rate, quint32 dataBytes) {
    QByteArray h(headerSize, '\0');
    char* p = h.data();
    auto put32 = [](char* at, quint32 v) { qToLittleEndian(v, at); };
    auto put16 = [](char* at, quint16 v) { qToLittleEndian(v, at); };
    std::copy_n("RIFF", 4, p);
    put32(p + 4, std::min<quint64>(0xffffffffu, quint64(dataBytes) + 36));
    std::copy_n("WAVEfmt ", 8, p + 8);
    put32(p + 16, 16);
    put16(p + 20, 1); // PCM
    put16(p + 22, 1); // mono
    put32(p + 24, quint32(rate));
    put32(p + 28, quint32(rate) * 2);
    put16(p + 32, 2);
    put16(p + 34, 16);
    std::copy_n("data", 4, p + 36);
    put32(p + 40, dataBytes);
    return h;
}

} // namespace

void WavSink::open(int sampleRate) {
    bool append = false;
    {
        std::lock_guard lock(startedMutex);
        auto& files = startedFiles();
        auto it = files.find(path_);
        append = it != files.end() && it->second == sampleRate;
        files[path_] = sampleRate;
    }
    file_.setFileName(path_);
    // A file removed or cut short since is started afresh.
    append = append && file_.size() >= headerSize;
    // Never through a link another user may have left at the name, and readable by us only:
    // the sound is of a text that may be private.
    const int fd =
        ::open(QFile::encodeName(path_).constData(),
               (append ? O_RDWR : O_WRONLY | O_TRUNC) | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    // Unbuffered: the batches are large already, and each goes out in one system call.
    const auto mode =
        QIODevice::Unbuffered | (append ? QIODevice::ReadWrite : QIODevice::WriteOnly);
    if (fd < 0 || !file_.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        qCWarning(diagnostics::speech, "cannot write speech to %s: %s",
                  path_.toLocal8Bit().constData(),
                  fd < 0 ? std::strerror(errno) : file_.errorString().toLocal8Bit().constData());
        if (fd >= 0 && !file_.isOpen())
            ::close(fd);
        file_.close();
        return;
    }
    if (append) {
        written_ = 0;
        file_.seek(file_.size());
    } else {
        file_.write(header(sampleRate, 0));
    }
}

void WavSink::write(const QByteArray& pcm) {
    written_ += pcm.size() / 2;
    if (!file_.isOpen())
        return;
    pending_ += pcm;
    if (pending_.size() >= kBatchBytes)
        flush();
}

void WavSink::stop() {
    flush();
    file_.close();
}

void WavSink::flush() {
    if (pending_.isEmpty() || !file_.isOpen())
        return;
    file_.write(pending_);
    pending_.resize(0); // keeps its capacity for the next batch
    const qint64 end = file_.pos();
    const quint64 data = quint64(std::max<qint64>(0, end - headerSize));
    // A WAV cannot say more than 4 GiB; the sizes saturate instead of wrapping.
    const quint32 data32 = quint32(std::min<quint64>(data, 0xffffffffu - 36));
    QByteArray sizes(4, '\0');
    qToLittleEndian(quint32(data32 + 36), sizes.data());
    file_.seek(4);
    file_.write(sizes);
    qToLittleEndian(data32, sizes.data());
    file_.seek(40);
    file_.write(sizes);
    file_.seek(end);
}

} // namespace nv::speech
