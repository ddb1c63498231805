/*
 * Encodes 16-bit mono samples into a hidden partial file beside the target and renames it over the
 * target only in commit(). open() makes the partial file and picks a path: libsndfile for WAV,
 * FLAC, Opus and MP3, with a Resampler in front when Opus refuses the rate, or an OggVorbisStream
 * fed by VorbisEncoder for Vorbis. write() and writePiece() push samples or pre-encoded Vorbis
 * pieces through that path, and commit() flushes, fsyncs, closes and renames. Disk and encoder
 * errors after open() go through fail(), which records the reason and discards the partial file,
 * so the target is left as it was.
 */
#include "audiofile/AudioFileWriter.h"

#include "diagnostics/WriteAll.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sndfile.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nv::audiofile {

namespace {

// Container and encoding bits for sf_open_fd; WAV starts as RF64 so open() can let libsndfile
// downgrade it to a plain WAV on close. Vorbis never reaches here, because open() returns through
// openVorbis first.
int sndfileFormat(AudioFormat format) {
    switch (format) {
    case AudioFormat::Wav:
        return SF_FORMAT_RF64 | SF_FORMAT_PCM_16;
    case AudioFormat::Flac:
        return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    case AudioFormat::Vorbis: // through OggVorbisStream
        return 0;
    case AudioFormat::Opus:
        return SF_FORMAT_OGG | SF_FORMAT_OPUS;
    case AudioFormat::Mp3:
        return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    }
    return 0;
}

// Keeps a rate Opus accepts and otherwise rounds: 22050 becomes 24000, 44100 becomes 48000, and
// any unlisted rate above 24000 goes to 48000.
int opusRate(int rate) {
    for (int allowed : {8000, 12000, 16000, 24000, 48000}) {
        if (rate == allowed)
            return rate;
    }
    return rate <= 24000 ? 24000 : 48000;
}

// 8 MiB of bytes given between write-back requests in startWriteBack().
constexpr qint64 kSyncStepBytes = 8 << 20;
// Samples per sf_write_short call in put().
constexpr qsizetype kStepSamples = 8192;

// The C library's message for an errno, lower-cased to sit after the colon in failure()'s text.
QString systemText(int code) {
    return QString::fromLocal8Bit(std::strerror(code)).toLower();
}

} // namespace

// An uncommitted writer removes its partial file; after a successful commit discard() finds
// nothing left to remove.
AudioFileWriter::~AudioFileWriter() {
    discard();
}

// Records code for failedSystemError() and names the target path, not the partial one, with native
// separators.
QString AudioFileWriter::failure(const QString& what, int code) {
    systemError_ = code;
    return QStringLiteral("cannot write %1: %2").arg(QDir::toNativeSeparators(path_), what);
}

// Failures from the disk or an encoder end here, so the partial file is already gone when false is
// returned.
bool AudioFileWriter::fail(QString* error, const QString& reason, int code) {
    *error = failure(reason, code);
    discard();
    return false;
}

bool AudioFileWriter::open(const QString& path, AudioFormat format, int sampleRate,
                           QString* error) {
    // Opening again first drops any unfinished file, and the counters restart for the new one.
    discard();
    path_ = path;
    format_ = format;
    given_ = 0;
    unsynced_ = 0;
    systemError_ = 0;
    const QFileInfo target(path);
    // A folder is refused before any partial file is made, so nothing needs removing here.
    if (target.isDir()) {
        *error = failure(QStringLiteral("it is a folder"), EISDIR);
        return false;
    }
    QByteArray name = QFile::encodeName(target.absoluteDir().filePath(
        QLatin1Char('.') + target.fileName() + QStringLiteral(".partial-XXXXXX")));
    // mkostemp replaces the XXXXXX in place and opens the file; making it in the target's folder
    // keeps commit()'s rename on one filesystem, where it replaces the target in a single step.
    // O_CLOEXEC keeps the descriptor out of child processes.
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) {
        const int code = errno;
        *error = failure(systemText(code), code);
        return false;
    }
    partial_ = QFile::decodeName(name);
    // The file gets the permissions a new file would get (mkstemp makes it private).
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd_, 0666 & ~mask);

    // Only Opus can change the rate, and the resampler exists only when it does, so write()
    // otherwise passes samples straight to put().
    fileRate_ = format == AudioFormat::Opus ? opusRate(sampleRate) : sampleRate;
    if (fileRate_ != sampleRate)
        resampler_ = std::make_unique<Resampler>(sampleRate, fileRate_);
    // Vorbis takes its own path and never sets file_; isOpen() then rests on vorbis_.
    if (format == AudioFormat::Vorbis)
        return openVorbis(error);
    SF_INFO info{};
    info.samplerate = fileRate_;
    info.channels = 1;
    info.format = sndfileFormat(format);
    errno = 0; // the header is written here: a full disk may show already
    // SF_FALSE leaves fd_ open after sf_close, so commit() can fsync and close it itself.
    file_ = sf_open_fd(fd_, SFM_WRITE, &info, SF_FALSE);
    if (!file_) {
        // Only a failed write of the header is the system's; libsndfile's own probes may
        // leave other numbers behind.
        const int code = errno == ENOSPC || errno == EDQUOT || errno == EIO ? errno : 0;
        *error =
            failure(code ? systemText(code) : QString::fromLocal8Bit(sf_strerror(nullptr)), code);
        closeAndRemove();
        return false;
    }
    if (format == AudioFormat::Wav)
        sf_command(file_, SFC_RF64_AUTO_DOWNGRADE, nullptr, SF_TRUE);
    return true;
}

