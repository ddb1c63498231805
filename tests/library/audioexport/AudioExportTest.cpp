// Exports with the real espeak-ng voice: spread over worker processes or made in this one,
// the file is the same; a dead worker, a cancel and an unwritable place fail cleanly.
#include "audioexport/AudioExport.h"
#include "AudioReaders.h"

#include "speech/EspeakEngine.h"
#include "speech/FliteEngine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using nv::audioexport::AudioExport;
using nv::audioexport::ExportOutcome;
using nv::audiofile::AudioFormat;

// About five jobs of lines, with tags, brackets and a pause, as a read-out has them.
QString bookText() {
    QStringList lines;
    for (int i = 0; i < 60; ++i)
        lines << QStringLiteral("Line %1 of the book (with a remark) tells its story \\Pau=120\\ "
                                "slowly and well.")
                     .arg(i + 1);
    return lines.join('\n');
}

class AudioExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        if (!useVoice(std::make_shared<nv::speech::EspeakEngine>(), "gmw/en"))
            GTEST_SKIP() << "espeak-ng's English voice is not installed";
        worker = qEnvironmentVariable("NARRAVOX_BUILD_DIR") + "/bin/narravox-synth-worker";
        ASSERT_TRUE(QFile::exists(worker)) << worker.toStdString();
    }

    // False when the engine has no such voice.
    bool useVoice(std::shared_ptr<nv::speech::SynthesizingEngine> voiceEngine,
                  const QString& voice) {
        for (const nv::speech::SpeechMode& m : voiceEngine->modes()) {
            if (m.voice == voice) {
                mode = m;
                engine = std::move(voiceEngine);
                return true;
            }
        }
        return false;
    }

    nv::audioexport::ExportPlan plan(const QString& name, int workers) const {
        nv::audioexport::ExportPlan p;
        p.text = bookText();
        p.prefix = "\\spd=190\\\\pit=225\\\\vol=50000\\";
        p.brackets = "0111";
        p.mode = mode;
        p.synthesizer = engine;
        p.path = dir.filePath(name);
        p.format = nv::audiofile::formatOfPath(name).value();
        p.workers = workers;
        p.workerProgram = worker;
        return p;
    }

    QStringList files() const {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir;
    std::shared_ptr<nv::speech::SynthesizingEngine> engine;
    nv::speech::SpeechMode mode;
    QString worker;
};

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(AudioExportTest, SpreadOverWorkersTheFileIsTheSameSampleForSample) {
    for (const char* extension : {"wav", "flac", "flite.wav"}) {
        if (QString(extension) == "flite.wav" &&
            (!useVoice(std::make_shared<nv::speech::FliteEngine>(), "kal") ||
             engine->sampleRate(mode) <= 0))
            continue; // flite is not installed
        const QString one = QStringLiteral("one.%1").arg(extension);
        const QString spread = QStringLiteral("spread.%1").arg(extension);
        // One process speaks every job in turn, or two share them.
        const ExportOutcome alone = AudioExport(plan(one, 1)).run({});
        ASSERT_EQ(alone.result, ExportOutcome::Result::Written) << alone.reason.toStdString();
        EXPECT_EQ(alone.workersUsed, 1);
        const ExportOutcome parallel = AudioExport(plan(spread, 2)).run({});
        ASSERT_EQ(parallel.result, ExportOutcome::Result::Written) << parallel.reason.toStdString();
        EXPECT_EQ(parallel.workersUsed, 2);
        EXPECT_EQ(parallel.samples, alone.samples);
        EXPECT_GT(alone.samples, alone.sampleRate * 60) << "a minute of speech at least";
        // FLAC files may differ in their metadata; their samples may not.
        EXPECT_TRUE(fileBytes(dir.filePath(one)) == fileBytes(dir.filePath(spread)) ||
                    QString(extension) == "flac");
        int status = 0;
        if (QString(extension) == "flac" && nv::test::haveAudioReaders()) {
            nv::test::runReader("sox", {dir.filePath(one), "-t", "raw", dir.filePath("a.raw")},
                                &status);
            nv::test::runReader("sox", {dir.filePath(spread), "-t", "raw", dir.filePath("b.raw")},
                                &status);
            EXPECT_EQ(fileBytes(dir.filePath("a.raw")), fileBytes(dir.filePath("b.raw")));
            EXPECT_EQ(fileBytes(dir.filePath("a.raw")).size(), alone.samples * 2);
        }
    }
}

