// Against a real Speech Dispatcher: run by speechd-server.sh, which starts a private one
// and names one of its voices in NARRAVOX_TEST_SPEECHD_MODE; skipped without it.

#include "CoreApplication.h"

#include "speech/EngineRegistry.h"
#include "speech/SpeechChannel.h"
#include "speech/SpeechEnumerator.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace nv::speech {
namespace {

class SpeechdServer : public testing::Test {
protected:
    // Members are built before SetUp runs, so the speechd registry exists even in a test that is
    // then skipped.
    void SetUp() override {
        modeId_ = qEnvironmentVariable("NARRAVOX_TEST_SPEECHD_MODE");
        if (modeId_.isEmpty())
            GTEST_SKIP()
                << "no Speech Dispatcher of the test (tests/platform/speech/speechd-server.sh)";
        nv::test::ensureCoreApplication();
    }

    QString modeId_;
    // Each test gets its own registry that holds only the speechd engine.
    EngineRegistry registry_{EngineRegistry::enginesFromList(u"speechd")};
};

TEST_F(SpeechdServer, ListsItsVoicesThroughTheEnumerator) {
    SpeechEnumerator e(registry_);
    ASSERT_GT(e.count(), 0);
    bool found = false;
    for (std::int32_t i = 1; i <= e.count(); ++i) {
        EXPECT_EQ(e.productName(i), "Speech Dispatcher (espeak-ng)");
        EXPECT_FALSE(e.speaker(i).isEmpty());
        EXPECT_NE(e.language(i), 0);
        // The enumerator gives ids without braces, while the variable holds a braced id, which is
        // also what speak is given.
        if (QLatin1Char('{') + e.modeId(i) + QLatin1Char('}') == modeId_) {
            found = true;
            // select makes this mode the current one for minSpeed, maxSpeed and maxVolume, which
            // take no index.
            e.select(i);
            EXPECT_EQ(e.language(i), 1033);
            EXPECT_LT(e.minSpeed(), e.maxSpeed());
            EXPECT_EQ(e.maxVolume(), 65535);
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(SpeechdServer, ItsMarksGiveTheWordsInTextOrder) {
    SpeechChannel channel(registry_);
    QSignalSpy started(&channel, &SpeechChannel::started);
    QSignalSpy words(&channel, &SpeechChannel::word);
    QSignalSpy mouths(&channel, &SpeechChannel::mouth);
    QSignalSpy finished(&channel, &SpeechChannel::finished);
    QSignalSpy stopped(&channel, &SpeechChannel::stopped);
    // A tag before the words and one between them: positions count the tags too.
    const QString text = QStringLiteral("\\Spd=250\\One two, \\Pit=250\\three & four.");
    ASSERT_TRUE(channel.speak(modeId_, text));
    ASSERT_TRUE(finished.wait(30000)) << channel.failure().toStdString();
    EXPECT_EQ(stopped.size(), 0);
    EXPECT_EQ(started.size(), 1);
    QStringList spoken;
    for (const QList<QVariant>& w : words)
        spoken << text.mid(w.at(0).value<qsizetype>(), w.at(1).value<qsizetype>());
    EXPECT_EQ(spoken, QStringList({"One", "two,", "three", "&", "four."}));
    ASSERT_FALSE(mouths.isEmpty());
    // A finished read-out ends with its mouth Closed.
    EXPECT_EQ(mouths.last().at(0).value<MouthShape>(), MouthShape::Closed);
}

TEST_F(SpeechdServer, AStopEndsTheTextAtOnceAndTheNextOneSpeaks) {
    SpeechChannel channel(registry_);
    QSignalSpy started(&channel, &SpeechChannel::started);
    QSignalSpy stopped(&channel, &SpeechChannel::stopped);
    QSignalSpy finished(&channel, &SpeechChannel::finished);
    // Twenty repeats keep it speaking long after started arrives.
    ASSERT_TRUE(channel.speak(modeId_, QStringLiteral("This is a long text. ").repeated(20)));
    ASSERT_TRUE(started.wait(30000)) << channel.failure().toStdString();
    channel.stop();
    // stopped has already been emitted when stop returns, and a stop leaves no failure.
    EXPECT_EQ(stopped.size(), 1);
    EXPECT_TRUE(channel.failure().isEmpty());
    ASSERT_TRUE(channel.speak(modeId_, QStringLiteral("Done.")));
    ASSERT_TRUE(finished.wait(30000)) << channel.failure().toStdString();
    // Still one: the second text ended by finishing, not with another stop.
    EXPECT_EQ(stopped.size(), 1);
}

} // namespace
} // namespace nv::speech
