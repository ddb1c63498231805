#pragma once
// An implementation of _Narravox whose methods only record what they receive (members
// without arguments their name), so the dispatch layer and the function table can be
// checked without running a read-out or a dialog.

#include "object/NarravoxDispatch.h"

#include <QString>
#include <QStringList>

namespace nv::test {

class RecordingObject final : public _Narravox {
public:
    QStringList received; // one entry per argument, as "type:value"; "m:Name" for no argument
    // Address ReadOut was last given for its speed argument, null until ReadOut runs; it lets a
    // test see where the dispatch layer kept the value it passed by reference.
    LONG* speedPointer = nullptr;

    HRESULT QueryInterface(REFIID, void**) override { return E_NOTIMPL; }
    // Always 1 and nothing is deleted: the object's lifetime belongs to whoever declared it.
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    // The locale is dropped; names are resolved by the shared dispatch code.
    HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        return nv::object::narravoxIdsOfNames(riid, names, count, ids);
    }
    HRESULT Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* exception, UINT* argError) override {
        return nv::object::narravoxInvoke(this, id, riid, flags, params, result, exception,
                                          argError);
    }

    HRESULT ShowAgent(BSTR* path, BSTR* file) override {
        // The comma operator evaluates left to right, so path is recorded before file.
        record(path), record(file);
        return S_OK;
    }
    HRESULT ShowLanguageDlg(VARIANT_BOOL* force, VARIANT_BOOL* noConvert,
                            ClickButtons* result) override {
        // A VARIANT_BOOL is printed as its number: VARIANT_TRUE gives "b:-1", VARIANT_FALSE gives
        // "b:0".
        received << QString("b:%1").arg(*force) << QString("b:%1").arg(*noConvert);
        *result = NotOpened;
        return S_OK;
    }
    HRESULT ReadOut(BSTR* text, BSTR* path, BSTR* file, BSTR* mode, LONG* speed, LONG* pitch,
                    LONG* volume, SHORT* repeat, BSTR* brackets) override {
        // Nine entries in parameter order; for example, a speed of 150 adds "l:150" and a repeat
        // of 2 adds "i:2".
        record(text), record(path), record(file), record(mode), record(speed), record(pitch),
            record(volume), record(repeat), record(brackets);
        speedPointer = speed;
        *repeat = 9; // a by-reference argument the member changes
        return S_OK;
    }
    HRESULT ReadOutEx(BSTR* text, BSTR*, LONG*, LONG*, LONG*, SHORT*, BSTR*) override {
        record(text);
        return VB_E_TYPEMISMATCH; // as a member whose stored setting is no number
    }

    HRESULT ShowAboutDlg() override { return called("ShowAboutDlg"); }
    HRESULT ShowOptionsDlg(ClickButtons* result) override {
        *result = Cancel;
        return called("ShowOptionsDlg");
    }
    HRESULT StopSpeaking() override { return called("StopSpeaking"); }
    HRESULT HideAgent() override { return called("HideAgent"); }
    HRESULT UnloadAgent() override { return called("UnloadAgent"); }

    // Nothing is recorded here: any property call that reaches this object answers E_NOTIMPL.
    HRESULT put_AgentPath(BSTR*) override { return E_NOTIMPL; }
    HRESULT put_Brackets(BSTR*) override { return E_NOTIMPL; }
    HRESULT put_Language(SHORT*) override { return E_NOTIMPL; }
    HRESULT put_RepeatText(SHORT*) override { return E_NOTIMPL; }
    HRESULT put_SelectedAgentFile(BSTR*) override { return E_NOTIMPL; }
    HRESULT get_AgentPath(BSTR*) override { return E_NOTIMPL; }
    HRESULT get_Brackets(BSTR*) override { return E_NOTIMPL; }
    HRESULT get_Language(SHORT*) override { return E_NOTIMPL; }
    HRESULT get_RepeatText(SHORT*) override { return E_NOTIMPL; }
    HRESULT get_SelectedAgentFile(BSTR*) override { return E_NOTIMPL; }
    HRESULT put_TestText(BSTR*) override { return E_NOTIMPL; }
    HRESULT get_TestText(BSTR*) override { return E_NOTIMPL; }
    HRESULT get_Version(BSTR*) override { return E_NOTIMPL; }
    HRESULT put_Voice(BSTR*) override { return E_NOTIMPL; }
    HRESULT get_Voice(BSTR*) override { return E_NOTIMPL; }
    HRESULT put_VoicePitch(LONG*) override { return E_NOTIMPL; }
    HRESULT put_VoiceSpeed(LONG*) override { return E_NOTIMPL; }
    HRESULT put_VoiceVolume(LONG*) override { return E_NOTIMPL; }
    HRESULT get_VoicePitch(LONG*) override { return E_NOTIMPL; }
    HRESULT get_VoiceSpeed(LONG*) override { return E_NOTIMPL; }
    HRESULT get_VoiceVolume(LONG*) override { return E_NOTIMPL; }
    HRESULT put_WrapperAdditionalText(BSTR*) override { return E_NOTIMPL; }
    HRESULT get_WrapperAdditionalText(BSTR*) override { return E_NOTIMPL; }
    HRESULT put_WrapperCopyright(BSTR*) override { return E_NOTIMPL; }
    HRESULT get_WrapperCopyright(BSTR*) override { return E_NOTIMPL; }
    HRESULT put_WrapperHomepage(BSTR*) override { return E_NOTIMPL; }
    HRESULT get_WrapperHomepage(BSTR*) override { return E_NOTIMPL; }
    HRESULT put_WrapperName(BSTR*) override { return E_NOTIMPL; }
    HRESULT get_WrapperName(BSTR*) override { return E_NOTIMPL; }
    HRESULT put_WrapperVersion(BSTR*) override { return E_NOTIMPL; }
    HRESULT get_WrapperVersion(BSTR*) override { return E_NOTIMPL; }

private:
    HRESULT called(const char* member) {
        received << QStringLiteral("m:") + QLatin1String(member);
        return S_OK;
    }
    // A null BSTR records "s:" because SysStringLen gives 0 for it. The length comes from
    // SysStringLen, so text after an embedded null character is kept.
    void record(BSTR* s) { received << "s:" + QString::fromUtf16(*s ? *s : u"", SysStringLen(*s)); }
    void record(LONG* n) { received << QString("l:%1").arg(*n); }
    void record(SHORT* n) { received << QString("i:%1").arg(*n); }
};

} // namespace nv::test
