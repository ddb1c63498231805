#pragma once
// One Ogg Vorbis stream made of pieces that were encoded apart, in the order given.
//
// A piece's first packet only primes a decoder; in the joined stream it overlaps the
// previous piece's last block instead, and the previous piece's end padding stays. An
// encoder pads a piece by continuing its edges, so as long as pieces end and begin in a
// pause (ours are whole lines) that is silence: a join adds at most about 1000 samples of it
// (46 ms at 22 kHz) and no click. Granule positions are counted afresh from the packets'
// block sizes, the way a decoder counts the samples it returns, and the last page cuts the
// final piece's padding off as its own encoder would have.

#include "audiofile/VorbisEncoder.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace nv::audiofile {

class OggVorbisStream {
public:
    OggVorbisStream();
    ~OggVorbisStream();
    OggVorbisStream(const OggVorbisStream&) = delete;
    OggVorbisStream& operator=(const OggVorbisStream&) = delete;

    // Appends the header pages to out; false with the reason when the headers are no
    // Vorbis headers. Every piece must come from an encoder with the same codebooks.
    bool begin(const std::vector<QByteArray>& headers, QByteArray* out, QString* error);

    // A piece, packet by packet as an encoder gives them: beginPiece, addPackets any number
    // of times, endPiece with the number of samples the piece was given.
    void beginPiece();
    bool addPackets(const std::vector<QByteArray>& packets, QByteArray* out, QString* error);
    void endPiece(qint64 samples);
    // A whole piece.
    bool append(const VorbisPiece& piece, QByteArray* out, QString* error);

    // The last packet with the end of stream mark, and the pages not yet out.
    bool finish(QByteArray* out, QString* error);

    // Samples a decoder returns from what was added so far.
    qint64 granule() const { return granule_; }

private:
    bool submit(bool last, QByteArray* out, QString* error);
    void takePages(QByteArray* out, bool flush);

    struct State;
    std::unique_ptr<State> state_;
    QByteArray setup_;
    QByteArray held_; // the newest packet, held back until it is known not to be the last
    bool holding_ = false;
    qint64 heldGranule_ = 0;
    qint64 granule_ = 0;      // samples decoded up to the newest packet
    long previousBlock_ = 0;  // the newest packet's block size, 0 before the first
    qint64 pieceDecoded_ = 0; // what the current piece alone would decode to
    bool pieceStarted_ = false;
    qint64 tailPadding_ = 0; // past the end of the newest finished piece
    qint64 packetNumber_ = 3;
};

} // namespace nv::audiofile
