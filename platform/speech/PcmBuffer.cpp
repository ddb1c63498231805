#include "speech/PcmBuffer.h"

#include <algorithm>
#include <cstring>

namespace nv::speech {

void PcmBuffer::append(const QByteArray& pcm) {
    data_.append(pcm);
    emit readyRead();
}

qint64 PcmBuffer::readData(char* data, qint64 maxSize) {
    // Whole samples only, so the device never sees half of one.
    const qint64 n = std::min<qint64>(maxSize, data_.size()) & ~qint64(1);
    std::memcpy(data, data_.constData(), size_t(n));
    data_.remove(0, n);
    return n;
}

} // namespace nv::speech
