#pragma once
// The public object: class Narravox with the interface _Narravox (include/narravox/narravox.h).
// It holds only the five wrapper strings; every stored property reads or writes the
// settings at once (Settings.h), and everything else is per-thread library state
// (LibraryContext.h). Library code reads and writes settings through Settings directly.
//
// Number getters return VB_E_TYPEMISMATCH / VB_E_OVERFLOW for a stored text that is no
// number of the property's width; setters return a failed write (the old value stays).
// No member lets a C++ exception out: it becomes E_OUTOFMEMORY or E_UNEXPECTED.

#include "com/ComPtr.h"
#include "com/Unknown.h"
#include "object/EventSource.h"
#include "object/NarravoxExport.h"
#include "settings/WrapperInfo.h"
#include <narravox/narravox.h>

#include <QString>

#include <atomic>
#include <cstdint>

namespace nv::object {

class Narravox final : public com::Unknown<Narravox, _Narravox> {
public:
    // A new object with one reference, owned by the returned pointer (empty when memory
    // runs out). Creating an object
    // creates the process's "TS_Narravox_Lib" mutex (once) as the original did.
    static nv::com::ComPtr<Narravox> create();

    Narravox(const Narravox&) = delete;
    Narravox& operator=(const Narravox&) = delete;

    // The version text, "major.minor.patch" of the build.
    static QString version();

    // The wrapper strings: name, version, homepage, copyright, additional text.
    const settings::WrapperInfo& wrapperInfo() const { return wrapper_; }

    // ---- IUnknown ----
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;

    // ---- IDispatch ----
    HRESULT GetTypeInfoCount(UINT* pctinfo) override;
    HRESULT GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
    HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid,
                          DISPID* rgDispId) override;
    HRESULT Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                   DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo,
                   UINT* puArgErr) override;

    // ---- _Narravox, in slot order ----
    HRESULT ShowAgent(BSTR* MyAgentPath, BSTR* MyAgentFile) override;
    HRESULT put_AgentPath(BSTR* value) override;
    HRESULT put_Brackets(BSTR* value) override;
    HRESULT put_Language(SHORT* value) override;
    HRESULT put_RepeatText(SHORT* value) override;
    HRESULT put_SelectedAgentFile(BSTR* value) override;
    HRESULT ShowAboutDlg() override;
    HRESULT get_AgentPath(BSTR* result) override;
    HRESULT get_Brackets(BSTR* result) override;
    HRESULT get_Language(SHORT* result) override;
    HRESULT ShowLanguageDlg(VARIANT_BOOL* Force, VARIANT_BOOL* NoConvert,
                            ClickButtons* result) override;
    HRESULT ReadOut(BSTR* Text, BSTR* MyAgentPath, BSTR* MyAgentFile, BSTR* MyTTSModeID,
                    LONG* MySpeed, LONG* MyPitch, LONG* MyVolume, SHORT* MyRepeatText,
                    BSTR* MyBrackets) override;
    HRESULT ReadOutEx(BSTR* Text, BSTR* MyTTSModeID, LONG* MySpeed, LONG* MyPitch, LONG* MyVolume,
                      SHORT* MyRepeatText, BSTR* MyBrackets) override;
    HRESULT ShowOptionsDlg(ClickButtons* result) override;
    HRESULT get_RepeatText(SHORT* result) override;
    HRESULT get_SelectedAgentFile(BSTR* result) override;
    HRESULT StopSpeaking() override;
    HRESULT put_TestText(BSTR* value) override;
    HRESULT get_TestText(BSTR* result) override;
    HRESULT HideAgent() override;
    HRESULT UnloadAgent() override;
    HRESULT get_Version(BSTR* result) override;
    HRESULT put_Voice(BSTR* value) override;
    HRESULT get_Voice(BSTR* result) override;
    HRESULT put_VoicePitch(LONG* value) override;
    HRESULT put_VoiceSpeed(LONG* value) override;
    HRESULT put_VoiceVolume(LONG* value) override;
    HRESULT get_VoicePitch(LONG* result) override;
    HRESULT get_VoiceSpeed(LONG* result) override;
    HRESULT get_VoiceVolume(LONG* result) override;
    HRESULT put_WrapperAdditionalText(BSTR* value) override;
    HRESULT get_WrapperAdditionalText(BSTR* result) override;
    HRESULT put_WrapperCopyright(BSTR* value) override;
    HRESULT get_WrapperCopyright(BSTR* result) override;
    HRESULT put_WrapperHomepage(BSTR* value) override;
    HRESULT get_WrapperHomepage(BSTR* result) override;
    HRESULT put_WrapperName(BSTR* value) override;
    HRESULT get_WrapperName(BSTR* result) override;
    HRESULT put_WrapperVersion(BSTR* value) override;
    HRESULT get_WrapperVersion(BSTR* result) override;

private:
    friend class com::Unknown<Narravox, _Narravox>;
    Narravox();
    ~Narravox();

    // ReadOutEnded for a read-out that ran (not one refused for its thread); gives hr back.
    HRESULT readOutEnded(HRESULT hr);

    settings::WrapperInfo wrapper_;
    EventSource events_{*this};
    NarravoxExport export_{*this};
};

} // namespace nv::object