// Ogg Vorbis is encoded job by job on the synthesisers' threads and joined: the joins add
// only a little silence, and the audio does not depend on how many workers shared it.
TEST_F(AudioExportTest, OggVorbisJoinedFromJobsIsTheSameWhereverTheyRan) {
    if (!nv::test::haveAudioReaders())
        GTEST_SKIP() << "sox reads the files back";
    const ExportOutcome wav = AudioExport(plan("book.wav", 2)).run({});
    ASSERT_EQ(wav.result, ExportOutcome::Result::Written) << wav.reason.toStdString();
    for (const auto& [name, workers] : {std::pair("one.ogg", 1), std::pair("spread.ogg", 2)}) {
        const ExportOutcome ogg = AudioExport(plan(name, workers)).run({});
        ASSERT_EQ(ogg.result, ExportOutcome::Result::Written) << ogg.reason.toStdString();
        EXPECT_EQ(ogg.samples, wav.samples);
    }
    int status = 0;
    for (const char* name : {"one", "spread"})
        nv::test::runReader("sox",
                            {dir.filePath(QString(name) + ".ogg"), "-t", "raw", "-e", "signed",
                             "-b", "16", dir.filePath(QString(name) + ".raw")},
                            &status);
    const QByteArray one = fileBytes(dir.filePath("one.raw"));
    EXPECT_TRUE(one == fileBytes(dir.filePath("spread.raw")));
    const double extra = double(one.size() / 2 - wav.samples) / wav.sampleRate;
    EXPECT_GE(extra, 0.0) << "nothing of the speech is lost";
    EXPECT_LT(extra, 0.05 * 20) << "each of the joins of its 14 jobs adds at most 50 ms";
}

TEST_F(AudioExportTest, ProgressReachesTheEndInSteps) {
    QList<qint64> seen;
    qint64 total = 0;
    const ExportOutcome outcome =
        AudioExport(plan("book.ogg", 1)).run([&](qint64 done, qint64 all) {
            seen << done;
            total = all;
        });
    ASSERT_EQ(outcome.result, ExportOutcome::Result::Written) << outcome.reason.toStdString();
    ASSERT_GE(seen.size(), 3);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.last(), total);
    // The last jobs are smaller than the first: the synthesisers finish together instead of
    // one speaking a whole job alone at the end.
    EXPECT_LT(seen.last() - seen[seen.size() - 2], seen.first()) << seen.size() << " jobs";
}

TEST_F(AudioExportTest, ADeadWorkerFailsTheExportWithTheReason) {
    qputenv("NARRAVOX_SYNTH_WORKER_DIE_AT_JOB", "1");
    const ExportOutcome outcome = AudioExport(plan("book.mp3", 1)).run({});
    qunsetenv("NARRAVOX_SYNTH_WORKER_DIE_AT_JOB");
    EXPECT_EQ(outcome.result, ExportOutcome::Result::Failed);
    EXPECT_TRUE(outcome.reason.contains("the synthesis worker")) << outcome.reason.toStdString();
    EXPECT_TRUE(outcome.reason.contains("killed by signal 9")) << outcome.reason.toStdString();
    EXPECT_EQ(files(), QStringList());
}

// Without workers (none asked for, or none can start) this process speaks it all; its engine
// carries state from line to line, so the length may differ a little, the speech may not.
TEST_F(AudioExportTest, WithoutWorkersThisProcessSpeaksItAll) {
    const ExportOutcome spread = AudioExport(plan("spread.wav", 2)).run({});
    ASSERT_EQ(spread.result, ExportOutcome::Result::Written) << spread.reason.toStdString();
    nv::audioexport::ExportPlan missing = plan("missing.wav", 1);
    missing.workerProgram = dir.filePath("no-such-worker");
    for (const nv::audioexport::ExportPlan& p : {plan("none.wav", 0), missing}) {
        const ExportOutcome outcome = AudioExport(p).run({});
        EXPECT_EQ(outcome.result, ExportOutcome::Result::Written) << outcome.reason.toStdString();
        EXPECT_EQ(outcome.workersUsed, 0);
        EXPECT_NEAR(double(outcome.samples), double(spread.samples), spread.samples * 0.01);
    }
}

TEST_F(AudioExportTest, ACancelLeavesNoFile) {
    for (int workers : {0, 1}) {
        AudioExport job(plan("book.flac", workers));
        const ExportOutcome outcome = job.run([&](qint64, qint64) { job.cancel(); });
        EXPECT_EQ(outcome.result, ExportOutcome::Result::Cancelled);
        EXPECT_EQ(files(), QStringList()) << workers;
    }
}

TEST_F(AudioExportTest, AnUnwritablePlaceFailsBeforeAnyWork) {
    const ExportOutcome outcome = AudioExport(plan("missing/book.wav", 1)).run({});
    EXPECT_EQ(outcome.result, ExportOutcome::Result::Failed);
    EXPECT_TRUE(outcome.reason.contains("missing/book.wav")) << outcome.reason.toStdString();
    EXPECT_EQ(files(), QStringList());
}

} // namespace
