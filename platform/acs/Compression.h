#pragma once
// The bit-stream LZ scheme character files pack images and regions with.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <optional>

namespace nv::acs {

class Compression {
public:
    // Unpacks exactly expectedSize bytes. Never reads or writes outside the buffers:
    // a stream that is malformed, runs out early or would produce more than expected
    // gives nothing and a sentence in *error.
    static std::optional<QByteArray> decompress(const char* data, std::size_t size,
                                                std::size_t expectedSize, QString* error = nullptr);
    static std::optional<QByteArray> decompress(const QByteArray& packed, std::size_t expectedSize,
                                                QString* error = nullptr) {
        return decompress(packed.constData(), static_cast<std::size_t>(packed.size()), expectedSize,
                          error);
    }

    // Packs data with back-references; decompress() gives it back unchanged.
    static QByteArray compress(const QByteArray& data);
};

} // namespace nv::acs
