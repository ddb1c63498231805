/*
 * Implements the public object's members. Every member body runs inside member, which stops
 * exceptions and sets or clears the thread's error text. Members that make windows or read out
 * also pass through onWindowThread, which refuses calls from any thread but the application's and
 * switches Qt's own texts for the length of the call. Macros generate the stored properties, each
 * mapped to a setting, and the wrapper properties, which change only this object's wrapper_.
 * IDispatch is handed to the table in NarravoxDispatch, and QueryInterface returns the embedded
 * EventSource and NarravoxExport as further interfaces of this same object.
 */
#include "object/Narravox.h"

#include "com/Bstr.h"
#include "com/ComGuard.h"
#include "forms/LanguageDialog.h"
#include "info/About.h"
#include "object/ClassFactory.h"
#include "object/NarravoxDispatch.h"
#include "options/OptionsDialog.h"
#include "readout/ReadOutEntry.h"
#include "settings/LibraryContext.h"
#include "settings/Settings.h"
#include "shell/NamedMutex.h"
#include "ui/QtTexts.h"
#include "ui/WidgetSupport.h"
#include <narravox/version.h>

#include <new>

namespace nv::object {

namespace {

const QString kLibraryMutex = QStringLiteral("TS_Narravox_Lib");

HRESULT putText(BSTR* result, const QString& text) {
    if (!result)
        return E_POINTER;
    *result = nv::com::toBstr(text);
    // A null BSTR coming back from toBstr is reported as running out of memory.
    return *result ? S_OK : E_OUTOFMEMORY;
}

template <typename T> HRESULT getNumber(settings::Setting setting, T* result) {
    if (!result)
        return E_POINTER;
    // When Settings::number fails, *result is left untouched and the failure code goes back to the
    // caller.
    std::int32_t value = -1;
    const HRESULT hr = settings::Settings::number(setting, &value);
    if (SUCCEEDED(hr))
        *result = static_cast<T>(value); // the setting's width is that of T
    return hr;
}

// Every member: no exception out, and the thread's error text tells why it failed (the
// reason kept by the failing step, else the sentence for the code) or is cleared.
template <typename Body> HRESULT member(Body&& body) noexcept {
    // The reason is cleared first so a reason left on this thread by an earlier call is never
    // reported for this one.
    QString& reason = settings::LibraryContext::current().errorDescription;
    reason.clear();
    const HRESULT hr = com::guarded(std::forward<Body>(body));
    if (SUCCEEDED(hr)) {
        NvComSetLastErrorText(nullptr);
        return hr;
    }
    // Building the error text is guarded too, because making the QString can throw and member is
    // noexcept.
    com::guarded([&] {
        const QString text = reason.isEmpty() ? QString::fromUtf8(NvComErrorText(hr)) : reason;
        NvComSetLastErrorText(reinterpret_cast<LPCOLESTR>(text.utf16()));
        return S_OK;
    });
    return hr;
}

template <typename T> HRESULT putNumber(settings::Setting setting, const T* value) {
    return value ? settings::Settings::setNumber(setting, *value) : E_POINTER;
}

// The object is apartment-threaded: members that make or touch windows run on the thread
// of the application object only.
template <typename Call> HRESULT onWindowThread(Call call) {
    return member([&] {
        // The refusal goes back through member, so the thread's error text describes the
        // wrong-thread code.
        if (!nv::ui::onApplicationThread())
            return RPC_E_WRONG_THREAD;
        // Qt's own texts (buttons, file dialogs, key names) in our language while we show
        // windows; the host's own come back afterwards.
        std::int32_t language = -1;
        // The read's result is ignored: if it fails, language stays -1 and the scope is built with
        // false.
        settings::Settings::number(settings::Setting::Language, &language);
        const nv::ui::QtTextsScope qtTexts(language == 2000);
        return call();
    });
}

} // namespace

Narravox::Narravox() {
    // Each object holds one ServerLock count from here until its destructor, which keeps
    // DllCanUnloadNow answering that the library is in use.
    ServerLock::add();
    // The mutex tells other programs the library is in use. Failing to create it must not
    // stop the wrapper, so the result is not examined, as before.
    nv::shell::CreateNamedMutex(kLibraryMutex);
}

Narravox::~Narravox() {
    ServerLock::remove();
}

nv::com::ComPtr<Narravox> Narravox::create() {
    // With nothrow, a failed allocation returns an empty pointer and the constructor never runs,
    // so no ServerLock count is added.
    return nv::com::ComPtr<Narravox>(new (std::nothrow) Narravox);
}

namespace {

// The options dialog's Test label reads out with a fresh object of this class.
const bool testObjectMakerInstalled = [] {
    // This runs during static initialisation of the library. release() takes the pointer out of
    // the ComPtr<Narravox> so the new ComPtr<_Narravox> holds the reference instead.
    options::setTestObjectMaker(
        [] { return nv::com::ComPtr<_Narravox>(Narravox::create().release()); });
    return true;
}();

} // namespace

QString Narravox::version() {
    return QStringLiteral(NARRAVOX_VERSION_TEXT);
}

// ---- IUnknown ----

HRESULT Narravox::QueryInterface(REFIID riid, void** ppvObject) {
    // A null ppvObject is not handled here; answerInterface deals with it.
    if (ppvObject && IsEqualIID(riid, IID_IConnectionPointContainer)) {
        *ppvObject = static_cast<IConnectionPointContainer*>(&events_);
        AddRef();
        return S_OK;
    }
    if (ppvObject && IsEqualIID(riid, IID__NarravoxExport)) {
        *ppvObject = static_cast<_NarravoxExport*>(&export_);
        AddRef();
        return S_OK;
    }
    return answerInterface(riid, ppvObject, {IID_IUnknown, IID_IDispatch, IID__Narravox});
}

// ---- IDispatch ----

HRESULT Narravox::GetTypeInfoCount(UINT* pctinfo) {
    if (!pctinfo)
        return E_POINTER;
    *pctinfo = 0; // callers bind through the header or by name, not through type info
    return S_OK;
}

HRESULT Narravox::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) {
    if (ppTInfo)
        *ppTInfo = nullptr;
    // DISP_E_BADINDEX matches GetTypeInfoCount's answer of 0 type infos.
    return DISP_E_BADINDEX;
}