bool AudioFileWriter::put(const std::int16_t* samples, qsizetype count, QString* error) {
    while (count > 0) {
        errno = 0;
        // In small steps: an encoder may move all the samples it holds after every block it
        // takes (libvorbis did when Ogg went through here: one call with a minute of speech
        // cost time in the square of its length).
        const sf_count_t done = sf_write_short(file_, samples, std::min(count, kStepSamples));
        // A short write just advances; only zero or a negative count fails, worded by errno when
        // the system set one, else by libsndfile's own message.
        if (done <= 0) {
            const int code = errno;
            return fail(error, code ? systemText(code) : QString::fromLocal8Bit(sf_strerror(file_)),
                        code);
        }
        samples += done;
        count -= done;
        // Two bytes per sample given, not the encoded size, so for FLAC, Opus and MP3 the
        // write-back step counts input bytes.
        unsynced_ += done * 2;
    }
    startWriteBack();
    return true;
}

// Example: after 8 MiB (4194304 samples) the kernel is asked to start writing back the whole file;
// offset and length of zero cover it all, and the call does not wait.
void AudioFileWriter::startWriteBack() {
    // The disk starts taking what was written while the export goes on, without waiting:
    // the fsync of commit() then finds little left, instead of the whole file at the end.
    if (unsynced_ >= kSyncStepBytes) {
        ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
        unsynced_ = 0;
    }
}

bool AudioFileWriter::openVorbis(QString* error) {
    vorbis_ = std::make_unique<OggVorbisStream>();
    // A throwaway encoder supplies the three headers; every later piece must carry the same
    // codebook header, which OggVorbisStream::append checks.
    const VorbisEncoder headers(fileRate_);
    if (!headers.isValid())
        return fail(error, QStringLiteral("Ogg Vorbis takes no audio at %1 Hz").arg(fileRate_));
    QString reason;
    // begin() appends the header pages to pages_, which writePages then sends to the file.
    if (!vorbis_->begin(headers.headers(), &pages_, &reason))
        return fail(error, reason);
    return writePages(error);
}

bool AudioFileWriter::writePages(QString* error) {
    if (pages_.isEmpty())
        return true;
    errno = 0;
    if (!diagnostics::writeAll(fd_, pages_)) {
        // writeAll may fail without setting errno; EIO is reported then, so failedSystemError() is
        // not 0 for a disk failure.
        const int code = errno ? errno : EIO;
        return fail(error, systemText(code), code);
    }
    // The bytes of the pages themselves count toward the write-back step.
    unsynced_ += pages_.size();
    pages_.clear();
    startWriteBack();
    return true;
}

bool AudioFileWriter::writeVorbis(const std::int16_t* samples, qsizetype count, QString* error) {
    if (count <= 0)
        return true;
    // Samples given one call after another are one piece, through one encoder.
    if (!vorbisRun_) {
        // The first write() after open or after a piece starts a new encoder and a new piece in
        // the stream; later writes feed the same encoder until endVorbisRun().
        vorbisRun_ = std::make_unique<VorbisEncoder>(fileRate_);
        vorbisPackets_ = {};
        vorbis_->beginPiece();
    }
    vorbisRun_->add(samples, count, &vorbisPackets_);
    QString reason;
    if (!vorbis_->addPackets(vorbisPackets_.packets, &pages_, &reason))
        return fail(error, reason);
    // Only the packets are cleared; the run's sample count stays for endPiece.
    vorbisPackets_.packets.clear();
    return writePages(error);
}

