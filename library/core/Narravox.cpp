/*
 * The COM object behind CLSID_Narravox. Its lifetime is a reference count, and while it exists it
 * holds the server lock. IDispatch goes to narravoxIdsOfNames and narravoxInvoke, and the methods
 * go to free Member functions. Each stored property is one value under kSettingsKey, written as
 * text, with numbers as decimal strings. The five wrapper strings live only in the object and
 * reach ShowOptionsDlgMember. Reading the language successfully, like storing one, also makes it
 * the calling thread's current language.
 */
#include "core/Narravox.h"

#include "com/Bstr.h"
#include "core/LanguageDialog.h"
#include "core/LibraryContext.h"
#include "core/NarravoxDispatch.h"
#include "core/ReadOutEntry.h"
#include "core/ServerLock.h"
#include "core/SettingsStore.h"
#include "shell/NamedMutex.h"

#include <new>

namespace nv::core {

namespace {

const QString kLibraryMutex = QStringLiteral("TS_Narravox_Lib");

// A BSTR* argument as text: a null pointer or a null BSTR is "".
QString argText(BSTR* value) {
    return nv::com::fromBstr(value ? *value : nullptr);
}

// A null out-pointer is refused before anything is written. A null BSTR from the conversion is
// reported as E_OUTOFMEMORY.
HRESULT putText(BSTR* result, const QString& text) {
    if (!result)
        return E_POINTER;
    *result = nv::com::toBstr(text);
    return *result ? S_OK : E_OUTOFMEMORY;
}

// Shared by the numeric getters: a null out-pointer is answered with E_POINTER before the const
// reader is called through its member pointer.
template <typename T>
HRESULT readNumber(T* result, HRESULT (Narravox::*read)(T*) const, const Narravox* self) {
    if (!result)
        return E_POINTER;
    return (self->*read)(result);
}

} // namespace

// Paired with the remove in the destructor, so the server stays locked while any object is alive,
// whether or not its factory still exists.
Narravox::Narravox() {
    ServerLock::add();
    // The mutex tells other programs the library is in use. Failing to create it must not
    // stop the wrapper, so the result is not examined, as before.
    nv::shell::CreateNamedMutex(kLibraryMutex);
}

Narravox::~Narravox() {
    ServerLock::remove();
}

// With nothrow new, running out of memory gives a ComPtr holding null, which CreateInstance
// reports as E_OUTOFMEMORY instead of throwing.
nv::com::ComPtr<Narravox> Narravox::create() {
    return nv::com::ComPtr<Narravox>(new (std::nothrow) Narravox);
}

// ---- stored settings ----

QString Narravox::agentPath() const {
    // The text settings read with an empty default, so an unset value comes back as an empty
    // string, and these getters report no failure.
    return RegReadString(kSettingsKey, QStringLiteral("AgentPath"), QString());
}
HRESULT Narravox::setAgentPath(const QString& value) {
    // Setters return the write's HRESULT unchanged and store the value as given, including empty
    // text.
    return RegWriteString(kSettingsKey, QStringLiteral("AgentPath"), value);
}
QString Narravox::brackets() const {
    return RegReadString(kSettingsKey, QStringLiteral("Brackets"), QString());
}
HRESULT Narravox::setBrackets(const QString& value) {
    return RegWriteString(kSettingsKey, QStringLiteral("Brackets"), value);
}
QString Narravox::selectedAgentFile() const {
    return RegReadString(kSettingsKey, QStringLiteral("SelAgentFile"), QString());
}
HRESULT Narravox::setSelectedAgentFile(const QString& value) {
    return RegWriteString(kSettingsKey, QStringLiteral("SelAgentFile"), value);
}
QString Narravox::testText() const {
    return RegReadString(kSettingsKey, QStringLiteral("TestText"), QString());
}
HRESULT Narravox::setTestText(const QString& value) {
    return RegWriteString(kSettingsKey, QStringLiteral("TestText"), value);
}
QString Narravox::voice() const {
    return RegReadString(kSettingsKey, QStringLiteral("Voice"), QString());
}
HRESULT Narravox::setVoice(const QString& value) {
    return RegWriteString(kSettingsKey, QStringLiteral("Voice"), value);
}

HRESULT Narravox::language(std::int16_t* value) const {
    // A successful read also makes the stored language the calling thread's languageBase. After a
    // failure, languageBase keeps its value.
    const HRESULT hr = readStoredInt16(QStringLiteral("Lang"), value);
    if (SUCCEEDED(hr))
        LibraryContext::current().languageBase = *value;
    return hr;
}
HRESULT Narravox::setLanguage(std::int16_t value) {
    // Numbers are stored as decimal text, so -1 is written as "-1".
    const HRESULT hr = RegWriteString(kSettingsKey, QStringLiteral("Lang"), QString::number(value));
    // The current language follows only a language that was stored: after a failed
    // write, screen and store still agree.
    if (SUCCEEDED(hr))
        LibraryContext::current().languageBase = value;
    return hr;
}
HRESULT Narravox::repeatText(std::int16_t* value) const {
    // RepeatText, pitch, speed and volume are plain reads and, unlike the language, change nothing
    // in the context.
    return readStoredInt16(QStringLiteral("RepeatText"), value);
}
HRESULT Narravox::setRepeatText(std::int16_t value) {
    return RegWriteString(kSettingsKey, QStringLiteral("RepeatText"), QString::number(value));
}
HRESULT Narravox::voicePitch(std::int32_t* value) const {
    return readStoredInt32(QStringLiteral("VoicePitch"), value);
}
HRESULT Narravox::setVoicePitch(std::int32_t value) {
    return RegWriteString(kSettingsKey, QStringLiteral("VoicePitch"), QString::number(value));
}
HRESULT Narravox::voiceSpeed(std::int32_t* value) const {
    return readStoredInt32(QStringLiteral("VoiceSpeed"), value);
}
HRESULT Narravox::setVoiceSpeed(std::int32_t value) {
    return RegWriteString(kSettingsKey, QStringLiteral("VoiceSpeed"), QString::number(value));
}
HRESULT Narravox::voiceVolume(std::int32_t* value) const {
    return readStoredInt32(QStringLiteral("VoiceVolume"), value);
}
HRESULT Narravox::setVoiceVolume(std::int32_t value) {
    return RegWriteString(kSettingsKey, QStringLiteral("VoiceVolume"), QString::number(value));
}

QString Narravox::version() {
    return QStringLiteral("2.0.3");
}

// ---- IUnknown ----

HRESULT Narravox::QueryInterface(REFIID riid, void** ppvObject) {
    // A null out-pointer is refused before anything is written. An unknown interface clears
    // *ppvObject and takes no reference.
    if (!ppvObject)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) ||
        IsEqualIID(riid, IID__Narravox)) {
        // One object, one table: every interface it answers is the same pointer.
        *ppvObject = static_cast<_Narravox*>(this);
        AddRef();
        return S_OK;
    }
    *ppvObject = nullptr;
    return E_NOINTERFACE;
}

