/*
 * Answers interface queries for IUnknown, IDispatch and _Narravox with itself, and for the
 * connection-point container with events once a test has set it; any other interface, the export
 * one included, is refused. Methods the console uses append an entry to calls and return the
 * result fields a test sets, while the others append their name and fail with E_UNEXPECTED. The
 * wrapper setters fill a map that Release empties when the count reaches zero, and ReadOut runs
 * onReadOut before it returns.
 */
#pragma once
// A Narravox object for the console's tests: it keeps the calls it gets, in order, and
// answers with the values a test sets. One instance lives as long as the test; the
// console's Release does not delete it.

#include "com/Bstr.h"
#include <narravox/narravox.h>

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace nv::console::test {

class FakeNarravox : public _Narravox {
public:
    // What the fake answers.
    SHORT language = 1000;
    // Given back as the dialog's answer; unless it is Cancel, language then becomes
    // languageAfterDialog.
    ClickButtons languageDialogResult = OK;
    SHORT languageAfterDialog = 1000;
    std::function<void()> onOptions; // runs inside ShowOptionsDlg
    std::function<void()> onReadOut; // runs inside ReadOut, as commands during a read-out do
    // Stays -1 until a ReadOut runs onReadOut, then holds the reference count right after that
    // hook returned.
    int referencesAfterReadOutEvents = -1;
    // Returned as they are by ShowOptionsDlg and ReadOut, after those have done their work.
    HRESULT optionsResult = S_OK;
    HRESULT readOutResult = S_OK;
    QString readOutReason; // the object's reason for a failing ReadOut, "" for none

    // What it was asked, one entry per call: "ReadOut <text> <args>", "StopSpeaking", ...
    QStringList calls;
    // Empty for a name never set, or once the last Release has emptied the map.
    QString wrapper(const char* name) const { return wrappers_.value(QLatin1String(name)); }
    // Counts entries equal to the whole of call, which fits calls without arguments such as
    // "StopSpeaking"; ReadOut entries carry arguments and are found with readOuts.
    int count(const QString& call) const { return int(calls.count(call)); }
    // filter matches substrings, so this keeps each entry containing "ReadOut ", in call order.
    QStringList readOuts() const { return calls.filter(QStringLiteral("ReadOut ")); }
    int references() const { return refs_; }

    // The events of a read-out, when a test gives a container of them.
    IConnectionPointContainer* events = nullptr;

    // A returned pointer carries a reference, as COM requires: the events container is AddRef'd on
    // itself, any other answer on this object.
    HRESULT QueryInterface(REFIID riid, void** object) override {
        if (IsEqualIID(riid, IID_IConnectionPointContainer)) {
            *object = events;
            // With no events given, *object is left null and the query fails.
            if (!events)
                return E_NOINTERFACE;
            events->AddRef();
            return S_OK;
        }
        // What a _Narravox of an older library answers: no export interface.
        if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, IID_IDispatch) &&
            !IsEqualIID(riid, IID__Narravox)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = this;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ULONG(++refs_); }
    // The last reference goes as a real object would: with its wrapper description.
    ULONG Release() override {
        // Never deletes this object; reaching zero only drops the stored wrapper strings.
        if (--refs_ == 0)
            wrappers_.clear();
        return ULONG(refs_);
    }
    // Names and type information are not offered; these four fail with E_NOTIMPL.
    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    HRESULT get_Language(SHORT* result) override {
        *result = language;
        return S_OK;
    }
    HRESULT ShowLanguageDlg(VARIANT_BOOL* force, VARIANT_BOOL* noConvert,
                            ClickButtons* result) override {
        // VARIANT_BOOL true is -1, so a forced dialog without conversion is recorded as
        // "ShowLanguageDlg -1 0".
        calls << QStringLiteral("ShowLanguageDlg %1 %2").arg(*force).arg(*noConvert);
        *result = languageDialogResult;
        if (languageDialogResult != Cancel)
            language = languageAfterDialog;
        return S_OK;
    }
    HRESULT ReadOut(BSTR* text, BSTR* path, BSTR* file, BSTR* mode, LONG* speed, LONG* pitch,
                    LONG* volume, SHORT* repeat, BSTR* brackets) override {
        using nv::com::fromBstr;
        // The text comes first, then the other eight arguments in brackets, split by "|", so a
        // test can cut the text out before " [".
        calls << QStringLiteral("ReadOut %1 [%2|%3|%4|%5|%6|%7|%8|%9]")
                     .arg(fromBstr(*text), fromBstr(*path), fromBstr(*file), fromBstr(*mode))
                     .arg(*speed)
                     .arg(*pitch)
                     .arg(*volume)
                     .arg(*repeat)
                     .arg(fromBstr(*brackets));
        // The hook runs before ReadOut returns, as events do during a real read-out; the count is
        // taken after it, so references the hook's events took and did not give back show up.
        if (onReadOut) {
            onReadOut();
            referencesAfterReadOutEvents = refs_;
        }
        // The error text is set on every call: null when readOutReason is empty, else the reason,
        // held in reason until the function returns.
        nv::com::Bstr reason(readOutReason);
        NvComSetLastErrorText(readOutReason.isEmpty() ? nullptr : reason.get());
        return readOutResult;
    }
    // The answer is always OK; only the HRESULT follows optionsResult.
    HRESULT ShowOptionsDlg(ClickButtons* result) override {
        calls << QStringLiteral("ShowOptionsDlg");
        if (onOptions)
            onOptions();
        *result = OK;
        return optionsResult;
    }
    HRESULT ShowAboutDlg() override { return record("ShowAboutDlg", E_NOTIMPL); }
    HRESULT StopSpeaking() override { return record("StopSpeaking"); }
    HRESULT UnloadAgent() override { return record("UnloadAgent"); }
    // A fresh BSTR each call; by COM's rule for out parameters the caller frees it.
    HRESULT get_Version(BSTR* result) override {
        *result = SysAllocString(u"2.0.3");
        return S_OK;
    }
    HRESULT put_WrapperName(BSTR* v) override { return wrap("WrapperName", v); }
    HRESULT put_WrapperVersion(BSTR* v) override { return wrap("WrapperVersion", v); }
    HRESULT put_WrapperHomepage(BSTR* v) override { return wrap("WrapperHomepage", v); }
    HRESULT put_WrapperCopyright(BSTR* v) override { return wrap("WrapperCopyright", v); }
    HRESULT put_WrapperAdditionalText(BSTR* v) override { return wrap("WrapperAdditionalText", v); }

    // Members the console does not call.
    HRESULT ShowAgent(BSTR*, BSTR*) override { return unused("ShowAgent"); }
    HRESULT put_AgentPath(BSTR*) override { return unused("put_AgentPath"); }
    HRESULT put_Brackets(BSTR*) override { return unused("put_Brackets"); }
    HRESULT put_Language(SHORT*) override { return unused("put_Language"); }
    HRESULT put_RepeatText(SHORT*) override { return unused("put_RepeatText"); }
    HRESULT put_SelectedAgentFile(BSTR*) override { return unused("put_SelectedAgentFile"); }
    HRESULT get_AgentPath(BSTR*) override { return unused("get_AgentPath"); }
    HRESULT get_Brackets(BSTR*) override { return unused("get_Brackets"); }
    HRESULT ReadOutEx(BSTR*, BSTR*, LONG*, LONG*, LONG*, SHORT*, BSTR*) override {
        return unused("ReadOutEx");
    }
    HRESULT get_RepeatText(SHORT*) override { return unused("get_RepeatText"); }
    HRESULT get_SelectedAgentFile(BSTR*) override { return unused("get_SelectedAgentFile"); }
    HRESULT put_TestText(BSTR*) override { return unused("put_TestText"); }
    HRESULT get_TestText(BSTR*) override { return unused("get_TestText"); }
    HRESULT HideAgent() override { return unused("HideAgent"); }
    HRESULT put_Voice(BSTR*) override { return unused("put_Voice"); }
    HRESULT get_Voice(BSTR*) override { return unused("get_Voice"); }
    HRESULT put_VoicePitch(LONG*) override { return unused("put_VoicePitch"); }
    HRESULT put_VoiceSpeed(LONG*) override { return unused("put_VoiceSpeed"); }
    HRESULT put_VoiceVolume(LONG*) override { return unused("put_VoiceVolume"); }
    HRESULT get_VoicePitch(LONG*) override { return unused("get_VoicePitch"); }
    HRESULT get_VoiceSpeed(LONG*) override { return unused("get_VoiceSpeed"); }
    HRESULT get_VoiceVolume(LONG*) override { return unused("get_VoiceVolume"); }
    HRESULT get_WrapperAdditionalText(BSTR*) override { return unused("get_WrapperAdd"); }
    HRESULT get_WrapperCopyright(BSTR*) override { return unused("get_WrapperCopyright"); }
    HRESULT get_WrapperHomepage(BSTR*) override { return unused("get_WrapperHomepage"); }
    HRESULT get_WrapperName(BSTR*) override { return unused("get_WrapperName"); }
    HRESULT get_WrapperVersion(BSTR*) override { return unused("get_WrapperVersion"); }

private:
    HRESULT record(const char* call, HRESULT result = S_OK) {
        calls << QLatin1String(call);
        return result;
    }
    HRESULT unused(const char* call) { return record(call, E_UNEXPECTED); }
    // Copies the string into a QString, so none of the caller's BSTR is kept.
    HRESULT wrap(const char* name, BSTR* value) {
        wrappers_.insert(QLatin1String(name), nv::com::fromBstr(*value));
        return S_OK;
    }

    // Starts at zero: only references the console takes are counted.
    int refs_ = 0;
    QHash<QString, QString> wrappers_;
};

} // namespace nv::console::test
