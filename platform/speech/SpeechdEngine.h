#pragma once
// Speech Dispatcher: the voices a user set up once for the whole desktop (a screen
// reader's, RHVoice, Festival, Piper, ...). Its modes are the server's output modules
// times their voices (SpeechdModes.h), listed in the background (SpeechdListing.h); with
// no server running there are none, at the cost of one stat(). The server plays the
// sound itself, so a text cannot go to a file: such a request ends with the reason.

#include "speech/SpeechEngine.h"

namespace nv::speech {

class SpeechdEngine : public SpeechEngine {
public:
    QString key() const override;
    QList<SpeechMode> modes() const override;
    std::unique_ptr<Utterance> createUtterance(const SpeechMode& mode, const QString& text,
                                               const QList<TextPiece>& pieces,
                                               const AudioTarget& target) override;
    void awaitModes(std::chrono::steady_clock::time_point deadline) override;
    bool modesMayFollow() const override { return true; }
};

// Why a Speech Dispatcher voice cannot write a file.
QString speechdNoFile();

} // namespace nv::speech
