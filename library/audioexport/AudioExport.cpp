#include "audioexport/AudioExport.h"

#include "audioexport/ExportLines.h"

#include "audiofile/AudioFileWriter.h"
#include "diagnostics/Log.h"
#include "shell/Folders.h"
#include "speech/SpeechRendering.h"
#include "synthworker/WorkerProcess.h"

#include <QDir>
#include <QFileInfo>

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace nv::audioexport {

namespace {

struct Job {
    qint64 index = -1;
    QStringList lines;
    qint64 done = 0; // ExportLines::done() after its last line
};

// One synthesiser: this process's engine, or a worker process.
class Runner {
public:
    virtual ~Runner() = default;
    virtual bool run(const QStringList& lines, QByteArray* pcm, QString* error) = 0;
    virtual void abort() {}
};

class LocalRunner : public Runner {
public:
    LocalRunner(const ExportPlan& plan, int rate, const std::atomic<bool>& stop)
        : plan_(plan), rate_(rate), stop_(stop) {}

    bool run(const QStringList& lines, QByteArray* pcm, QString* error) override {
        pcm->resize(0);
        const speech::SampleSink sink = [this, pcm](const std::int16_t* samples, qsizetype n) {
            pcm->append(reinterpret_cast<const char*>(samples), n * 2);
            return !stop_.load();
        };
        for (const QString& line : lines) {
            if (!speech::renderSpeech(*plan_.synthesizer, plan_.mode, rate_,
                                      speech::parseSpeechTags(line, plan_.mode), sink)) {
                if (!stop_)
                    *error = QStringLiteral("the voice could not speak the line \"%1\"")
                                 .arg(line.left(60));
                return false;
            }
        }
        return true;
    }

private:
    const ExportPlan& plan_;
    const int rate_;
    const std::atomic<bool>& stop_;
};

class WorkerRunner : public Runner {
public:
    synthworker::WorkerProcess process;
    bool run(const QStringList& lines, QByteArray* pcm, QString* error) override {
        return process.run(lines, pcm, error);
    }
    void abort() override { process.abort(); }
};

} // namespace

struct AudioExport::State {
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::unique_ptr<Runner>> runners;
    bool cancelled = false; // under mutex
};

AudioExport::AudioExport(ExportPlan plan)
    : plan_(std::move(plan)), state_(std::make_unique<State>()) {}

AudioExport::~AudioExport() = default;

QString AudioExport::defaultWorkerProgram() {
    // The data folder is share/narravox below the prefix or the build tree; the worker is in
    // libexec/narravox once installed, in bin/ in the build tree.
    const QDir data(shell::DataFolder());
    QString first;
    for (const char* relative :
         {"../../libexec/narravox/narravox-synth-worker", "../../bin/narravox-synth-worker"}) {
        const QString path = QDir::cleanPath(data.filePath(QString::fromLatin1(relative)));
        if (QFileInfo(path).isExecutable())
            return path;
        if (first.isEmpty())
            first = path;
    }
    return first;
}

int AudioExport::defaultWorkerCount() {
    bool ok = false;
    const int given = qEnvironmentVariableIntValue("NARRAVOX_EXPORT_WORKERS", &ok);
    if (ok)
        return std::clamp(given, 0, 64);
    // One per core: this process only encodes, which for most formats costs little next to
    // the synthesis, and shares the cores with them where it does not.
    return std::max(1, int(std::thread::hardware_concurrency()));
}

void AudioExport::cancel() {
    std::lock_guard lock(state_->mutex);
    state_->cancelled = true;
    state_->stop = true;
    for (auto& runner : state_->runners)
        runner->abort();
    state_->changed.notify_all();
}

ExportOutcome AudioExport::run(const std::function<void(qint64, qint64)>& progress) {
    ExportOutcome outcome;
    State& s = *state_;
    ExportLines lines(plan_.text, plan_.prefix, plan_.brackets, plan_.repeat);
    // Jobs are cut as synthesisers ask for them, under the lock. Their size depends on the
    // text alone (where a job begins, the engine's state begins afresh): the last ones are
    // small, so all synthesisers finish at about the same time.
    qint64 taken = 0;
    bool allTaken = false;
    const auto nextJob = [&](Job* job) {
        job->index = taken;
        job->lines.clear();
        const qint64 left = lines.total() - lines.done();
        const qint64 wanted = std::clamp<qint64>(left / kTailShare, kSmallestJobChars, kJobChars);
        qint64 chars = 0;
        QString line;
        while (chars < wanted && lines.next(&line)) {
            chars += line.size() + 1;
            job->lines.append(line);
        }
        job->done = lines.done();
        if (job->lines.isEmpty()) {
            allTaken = true;
            return false;
        }
        ++taken;
        return true;
    };

    // Worker processes only when the text gives more than one job. They synthesise every
    // job from the same fresh state (see WorkerLoop.h), so the file does not depend on how
    // many there are; this process's engine carries state from line to line and speaks only
    // a short text, or when no worker can be started.
    int workers = plan_.workers >= 0 ? plan_.workers : defaultWorkerCount();
    if (plan_.text.size() * (plan_.repeat + 1) <= kJobChars)
        workers = 0;
    const QString program =
        plan_.workerProgram.isEmpty() ? defaultWorkerProgram() : plan_.workerProgram;
    // Jobs synthesised, by index: their samples, or their encoded piece where the format's
    // encoding is spread over the synthesisers' threads too (Ogg Vorbis), and done.
    struct Ready {
        QByteArray pcm;
        audiofile::VorbisPiece piece;
        qint64 done = 0;
    };
    std::map<qint64, Ready> ready;
    audiofile::AudioFileWriter writer;
    // Buffers of jobs written, used again: fresh memory costs a page fault per page, which
    // for the samples of a long text is more than copying them.
    std::vector<QByteArray> spare;
    qint64 written = 0;
    QString failure;
    int rate = 0;           // under the mutex once the threads run
    int starting = workers; // workers not yet started or given up, under the mutex

    const auto work = [&](Runner* runner) {
        while (true) {
            Job job;
            QByteArray pcm;
            {
                std::unique_lock lock(s.mutex);
                s.changed.wait(lock, [&] {
                    return s.stop || allTaken ||
                           taken - written < kJobsAhead * qint64(s.runners.size());
                });
                if (s.stop)
                    return;
                if (!nextJob(&job)) {
                    s.changed.notify_all(); // the writer may be waiting to hear of the end
                    return;
                }
                if (!spare.empty()) {
                    pcm = std::move(spare.back());
                    spare.pop_back();
                }
            }
            QString error;
            const bool ok = runner->run(job.lines, &pcm, &error);
            Ready done{{}, {}, job.done};
            // (s.stop is atomic: a cancel or a failure spares the encoding too.)
            if (ok && !s.stop && writer.encodesPiecesApart())
                done.piece = writer.encodePiece(
                    reinterpret_cast<const std::int16_t*>(pcm.constData()), pcm.size() / 2);
            std::lock_guard lock(s.mutex);
            if (!ok) {
                if (!s.stop && failure.isEmpty())
                    failure = error;
                s.stop = true;
                s.changed.notify_all();
                return;
            }
            if (writer.encodesPiecesApart())
                spare.push_back(std::move(pcm));
            else
                done.pcm = std::move(pcm);
            ready.emplace(job.index, std::move(done));
            s.changed.notify_all();
        }
    };
    // Under the lock: this process speaks when no worker could start.
    const auto speakHereWhenAlone = [&]() -> Runner* {
        if (starting > 0 || !s.runners.empty() || s.stop)
            return nullptr;
        s.runners.push_back(std::make_unique<LocalRunner>(plan_, rate, s.stop));
        return s.runners.back().get();
    };

    // Each worker starts (loads its voice) on a thread of its own while this one opens the
    // file, and takes jobs as soon as it is ready: nobody waits for the slowest start.
    std::vector<std::thread> threads;
    for (int i = 0; i < workers; ++i) {
        threads.emplace_back([&] {
            auto runner = std::make_unique<WorkerRunner>();
            QString error;
            int workerRate = 0;
            bool started = runner->process.start(program, plan_.mode.engine,
                                                 plan_.mode.bracedModeId(), &workerRate, &error);
            Runner* mine = nullptr;
            {
                std::unique_lock lock(s.mutex);
                s.changed.wait(lock, [&] { return s.stop || rate > 0; });
                if (started && rate > 0 && workerRate != rate) {
                    error = QStringLiteral("the worker speaks at %1 Hz, not %2 Hz")
                                .arg(workerRate)
                                .arg(rate);
                    runner->abort();
                    started = false;
                }
                --starting;
                if (started) {
                    if (s.stop) // cancelled meanwhile: the runner was not there to be stopped
                        runner->abort();
                    s.runners.push_back(std::move(runner));
                    mine = s.runners.back().get();
                    ++outcome.workersUsed;
                } else { // the export goes on without it, only slower
                    qCInfo(diagnostics::speech).noquote()
                        << QStringLiteral("export without a worker: %1").arg(error);
                    mine = speakHereWhenAlone();
                }
                s.changed.notify_all();
            }
            if (mine)
                work(mine);
        });
    }
    // Ends the threads; the outcome of a failure before any writing.
    const auto stopAll = [&] {
        {
            std::lock_guard lock(s.mutex);
            s.stop = true;
            for (auto& runner : s.runners)
                runner->abort();
            s.changed.notify_all();
        }
        for (std::thread& t : threads)
            t.join();
    };

    const int engineRate = plan_.synthesizer->sampleRate(plan_.mode);
    outcome.sampleRate = engineRate;
    if (!writer.open(plan_.path, plan_.format, engineRate, &outcome.reason)) {
        outcome.systemError = writer.failedSystemError();
        stopAll();
        outcome.workersUsed = 0;
        return outcome;
    }
    {
        std::lock_guard lock(s.mutex);
        rate = engineRate;
        if (Runner* here = speakHereWhenAlone())
            threads.emplace_back(work, here);
        s.changed.notify_all();
    }

    // Writes the jobs in order as they come.
    QString writeError;
    while (true) {
        Ready job;
        {
            std::unique_lock lock(s.mutex);
            s.changed.wait(lock, [&] {
                return s.stop || ready.count(written) > 0 || (allTaken && written == taken);
            });
            if (s.stop || (allTaken && written == taken && ready.count(written) == 0))
                break;
            auto it = ready.find(written);
            job = std::move(it->second);
            ready.erase(it);
        }
        const bool ok =
            writer.encodesPiecesApart()
                ? writer.writePiece(job.piece, &writeError)
                : writer.write(reinterpret_cast<const std::int16_t*>(job.pcm.constData()),
                               job.pcm.size() / 2, &writeError);
        {
            std::lock_guard lock(s.mutex);
            if (!ok) {
                failure = writeError;
                outcome.systemError = writer.failedSystemError();
                s.stop = true;
                s.changed.notify_all();
                break;
            }
            ++written;
            if (!job.pcm.isEmpty())
                spare.push_back(std::move(job.pcm));
            s.changed.notify_all();
        }
        if (progress)
            progress(job.done, lines.total());
    }
    stopAll();
    {
        std::lock_guard lock(s.mutex);
        if (s.cancelled) {
            outcome.result = ExportOutcome::Result::Cancelled;
            return outcome;
        }
    }
    if (!failure.isEmpty()) {
        outcome.reason = failure;
        return outcome;
    }
    outcome.samples = writer.samplesWritten();
    if (!writer.commit(&outcome.reason)) {
        outcome.systemError = writer.failedSystemError();
        return outcome;
    }
    outcome.result = ExportOutcome::Result::Written;
    return outcome;
}

} // namespace nv::audioexport
