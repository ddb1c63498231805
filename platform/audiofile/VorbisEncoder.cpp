/*
 * Wraps a libvorbis analysis encoder that turns 16-bit mono samples into Vorbis packets collected
 * in a VorbisPiece. The constructor sets up mono VBR encoding and keeps the three header packets;
 * add() feeds samples in steps and drains finished packets, and finish() marks the end, drains the
 * rest and stamps the piece with the codebook header. encode() builds its own encoder per call and
 * shares no state.
 */
#include "audiofile/VorbisEncoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace nv::audiofile {

namespace {

// libvorbis moves the samples it holds after every block it takes out, so samples go in
// small steps (one call with minutes of speech costs time in the square of its length).
constexpr qsizetype kStepSamples = 4096;

QByteArray bytesOf(const ogg_packet& packet) {
    return QByteArray(reinterpret_cast<const char*>(packet.packet), qsizetype(packet.bytes));
}

} // namespace

struct VorbisEncoder::State {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    bool valid = false;

    // A failed setup step returns with valid false; the destructor then clears only info and
    // comment, which are always initialised.
    explicit State(int rate) {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
        if (vorbis_encode_init_vbr(&info, 1, rate, kQuality) != 0)
            return;
        if (vorbis_analysis_init(&dsp, &info) != 0)
            return;
        vorbis_block_init(&dsp, &block);
        valid = true;
    }
    ~State() {
        if (valid) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
};

VorbisEncoder::VorbisEncoder(int sampleRate) : state_(std::make_unique<State>(sampleRate)) {
    if (!state_->valid)
        return;
    ogg_packet identification, comments, codebooks;
    vorbis_comment_add_tag(&state_->comment, "ENCODER", "Narravox");
    if (vorbis_analysis_headerout(&state_->dsp, &state_->comment, &identification, &comments,
                                  &codebooks) != 0) {
        // Dropping the state makes isValid() false, so add() and finish() do nothing.
        state_.reset();
        return;
    }
    headers_ = {bytesOf(identification), bytesOf(comments), bytesOf(codebooks)};
}

VorbisEncoder::~VorbisEncoder() = default;

bool VorbisEncoder::isValid() const {
    return state_ && state_->valid && !headers_.empty();
}

void VorbisEncoder::drain(VorbisPiece* piece) {
    ogg_packet packet;
    // Each block taken out is analysed and passed through bitrate management, which may release
    // zero or more packets.
    while (vorbis_analysis_blockout(&state_->dsp, &state_->block) == 1) {
        vorbis_analysis(&state_->block, nullptr);
        vorbis_bitrate_addblock(&state_->block);
        while (vorbis_bitrate_flushpacket(&state_->dsp, &packet) == 1)
            piece->packets.push_back(bytesOf(packet));
    }
}

void VorbisEncoder::add(const std::int16_t* samples, qsizetype count, VorbisPiece* piece) {
    // Samples given to an invalid or finished encoder are dropped and not counted in
    // piece->samples.
    if (!isValid() || finished_)
        return;
    piece->samples += count;
    while (count > 0) {
        const qsizetype step = std::min(count, kStepSamples);
        float* buffer = vorbis_analysis_buffer(&state_->dsp, int(step))[0];
        for (qsizetype i = 0; i < step; ++i)
            buffer[i] = float(samples[i]) * (1.0f / 32768.0f);
        vorbis_analysis_wrote(&state_->dsp, int(step));
        drain(piece);
        samples += step;
        count -= step;
    }
}

void VorbisEncoder::finish(VorbisPiece* piece) {
    if (!isValid() || finished_)
        return;
    finished_ = true;
    // Writing zero samples tells libvorbis the stream has ended, so the drain below emits the last
    // blocks.
    vorbis_analysis_wrote(&state_->dsp, 0);
    drain(piece);
    // The codebook header marks which settings made the piece; OggVorbisStream::append rejects a
    // piece whose setup differs.
    piece->setup = headers_.back();
}

VorbisPiece VorbisEncoder::encode(int sampleRate, const std::int16_t* samples, qsizetype count) {
    VorbisEncoder encoder(sampleRate);
    VorbisPiece piece;
    encoder.add(samples, count, &piece);
    encoder.finish(&piece);
    return piece;
}

} // namespace nv::audiofile