bool AudioFileWriter::endVorbisRun(QString* error) {
    if (!vorbisRun_)
        return true;
    // finish() flushes the encoder's last packets; endPiece then gets the run's sample count so
    // the stream knows how much of the final block is padding.
    vorbisRun_->finish(&vorbisPackets_);
    vorbisRun_.reset();
    QString reason;
    if (!vorbis_->addPackets(vorbisPackets_.packets, &pages_, &reason))
        return fail(error, reason);
    vorbis_->endPiece(vorbisPackets_.samples);
    vorbisPackets_ = {};
    return writePages(error);
}

VorbisPiece AudioFileWriter::encodePiece(const std::int16_t* samples, qsizetype count) const {
    return VorbisEncoder::encode(fileRate_, samples, count);
}

bool AudioFileWriter::writePiece(const VorbisPiece& piece, QString* error) {
    if (!vorbis_) {
        *error = failure(QStringLiteral("the file takes no encoded pieces"));
        return false;
    }
    // Samples given through write() are closed into their own piece first, so they come before
    // this piece in the file.
    if (!endVorbisRun(error))
        return false;
    // Counted before the append, as write() counts before encoding.
    given_ += piece.samples;
    QString reason;
    if (!vorbis_->append(piece, &pages_, &reason))
        return fail(error, reason);
    return writePages(error);
}

bool AudioFileWriter::write(const std::int16_t* samples, qsizetype count, QString* error) {
    if (!isOpen()) {
        *error = failure(QStringLiteral("the file is not open"));
        return false;
    }
    // Counted at the input rate, before any resampling: 22050 samples into a 24000 Hz Opus file
    // add 22050 here.
    given_ += count;
    if (vorbis_)
        return writeVorbis(samples, count, error);
    if (!resampler_)
        return put(samples, count, error);
    // push may return fewer samples than it was given, holding a few back until later input or
    // finish().
    resampled_.clear();
    resampler_->push(samples, count, &resampled_);
    return put(resampled_.data(), qsizetype(resampled_.size()), error);
}

bool AudioFileWriter::closeSndfile(QString* error) {
    // The resampler's held tail goes out before sf_close, or the last few samples would be lost.
    if (resampler_) {
        resampled_.clear();
        resampler_->finish(&resampled_);
        if (!put(resampled_.data(), qsizetype(resampled_.size()), error))
            return false;
    }
    // The encoder's last frames and the header go out here: a full disk may show only now.
    errno = 0;
    const int closed = sf_close(file_);
    file_ = nullptr;
    // errno is read straight after sf_close, before another call can overwrite it.
    const int closeErrno = errno;
    if (closed != 0)
        return fail(error,
                    closeErrno ? systemText(closeErrno)
                               : QString::fromLocal8Bit(sf_error_number(closed)),
                    closeErrno);
    return true;
}

bool AudioFileWriter::closeVorbis(QString* error) {
    if (!endVorbisRun(error))
        return false;
    QString reason;
    if (!vorbis_->finish(&pages_, &reason))
        return fail(error, reason);
    if (!writePages(error))
        return false;
    vorbis_.reset();
    return true;
}

bool AudioFileWriter::commit(QString* error) {
    if (!isOpen()) {
        *error = failure(QStringLiteral("the file is not open"));
        return false;
    }
    // Closing the encoder writes its last frames and, for libsndfile, the final header; a failure
    // there has already discarded the writer.
    if (!(vorbis_ ? closeVorbis(error) : closeSndfile(error)))
        return false;
    // Closed whatever fsync says; the first failure is the reason.
    int code = ::fsync(fd_) == 0 ? 0 : errno;
    if (::close(fd_) != 0 && code == 0)
        code = errno;
    // fd_ is marked closed whether close succeeded or not, so discard() does not close it again.
    fd_ = -1;
    if (code != 0)
        return fail(error, systemText(code), code);
    // rename replaces an existing target in one step.
    if (::rename(QFile::encodeName(partial_).constData(), QFile::encodeName(path_).constData()) !=
        0) {
        const int renameError = errno;
        return fail(error, systemText(renameError), renameError);
    }
    // Clearing partial_ keeps the destructor's discard() from unlinking anything under the old
    // partial name.
    partial_.clear();
    resampler_.reset();
    return true;
}

void AudioFileWriter::discard() {
    closeAndRemove();
    resampler_.reset();
}

// Tears down in reverse of how the writer was built: encoders and pending pages, then libsndfile's
// handle, then the descriptor it was opened on, then the partial file. discard() also drops the
// resampler.
void AudioFileWriter::closeAndRemove() {
    vorbis_.reset();
    vorbisRun_.reset();
    vorbisPackets_ = {};
    pages_.clear();
    if (file_) {
        sf_close(file_);
        file_ = nullptr;
    }
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!partial_.isEmpty()) {
        ::unlink(QFile::encodeName(partial_).constData());
        partial_.clear();
    }
}

} // namespace nv::audiofile
