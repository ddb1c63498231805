#include "speech/FliteEngine.h"

#include "diagnostics/Log.h"
#include "speech/SynthesisCuts.h"

extern "C" {
#include <flite/flite.h>
cst_voice* register_cmu_us_kal(const char* voxdir);
cst_voice* register_cmu_us_kal16(const char* voxdir);
cst_voice* register_cmu_us_slt(const char* voxdir);
cst_voice* register_cmu_us_rms(const char* voxdir);
cst_voice* register_cmu_us_awb(const char* voxdir);
}

#include <algorithm>
#include <array>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <mutex>
#include <vector>

namespace nv::speech {

namespace {

struct Voice {
    cst_voice* voice = nullptr;
    int rate = 16000;
    float stretch = 1.0f; // the voice's own duration_stretch
    float f0 = 0.0f;      // the voice's own int_f0_target_mean, 0 when it states none
    SpeechMode mode;
};

// flite reports a fatal error by longjmp through cst_errjmp, or by exit() when that
// is unset. Every call into it goes through here, under the library's lock.
template <typename F> bool guarded(F&& f) {
    std::jmp_buf jump;
    cst_errjmp = &jump;
    bool ok = false;
    if (setjmp(jump) == 0) {
        f();
        ok = true;
    }
    cst_errjmp = nullptr;
    return ok;
}

struct Library {
    std::mutex mutex;
    std::vector<Voice> voices;

    // Never destroyed: a worker left to finish a piece may still use it while the
    // process ends.
    static Library& get() {
        static auto* library = new Library;
        return *library;
    }

