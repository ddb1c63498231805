/*
 * Turns SaveAudio's arguments into one export. It checks the text, file name and format, picks the
 * voice mode, and takes speed, pitch, volume, repeat and brackets from the argument, the stored
 * setting or a fallback. For the run the export is registered in the ExportControl under its
 * mutex, so a cancel from another thread reaches it, and the progress handler is taken once at the
 * start. With an event dispatcher on the calling thread the export runs on a thread of its own and
 * progress is queued back; otherwise it runs inline. Every refusal leaves its reason in the
 * library context.
 */
#include "audioexport/SaveAudio.h"

#include "audioexport/AudioExport.h"

#include "audiofile/AudioFormat.h"
#include "readout/TextSplitting.h"
#include "settings/LibraryContext.h"
#include "settings/Settings.h"
#include "settings/Texts.h"
#include "speech/EngineRegistry.h"
#include "speech/SynthesizingEngine.h"
#include "speech/VoiceSetting.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QThread>

#include <cerrno>
#include <optional>
#include <thread>

namespace nv::audioexport {

namespace {

using resources::TextId;
using settings::Setting;
namespace Settings = settings::Settings;

// Why nothing was written. A file that could not be written, for the causes a user can mend,
// is one sentence in the interface language naming the file; other causes (a worker that
// died, an encoder) are put as the part that failed put them.
QString failureInWords(const ExportOutcome& outcome, const QString& path) {
    // The first entry matching the system error wins; EACCES and EPERM read alike. A systemError
    // of 0 matches none, so the outcome's own reason is used instead.
    static constexpr struct {
        int code;
        TextId why;
    } causes[] = {
        {EACCES, TextId::PermissionDenied}, {EPERM, TextId::PermissionDenied},
        {ENOSPC, TextId::NoSpaceLeft},      {EROFS, TextId::ReadOnlyFileSystem},
        {ENOENT, TextId::NoSuchFolder},     {EDQUOT, TextId::QuotaExceeded},
        {EISDIR, TextId::ItIsAFolder},
    };
    for (const auto& cause : causes) {
        if (cause.code == outcome.systemError)
            return settings::text(TextId::CannotWriteFile)
                .arg(QDir::toNativeSeparators(path), settings::text(cause.why));
    }
    return settings::text(TextId::SpeechNotWritten).arg(outcome.reason);
}

// Records the reason in the current library context and passes hr through, so each refusal is a
// single return statement.
HRESULT refuse(HRESULT hr, const QString& reason) {
    settings::LibraryContext::current().errorDescription = reason;
    return hr;
}

// The argument when given, else the stored value, else the fallback.
template <typename Number>
HRESULT effective(settings::Setting setting, Number given, Number fallback, Number* value) {
    // -1 means "not given", both for the argument and for the stored value. So with speed -1 given
    // and -1 stored, the mode's default speed is used.
    if (given != -1) {
        *value = given;
        return S_OK;
    }
    std::int32_t stored = -1;
    const HRESULT hr = settings::Settings::number(setting, &stored);
    // A setting that cannot be read fails the whole call, rather than falling back.
    if (FAILED(hr))
        return hr;
    *value = stored != -1 ? static_cast<Number>(stored) : fallback;
    return S_OK;
}

std::optional<speech::SpeechMode> chosenMode(const QString& given, HRESULT* hr, QString* reason) {
    const speech::EngineRegistry& registry = speech::EngineRegistry::system();
    // A mode named by the caller must be installed, or the call fails with E_INVALIDARG. Without a
    // name, the stored voice is used, and a voice that cannot be parsed passes an empty mode id to
    // resolveMode.
    if (!given.isEmpty()) {
        if (auto mode = registry.findMode(given))
            return mode;
        *hr = E_INVALIDARG;
        *reason = settings::text(TextId::ModeNotInstalled).arg(given);
        return std::nullopt;
    }
    const auto stored =
        speech::VoiceSetting::parse(settings::Settings::text(settings::Setting::Voice));
    auto mode = registry.resolveMode(stored ? stored->modeId : QString());
    if (!mode) {
        *hr = E_FAIL;
        *reason = settings::text(TextId::NoVoiceInstalled);
    }
    return mode;
}

} // namespace

// The handler is replaced under the mutex. SaveAudio copies it once when an export starts, so a
// handler set during an export applies from the next export on.
void ExportControl::setHandler(INarravoxExportProgress* handler) {
    if (handler)
        handler->AddRef();
    std::lock_guard lock(mutex_);
    handler_ = com::ComPtr<INarravoxExportProgress>(handler);
}

// With no export under way this only sets the flag, and the next SaveAudio clears that flag when
// it starts.
void ExportControl::cancel() {
    std::lock_guard lock(mutex_);
    cancelled_ = true;
    if (running_)
        running_->cancel();
}

HRESULT SaveAudio(const SaveAudioArguments& arguments, ExportControl& control) {
    const readout::ReadOutArguments& a = arguments.speaking;
    // The reasons are told in the interface language; a language that cannot be read leaves
    // them in English rather than refusing the export.
    settings::refreshLanguageBase();
    // Text that is only whitespace is refused before any engine or file is touched.
    if (a.Text.trimmed().isEmpty())
        return refuse(E_INVALIDARG, settings::text(TextId::NothingToWrite));
    if (arguments.FileName.isEmpty())
        return refuse(E_INVALIDARG, settings::text(TextId::NoFileNameGiven));
    std::optional<audiofile::AudioFormat> format;
    // A format named by the caller takes precedence over the file's extension.
    if (!arguments.Format.isEmpty()) {
        format = audiofile::formatNamed(arguments.Format);
        if (!format)
            return refuse(E_INVALIDARG, settings::text(TextId::UnknownAudioFormat)
                                            .arg(arguments.Format, audiofile::formatNames()));
    } else {
        format = audiofile::formatOfPath(arguments.FileName);
        if (!format)
            return refuse(E_INVALIDARG, settings::text(TextId::FormatNotInName)
                                            .arg(QDir::toNativeSeparators(arguments.FileName),
                                                 audiofile::formatNames()));
    }

    HRESULT hr = S_OK;
    QString reason;
    const std::optional<speech::SpeechMode> mode = chosenMode(a.MyTTSModeID, &hr, &reason);
    if (!mode)
        return refuse(hr, reason);
    // Only engines that are SynthesizingEngine can write files; a mode whose engine is of another
    // kind is refused, naming its product and speaker.
    auto synthesizer = std::dynamic_pointer_cast<speech::SynthesizingEngine>(
        speech::EngineRegistry::system().engineFor(*mode));
    if (!synthesizer)
        return refuse(
            E_INVALIDARG,
            settings::text(TextId::VoiceCannotWriteFiles).arg(mode->productName, mode->speaker));

    std::int32_t speed = -1, pitch = -1, volume = -1;
    std::int16_t repeat = -1;
    // The reads stop at the first failure, and its HRESULT is returned as it is, without a reason.
    // Volume falls back to 65535 and repeat to 0.
    if (FAILED(
            hr = effective(settings::Setting::VoiceSpeed, a.MySpeed, mode->defaultSpeed, &speed)) ||
        FAILED(
            hr = effective(settings::Setting::VoicePitch, a.MyPitch, mode->defaultPitch, &pitch)) ||
        FAILED(hr = effective(settings::Setting::VoiceVolume, a.MyVolume, std::int32_t(65535),
                              &volume)) ||
        FAILED(hr = effective(settings::Setting::RepeatText, a.MyRepeatText, std::int16_t(0),
                              &repeat)))
        return hr;
    // Brackets come from the argument, then the stored setting, then "1111".
    QString brackets = a.MyBrackets;
    if (brackets.isEmpty())
        brackets = settings::Settings::text(settings::Setting::Brackets);
    if (brackets.isEmpty())
        brackets = QStringLiteral("1111");

    ExportPlan plan;
    plan.text = a.Text;
    plan.prefix = readout::SpeechTagPrefix(speed, pitch, volume);
    plan.brackets = brackets;
    // A negative repeat becomes 0, meaning no passes after the first.
    plan.repeat = std::max<std::int16_t>(0, repeat);
    plan.mode = *mode;
    plan.synthesizer = synthesizer;
    plan.path = arguments.FileName;
    plan.format = *format;
    AudioExport job(std::move(plan));

    com::ComPtr<INarravoxExportProgress> handler;
    {
        // Registering the job under the mutex lets cancel reach it from any thread. cancelled_ is
        // cleared so that a cancel sent before this call does not stop this export.
        std::lock_guard lock(control.mutex_);
        control.running_ = &job;
        control.cancelled_ = false;
        handler = control.handler_;
    }
    QElapsedTimer clock;
    clock.start();
    bool handlerCancelled = false;
    // Runs on the calling thread.
    const auto report = [&](LONG permille) {
        // Once the handler has answered S_FALSE, the export is cancelled once and later progress
        // is not reported.
        if (!handler || handlerCancelled)
            return;
        const qint64 ms = clock.elapsed();
        // The time left is measured in seconds and is given only from 1% and half a second on;
        // otherwise it is -1. For example, 250 permille after 2000 ms gives 2000*750/250/1000 = 6.
        const LONG left =
            permille >= 10 && ms >= 500 ? LONG(ms * (1000 - permille) / permille / 1000) : -1;
        if (handler->Progress(permille, left) == S_FALSE) {
            handlerCancelled = true;
            job.cancel();
        }
    };

    ExportOutcome outcome;
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application or an event dispatcher, nothing on this thread needs to keep running,
    // so the export blocks here.
    if (!app || !QThread::currentThread()->eventDispatcher()) {
        // No event loop to keep: the export runs here, progress comes in between jobs.
        LONG last = -1;
        outcome = job.run([&](qint64 done, qint64 total) {
            // max(1, total) keeps an empty total from dividing by zero, and an unchanged permille
            // is not reported again.
            const LONG permille = LONG(done * 1000 / std::max<qint64>(1, total));
            if (permille != last)
                report(last = permille);
        });
    } else {
        QObject context;
        QEventLoop loop;
        std::atomic<LONG> last{-1};
        // The lambdas capture locals by reference. This works because the loop runs until the
        // worker posts quit and join follows it, so these locals outlive the thread.
        std::thread worker([&] {
            outcome = job.run([&](qint64 done, qint64 total) {
                const LONG permille = LONG(done * 1000 / std::max<qint64>(1, total));
                // Progress is queued to the calling thread, which owns context, so the handler is
                // only called there.
                if (last.exchange(permille) != permille)
                    QMetaObject::invokeMethod(
                        &context, [&report, permille] { report(permille); }, Qt::QueuedConnection);
            });
            QMetaObject::invokeMethod(
                &context, [&loop] { loop.quit(); }, Qt::QueuedConnection);
        });
        // While the worker runs, the calling thread keeps processing its events, among them a
        // cancel.
        loop.exec();
        // join comes before outcome is read, so the worker's write to outcome is complete.
        worker.join();
        // Progress calls still queued belong to a finished export.
        QCoreApplication::removePostedEvents(&context);
    }
    {
        // Cleared before job goes out of scope, so a later cancel cannot reach a destroyed export.
        std::lock_guard lock(control.mutex_);
        control.running_ = nullptr;
    }
    // Written maps to S_OK, Cancelled to E_ABORT naming the file, and Failed to E_FAIL with its
    // cause in words.
    switch (outcome.result) {
    case ExportOutcome::Result::Written:
        return S_OK;
    case ExportOutcome::Result::Cancelled:
        return refuse(E_ABORT, settings::text(TextId::ExportCancelled)
                                   .arg(QDir::toNativeSeparators(arguments.FileName)));
    case ExportOutcome::Result::Failed:
        break;
    }
    return refuse(E_FAIL, failureInWords(outcome, arguments.FileName));
}

} // namespace nv::audioexport
