#pragma once
// Writes 16-bit mono samples to an audio file through libsndfile (Ogg Vorbis through
// libvorbis), encoding as they come. The samples go to a hidden file beside the target ("." name
// ".partial-XXXXXX"); only commit() puts it in the target's place, in one rename. A failure, a
// discard or the destruction of an uncommitted writer removes it: the target is either the whole
// new file or whatever it was before.
//
// WAV is written as RF64 and turned into a plain WAV at the end when it stays below
// 4 GiB, so a long text never gets a damaged header. Opus takes only some rates: other
// rates are resampled to 24 000 Hz (or 48 000 Hz above that). Ogg Vorbis, whose encoding
// costs more than the synthesis, can take pieces encoded on other threads (encodePiece).

#include "audiofile/AudioFormat.h"
#include "audiofile/OggVorbisStream.h"
#include "audiofile/Resampler.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct sf_private_tag;

namespace nv::audiofile {

class AudioFileWriter {
public:
    AudioFileWriter() = default;
    ~AudioFileWriter();
    AudioFileWriter(const AudioFileWriter&) = delete;
    AudioFileWriter& operator=(const AudioFileWriter&) = delete;

    // False with the reason (naming the file) when it cannot be begun.
    bool open(const QString& path, AudioFormat format, int sampleRate, QString* error);
    // False with the reason when the samples could not be written (a full disk); the
    // writer is then discarded.
    bool write(const std::int16_t* samples, qsizetype count, QString* error);
    // Whether pieces are best encoded apart, by encodePiece on any thread, and written with
    // writePiece in their order (Ogg Vorbis). Each piece should end in a pause: a join adds
    // a little silence (see OggVorbisStream.h).
    bool encodesPiecesApart() const { return format_ == AudioFormat::Vorbis; }
    // Thread-safe; for a writer that encodes pieces apart.
    VorbisPiece encodePiece(const std::int16_t* samples, qsizetype count) const;
    bool writePiece(const VorbisPiece& piece, QString* error);

    // Ends the file and puts it in place. False with the reason; nothing is left then.
    bool commit(QString* error);
    // Removes what was written; the target stays as it was.
    void discard();

    bool isOpen() const { return file_ != nullptr || vorbis_ != nullptr; }
    // The samples given so far (at the rate given to open).
    qint64 samplesWritten() const { return given_; }
    // The rate the file is written at (differs from the given one for Opus).
    int fileRate() const { return fileRate_; }
    const QString& partialPath() const { return partial_; }
    // The system's error number (errno) behind the last failure, EISDIR for a target that is
    // a folder; 0 when it had another cause (an encoder's). Callers word it in their language.
    int failedSystemError() const { return systemError_; }

private:
    bool put(const std::int16_t* samples, qsizetype count, QString* error);
    bool openVorbis(QString* error);
    bool writeVorbis(const std::int16_t* samples, qsizetype count, QString* error);
    bool endVorbisRun(QString* error);
    bool writePages(QString* error);
    bool closeVorbis(QString* error);
    bool closeSndfile(QString* error);
    void startWriteBack();
    // The reason naming the file; `code` is the system's error number behind it, 0 for
    // another cause.
    bool fail(QString* error, const QString& reason, int code = 0);
    QString failure(const QString& what, int code = 0);
    void closeAndRemove();

    QString path_;
    QString partial_;
    int fd_ = -1;
    sf_private_tag* file_ = nullptr;
    AudioFormat format_ = AudioFormat::Wav;
    // Ogg Vorbis: the stream, the encoder of samples given by write(), and bytes to write.
    std::unique_ptr<OggVorbisStream> vorbis_;
    std::unique_ptr<VorbisEncoder> vorbisRun_;
    VorbisPiece vorbisPackets_;
    QByteArray pages_;
    int fileRate_ = 0;
    qint64 given_ = 0;
    int systemError_ = 0;
    qint64 unsynced_ = 0; // bytes given since the disk was last asked to take them
    std::unique_ptr<Resampler> resampler_;
    std::vector<std::int16_t> resampled_;
};

} // namespace nv::audiofile