HRESULT Narravox::GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID,
                                DISPID* rgDispId) {
    return member([&] { return narravoxIdsOfNames(riid, rgszNames, cNames, rgDispId); });
}

HRESULT Narravox::Invoke(DISPID dispIdMember, REFIID riid, LCID, WORD wFlags,
                         DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo,
                         UINT* puArgErr) {
    // The slot reached through the table is itself a member here, so the call is wrapped twice.
    // The inner wrapper clears errorDescription only at its start, so a reason set by the failing
    // step is still there when raise copies it into EXCEPINFO.
    return member([&] {
        return narravoxInvoke(this, dispIdMember, riid, wFlags, pDispParams, pVarResult, pExcepInfo,
                              puArgErr);
    });
}

// ---- _Narravox: members built by other parts of the library (one line each) ----

HRESULT Narravox::ShowAgent(BSTR* MyAgentPath, BSTR* MyAgentFile) {
    // Every window member has the same shape: the thread check and Qt texts come from
    // onWindowThread, and the error text from member.
    return onWindowThread(
        [&] { return readout::ShowAgentMember(*this, MyAgentPath, MyAgentFile); });
}
HRESULT Narravox::ShowAboutDlg() {
    return onWindowThread([&] { return info::ShowAboutDlgMember(wrapper_); });
}
HRESULT Narravox::ShowLanguageDlg(VARIANT_BOOL* Force, VARIANT_BOOL* NoConvert,
                                  ClickButtons* result) {
    return onWindowThread([&] { return forms::ShowLanguageDlgMember(Force, NoConvert, result); });
}
HRESULT Narravox::ReadOut(BSTR* Text, BSTR* MyAgentPath, BSTR* MyAgentFile, BSTR* MyTTSModeID,
                          LONG* MySpeed, LONG* MyPitch, LONG* MyVolume, SHORT* MyRepeatText,
                          BSTR* MyBrackets) {
    // readOutEnded is applied to the whole result, including RPC_E_WRONG_THREAD, but it fires the
    // event only on the application thread. A refused call therefore sends no ReadOutEnded.
    return readOutEnded(onWindowThread([&] {
        // events_ is passed in as the follower that receives the line and word events while the
        // text is read out.
        return readout::ReadOutMember(*this, Text, MyAgentPath, MyAgentFile, MyTTSModeID, MySpeed,
                                      MyPitch, MyVolume, MyRepeatText, MyBrackets, &events_);
    }));
}
HRESULT Narravox::ReadOutEx(BSTR* Text, BSTR* MyTTSModeID, LONG* MySpeed, LONG* MyPitch,
                            LONG* MyVolume, SHORT* MyRepeatText, BSTR* MyBrackets) {
    return readOutEnded(onWindowThread([&] {
        return readout::ReadOutExMember(Text, MyTTSModeID, MySpeed, MyPitch, MyVolume, MyRepeatText,
                                        MyBrackets, &events_);
    }));
}
HRESULT Narravox::readOutEnded(HRESULT hr) {
    if (nv::ui::onApplicationThread())
        events_.readOutEnded(hr);
    return hr;
}
HRESULT Narravox::ShowOptionsDlg(ClickButtons* result) {
    return onWindowThread([&] { return options::ShowOptionsDlgMember(wrapper_, result); });
}
HRESULT Narravox::StopSpeaking() {
    return onWindowThread([] { return readout::StopSpeakingMember(); });
}
HRESULT Narravox::HideAgent() {
    return onWindowThread([] { return readout::HideAgentMember(); });
}
HRESULT Narravox::UnloadAgent() {
    return onWindowThread([] { return readout::UnloadAgentMember(); });
}

