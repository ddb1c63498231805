/*
 * Builds a test engine from a JSON description or file and keeps a record of every text it is
 * asked to speak. fromFile reads the file and passes its bytes to fromJson, which builds each mode
 * through makeMode, fills and checks its ranges with readRange, and rejects the whole description
 * at the first bad mode. createUtterance records the request, under the mutex that also guards
 * requests and clearRequests, and returns a FakeUtterance that walks the pieces' words on a timer.
 */
#include "speech/FakeEngine.h"

#include "speech/FakeUtterance.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <limits>

namespace nv::speech {

namespace {

// [min, max] of a mode's description; absent keeps the defaults.
bool readRange(const QJsonObject& o, const char* key, std::int32_t& lo, std::int32_t& hi,
               QString* error) {
    // An absent key returns true and leaves lo and hi as they were; a present value that is not an
    // array becomes an empty array and fails below.
    const QJsonValue v = o.value(QLatin1StringView(key));
    if (v.isUndefined())
        return true;
    const QJsonArray a = v.toArray();
    // Whole numbers that fit in 32 bits (toInt gives the fallback otherwise), min <= max.
    constexpr int notInt = std::numeric_limits<int>::min();
    // toInt returns the fallback for anything that is not a whole number fitting in an int, so
    // [1.5, 3] and ["a", 3] both fail, as does an array of any other length.
    const int min = a.size() == 2 ? a.at(0).toInt(notInt) : notInt;
    const int max = a.size() == 2 ? a.at(1).toInt(notInt) : notInt;
    // For example [400, 50] fails because min > max, while [50, 50] passes.
    if (min == notInt || max == notInt || min > max) {
        *error = QStringLiteral("\"%1\" must be [min, max]").arg(QLatin1StringView(key));
        return false;
    }
    lo = min;
    hi = max;
    return true;
}

// Integer division rounds toward lo: [50, 400] gives 225 and [0, 65535] gives 32767.
std::int32_t middle(std::int32_t lo, std::int32_t hi) {
    return lo + (hi - lo) / 2;
}

} // namespace

FakeEngine::FakeEngine(QList<SpeechMode> modes, int msPerWord)
    : modes_(std::move(modes)), msPerWord_(msPerWord) {}

SpeechMode FakeEngine::makeMode(const QString& productName, std::int32_t languageId,
                                const QString& speaker, const QString& modeId) {
    SpeechMode m;
    m.engine = QStringLiteral("fake");
    m.voice = productName + QLatin1Char('/') + speaker;
    m.productName = productName;
    m.speaker = speaker;
    m.languageId = languageId;
    m.modeId = modeId.isEmpty() ? deriveModeId(m.engine, m.voice) : parseModeId(modeId);
    return m;
}

std::shared_ptr<FakeEngine> FakeEngine::fromJson(const QByteArray& json, QString* error) {
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    // Malformed JSON reports Qt's parse message; well-formed JSON that is not an object, such as
    // an array, reports "not an object".
    if (!doc.isObject()) {
        *error = parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                              : QStringLiteral("not an object");
        return nullptr;
    }
    const QJsonObject root = doc.object();
    QList<SpeechMode> modes;
    // A missing or non-array "modes" loops zero times and ends in the "no modes" error; a
    // non-object entry becomes an empty object and fails the product and speaker check.
    for (const QJsonValue& value : root.value(u"modes").toArray()) {
        const QJsonObject o = value.toObject();
        const QString modeId = o.value(u"modeId").toString();
        // A missing "language" becomes 0 through toInt.
        SpeechMode m = makeMode(o.value(u"product").toString(), o.value(u"language").toInt(),
                                o.value(u"speaker").toString(), modeId);
        if (m.productName.isEmpty() || m.speaker.isEmpty()) {
            *error = QStringLiteral("a mode needs \"product\" and \"speaker\"");
            return nullptr;
        }
        // A null id means the given "modeId" string could not be used; the message quotes it as
        // written.
        if (m.modeId.isNull()) {
            *error = QStringLiteral("\"%1\" is not a mode id").arg(modeId);
            return nullptr;
        }
        if (!readRange(o, "pitch", m.minPitch, m.maxPitch, error) ||
            !readRange(o, "speed", m.minSpeed, m.maxSpeed, error) ||
            !readRange(o, "volume", m.minVolume, m.maxVolume, error))
            return nullptr;
        // Defaults are set only after the ranges are read, so they lie inside the ranges this mode
        // actually has; volume starts at its maximum.
        m.defaultPitch = middle(m.minPitch, m.maxPitch);
        m.defaultSpeed = middle(m.minSpeed, m.maxSpeed);
        m.defaultVolume = m.maxVolume;
        modes.append(m);
    }
    if (modes.isEmpty()) {
        *error = QStringLiteral("no \"modes\"");
        return nullptr;
    }
    auto engine = std::make_shared<FakeEngine>(modes, root.value(u"msPerWord").toInt(0));
    // An absent "record" or "outputFailure" gives an empty string, which means no recording and no
    // failure.
    engine->setRecordFile(root.value(u"record").toString());
    engine->setOutputFailure(root.value(u"outputFailure").toString());
    return engine;
}

std::shared_ptr<FakeEngine> FakeEngine::fromFile(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return nullptr;
    }
    auto engine = fromJson(file.readAll(), error);
    // The path is put in front of fromJson's message, so a caller sees which file was wrong.
    if (!engine)
        *error = QStringLiteral("%1: %2").arg(path, *error);
    return engine;
}

std::unique_ptr<Utterance> FakeEngine::createUtterance(const SpeechMode& mode, const QString& text,
                                                       const QList<TextPiece>& pieces,
                                                       const AudioTarget&) {
    // With no pieces there is no first prosody, so the mode's defaults are recorded instead.
    record(FakeRequest{mode.bracedModeId(), text,
                       pieces.isEmpty() ? Prosody::defaultsOf(mode) : pieces.front().prosody});
    return std::make_unique<FakeUtterance>(pieces, msPerWord_, outputFailure_);
}

QList<FakeRequest> FakeEngine::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void FakeEngine::clearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

// The lock is held through the file write so lines from concurrent calls do not interleave; if the
// file cannot be opened, the request is still kept in memory.
void FakeEngine::record(const FakeRequest& request) {
    std::lock_guard lock(mutex_);
    requests_.append(request);
    if (recordFile_.isEmpty())
        return;
    QFile file(recordFile_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    const QJsonObject line{{"mode", request.modeId},
                           {"text", request.text},
                           {"speed", request.prosody.speed},
                           {"pitch", request.prosody.pitch},
                           {"volume", request.prosody.volume}};
    file.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
}

} // namespace nv::speech
