#pragma once
// Samples to Vorbis packets, as one stream of their own would hold them. Encoding costs
// several times what espeak-ng's synthesis does, so an export encodes its pieces on
// several cores at once, each with an encoder of its own, and OggVorbisStream joins their
// packets into one stream.

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <vector>

namespace nv::audiofile {

// The packets of one run of samples: the first only primes the decoder, the last may hold
// samples past the end, which a stream's final granule position cuts off.
struct VorbisPiece {
    std::vector<QByteArray> packets;
    qint64 samples = 0;
    QByteArray setup; // the codebook header it was encoded with
};

class VorbisEncoder {
public:
    // oggenc's default (-q 3): plenty for speech, and what a user comparing files expects.
    static constexpr float kQuality = 0.3f;

    explicit VorbisEncoder(int sampleRate);
    ~VorbisEncoder();
    VorbisEncoder(const VorbisEncoder&) = delete;
    VorbisEncoder& operator=(const VorbisEncoder&) = delete;

    // False when libvorbis takes no mono stream at this rate.
    bool isValid() const;
    // Identification, comment and codebook header: the same from every encoder of a rate.
    const std::vector<QByteArray>& headers() const { return headers_; }

    // Appends the packets that are complete after these samples.
    void add(const std::int16_t* samples, qsizetype count, VorbisPiece* piece);
    // Appends the rest; the encoder takes no samples after this.
    void finish(VorbisPiece* piece);

    // One piece from start to end.
    static VorbisPiece encode(int sampleRate, const std::int16_t* samples, qsizetype count);

private:
    void drain(VorbisPiece* piece);

    struct State;
    std::unique_ptr<State> state_;
    std::vector<QByteArray> headers_;
    bool finished_ = false;
};

} // namespace nv::audiofile
