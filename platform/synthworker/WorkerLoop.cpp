#include "synthworker/WorkerLoop.h"

#include "synthworker/SynthJob.h"

#include "speech/EspeakEngine.h"
#include "speech/FliteEngine.h"
#include "speech/SpeechRendering.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <memory>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace nv::synthworker {

namespace {

int fail(const QString& reason) {
    std::fprintf(stderr, "narravox-synth-worker: %s\n", qPrintable(reason));
    return 1;
}

// In the child: speaks the lines and answers, the samples going out as they come in
// blocks of one reused buffer (no page of memory per sample block). The status for _exit.
int speakJob(int fd, speech::SynthesizingEngine& engine, const speech::SpeechMode& mode, int rate,
             const QStringList& lines, bool die) {
    if (die)
        std::raise(SIGKILL);
    std::vector<std::int16_t> block;
    constexpr size_t kBlockSamples = 64 * 1024;
    block.reserve(kBlockSamples);
    bool sent = true;
    const auto flush = [&] {
        sent = sent && sendSamples(fd, block.data(), block.size() * sizeof(std::int16_t));
        block.clear();
        return sent;
    };
    const speech::SampleSink sink = [&](const std::int16_t* samples, qsizetype count) {
        while (count > 0) {
            const size_t n = std::min(size_t(count), kBlockSamples - block.size());
            block.insert(block.end(), samples, samples + n);
            samples += n;
            count -= qsizetype(n);
            if (block.size() == kBlockSamples && !flush())
                return false; // the parent is gone
        }
        return true;
    };
    for (const QString& line : lines) {
        if (!speech::renderSpeech(engine, mode, rate, speech::parseSpeechTags(line, mode), sink)) {
            if (!sent)
                return 1;
            return sendFailure(fd, QStringLiteral("the voice could not speak the line \"%1\"")
                                       .arg(line.left(60))
                                       .toUtf8())
                       ? 0
                       : 1;
        }
    }
    return flush() && sendDone(fd) ? 0 : 1;
}

} // namespace

int runWorker(int fd, const QString& engineKey, const QString& modeId) {
    std::shared_ptr<speech::SynthesizingEngine> engine;
    if (engineKey == u"espeak") {
        speech::EspeakEngine::preferThroughput(); // nobody here watches a mouth move
        engine = std::make_shared<speech::EspeakEngine>();
    } else if (engineKey == u"flite")
        engine = std::make_shared<speech::FliteEngine>();
    else
        return fail(QStringLiteral("no engine \"%1\" writes samples").arg(engineKey));
    std::optional<speech::SpeechMode> mode;
    for (const speech::SpeechMode& m : engine->modes()) {
        if (m.bracedModeId().compare(modeId, Qt::CaseInsensitive) == 0)
            mode = m;
    }
    if (!mode)
        return fail(QStringLiteral("the engine %1 has no voice %2").arg(engineKey, modeId));
    const quint32 rate = quint32(engine->sampleRate(*mode));
    // The voice and its dictionary are loaded once here rather than by every job's child.
    // What this leaves in the engine is the same for every child, so results stay equal.
    speech::renderSpeech(*engine, *mode, int(rate),
                         speech::parseSpeechTags(QStringLiteral("a"), *mode),
                         [](const std::int16_t*, qsizetype) { return true; });
    if (!sendAll(fd, &rate, sizeof rate))
        return 0;
    // A test of the parent's handling of a worker that dies: this job number kills us.
    const int dieAt = qEnvironmentVariableIntValue("NARRAVOX_SYNTH_WORKER_DIE_AT_JOB");
    QStringList lines;
    QString error;
    for (int job = 1;; ++job) {
        if (!receiveJob(fd, &lines, &error))
            return error.isEmpty() ? 0 : fail(error);
        // espeak-ng carries state from one text to the next (even across its own restart),
        // so the same line sounds a little different after different lines. Each job is
        // spoken by a child made from this process, which has spoken nothing: every job
        // starts from the same state, wherever and in whatever order it runs.
        const pid_t child = ::fork();
        if (child < 0)
            return fail(QStringLiteral("cannot start a process for a job"));
        if (child == 0)
            ::_exit(speakJob(fd, *engine, *mode, int(rate), lines, job == dieAt));
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        // A child that died took its answer with it: so do we, for the same reason.
        if (WIFSIGNALED(status)) {
            std::signal(WTERMSIG(status), SIG_DFL);
            std::raise(WTERMSIG(status));
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
    }
}

} // namespace nv::synthworker
