#pragma once
// An engine for tests: modes chosen by the test (engines Linux does not have, such as
// "TruVoice"), no audio, and a record of every text it was asked to speak. It "speaks"
// one word every msPerWord milliseconds on a timer (word events at each blank-separated
// word, a mouth shape per word, Closed at the end), so a test can stop mid-text.
//
// Description file (NARRAVOX_SPEECH=fake:<file>), JSON:
//   { "msPerWord": 50,                      optional, default 0
//     "outputFailure": "the sound device was lost", optional: every text ends after its
//                                          first word with this reason, as a lost device
//     "record": "/tmp/spoken.jsonl",        optional: one JSON line per text spoken
//     "modes": [ { "product": "TruVoice", "language": 1033, "speaker": "Peter",
//                  "modeId": "{...}",       optional: derived from product and speaker
//                  "pitch": [50, 400], "speed": [50, 250], "volume": [0, 65535] } ] }
// Ranges are optional ([min, max]); the defaults are those of SpeechMode.

#include "speech/SpeechEngine.h"
#include "speech/SpeechTags.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <mutex>

namespace nv::speech {

struct FakeRequest {
    QString modeId;  // braced, upper case
    QString text;    // as given to speak, tags included
    Prosody prosody; // in force at the first word
};

class FakeEngine : public SpeechEngine {
public:
    explicit FakeEngine(QList<SpeechMode> modes, int msPerWord = 0);

    // A mode of this engine with the given names; ranges as in SpeechMode, the id
    // derived from product and speaker unless modeId is given.
    static SpeechMode makeMode(const QString& productName, std::int32_t languageId,
                               const QString& speaker, const QString& modeId = {});
    // nullptr and *error set when the description is not valid.
    static std::shared_ptr<FakeEngine> fromJson(const QByteArray& json, QString* error);
    static std::shared_ptr<FakeEngine> fromFile(const QString& path, QString* error);

    QString key() const override { return QStringLiteral("fake"); }
    QList<SpeechMode> modes() const override { return modes_; }
    std::unique_ptr<Utterance> createUtterance(const SpeechMode& mode, const QString& text,
                                               const QList<TextPiece>& pieces,
                                               const AudioTarget& target) override;

    void setMsPerWord(int ms) { msPerWord_ = ms; }
    int msPerWord() const { return msPerWord_; }
    void setRecordFile(const QString& path) { recordFile_ = path; }
    // Non-empty: every text spoken from now on is cut off after its first word with this
    // reason, as when the sound device is lost.
    void setOutputFailure(const QString& reason) { outputFailure_ = reason; }

    QList<FakeRequest> requests() const;
    void clearRequests();

private:
    void record(const FakeRequest& request);

    QList<SpeechMode> modes_;
    int msPerWord_ = 0;
    QString recordFile_;
    QString outputFailure_;
    mutable std::mutex mutex_;
    QList<FakeRequest> requests_;
};

} // namespace nv::speech
