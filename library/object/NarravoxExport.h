#pragma once
// The object's second interface, _NarravoxExport: writing a text to an audio file. It
// lives inside the Narravox object and shares its reference count and identity (its
// QueryInterface is the object's).

#include "audioexport/SaveAudio.h"
#include <narravox/narravox.h>

namespace nv::object {

class NarravoxExport final : public _NarravoxExport {
public:
    explicit NarravoxExport(_Narravox& owner) : owner_(owner) {}

    HRESULT QueryInterface(REFIID riid, void** ppvObject) override {
        return owner_.QueryInterface(riid, ppvObject);
    }
    ULONG AddRef() override { return owner_.AddRef(); }
    ULONG Release() override { return owner_.Release(); }

    HRESULT SaveAudio(BSTR* Text, BSTR* FileName, BSTR* Format, BSTR* MyTTSModeID, LONG* MySpeed,
                      LONG* MyPitch, LONG* MyVolume, SHORT* MyRepeatText,
                      BSTR* MyBrackets) override;
    HRESULT CancelSaveAudio() override;
    HRESULT SetExportProgress(INarravoxExportProgress* Handler) override;

private:
    _Narravox& owner_;
    audioexport::ExportControl control_;
};

} // namespace nv::object
