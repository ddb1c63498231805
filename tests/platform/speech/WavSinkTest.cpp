#include "speech/WavSink.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace nv::speech {
namespace {

// What a reader finds in the file now: the data bytes on disk, and whether both sizes in
// the header agree with them (what a file left by a killed process must give).
struct OnDisk {
    qint64 dataBytes = -1;
    bool headerAgrees = false;
};

OnDisk onDisk(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 44)
        return {};
    const qint64 data = bytes.size() - 44;
    const auto riff = qFromLittleEndian<quint32>(bytes.constData() + 4);
    const auto stated = qFromLittleEndian<quint32>(bytes.constData() + 40);
    return {data, riff == data + 36 && stated == data};
}

TEST(WavSink, TheFileOnDiskIsValidAfterEveryStepAndCompleteAtTheEnd) {
    QTemporaryDir dir;
    const QString path = dir.filePath("out.wav");
    constexpr qsizetype batch = WavSink::kBatchBytes;
    // Bytes written in each step, and the data bytes a reader finds after it.
    const struct {
        qsizetype write;
        qint64 onDisk;
    } steps[] = {
        {0, 0},           {batch - 2, 0},               // gathered, not yet written
        {4, batch + 2},                                 // a full batch goes out at once
        {100, batch + 2}, {3 * batch, 4 * batch + 102}, // a large write is not held back
    };
    WavSink sink(path);
    sink.open(22050);
    qint64 samples = 0;
    for (const auto& step : steps) {
        sink.write(QByteArray(step.write, '\x01'));
        samples += step.write / 2;
        const OnDisk now = onDisk(path);
        EXPECT_EQ(now.dataBytes, step.onDisk) << "after writing " << step.write;
        EXPECT_TRUE(now.headerAgrees) << "after writing " << step.write;
        EXPECT_EQ(sink.playedSamples(), samples);
    }
    sink.write(QByteArray(10, '\x01'));
    sink.endOfData();
    EXPECT_EQ(onDisk(path).dataBytes, 4 * batch + 112);
    EXPECT_TRUE(onDisk(path).headerAgrees);
}

TEST(WavSink, StoppingOrEndingWritesWhatWasGathered) {
    QTemporaryDir dir;
    const QString path = dir.filePath("out.wav");
    {
        WavSink sink(path);
        sink.open(16000);
        sink.write(QByteArray(300, '\x02'));
        sink.stop();
        EXPECT_EQ(onDisk(path).dataBytes, 300);
    }
    {
        // The next utterance at the same rate appends; its sink goes away unstopped.
        WavSink sink(path);
        sink.open(16000);
        sink.write(QByteArray(200, '\x03'));
    }
    const OnDisk end = onDisk(path);
    EXPECT_EQ(end.dataBytes, 500);
    EXPECT_TRUE(end.headerAgrees);
}

// The sound is of a text that may be private: the file is its user's alone, and a link left
// at its name is not followed to the file it names (which stays as it was).
TEST(WavSink, IsCreatedPrivateAndNeverWrittenThroughALink) {
    QTemporaryDir dir;
    const QString path = dir.filePath("out.wav");
    {
        WavSink sink(path);
        sink.open(16000);
        sink.write(QByteArray(100, '\x01'));
    }
    struct stat created {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &created), 0);
    EXPECT_EQ(created.st_mode & 0777, 0600u);

    const QString linked = dir.filePath("linked.wav");
    const QString target = dir.filePath("victim.txt");
    QFile victim(target);
    ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
    victim.write("untouched");
    victim.close();
    ASSERT_TRUE(QFile::link(target, linked));
    {
        WavSink sink(linked);
        sink.open(16000);
        sink.write(QByteArray(100, '\x01'));
    }
    ASSERT_TRUE(victim.open(QIODevice::ReadOnly));
    EXPECT_EQ(victim.readAll(), "untouched");
}

} // namespace
} // namespace nv::speech
