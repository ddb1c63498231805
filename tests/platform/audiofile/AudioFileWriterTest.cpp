// The writer against readers that are not ours: every format read back to its end with the
// length written, and failures that leave no file behind.
#include "audiofile/AudioFileWriter.h"
#include "AudioReaders.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include <sys/mount.h>
#include <unistd.h>

namespace {

using nv::audiofile::AudioFileWriter;
using nv::audiofile::AudioFormat;

// The sample rate for every test in this file; one second of audio is 22050 samples.
constexpr int kRate = 22050;

std::vector<std::int16_t> tone(double seconds) {
    // The count truncates seconds times the rate: 3.0 s gives 66150 samples, the exact figure the
    // FLAC check expects further down.
    std::vector<std::int16_t> samples(size_t(seconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = std::int16_t(std::lround(8000 * std::sin(2 * M_PI * 440 * double(i) / kRate)));
    return samples;
}

// The file names in the folder: a partial file left behind shows here.
QStringList entries(const QString& folder) {
    // Only files are listed, hidden ones included, so a partial file under a dot name still shows,
    // while folders made by the tests do not.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

class AudioFileWriterTest : public ::testing::Test {
protected:
    // The checks read the files back with outside tools, so without them the test is skipped
    // rather than failed.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        if (!nv::test::haveAudioReaders())
            GTEST_SKIP() << "sox and opusinfo (packages sox, libsox-fmt-mp3, opus-tools) are "
                            "needed to read the files back";
    }
    QTemporaryDir dir;
};

TEST_F(AudioFileWriterTest, EveryFormatReadsBackWithItsLength) {
    const std::vector<std::int16_t> samples = tone(3.0);
    for (AudioFormat format : {AudioFormat::Wav, AudioFormat::Flac, AudioFormat::Vorbis,
                               AudioFormat::Opus, AudioFormat::Mp3}) {
        const QString path = dir.filePath("tone." + nv::audiofile::extensionOf(format));
        AudioFileWriter writer;
        QString error;
        ASSERT_TRUE(writer.open(path, format, kRate, &error)) << error.toStdString();
        // After open the writer has a file in progress, yet the target name must not exist until
        // commit.
        EXPECT_FALSE(QFile::exists(path)) << "the name appears only when the file is whole";
        // In pieces of an odd size, as an engine delivers them.
        for (size_t at = 0; at < samples.size(); at += 1001) {
            // The last piece is shorter: 66150 samples are 66 pieces of 1001 (66066) and then 84.
            const qsizetype n = std::min<qsizetype>(1001, qsizetype(samples.size() - at));
            ASSERT_TRUE(writer.write(samples.data() + at, n, &error)) << error.toStdString();
        }
        ASSERT_TRUE(writer.commit(&error)) << error.toStdString();
        // The allowed error is 5 % of 3 s, 0.15 s, which leaves room for lossy encoders that pad
        // the start or end.
        EXPECT_NEAR(nv::test::decodedSeconds(path), 3.0, 3.0 * 0.05) << path.toStdString();
    }
    // An exact list of the five finished files: a partial or extra file left by any format makes
    // it fail.
    EXPECT_EQ(entries(dir.path()),
              QStringList({"tone.flac", "tone.mp3", "tone.ogg", "tone.opus", "tone.wav"}));
    // Below 4 GiB the WAV is a plain one, which every player reads.
    EXPECT_EQ(nv::test::soxiField(dir.filePath("tone.wav"), "-t"), "wav");
    EXPECT_EQ(nv::test::soxiField(dir.filePath("tone.wav"), "-r"), "22050");
    // FLAC is lossless, so the sample count read back must equal the 66150 written.
    EXPECT_EQ(nv::test::soxiField(dir.filePath("tone.flac"), "-s"), "66150");
}

// An existing target must survive both a writer destroyed without commit and one that is
// discarded.
TEST_F(AudioFileWriterTest, WithoutCommitTheOldFileStaysAndNothingIsLeft) {
    const QString path = dir.filePath("book.wav");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the old file");
    old.close();
    const std::vector<std::int16_t> samples = tone(0.5);
    {
        AudioFileWriter writer;
        QString error;
        ASSERT_TRUE(writer.open(path, AudioFormat::Wav, kRate, &error));
        ASSERT_TRUE(writer.write(samples.data(), qsizetype(samples.size()), &error));
        // Two files at this point: the old book.wav and the writer's partial file beside it.
        EXPECT_EQ(entries(dir.path()).size(), 2) << "the partial file beside the old one";
    } // destroyed uncommitted: a cancel or a failure on the way
    AudioFileWriter discarded;
    QString error;
    ASSERT_TRUE(discarded.open(path, AudioFormat::Mp3, kRate, &error));
    // discard is tried on a writer opened for another format, which has written no samples at all.
    discarded.discard();
    EXPECT_EQ(entries(dir.path()), QStringList{"book.wav"});
    // The same QFile object is reopened to prove the old bytes are untouched.
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "the old file");
}

TEST_F(AudioFileWriterTest, PlacesThatCannotBeWrittenAreRefusedWithTheReason) {
    // A folder named like an output file makes the open fail with EISDIR.
    ASSERT_TRUE(QDir(dir.path()).mkpath("folder.wav"));
    const struct {
        QString path;
        QString reason;
        int code; // the system's error number, for callers that word it themselves
    } cases[] = {
        {dir.filePath("missing/out.wav"), "no such file or directory", ENOENT},
        {dir.filePath("folder.wav"), "it is a folder", EISDIR},
    };
    for (const auto& c : cases) {
        AudioFileWriter writer;
        QString error;
        EXPECT_FALSE(writer.open(c.path, AudioFormat::Wav, kRate, &error));
        EXPECT_TRUE(error.startsWith("cannot write " + c.path + ": ")) << error.toStdString();
        EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
        // failedSystemError gives the errno behind the last failure, so callers can word it
        // themselves.
        EXPECT_EQ(writer.failedSystemError(), c.code);
    }
    // Root ignores permission bits, so the locked-folder case only means something for other
    // users.
    if (::geteuid() != 0) {
        ASSERT_TRUE(QDir(dir.path()).mkpath("locked"));
        // Owner read and execute without write: the folder can be listed and entered, but no file
        // can be made in it.
        QFile::setPermissions(dir.filePath("locked"), QFile::ReadOwner | QFile::ExeOwner);
        AudioFileWriter writer;
        QString error;
        EXPECT_FALSE(writer.open(dir.filePath("locked/out.wav"), AudioFormat::Wav, kRate, &error));
        EXPECT_TRUE(error.contains("permission denied")) << error.toStdString();
        EXPECT_EQ(writer.failedSystemError(), EACCES);
    }
    // No file was made by any failed open; the folders made here are not counted by entries.
    EXPECT_EQ(entries(dir.path()), QStringList());
}

// A disk that fills up on the way: a small tmpfs (mounting one needs root).
TEST_F(AudioFileWriterTest, AFullDiskFailsWithTheReasonAndLeavesNothing) {
    const QString disk = dir.filePath("small");
    ASSERT_TRUE(QDir().mkpath(disk));
    // The 64 KiB limit is far below what every format here produces from 20 s of audio.
    if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no small tmpfs can be mounted here (needs root): " << std::strerror(errno);
    // 20 s is 441000 samples of 2 bytes.
    const std::vector<std::int16_t> samples = tone(20.0); // 882 kB of samples
    // Noise: a tone takes Vorbis only some 2 kB a second.
    std::vector<std::int16_t> noise(samples.size());
    std::uint32_t state = 1;
    for (std::int16_t& sample : noise)
        sample = std::int16_t((state = state * 1664525u + 1013904223u) >> 20) - 2048;
    for (AudioFormat format : {AudioFormat::Wav, AudioFormat::Flac, AudioFormat::Vorbis}) {
        SCOPED_TRACE(nv::audiofile::extensionOf(format).toStdString());
        // At about 2 kB a second, 20 s of tone would fit in 64 KiB as Vorbis, so that format is
        // given noise.
        const std::vector<std::int16_t>& given = format == AudioFormat::Vorbis ? noise : samples;
        AudioFileWriter writer;
        QString error;
        ASSERT_TRUE(writer.open(disk + "/book." + nv::audiofile::extensionOf(format), format, kRate,
                                &error));
        bool ok = true;
        // Writing stops at the first failure, so the error and errno checked are those of the full
        // disk.
        for (size_t at = 0; ok && at < given.size(); at += 4096)
            ok = writer.write(given.data() + at,
                              std::min<qsizetype>(4096, qsizetype(given.size() - at)), &error);
        if (ok)
            ok = writer.commit(&error);
        EXPECT_FALSE(ok);
        EXPECT_TRUE(error.contains("no space left on device")) << error.toStdString();
        EXPECT_EQ(writer.failedSystemError(), ENOSPC);
        // A later failure of another cause does not keep the old number.
        EXPECT_FALSE(writer.commit(&error));
        EXPECT_EQ(writer.failedSystemError(), 0) << error.toStdString();
        // The partial file must be gone from the small disk after the failure.
        EXPECT_EQ(entries(disk), QStringList());
    }
    ::umount(QFile::encodeName(disk).constData());
}

} // namespace
