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
    return std::max(0, int(std::thread::hardware_concurrency()) - 1);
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
    const int rate = plan_.synthesizer->sampleRate(plan_.mode);
    outcome.sampleRate = rate;
    audiofile::AudioFileWriter writer;
    if (!writer.open(plan_.path, plan_.format, rate, &outcome.reason))
        return outcome;

    ExportLines lines(plan_.text, plan_.prefix, plan_.brackets, plan_.repeat);
    // Jobs are cut as synthesisers ask for them, under the lock.
    qint64 taken = 0;
    bool allTaken = false;
    const auto nextJob = [&](Job* job) {
        job->index = taken;
        job->lines.clear();
        qsizetype chars = 0;
        QString line;
        while (chars < kJobChars && lines.next(&line)) {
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
    std::vector<std::thread> threads;
    std::map<qint64, std::pair<QByteArray, qint64>> ready; // samples, done
    qint64 written = 0;
    QString failure;

    const auto work = [&](Runner* runner) {
        while (true) {
            Job job;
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
            }
            QByteArray pcm;
            QString error;
            const bool ok = runner->run(job.lines, &pcm, &error);
            std::lock_guard lock(s.mutex);
            if (!ok) {
                if (!s.stop && failure.isEmpty())
                    failure = error;
                s.stop = true;
                s.changed.notify_all();
                return;
            }
            ready.emplace(job.index, std::pair(std::move(pcm), job.done));
            s.changed.notify_all();
        }
    };

    // The workers start side by side (each loads its voice), then all begin.
    {
        std::vector<std::unique_ptr<WorkerRunner>> started(size_t(std::max(0, workers)));
        std::vector<std::thread> starting;
        for (size_t i = 0; i < started.size(); ++i) {
            starting.emplace_back([&, i] {
                auto runner = std::make_unique<WorkerRunner>();
                QString error;
                if (runner->process.start(program, plan_.mode.engine, plan_.mode.bracedModeId(),
                                          rate, &error))
                    started[i] = std::move(runner);
                else // the export goes on without it, only slower
                    qCInfo(diagnostics::speech).noquote()
                        << QStringLiteral("export without a worker: %1").arg(error);
            });
        }
        for (std::thread& t : starting)
            t.join();
        std::lock_guard lock(s.mutex);
        for (auto& runner : started) {
            if (runner)
                s.runners.push_back(std::move(runner));
        }
        outcome.workersUsed = int(s.runners.size());
        if (s.runners.empty())
            s.runners.push_back(std::make_unique<LocalRunner>(plan_, rate, s.stop));
        if (s.stop) // cancelled meanwhile: the runners were not there to be stopped
            for (auto& runner : s.runners)
                runner->abort();
        for (auto& runner : s.runners)
            threads.emplace_back(work, runner.get());
    }

    // Writes the jobs in order as they come.
    QString writeError;
    while (true) {
        QByteArray pcm;
        qint64 done = 0;
        {
            std::unique_lock lock(s.mutex);
            s.changed.wait(lock, [&] {
                return s.stop || ready.count(written) > 0 || (allTaken && written == taken);
            });
            if (s.stop || (allTaken && written == taken && ready.count(written) == 0))
                break;
            auto it = ready.find(written);
            pcm = std::move(it->second.first);
            done = it->second.second;
            ready.erase(it);
        }
        const bool ok = writer.write(reinterpret_cast<const std::int16_t*>(pcm.constData()),
                                     pcm.size() / 2, &writeError);
        {
            std::lock_guard lock(s.mutex);
            if (!ok) {
                failure = writeError;
                s.stop = true;
                s.changed.notify_all();
                break;
            }
            ++written;
            s.changed.notify_all();
        }
        if (progress)
            progress(done, lines.total());
    }
    {
        std::lock_guard lock(s.mutex);
        s.stop = true;
        for (auto& runner : s.runners)
            runner->abort();
        s.changed.notify_all();
    }
    for (std::thread& t : threads)
        t.join();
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
    if (!writer.commit(&outcome.reason))
        return outcome;
    outcome.result = ExportOutcome::Result::Written;
    return outcome;
}

} // namespace nv::audioexport
