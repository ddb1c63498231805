#pragma once
// A speech engine: a set of modes and a way to speak with one of them.

#include "speech/AudioTarget.h"
#include "speech/SpeechMode.h"
#include "speech/SpeechTags.h"

#include <QList>
#include <QString>

#include <chrono>
#include <memory>

namespace nv::speech {

class Utterance;

class SpeechEngine {
public:
    virtual ~SpeechEngine() = default;

    // Our key of the engine ("espeak", "flite", "fake").
    virtual QString key() const = 0;
    // Stable order; empty when the engine could not start.
    virtual QList<SpeechMode> modes() const = 0;
    // The mode is one of modes(); pieces are parseSpeechTags(text, mode).
    virtual std::unique_ptr<Utterance> createUtterance(const SpeechMode& mode, const QString& text,
                                                       const QList<TextPiece>& pieces,
                                                       const AudioTarget& target) = 0;
    // Gets ready to speak in the mode (loads what the first utterance would), so that one
    // starts sooner. Safe to call from any thread.
    virtual void prepare(const SpeechMode& /*mode*/) {}
    // An engine that asks a server for its modes lists them in the background, and
    // modes() gives what is known so far: this waits, up to the deadline, for a listing
    // under way. Safe to call from any thread.
    virtual void awaitModes(std::chrono::steady_clock::time_point /*deadline*/) {}
    // Whether modes may come later (a server that is not running yet): the registry keeps
    // such an engine even while it has none.
    virtual bool modesMayFollow() const { return false; }
};

} // namespace nv::speech
