/*
 * Runs one synchronous export of text to an audio file through the object's export interface. It
 * returns the result together with a reason when the export fails. A progress window is shown for
 * the export's duration and fed by a small COM progress handler. Its cancel request is forwarded
 * to the same exporter. The handler is attached before SaveAudio and detached after it, and the
 * start and end of the export are traced.
 */
#include "AudioSaving.h"

#include "frmExportProgress.h"

#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/Unknown.h"
#include "diagnostics/Trace.h"

#include <QPointer>

namespace nv::console {
namespace {

using nv::com::Bstr;
using Result = AudioExportOutcome::Result;

// The export's progress handler: its reports go to the window, as long as it is there.
class ProgressToWindow final : public nv::com::Unknown<ProgressToWindow, INarravoxExportProgress> {
public:
    // The pointer is a QPointer, so reports arriving after the window is destroyed are dropped
    // rather than touching it.
    explicit ProgressToWindow(frmExportProgress* window) : window_(window) {}

    HRESULT QueryInterface(REFIID riid, void** object) override {
        // Only IUnknown and the export-progress interface are answered.
        return answerInterface(riid, object, {IID_IUnknown, IID_INarravoxExportProgress});
    }
    HRESULT Progress(LONG permille, LONG secondsLeft) override {
        if (window_)
            window_->setProgress(int(permille), int(secondsLeft));
        return S_OK;
    }

private:
    friend class nv::com::Unknown<ProgressToWindow, INarravoxExportProgress>;
    // With the destructor private and the Unknown base as friend, only the base can destroy the
    // handler.
    ~ProgressToWindow() = default;
    QPointer<frmExportProgress> window_;
};

// Failed and NotOffered share the name "failed" in the trace.
QString resultName(Result result) {
    switch (result) {
    case Result::Written:
        return QStringLiteral("written");
    case Result::Cancelled:
        return QStringLiteral("cancelled");
    case Result::Failed:
    case Result::NotOffered:
        break;
    }
    return QStringLiteral("failed");
}

QString reasonOf(HRESULT hr) {
    const QString reason = QString::fromUtf16(NvComLastErrorText());
    // The object's last error text is preferred; the generic text for the HRESULT is used only
    // when that is empty.
    return reason.isEmpty() ? QString::fromUtf8(NvComErrorText(hr)) : reason;
}

} // namespace

AudioExportOutcome exportAudio(_Narravox* object, const QString& text, const QString& path,
                               const QString& format, QWidget* parent) {
    nv::com::ComPtr<_NarravoxExport> exporter;
    HRESULT hr = object->QueryInterface(IID__NarravoxExport, exporter.outVoid());
    // A successful query that still yields no exporter is reported with the text for
    // E_NOINTERFACE.
    if (FAILED(hr) || !exporter)
        return {Result::NotOffered,
                QString::fromUtf8(NvComErrorText(FAILED(hr) ? hr : E_NOINTERFACE))};

    frmExportProgress window(path, parent);
    const nv::com::ComPtr<ProgressToWindow> progress(new ProgressToWindow(&window));
    exporter->SetExportProgress(progress.get());
    QObject::connect(&window, &frmExportProgress::cancelRequested, &window,
                     [&exporter] { exporter->CancelSaveAudio(); });
    window.show();

    nv::diagnostics::trace(QStringLiteral("export.start"), {path});
    // What ReadOut is given: nothing of its own, so the stored settings apply.
    Bstr body(text), file(path), formatName(format), modeId(u""), brackets(u"");
    LONG speed = -1, pitch = -1, volume = -1;
    SHORT repeat = -1;
    hr = exporter->SaveAudio(body.ref(), file.ref(), formatName.ref(), modeId.ref(), &speed, &pitch,
                             &volume, &repeat, brackets.ref());
    AudioExportOutcome outcome;
    // E_ABORT is taken as the user's cancel, e.g. after CancelSaveAudio. Every other failure code
    // is Failed.
    outcome.result = SUCCEEDED(hr)   ? Result::Written
                     : hr == E_ABORT ? Result::Cancelled
                                     : Result::Failed;
    if (FAILED(hr))
        outcome.reason = reasonOf(hr);
    // The handler is detached before the window and the local handler reference go out of scope at
    // return.
    exporter->SetExportProgress(nullptr);
    nv::diagnostics::trace(QStringLiteral("export.end"), {path, resultName(outcome.result)});
    return outcome;
}

} // namespace nv::console
