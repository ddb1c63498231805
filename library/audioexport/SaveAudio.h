#pragma once
// The object's SaveAudio: a text to an audio file with the given or stored settings, as a
// read-out would speak it. Runs the export on a thread of its own while the calling thread
// keeps its events flowing (a Cancel button, Ctrl+C), and reports progress there.

#include "com/ComPtr.h"
#include "readout/ReadOutArguments.h"
#include <narravox/narravox.h>

#include <QString>

#include <mutex>

namespace nv::audioexport {

class AudioExport;

// The text and the optional arguments of a read-out (its follower unused: a file reports
// no words), and the file.
struct SaveAudioArguments {
    readout::ReadOutArguments speaking;
    QString FileName;
    QString Format; // "" takes it from the file name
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
