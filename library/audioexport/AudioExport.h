#pragma once
// One export: the lines go out in jobs of about kJobChars characters to synthesisers, one
// in this process and, for long texts, worker processes beside it (espeak-ng keeps one
// state per process); the samples are encoded in line order as they arrive. At most
// kJobsAhead jobs per synthesiser wait to be written, so memory stays bounded whatever
// the length. Every wait is on a condition or a socket: nothing polls.

#include "audiofile/AudioFormat.h"
#include "speech/SpeechMode.h"
#include "speech/Synthesizer.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>

namespace nv::audioexport {

struct ExportPlan {
    QString text;
    QString prefix;   // the speed, pitch and volume tags before every line
    QString brackets; // the bracket mode
    qint64 repeat = 0;
    speech::SpeechMode mode;
    std::shared_ptr<speech::Synthesizer> synthesizer; // of the mode's engine
    QString path;
    audiofile::AudioFormat format = audiofile::AudioFormat::Wav;
    // Worker processes beside this one; -1: one per core.
    int workers = -1;
    // The worker program; empty: narravox-synth-worker beside our programs.
    QString workerProgram;
};

struct ExportOutcome {
    enum class Result { Written, Cancelled, Failed };
    Result result = Result::Failed;
    QString reason; // for Failed
    // For a file that could not be written: the system's error number (see
    // AudioFileWriter::failedSystemError), so the caller can word it; else 0.
    int systemError = 0;
    qint64 samples = 0;
    int sampleRate = 0;
    int workersUsed = 0;
};

class AudioExport {
public:
    static constexpr qsizetype kJobChars = 1500;
    // Towards the end a job is this share of the characters left, down to the smallest.
    static constexpr qint64 kTailShare = 8;
    static constexpr qsizetype kSmallestJobChars = 200;
    static constexpr int kJobsAhead = 3;

    explicit AudioExport(ExportPlan plan);
    ~AudioExport();

    // Writes the file; called once, on any thread. progress(done, total) comes from that
    // thread after each job written.
    ExportOutcome run(const std::function<void(qint64 done, qint64 total)>& progress);
    // From any thread: the export ends soon, and its partial file is removed.
    void cancel();

    // The default worker program: narravox-synth-worker beside our programs.
    static QString defaultWorkerProgram();
    // The number of workers asked for: NARRAVOX_EXPORT_WORKERS when set, else one per
    // core.
    static int defaultWorkerCount();

private:
    struct State;
    ExportPlan plan_;
    std::unique_ptr<State> state_;
};

} // namespace nv::audioexport