    const Voice* find(const SpeechMode& m) const {
        for (const Voice& v : voices) {
            if (v.mode.voice == m.voice)
                return &v;
        }
        return nullptr;
    }

private:
    Library() {
        struct Known {
            const char* name;
            const char* speaker;
            cst_voice* (*reg)(const char*);
            int f0; // Hz, the voice's own mean pitch (measured; kal states it)
        };
        constexpr std::array known{
            Known{"kal", "Kal", register_cmu_us_kal, 95},
            Known{"kal16", "Kal16", register_cmu_us_kal16, 95},
            Known{"slt", "Slt", register_cmu_us_slt, 167},
            Known{"rms", "Rms", register_cmu_us_rms, 98},
            Known{"awb", "Awb", register_cmu_us_awb, 119},
        };
        if (!guarded([] { flite_init(); })) {
            qCWarning(diag::speech, "narravox: flite left out: it could not start");
            return;
        }
        for (const Known& k : known) {
            cst_voice* v = nullptr;
            if (!guarded([&] { v = k.reg(nullptr); }) || !v) {
                qCWarning(diag::speech, "narravox: flite voice %s left out: it could not start",
                          k.name);
                continue;
            }
            Voice voice;
            voice.voice = v;
            voice.rate = get_param_int(v->features, "sample_rate", 16000);
            voice.stretch = get_param_float(v->features, "duration_stretch", 1.0f);
            voice.f0 = get_param_float(v->features, "int_f0_target_mean", 0.0f);
            SpeechMode& m = voice.mode;
            m.engine = QStringLiteral("flite");
            m.voice = QString::fromLatin1(k.name);
            m.productName = QStringLiteral("Flite");
            m.speaker = QString::fromLatin1(k.speaker);
            m.languageId = 1033; // the voices Debian ships are US English
            m.modeId = deriveModeId(m.engine, m.voice);
            // Real Hz here: an octave either side of the voice's own pitch.
            m.defaultPitch = k.f0;
            m.minPitch = k.f0 / 2;
            m.maxPitch = k.f0 * 2;
            m.minSpeed = 80;
            m.maxSpeed = 450;
            m.defaultSpeed = 175;
            voices.push_back(voice);
        }
    }
};

void applyProsody(const Voice& v, const Prosody& p, const SpeechMode& m) {
    feat_set_float(v.voice->features, "duration_stretch",
                   v.stretch * float(m.defaultSpeed) / float(std::max(1, p.speed)));
    // Voices that state no pitch of their own keep their model's unless asked otherwise.
    if (p.pitch == m.defaultPitch && v.f0 <= 0)
        feat_remove(v.voice->features, "int_f0_target_mean");
    else
        feat_set_float(v.voice->features, "int_f0_target_mean", float(p.pitch));
}

// Word events at the first segment of each token, mouth events at every segment.
QList<SynthEvent> eventsOf(cst_utterance* u, const QString& sentence, qsizetype offset, int rate) {
    QList<SynthEvent> events;
    const cst_item* lastToken = nullptr;
    qsizetype cursor = 0;
    float start = 0;
    for (cst_item* s = relation_head(utt_relation(u, "Segment")); s; s = item_next(s)) {
        const qint64 sample = qint64(std::lround(start * rate));
        const cst_item* token = path_to_item(s, "R:SylStructure.parent.parent.R:Token.parent");
        if (token && token != lastToken) {
            lastToken = token;
            const QString name = QString::fromUtf8(item_feat_string(token, "name"));
            const qsizetype at = name.isEmpty() ? -1 : sentence.indexOf(name, cursor);
            if (at >= 0) {
                events.append(SynthEvent{SynthEvent::Kind::Word, sample, offset + at, name.size()});
                cursor = at + name.size();
            }
        }
        SynthEvent m{SynthEvent::Kind::Mouth, sample};
        m.shape = mouthForPhoneme(QString::fromLatin1(item_feat_string(s, "name")));
        events.append(m);
        start = item_feat_float(s, "end");
    }
    return events;
}

} // namespace

FliteEngine::FliteEngine() {
    Library::get();
}

QList<SpeechMode> FliteEngine::modes() const {
    QList<SpeechMode> modes;
    for (const Voice& v : Library::get().voices)
        modes.append(v.mode);
    return modes;
}

int FliteEngine::sampleRate(const SpeechMode& mode) const {
    const Voice* v = Library::get().find(mode);
    return v ? v->rate : 16000;
}

bool FliteEngine::synthesize(const SpeechMode& mode, const TextPiece& piece, SynthesisOutput& out) {
    Library& lib = Library::get();
    const Voice* v = lib.find(mode);
    if (!v)
        return false;
    qint64 done = 0; // samples of the piece so far: events count from the piece's start
    for (const auto& [sentenceBegin, length] : synthesisCuts(piece.text)) {
        const qsizetype begin = sentenceBegin; // captured below; bindings cannot be
        const QString sentence = piece.text.mid(begin, length);
        if (sentence.trimmed().isEmpty())
            continue;
        const QByteArray utf8 = sentence.toUtf8();
        std::vector<std::int16_t> samples;
        QList<SynthEvent> events;
        {
            std::lock_guard lock(lib.mutex);
            applyProsody(*v, piece.prosody, mode);
            const bool ok = guarded([&] {
                cst_utterance* u = flite_synth_text(utf8.constData(), v->voice);
                if (!u)
                    return;
                if (const cst_wave* w = utt_wave(u)) {
                    samples.assign(w->samples, w->samples + w->num_samples);
                    events = eventsOf(u, sentence, begin, v->rate);
                }
                delete_utterance(u);
            });
            if (!ok)
                return false;
        }
        for (SynthEvent& e : events)
            e.sample += done;
        done += qint64(samples.size());
        // Hand over in blocks of ~40 ms so playback starts early and a stop is heard.
        const qsizetype block = std::max(1, v->rate / 25);
        for (qsizetype at = 0; at < qsizetype(samples.size()); at += block) {
            const qsizetype n = std::min<qsizetype>(block, qsizetype(samples.size()) - at);
            if (!out.deliver(samples.data() + at, n, at == 0 ? events : QList<SynthEvent>{}))
                return false;
        }
    }
    return true;
}

} // namespace nv::speech
