#pragma once
// The object's SaveAudio: a text to an audio file with the given or stored settings, as a
// read-out would speak it. Runs the export on a thread of its own while the calling thread
// keeps its events flowing (a Cancel button, Ctrl+C), and reports progress there.

#include "com/ComPtr.h"
#include <narravox/narravox.h>

#include <QString>

#include <cstdint>
#include <mutex>

namespace nv::audioexport {

class AudioExport;

struct SaveAudioArguments {
    QString Text;
    QString FileName;
    QString Format; // "" takes it from the file name
    QString MyTTSModeID;
    std::int32_t MySpeed = -1;
    std::int32_t MyPitch = -1;
    std::int32_t MyVolume = -1;
    std::int16_t MyRepeatText = -1;
    QString MyBrackets;
};

// What one object keeps between its export calls: the progress handler and the export
// under way, which a cancel from any thread reaches.
class ExportControl {
public:
    void setHandler(INarravoxExportProgress* handler);
    void cancel();

private:
    friend HRESULT SaveAudio(const SaveAudioArguments&, ExportControl&);
    std::mutex mutex_;
    com::ComPtr<INarravoxExportProgress> handler_;
    AudioExport* running_ = nullptr;
    bool cancelled_ = false;
};

// S_OK written, E_ABORT cancelled, E_INVALIDARG / E_FAIL with the reason kept as the
// thread's error description.
HRESULT SaveAudio(const SaveAudioArguments& arguments, ExportControl& control);

} // namespace nv::audioexport
