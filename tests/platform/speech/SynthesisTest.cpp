// How texts reach a real engine: cut into parts that take little time each, and a worker
// that a deleted utterance leaves to finish on its own.
#include "speech/NullSink.h"
#include "speech/SynthesisCuts.h"
#include "speech/SynthesisUtterance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace nv::speech {
namespace {

TEST(SynthesisCuts, NoPartIsLongAndTogetherTheyAreTheText) {
    const QString pair = QString::fromUcs4(U"\U0001F600");
    struct Case {
        const char* what;
        QString text;
        std::vector<qsizetype> lengths;
    };
    const Case cases[] = {
        {"sentences", "One. Two! Three", {4, 5, 6}},
        {"a long sentence at a blank", QString(170, 'a') + " b", {171, 1}},
        // 16 000 letters once went to flite in one call and took most of a minute.
        {"letters without a blank", QString(450, 'a'), {200, 200, 50}},
        {"a pair across the cut", QString(199, 'a') + pair + "b", {201, 1}},
        {"line breaks", "a\nb", {2, 1}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<qsizetype> lengths;
        qsizetype next = 0;
        for (const auto& [begin, length] : synthesisCuts(c.text)) {
            EXPECT_EQ(begin, next);
            next = begin + length;
            lengths.push_back(length);
        }
        EXPECT_EQ(lengths, c.lengths);
        EXPECT_EQ(next, c.text.size());
    }
}

// An engine busy with one piece until the test lets it go; it does not look at stops.
class BusySynthesizer : public Synthesizer {
public:
    int sampleRate(const SpeechMode&) const override { return 8000; }
    bool synthesize(const SpeechMode&, const TextPiece&, SynthesisOutput& out) override {
        std::unique_lock lock(mutex_);
        busy_ = true;
        changed_.notify_all();
        // The limit only keeps a broken build from hanging the test run.
        changed_.wait_for(lock, std::chrono::seconds(20), [this] { return released_; });
        busy_ = false;
        changed_.notify_all();
        lock.unlock();
        const std::int16_t samples[64] = {};
        out.deliver(samples, 64, {}); // after its utterance is gone
        return true;
    }
    void waitUntilBusy() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return busy_; });
    }
    bool busy() {
        std::lock_guard lock(mutex_);
        return busy_;
    }
    void release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool busy_ = false;
    bool released_ = false;
};

TEST(SynthesisUtterance, DeletingItDoesNotWaitForABusyEngine) {
    int argc = 1;
    char name[] = "speech_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    auto engine = std::make_shared<BusySynthesizer>();
    TextPiece piece;
    piece.text = QStringLiteral("A very long word");
    auto utterance = std::make_unique<SynthesisUtterance>(
        engine, SpeechMode{}, QList<TextPiece>{piece, piece}, std::make_unique<NullSink>(false));
    utterance->start();
    engine->waitUntilBusy();
    utterance.reset(); // on the application's thread: must come back at once
    EXPECT_TRUE(engine->busy()) << "the utterance waited for its worker";
    engine->release();
    // The worker ends on its own; what it hands over now goes nowhere.
    QCoreApplication::processEvents();
}

} // namespace
} // namespace nv::speech