ULONG Narravox::AddRef() {
    // Taking a reference needs no ordering, since whoever calls AddRef already holds one.
    return refs_.fetch_add(1, std::memory_order_relaxed) + 1;
}

ULONG Narravox::Release() {
    // The count returned is the new one, so 0 means the object has just been deleted.
    const ULONG left = refs_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0)
        delete this;
    return left;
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
    // With a type info count of 0, every index is out of range. This therefore always answers
    // DISP_E_BADINDEX, and clears the out-pointer when one is given.
    return DISP_E_BADINDEX;
}

HRESULT Narravox::GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID,
                                DISPID* rgDispId) {
    // The locale is dropped, so names map to DISPIDs the same way whatever the caller's locale.
    return narravoxIdsOfNames(riid, rgszNames, cNames, rgDispId);
}

HRESULT Narravox::Invoke(DISPID dispIdMember, REFIID riid, LCID, WORD wFlags,
                         DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo,
                         UINT* puArgErr) {
    // The locale is dropped here as well, and the object is handed on as _Narravox to the shared
    // dispatcher.
    return narravoxInvoke(this, dispIdMember, riid, wFlags, pDispParams, pVarResult, pExcepInfo,
                          puArgErr);
}

// ---- _Narravox: members built by other parts of the library (one line each) ----

HRESULT Narravox::ShowAgent(BSTR* MyAgentPath, BSTR* MyAgentFile) {
    // ShowAgent and the read-outs get the object itself, so they can read its stored properties.
    // The options dialog gets only the wrapper strings, and the other members get nothing from the
    // object.
    return ShowAgentMember(*this, MyAgentPath, MyAgentFile);
}
HRESULT Narravox::ShowAboutDlg() {
    return ShowAboutDlgMember();
}
HRESULT Narravox::ShowLanguageDlg(VARIANT_BOOL* Force, VARIANT_BOOL* NoConvert,
                                  ClickButtons* result) {
    return ShowLanguageDlgMember(Force, NoConvert, result);
}
HRESULT Narravox::ReadOut(BSTR* Text, BSTR* MyAgentPath, BSTR* MyAgentFile, BSTR* MyTTSModeID,
                          LONG* MySpeed, LONG* MyPitch, LONG* MyVolume, SHORT* MyRepeatText,
                          BSTR* MyBrackets) {
    return ReadOutMember(*this, Text, MyAgentPath, MyAgentFile, MyTTSModeID, MySpeed, MyPitch,
                         MyVolume, MyRepeatText, MyBrackets);
}
HRESULT Narravox::ReadOutEx(BSTR* Text, BSTR* MyTTSModeID, LONG* MySpeed, LONG* MyPitch,
                            LONG* MyVolume, SHORT* MyRepeatText, BSTR* MyBrackets) {
    return ReadOutExMember(*this, Text, MyTTSModeID, MySpeed, MyPitch, MyVolume, MyRepeatText,
                           MyBrackets);
}
HRESULT Narravox::ShowOptionsDlg(ClickButtons* result) {
    return ShowOptionsDlgMember(wrapper_, result);
}
HRESULT Narravox::StopSpeaking() {
    return StopSpeakingMember();
}
HRESULT Narravox::HideAgent() {
    return HideAgentMember();
}
HRESULT Narravox::UnloadAgent() {
    return UnloadAgentMember();
}