// ---- _Narravox: stored properties, one pair per row of the settings table ----

#define NARRAVOX_TEXT_PROPERTY(Name)                                                               \
    HRESULT Narravox::put_##Name(BSTR* value) {                                                    \
        return member([&] {                                                                        \
            return settings::Settings::setText(settings::Setting::Name, com::fromBstrArg(value));  \
        });                                                                                        \
    }                                                                                              \
    HRESULT Narravox::get_##Name(BSTR* result) {                                                   \
        return member(                                                                             \
            [&] { return putText(result, settings::Settings::text(settings::Setting::Name)); });   \
    }
// Number properties check for a null pointer through putNumber and getNumber and cast to Type
// there.
#define NARRAVOX_NUMBER_PROPERTY(Name, Type)                                                       \
    HRESULT Narravox::put_##Name(Type* value) {                                                    \
        return member([&] { return putNumber(settings::Setting::Name, value); });                  \
    }                                                                                              \
    HRESULT Narravox::get_##Name(Type* result) {                                                   \
        return member([&] { return getNumber(settings::Setting::Name, result); });                 \
    }

// Each line here expands to a put_ and get_ pair that reads or writes the setting of the same
// name.
NARRAVOX_TEXT_PROPERTY(AgentPath)
NARRAVOX_TEXT_PROPERTY(Brackets)
NARRAVOX_TEXT_PROPERTY(SelectedAgentFile)
NARRAVOX_TEXT_PROPERTY(TestText)
NARRAVOX_TEXT_PROPERTY(Voice)
NARRAVOX_NUMBER_PROPERTY(RepeatText, SHORT)
NARRAVOX_NUMBER_PROPERTY(VoicePitch, LONG)
NARRAVOX_NUMBER_PROPERTY(VoiceSpeed, LONG)
NARRAVOX_NUMBER_PROPERTY(VoiceVolume, LONG)

// Reading the language also makes it the calling thread's current one.
HRESULT Narravox::put_Language(SHORT* value) {
    // Writing the language is a plain setting write; only reading it has the side effect described
    // above.
    return member([&] { return putNumber(settings::Setting::Language, value); });
}
HRESULT Narravox::get_Language(SHORT* result) {
    // refreshLanguageBase writes *result itself, so a null pointer is refused before the call.
    return member([&] { return result ? settings::refreshLanguageBase(result) : E_POINTER; });
}
HRESULT Narravox::get_Version(BSTR* result) {
    return member([&] { return putText(result, version()); });
}

// ---- _Narravox: wrapper strings (this object only, never stored) ----

#define NARRAVOX_WRAPPER_PROPERTY(Name, field)                                                     \
    HRESULT Narravox::put_Wrapper##Name(BSTR* value) {                                             \
        return member([&] {                                                                        \
            wrapper_.field = com::fromBstrArg(value);                                              \
            return S_OK;                                                                           \
        });                                                                                        \
    }                                                                                              \
    HRESULT Narravox::get_Wrapper##Name(BSTR* result) {                                            \
        return member([&] { return putText(result, wrapper_.field); });                            \
    }

// Wrapper values live only in wrapper_. The about and options dialogs read them from there.
NARRAVOX_WRAPPER_PROPERTY(AdditionalText, additionalText)
NARRAVOX_WRAPPER_PROPERTY(Copyright, copyright)
NARRAVOX_WRAPPER_PROPERTY(Homepage, homepage)
NARRAVOX_WRAPPER_PROPERTY(Name, name)
NARRAVOX_WRAPPER_PROPERTY(Version, version)

// ---- _NarravoxExport ----

HRESULT NarravoxExport::SaveAudio(BSTR* Text, BSTR* FileName, BSTR* Format, BSTR* MyTTSModeID,
                                  LONG* MySpeed, LONG* MyPitch, LONG* MyVolume, SHORT* MyRepeatText,
                                  BSTR* MyBrackets) {
    return member([&] {
        // The arguments are converted inside member, so an exception thrown while building them
        // also becomes a failure code with error text.
        const audioexport::SaveAudioArguments arguments{
            readout::readOutArguments(Text, MyTTSModeID, MySpeed, MyPitch, MyVolume, MyRepeatText,
                                      MyBrackets),
            com::fromBstrArg(FileName), com::fromBstrArg(Format)};
        return audioexport::SaveAudio(arguments, control_);
    });
}

HRESULT NarravoxExport::CancelSaveAudio() {
    return member([&] {
        // Cancelling goes through control_, the same object SaveAudio was given, so it can reach
        // an export that is running.
        control_.cancel();
        return S_OK;
    });
}

HRESULT NarravoxExport::SetExportProgress(INarravoxExportProgress* Handler) {
    return member([&] {
        // The handler is kept in control_ for the exports that run after this call.
        control_.setHandler(Handler);
        return S_OK;
    });
}

} // namespace nv::object
