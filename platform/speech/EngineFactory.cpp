/*
 * Builds the speech engines named in a comma-separated list, in list order. createEngine turns one
 * trimmed entry into an engine, or into null after a warning. createEngines keeps only the engines
 * that have modes or may still list some.
 */
#include "speech/EngineFactory.h"

#include "diagnostics/Log.h"
#include "speech/EspeakEngine.h"
#include "speech/FakeEngine.h"
#include "speech/FliteEngine.h"
#include "speech/SpeechdEngine.h"

#include <QString>

#include <cstdio>

namespace nv::speech {

namespace {

void tell(const QString& message) {
    qCWarning(diagnostics::speech, "%s", message.toLocal8Bit().constData());
}

std::shared_ptr<SpeechEngine> createEngine(QStringView entry) {
    if (entry == u"espeak")
        return std::make_shared<EspeakEngine>();
    if (entry == u"flite")
        return std::make_shared<FliteEngine>();
    if (entry == u"speechd")
        return std::make_shared<SpeechdEngine>();
    // "fake:voices.json" loads "voices.json". A failed load returns null and the reason goes to
    // the log.
    if (entry.startsWith(u"fake:")) {
        QString error;
        auto engine = FakeEngine::fromFile(entry.mid(5).toString(), &error);
        if (!engine)
            tell(QStringLiteral("fake speech engine left out: %1").arg(error));
        return engine;
    }
    tell(QStringLiteral("unknown speech engine \"%1\" in NARRAVOX_SPEECH left out")
             .arg(entry.toString()));
    return nullptr;
}

} // namespace

std::vector<std::shared_ptr<SpeechEngine>> createEngines(QStringView list) {
    std::vector<std::shared_ptr<SpeechEngine>> engines;
    // SkipEmptyParts drops ",,", but an entry of spaces only becomes empty after trimming and is
    // skipped there. A list of just "none" yields no engines.
    for (QStringView entry : list.split(u',', Qt::SkipEmptyParts)) {
        entry = entry.trimmed();
        if (entry.isEmpty() || entry == u"none")
            continue;
        if (auto engine = createEngine(entry)) {
            // An engine with no modes and none to follow could never speak, so it is dropped.
            if (engine->modesMayFollow() || !engine->modes().isEmpty())
                engines.push_back(std::move(engine));
        }
    }
    return engines;
}

} // namespace nv::speech