// ---- _Narravox: stored properties ----

HRESULT Narravox::put_AgentPath(BSTR* value) {
    // A null pointer or a null BSTR stores an empty string rather than failing, unlike the numeric
    // puts.
    return setAgentPath(argText(value));
}
HRESULT Narravox::get_AgentPath(BSTR* result) {
    return putText(result, agentPath());
}
HRESULT Narravox::put_Brackets(BSTR* value) {
    return setBrackets(argText(value));
}
HRESULT Narravox::get_Brackets(BSTR* result) {
    return putText(result, brackets());
}
HRESULT Narravox::put_SelectedAgentFile(BSTR* value) {
    return setSelectedAgentFile(argText(value));
}
HRESULT Narravox::get_SelectedAgentFile(BSTR* result) {
    return putText(result, selectedAgentFile());
}
HRESULT Narravox::put_TestText(BSTR* value) {
    return setTestText(argText(value));
}
HRESULT Narravox::get_TestText(BSTR* result) {
    return putText(result, testText());
}
HRESULT Narravox::put_Voice(BSTR* value) {
    return setVoice(argText(value));
}
HRESULT Narravox::get_Voice(BSTR* result) {
    return putText(result, voice());
}
HRESULT Narravox::put_Language(SHORT* value) {
    // The numeric puts answer a null pointer with E_POINTER and store nothing.
    return value ? setLanguage(*value) : E_POINTER;
}
HRESULT Narravox::get_Language(SHORT* result) {
    return readNumber(result, &Narravox::language, this);
}
HRESULT Narravox::put_RepeatText(SHORT* value) {
    return value ? setRepeatText(*value) : E_POINTER;
}
HRESULT Narravox::get_RepeatText(SHORT* result) {
    return readNumber(result, &Narravox::repeatText, this);
}
HRESULT Narravox::put_VoicePitch(LONG* value) {
    return value ? setVoicePitch(*value) : E_POINTER;
}
HRESULT Narravox::get_VoicePitch(LONG* result) {
    return readNumber(result, &Narravox::voicePitch, this);
}
HRESULT Narravox::put_VoiceSpeed(LONG* value) {
    return value ? setVoiceSpeed(*value) : E_POINTER;
}
HRESULT Narravox::get_VoiceSpeed(LONG* result) {
    return readNumber(result, &Narravox::voiceSpeed, this);
}
HRESULT Narravox::put_VoiceVolume(LONG* value) {
    return value ? setVoiceVolume(*value) : E_POINTER;
}
HRESULT Narravox::get_VoiceVolume(LONG* result) {
    return readNumber(result, &Narravox::voiceVolume, this);
}
HRESULT Narravox::get_Version(BSTR* result) {
    // Fails only on a null pointer or a failed conversion, since the value is the constant from
    // version().
    return putText(result, version());
}

// ---- _Narravox: wrapper strings (this object only, never stored) ----

HRESULT Narravox::put_WrapperAdditionalText(BSTR* value) {
    // Wrapper strings change only this object, so put always succeeds, and the value is gone with
    // the object.
    wrapper_.additionalText = argText(value);
    return S_OK;
}
HRESULT Narravox::get_WrapperAdditionalText(BSTR* result) {
    return putText(result, wrapper_.additionalText);
}
HRESULT Narravox::put_WrapperCopyright(BSTR* value) {
    wrapper_.copyright = argText(value);
    return S_OK;
}
HRESULT Narravox::get_WrapperCopyright(BSTR* result) {
    return putText(result, wrapper_.copyright);
}
HRESULT Narravox::put_WrapperHomepage(BSTR* value) {
    wrapper_.homepage = argText(value);
    return S_OK;
}
HRESULT Narravox::get_WrapperHomepage(BSTR* result) {
    return putText(result, wrapper_.homepage);
}
HRESULT Narravox::put_WrapperName(BSTR* value) {
    wrapper_.name = argText(value);
    return S_OK;
}
HRESULT Narravox::get_WrapperName(BSTR* result) {
    return putText(result, wrapper_.name);
}
HRESULT Narravox::put_WrapperVersion(BSTR* value) {
    wrapper_.version = argText(value);
    return S_OK;
}
HRESULT Narravox::get_WrapperVersion(BSTR* result) {
    return putText(result, wrapper_.version);
}

} // namespace nv::core
