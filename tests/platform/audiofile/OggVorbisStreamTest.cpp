// Ogg Vorbis files joined from pieces encoded apart, read back by sox and checked by
// ogginfo: one stream of the right length, whose joins are silent and add little.
#include "AudioReaders.h"
#include "PrintQString.h"
#include "audiofile/AudioFileWriter.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

using nv::audiofile::AudioFileWriter;
using nv::audiofile::AudioFormat;
using nv::audiofile::VorbisPiece;

constexpr int kRate = 22050;
using Samples = std::vector<std::int16_t>;

// As a line of speech comes: a pause, a sound, a pause.
Samples line(double pause, double sound) {
    Samples samples(size_t((2 * pause + sound) * kRate), 0);
    const size_t from = size_t(pause * kRate);
    for (size_t i = 0; i < size_t(sound * kRate); ++i)
        samples[from + i] =
            std::int16_t(std::lround(8000 * std::sin(2 * M_PI * 440 * double(i) / kRate)));
    return samples;
}

Samples decoded(const QString& path) {
    QProcess sox;
    sox.start("sox", {path, "-t", "raw", "-e", "signed", "-b", "16", "-c", "1", "-"});
    sox.waitForFinished(60000);
    const QByteArray bytes = sox.readAllStandardOutput();
    Samples samples(size_t(bytes.size() / 2));
    std::memcpy(samples.data(), bytes.constData(), samples.size() * 2);
    return samples;
}

// The runs of sound and of silence in decoded audio, in samples: sound is where a 5 ms
// window holds a sample louder than the threshold.
std::vector<std::pair<bool, size_t>> runs(const Samples& samples, int threshold) {
    std::vector<std::pair<bool, size_t>> result;
    const size_t window = kRate / 200;
    for (size_t at = 0; at < samples.size(); at += window) {
        bool loud = false;
        for (size_t i = at; i < std::min(samples.size(), at + window); ++i)
            loud = loud || std::abs(int(samples[i])) > threshold;
        const size_t n = std::min(window, samples.size() - at);
        if (!result.empty() && result.back().first == loud)
            result.back().second += n;
        else
            result.emplace_back(loud, n);
    }
    return result;
}

// ogginfo's verdict on the stream: empty when it found nothing wrong.
QString ogginfoComplaints(const QString& path) {
    QProcess ogginfo;
    ogginfo.setProcessChannelMode(QProcess::MergedChannels);
    ogginfo.start("ogginfo", {path});
    ogginfo.waitForFinished(60000);
    QStringList complaints;
    for (const QString& l : QString::fromLocal8Bit(ogginfo.readAll()).split('\n')) {
        if (l.contains("WARNING") || l.contains("ERROR") || l.contains("Hole"))
            complaints << l;
    }
    if (ogginfo.exitCode() != 0)
        complaints << QString("exit status %1").arg(ogginfo.exitCode());
    return complaints.join('\n');
}

class OggVorbisStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        if (!nv::test::haveAudioReaders() || QStandardPaths::findExecutable("ogginfo").isEmpty())
            GTEST_SKIP() << "sox and ogginfo (packages sox, vorbis-tools) read the files back";
    }
    QTemporaryDir dir;
};

TEST_F(OggVorbisStreamTest, PiecesEncodedApartJoinSilentlyIntoOneStream) {
    const Samples piece = line(0.25, 0.5);
    const int pieces = 4;
    const QString path = dir.filePath("joined.ogg");
    AudioFileWriter writer;
    QString error;
    ASSERT_TRUE(writer.open(path, AudioFormat::Vorbis, kRate, &error)) << error.toStdString();
    ASSERT_TRUE(writer.encodesPiecesApart());
    // Encoded in an order of their own, as threads finish them; written in line order.
    std::vector<VorbisPiece> encoded(pieces);
    for (int i = pieces - 1; i >= 0; --i)
        encoded[size_t(i)] = writer.encodePiece(piece.data(), qsizetype(piece.size()));
    for (const VorbisPiece& p : encoded)
        ASSERT_TRUE(writer.writePiece(p, &error)) << error.toStdString();
    ASSERT_TRUE(writer.commit(&error)) << error.toStdString();

    EXPECT_EQ(ogginfoComplaints(path), "");
    const Samples audio = decoded(path);
    const double seconds = double(audio.size()) / kRate;
    EXPECT_GE(seconds, pieces * 1.0 - 0.005) << "nothing of the pieces is lost";
    EXPECT_LE(seconds, pieces * 1.0 + (pieces - 1) * 0.05) << "each join adds at most 50 ms";

    // Sound and silence alternate as written: four sounds of 0.5 s, pauses between them of
    // 0.5 s and at most 50 ms more; no click in a pause.
    const auto found = runs(audio, 1000); // above the encoder's echo of a sound's end
    std::string shape;
    for (const auto& [loud, n] : found)
        shape += (loud ? "sound " : "pause ") + std::to_string(n) + "; ";
    ASSERT_EQ(found.size(), size_t(2 * pieces + 1)) << "a click splits a pause: " << shape;
    for (size_t i = 0; i < found.size(); ++i) {
        const double length = double(found[i].second) / kRate;
        SCOPED_TRACE(i);
        EXPECT_EQ(found[i].first, i % 2 == 1);
        if (found[i].first) {
            EXPECT_NEAR(length, 0.5, 0.02);
        } else if (i > 0 && i + 1 < found.size()) {
            EXPECT_TRUE(length > 0.48 && length < 0.57) << length;
        }
    }
}

