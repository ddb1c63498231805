#include "speech/EspeakEngine.h"

#include "diagnostics/Log.h"
#include "speech/LocaleTable.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

// espeak-ng opens an audio device when it starts (through pcaudiolib: a connection to the
// PulseAudio server, which waits libpulse's own half minute for a server that hangs),
// although we only take its samples and play them ourselves. This definition is found
// before pcaudiolib's when espeak-ng's call is bound (the program's own symbols come first,
// and libnarravox's come before those of its libraries), so espeak-ng gets no device and
// never talks to the sound server; it checks for none and needs none to synthesise.
struct audio_object;
extern "C" __attribute__((visibility("default"))) audio_object*
create_audio_device_object(const char*, const char*, const char*) {
    return nullptr;
}

namespace nv::speech {

namespace {

// The library's one instance. Listing the voices needs only the data folder; the
// synthesiser (phoneme data, and an audio connection espeak-ng opens even when it never
// plays) starts the first time something is spoken, so a process that only lists the
// voices does not pay for it. Used under its lock.
struct Library {
    std::mutex mutex;
    QList<SpeechMode> modes;
    // The voice espeak-ng has loaded (under the mutex): loading one reads and parses its
    // dictionary, some milliseconds that a text of many short lines would pay per line.
    QByteArray loadedVoice;

    // Never destroyed: a worker left to finish a piece may still use it while the
    // process ends.
    static Library& get() {
        static auto* library = new Library;
        return *library;
    }

    // The sample rate once the synthesiser has started, 0 when it cannot.
    int rate() {
        std::call_once(started_, [this] { rate_ = start(); });
        return rate_;
    }

private:
    Library();
    static int start();

    std::once_flag started_;
    int rate_ = 0;
};

// What one espeak_Synth call reports back through the library's global callback.
struct SynthCall {
    SynthesisOutput* out;
    std::vector<qsizetype> utf16Offsets; // per code point of the piece, plus the end
    bool cancelled = false;
    bool events = true; // false: the output takes only samples
};

int callback(short* samples, int count, espeak_EVENT* events) {
    auto* call = events ? static_cast<SynthCall*>(events->user_data) : nullptr;
    if (!call)
        return 0;
    QList<SynthEvent> found;
    if (!call->events) {
        if (count > 0 && samples && !call->out->deliver(samples, count, found)) {
            call->cancelled = true;
            return 1;
        }
        return 0;
    }
    const auto offsetOf = [call](int codePoint) {
        const auto last = qsizetype(call->utf16Offsets.size()) - 1;
        return call->utf16Offsets[size_t(std::clamp<qsizetype>(codePoint, 0, last))];
    };
    for (espeak_EVENT* e = events; e->type != espeakEVENT_LIST_TERMINATED; ++e) {
        if (e->type == espeakEVENT_WORD && e->length > 0) {
            // text_position counts code points from 1.
            const qsizetype begin = offsetOf(e->text_position - 1);
            const qsizetype end = offsetOf(e->text_position - 1 + e->length);
            found.append(SynthEvent{SynthEvent::Kind::Word, e->sample, begin, end - begin});
        } else if (e->type == espeakEVENT_PHONEME) {
            char name[sizeof e->id.string + 1] = {};
            std::memcpy(name, e->id.string, sizeof e->id.string);
            SynthEvent m{SynthEvent::Kind::Mouth, e->sample};
            m.shape = mouthForPhoneme(QString::fromLatin1(name));
            found.append(m);
        }
    }
    if (count > 0 || !found.isEmpty()) {
        if (!call->out->deliver(samples, samples ? count : 0, found)) {
            call->cancelled = true;
            return 1; // stop synthesis
        }
    }
    return 0;
}

// espeak's pitch parameter (0..100, 50 = the voice's own) from Hz over the mode's range,
// so the middle of the range is the voice as it was made.
int espeakPitch(const SpeechMode& m, int hz) {
    const double half = std::max(1, (m.maxPitch - m.minPitch) / 2);
    return std::clamp(int(std::lround(50 + (hz - m.defaultPitch) * 50.0 / half)), 0, 100);
}

Library::Library() {
    espeak_ng_InitializePath(nullptr);
    const espeak_VOICE** voices = espeak_ListVoices(nullptr);
    for (int i = 0; voices && voices[i]; ++i) {
        const espeak_VOICE* v = voices[i];
        const QString identifier = QString::fromUtf8(v->identifier);
        // mbrola voices need a separate program and data; languages[0] is a priority.
        if (identifier.startsWith(u"mb/") || !v->languages || !v->languages[0])
            continue;
        const std::int32_t lcid = localeIdFromTag(QString::fromUtf8(v->languages + 1));
        if (lcid == 0)
            continue; // no Windows locale id: could not be stored or shown by language
        SpeechMode m;
        m.engine = QStringLiteral("espeak");
        m.voice = identifier;
        m.productName = QStringLiteral("eSpeak NG");
        m.speaker = QString::fromUtf8(v->name);
        m.languageId = lcid;
        m.modeId = deriveModeId(m.engine, m.voice);
        m.minPitch = 50;
        m.maxPitch = 400;
        m.defaultPitch = 225;
        m.minSpeed = espeakRATE_MINIMUM;
        m.maxSpeed = espeakRATE_MAXIMUM;
        m.defaultSpeed = espeakRATE_NORMAL;
        modes.append(m);
    }
    std::stable_sort(modes.begin(), modes.end(),
                     [](const SpeechMode& a, const SpeechMode& b) { return a.voice < b.voice; });
    if (modes.isEmpty())
        qCWarning(diagnostics::speech, "espeak-ng left out: it has no voices (are the "
                                       "espeak-ng-data files installed?)");
}

std::atomic<bool> throughput{false};

int Library::start() {
    // 40 ms buffers: the first audio comes soon and a stop is noticed within one buffer.
    // A process that only writes files takes 200 ms without mouth events: the same
    // samples for a tenth less work.
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, throughput ? 200 : 40, nullptr,
                                       (throughput ? 0 : espeakINITIALIZE_PHONEME_EVENTS) |
                                           espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0) {
        qCWarning(diagnostics::speech, "espeak-ng could not start (is espeak-ng-data "
                                       "complete?): nothing is spoken with it");
        return 0;
    }
    espeak_SetSynthCallback(callback);
    return rate;
}

} // namespace

