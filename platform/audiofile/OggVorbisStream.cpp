#include "audiofile/OggVorbisStream.h"

#include <QRandomGenerator>

#include <ogg/ogg.h>
#include <vorbis/codec.h>

#include <algorithm>

namespace nv::audiofile {

namespace {

ogg_packet packetOf(const QByteArray& bytes, qint64 number) {
    ogg_packet packet{};
    packet.packet = reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.constData()));
    packet.bytes = long(bytes.size());
    packet.packetno = number;
    packet.granulepos = -1;
    return packet;
}

} // namespace

struct OggVorbisStream::State {
    ogg_stream_state stream{};
    vorbis_info info{};
    vorbis_comment comment{};

    State() {
        ogg_stream_init(&stream, int(QRandomGenerator::global()->generate() & 0x7fffffff));
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~State() {
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
        ogg_stream_clear(&stream);
    }
};

OggVorbisStream::OggVorbisStream() : state_(std::make_unique<State>()) {}

OggVorbisStream::~OggVorbisStream() = default;

void OggVorbisStream::takePages(QByteArray* out, bool flush) {
    ogg_page page;
    while ((flush ? ogg_stream_flush(&state_->stream, &page)
                  : ogg_stream_pageout(&state_->stream, &page)) != 0) {
        out->append(reinterpret_cast<const char*>(page.header), qsizetype(page.header_len));
        out->append(reinterpret_cast<const char*>(page.body), qsizetype(page.body_len));
    }
}

bool OggVorbisStream::begin(const std::vector<QByteArray>& headers, QByteArray* out,
                            QString* error) {
    if (headers.size() != 3) {
        *error = QStringLiteral("the Vorbis encoder gave no headers");
        return false;
    }
    // Read back as a decoder would: the block sizes of the packets come from the codebooks.
    for (qint64 i = 0; i < 3; ++i) {
        ogg_packet packet = packetOf(headers[size_t(i)], i);
        packet.b_o_s = i == 0;
        packet.granulepos = 0;
        if (vorbis_synthesis_headerin(&state_->info, &state_->comment, &packet) != 0) {
            *error = QStringLiteral("the Vorbis encoder gave a header no decoder takes");
            return false;
        }
        ogg_stream_packetin(&state_->stream, &packet);
        if (i == 0) // the identification header has a page of its own
            takePages(out, true);
    }
    takePages(out, true); // audio begins on a fresh page
    setup_ = headers[2];
    return true;
}

void OggVorbisStream::beginPiece() {
    pieceStarted_ = false;
    pieceDecoded_ = 0;
}

bool OggVorbisStream::submit(bool last, QByteArray* out, QString* error) {
    ogg_packet packet = packetOf(held_, packetNumber_++);
    packet.granulepos = last ? std::max(heldGranule_ - tailPadding_, qint64(0)) : heldGranule_;
    packet.e_o_s = last;
    if (ogg_stream_packetin(&state_->stream, &packet) != 0) {
        *error = QStringLiteral("the Ogg stream took no more packets");
        return false;
    }
    holding_ = false;
    takePages(out, last);
    return true;
}

bool OggVorbisStream::addPackets(const std::vector<QByteArray>& packets, QByteArray* out,
                                 QString* error) {
    for (const QByteArray& bytes : packets) {
        ogg_packet packet = packetOf(bytes, packetNumber_);
        const long block = vorbis_packet_blocksize(&state_->info, &packet);
        if (block <= 0) {
            *error = QStringLiteral("the Vorbis encoder gave a packet no decoder takes");
            return false;
        }
        // A decoder returns a quarter of each of two neighbouring blocks for every packet
        // after the first: the part where they overlap.
        const qint64 returned = previousBlock_ ? previousBlock_ / 4 + block / 4 : 0;
        granule_ += returned;
        if (pieceStarted_)
            pieceDecoded_ += returned;
        pieceStarted_ = true;
        previousBlock_ = block;
        if (holding_ && !submit(false, out, error))
            return false;
        held_ = bytes;
        heldGranule_ = granule_;
        holding_ = true;
    }
    return true;
}

void OggVorbisStream::endPiece(qint64 samples) {
    // What the piece's own encoder would have cut off its last packet.
    tailPadding_ = std::max(pieceDecoded_ - samples, qint64(0));
}

bool OggVorbisStream::append(const VorbisPiece& piece, QByteArray* out, QString* error) {
    if (piece.setup.isEmpty()) {
        *error = QStringLiteral("the Vorbis encoder could not encode a piece");
        return false;
    }
    if (piece.setup != setup_) {
        *error = QStringLiteral("a piece was encoded with other Vorbis settings");
        return false;
    }
    // A piece of no samples would only add its encoder's priming packet, and end the
    // stream without the previous piece's end cut off.
    if (piece.samples == 0)
        return true;
    beginPiece();
    if (!addPackets(piece.packets, out, error))
        return false;
    endPiece(piece.samples);
    return true;
}

bool OggVorbisStream::finish(QByteArray* out, QString* error) {
    if (!holding_) {
        // No audio at all: a stream of no samples still ends with a packet of its own.
        VorbisPiece empty;
        VorbisEncoder encoder(int(state_->info.rate));
        encoder.finish(&empty);
        if (empty.packets.empty()) {
            takePages(out, true);
            return true;
        }
        beginPiece();
        if (!addPackets(empty.packets, out, error))
            return false;
        endPiece(0);
    }
    return submit(true, out, error);
}

} // namespace nv::audiofile
