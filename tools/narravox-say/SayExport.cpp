/*
 * Writes narravox-say's text to an audio file through the Narravox object's export interface.
 * exportToFile creates the object, takes its export interface and drops the object reference at
 * once. It attaches a ProgressLine only when stderr is a terminal and not quiet, and arms
 * StopOnInterrupt to cancel the save. It then passes the request's fields to SaveAudio as BSTRs
 * and numbers by pointer. The object's last error text is taken right after SaveAudio, before
 * further calls on the exporter, and is preferred over the generic HRESULT text.
 */
#include "SayExport.h"

#include "StopOnInterrupt.h"

#include "com/Bstr.h"
#include <narravox/narravox.h>

#include <QDir>

#include <cstdio>

#include <unistd.h>

namespace nv::say {

namespace {

using nv::com::Bstr;

// Rewrites one line of the terminal with the progress.
class ProgressLine final : public INarravoxExportProgress {
public:
    explicit ProgressLine(QString file) : file_(std::move(file)) {}

    // Answers IUnknown and the progress interface with the same pointer; any other interface
    // clears *ppv and fails with E_NOINTERFACE.
    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv)
            return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_INarravoxExportProgress)) {
            *ppv = static_cast<INarravoxExportProgress*>(this);
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // Lives on the stack for the whole export.
    ULONG AddRef() override { return 2; }
    // The counts are fixed, so Release never deletes; exportToFile therefore clears the
    // registration before this stack object goes away.
    ULONG Release() override { return 1; }

    HRESULT Progress(LONG permille, LONG secondsLeft) override {
        // \r returns to the start of the line and \033[K erases whatever a longer earlier update
        // left, so each call overwrites the last.
        std::fprintf(stderr, "\rnarravox-say: %s\033[K",
                     qPrintable(progressText(file_, permille, secondsLeft)));
        std::fflush(stderr);
        shown_ = true;
        return S_OK;
    }

    // Clears the line before a message follows.
    void end() {
        if (shown_)
            std::fputs("\r\033[K", stderr);
        shown_ = false;
    }

private:
    QString file_;
    bool shown_ = false;
};

// 125 gives "2 min 5 s"; 42 gives "42 s".
QString duration(int seconds) {
    if (seconds >= 60)
        return QStringLiteral("%1 min %2 s").arg(seconds / 60).arg(seconds % 60);
    return QStringLiteral("%1 s").arg(seconds);
}

} // namespace

QString progressText(const QString& file, int permille, int secondsLeft) {
    // Per mille becomes percent by integer division, so 425 shows "42 %"; a negative secondsLeft
    // leaves out the estimate.
    QString text = QStringLiteral("writing %1: %2 %").arg(file).arg(permille / 10);
    if (secondsLeft >= 0)
        text += QStringLiteral(" (about %1 left)").arg(duration(secondsLeft));
    return text;
}

int exportToFile(const ExportRequest& r) {
    CoInitialize(nullptr);
    _Narravox* narravox = nullptr;
    HRESULT hr = CoCreateInstance(CLSID_Narravox, nullptr, CLSCTX_INPROC_SERVER, IID__Narravox,
                                  reinterpret_cast<void**>(&narravox));
    const auto failed = [](const QString& what, HRESULT code) {
        const QString reason = QString::fromUtf16(NvComLastErrorText());
        std::fprintf(stderr, "narravox-say: %s: %s (0x%08X)\n", qPrintable(what),
                     reason.isEmpty() ? NvComErrorText(code) : qPrintable(reason),
                     static_cast<unsigned>(code));
        return 1;
    };
    if (FAILED(hr))
        return failed(QStringLiteral("cannot create the Narravox object (is it registered? run "
                                     "narravox-regsvr)"),
                      hr);
    _NarravoxExport* exporter = nullptr;
    hr = narravox->QueryInterface(IID__NarravoxExport, reinterpret_cast<void**>(&exporter));
    // The export interface holds its own reference, so the object reference is no longer needed.
    narravox->Release();
    if (FAILED(hr))
        return failed(QStringLiteral("the registered Narravox library cannot write audio files "
                                     "(an older version?)"),
                      hr);

    ProgressLine progress(r.file);
    // Quiet when nobody watches: a log or a pipe gets no carriage returns.
    const bool terminal = ::isatty(STDERR_FILENO) == 1 && !r.quiet;
    exporter->SetExportProgress(terminal ? &progress : nullptr);
    StopOnInterrupt interrupt([exporter] { exporter->CancelSaveAudio(); });
    Bstr text(r.text), file(r.file), format(r.format), voice(r.voice), brackets(r.brackets);
    LONG speed = LONG(r.speed), pitch = LONG(r.pitch), volume = LONG(r.volume);
    // A value of -1, meaning not given, is passed through unchanged; repeat narrows to SHORT, and
    // main keeps it within 0 to INT16_MAX.
    SHORT repeat = SHORT(r.repeat);
    hr = exporter->SaveAudio(text.ref(), file.ref(), format.ref(), voice.ref(), &speed, &pitch,
                             &volume, &repeat, brackets.ref());
    // Clearing the progress line first keeps the message that follows from being appended to it.
    progress.end();
    const QString reason = QString::fromUtf16(NvComLastErrorText());
    exporter->SetExportProgress(nullptr);
    exporter->Release();
    // E_ABORT counts as an interruption only when a signal was caught; otherwise it is reported as
    // an ordinary failure below.
    if (hr == E_ABORT && interrupt.interrupted()) {
        std::fputs("narravox-say: stopped before the end of the text; no file was written\n",
                   stderr);
        return interrupt.exitStatus();
    }
    if (FAILED(hr)) {
        std::fprintf(stderr, "narravox-say: %s\n",
                     qPrintable(reason.isEmpty() ? QString::fromUtf8(NvComErrorText(hr)) : reason));
        return 1;
    }
    if (!r.quiet)
        std::fprintf(stderr, "narravox-say: The speech was written to %s.\n", qPrintable(r.file));
    return 0;
}

} // namespace nv::say
