#include "speech/FliteEngine.h"

#include "diagnostics/Log.h"
#include "speech/FliteLibrary.h"
#include "speech/SynthesisCuts.h"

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
template <typename F> bool guarded(const FliteLibrary& flite, F&& f) {
    std::jmp_buf jump;
    *flite.errjmp = &jump;
    bool ok = false;
    if (setjmp(jump) == 0) {
        f();
        ok = true;
    }
    *flite.errjmp = nullptr;
    return ok;
}

// The voices Debian packages, each in a library of its own.
struct Known {
    const char* name;
    const char* speaker;
    int f0; // Hz, the voice's own mean pitch (measured; kal states it)
};
constexpr std::array known{
    Known{"kal", "Kal", 95}, Known{"kal16", "Kal16", 95}, Known{"slt", "Slt", 167},
    Known{"rms", "Rms", 98}, Known{"awb", "Awb", 119},
};

// The modes are known without loading flite; the voices are loaded the first time one is
// wanted (see FliteLibrary.h).
struct Library {
    std::mutex mutex;
    QList<SpeechMode> modes;

    // Never destroyed: a worker left to finish a piece may still use it while the
    // process ends.
    static Library& get() {
        static auto* library = new Library;
        return *library;
    }

    // The loaded voice of a mode; nullptr when it cannot be loaded.
    const Voice* find(const SpeechMode& m) {
        std::call_once(loaded_, [this] { load(); });
        for (const Voice& v : voices_) {
            if (v.mode.voice == m.voice)
                return &v;
        }
        return nullptr;
    }

    const FliteLibrary* flite() const { return flite_; }

private:
    Library() {
        for (const Known& k : known) {
            SpeechMode m;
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
            modes.append(m);
        }
    }

    void load() {
        std::lock_guard lock(mutex);
        flite_ = FliteLibrary::get();
        if (!flite_ || !guarded(*flite_, [this] { flite_->init(); })) {
            qCWarning(diagnostics::speech, "flite left out: it could not start");
            flite_ = nullptr;
            return;
        }
        for (qsizetype i = 0; i < qsizetype(known.size()); ++i) {
            const Known& k = known[size_t(i)];
            const FliteLibrary::RegisterVoice reg = FliteLibrary::voice(k.name);
            cst_voice* v = nullptr;
            if (!reg || !guarded(*flite_, [&] { v = reg(nullptr); }) || !v) {
                qCWarning(diagnostics::speech, "flite voice %s left out: it could not start",
                          k.name);
                continue;
            }
            Voice voice;
            voice.voice = v;
            voice.rate = flite_->paramInt(v->features, "sample_rate", 16000);
            voice.stretch = flite_->paramFloat(v->features, "duration_stretch", 1.0f);
            voice.f0 = flite_->paramFloat(v->features, "int_f0_target_mean", 0.0f);
            voice.mode = modes[i];
            voices_.push_back(voice);
        }
    }

    std::once_flag loaded_;
    const FliteLibrary* flite_ = nullptr;
    std::vector<Voice> voices_;
};

void applyProsody(const FliteLibrary& flite, const Voice& v, const Prosody& p,
                  const SpeechMode& m) {
    flite.setFloat(v.voice->features, "duration_stretch",
                   v.stretch * float(m.defaultSpeed) / float(std::max(1, p.speed)));
    // Voices that state no pitch of their own keep their model's unless asked otherwise.
    if (p.pitch == m.defaultPitch && v.f0 <= 0)
        flite.remove(v.voice->features, "int_f0_target_mean");
    else
        flite.setFloat(v.voice->features, "int_f0_target_mean", float(p.pitch));
}

// Word events at the first segment of each token, mouth events at every segment.
QList<SynthEvent> eventsOf(const FliteLibrary& flite, cst_utterance* u, const QString& sentence,
                           qsizetype offset, int rate) {
    QList<SynthEvent> events;
    const cst_item* lastToken = nullptr;
    qsizetype cursor = 0;
    float start = 0;
    for (cst_item* s = flite.relationHead(flite.relation(u, "Segment")); s; s = flite.itemNext(s)) {
        const qint64 sample = qint64(std::lround(start * rate));
        const cst_item* token = flite.pathToItem(s, "R:SylStructure.parent.parent.R:Token.parent");
        if (token && token != lastToken) {
            lastToken = token;
            const QString name = QString::fromUtf8(flite.itemString(token, "name"));
            const qsizetype at = name.isEmpty() ? -1 : sentence.indexOf(name, cursor);
            if (at >= 0) {
                events.append(SynthEvent{SynthEvent::Kind::Word, sample, offset + at, name.size()});
                cursor = at + name.size();
            }
        }
        SynthEvent m{SynthEvent::Kind::Mouth, sample};
        m.shape = mouthForPhoneme(QString::fromLatin1(flite.itemString(s, "name")));
        events.append(m);
        start = flite.itemFloat(s, "end");
    }
    return events;
}

} // namespace

FliteEngine::FliteEngine() {
    Library::get();
}

QList<SpeechMode> FliteEngine::modes() const {
    return Library::get().modes;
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
    const FliteLibrary& flite = *lib.flite();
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
            applyProsody(flite, *v, piece.prosody, mode);
            const bool ok = guarded(flite, [&] {
                cst_utterance* u = flite.synthText(utf8.constData(), v->voice);
                if (!u)
                    return;
                if (const cst_wave* w = flite.wave(u)) {
                    samples.assign(w->samples, w->samples + w->num_samples);
                    events = eventsOf(flite, u, sentence, begin, v->rate);
                }
                flite.deleteUtterance(u);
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