void EspeakEngine::preferThroughput() {
    throughput = true;
}

EspeakEngine::EspeakEngine() {
    Library::get();
}

QList<SpeechMode> EspeakEngine::modes() const {
    return Library::get().modes;
}

int EspeakEngine::sampleRate(const SpeechMode&) const {
    const int rate = Library::get().rate();
    return rate > 0 ? rate : 22050;
}

bool EspeakEngine::synthesize(const SpeechMode& mode, const TextPiece& piece,
                              SynthesisOutput& out) {
    Library& lib = Library::get();
    if (lib.rate() <= 0)
        return false;
    SynthCall call{&out, {}};
    call.events = out.wantsEvents();
    std::wstring text;
    text.reserve(size_t(piece.text.size()));
    const QString& t = piece.text;
    for (qsizetype i = 0; i < t.size();) {
        call.utf16Offsets.push_back(i);
        char32_t c = t.at(i).unicode();
        qsizetype step = 1;
        if (t.at(i).isHighSurrogate() && i + 1 < t.size() && t.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(t.at(i), t.at(i + 1));
            step = 2;
        }
        text.push_back(wchar_t(c));
        i += step;
    }
    call.utf16Offsets.push_back(piece.text.size());

    std::lock_guard lock(lib.mutex);
    const QByteArray voice = mode.voice.toUtf8();
    if (voice != lib.loadedVoice) {
        lib.loadedVoice.clear();
        if (espeak_SetVoiceByName(voice.constData()) != EE_OK)
            return false;
        lib.loadedVoice = voice;
    }
    espeak_SetParameter(espeakRATE, piece.prosody.speed, 0);
    espeak_SetParameter(espeakPITCH, espeakPitch(mode, piece.prosody.pitch), 0);
    espeak_SetParameter(espeakVOLUME, 100, 0); // volume is applied to the samples
    // Plain characters only: no espeakSSML, no espeakPHONEMES.
    const espeak_ERROR result = espeak_Synth(text.c_str(), (text.size() + 1) * sizeof(wchar_t), 0,
                                             POS_CHARACTER, 0, espeakCHARS_WCHAR, nullptr, &call);
    return result == EE_OK && !call.cancelled;
}

} // namespace nv::speech