Samples withSilence(Samples samples, size_t more) {
    samples.resize(samples.size() + more, 0);
    return samples;
}

// The end of the stream is cut exactly where the last piece's samples end: one piece decodes
// to exactly its samples, however it was given, and of two streams that differ only in their
// last piece's length the decoded lengths differ by exactly that much.
TEST_F(OggVorbisStreamTest, TheEndIsCutToTheSample) {
    enum class Given { InCalls, AsPiece };
    const auto written = [this](const QString& name, const std::vector<Samples>& pieces,
                                Given given) {
        const QString path = dir.filePath(name);
        AudioFileWriter writer;
        QString error;
        EXPECT_TRUE(writer.open(path, AudioFormat::Vorbis, kRate, &error));
        for (const Samples& piece : pieces) {
            if (given == Given::AsPiece) {
                EXPECT_TRUE(
                    writer.writePiece(writer.encodePiece(piece.data(), piece.size()), &error));
                continue;
            }
            for (size_t at = 0; at < piece.size(); at += 777)
                EXPECT_TRUE(writer.write(piece.data() + at,
                                         std::min<qsizetype>(777, piece.size() - at), &error));
        }
        EXPECT_TRUE(writer.commit(&error)) << error.toStdString();
        return qint64(decoded(path).size());
    };
    for (const qsizetype n : {1, 10, 1000, kRate + 7}) {
        Samples piece(static_cast<size_t>(n));
        for (size_t i = 0; i < piece.size(); ++i)
            piece[i] =
                std::int16_t(std::lround(8000 * std::sin(2 * M_PI * 440 * double(i) / kRate)));
        for (const Given given : {Given::InCalls, Given::AsPiece}) {
            SCOPED_TRACE(testing::Message() << n << " samples " << int(given));
            EXPECT_EQ(written("one.ogg", {piece}, given), qint64(piece.size()));
        }
    }
    const Samples first = line(0.1, 0.3);
    const Samples last = line(0.1, 0.2);
    const qint64 shorter = written("shorter.ogg", {first, last}, Given::AsPiece);
    EXPECT_EQ(written("longer.ogg", {first, withSilence(last, 777)}, Given::AsPiece),
              shorter + 777);
    EXPECT_EQ(written("empty-last.ogg", {first, last, {}}, Given::AsPiece), shorter)
        << "a piece of no samples changes nothing";
    EXPECT_EQ(ogginfoComplaints(dir.filePath("longer.ogg")), "");
}

TEST_F(OggVorbisStreamTest, SamplesAndPiecesMayFollowEachOther) {
    const Samples first = line(0.1, 0.3);
    const QString path = dir.filePath("mixed.ogg");
    AudioFileWriter writer;
    QString error;
    ASSERT_TRUE(writer.open(path, AudioFormat::Vorbis, kRate, &error));
    // Samples given in calls of any size are one piece; a piece after them ends it.
    for (size_t at = 0; at < first.size(); at += 999)
        ASSERT_TRUE(
            writer.write(first.data() + at, std::min<qsizetype>(999, first.size() - at), &error));
    ASSERT_TRUE(writer.writePiece(writer.encodePiece(first.data(), first.size()), &error));
    ASSERT_TRUE(writer.write(first.data(), qsizetype(first.size()), &error));
    ASSERT_TRUE(writer.commit(&error)) << error.toStdString();
    EXPECT_EQ(ogginfoComplaints(path), "");
    const double seconds = nv::test::decodedSeconds(path);
    EXPECT_GE(seconds, 3 * 0.5 - 0.005);
    EXPECT_LE(seconds, 3 * 0.5 + 2 * 0.05);
}

TEST_F(OggVorbisStreamTest, AStreamWithoutSamplesIsStillWhole) {
    const QString path = dir.filePath("empty.ogg");
    AudioFileWriter writer;
    QString error;
    ASSERT_TRUE(writer.open(path, AudioFormat::Vorbis, kRate, &error));
    ASSERT_TRUE(writer.commit(&error)) << error.toStdString();
    // (ogginfo finds fault with the granule position 0 of libvorbis's one packet then.)
    EXPECT_EQ(nv::test::decodedSeconds(path), 0.0);
}

TEST_F(OggVorbisStreamTest, APieceOfOtherSettingsIsRefusedAndNothingIsLeft) {
    const Samples samples = line(0.1, 0.2);
    AudioFileWriter other;
    QString error;
    ASSERT_TRUE(other.open(dir.filePath("other.ogg"), AudioFormat::Vorbis, 44100, &error));
    const VorbisPiece foreign = other.encodePiece(samples.data(), qsizetype(samples.size()));
    other.discard();

    AudioFileWriter writer;
    ASSERT_TRUE(writer.open(dir.filePath("book.ogg"), AudioFormat::Vorbis, kRate, &error));
    EXPECT_FALSE(writer.writePiece(foreign, &error));
    EXPECT_TRUE(error.contains("other Vorbis settings")) << error.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

} // namespace
