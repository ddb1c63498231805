// What the read-out's events cost: the process CPU time of a read-out of many words with
// espeak-ng, its audio discarded as fast as it is made (so the read-out runs flat out and
// every word's event is on the critical path), with a sink advised and without. The two
// alternate round by round; the figure is the median of the rounds' differences, printed
// with its spread and with the part of it spent on the reading thread, which alone does
// the events' work (synthesis is the same either way). Target: the sink's read-outs cost at
// most 2 % more CPU; the exit status is 1 when they cost more.
//   bench-follow [rounds]   (default 21)
#include "TestCharacter.h"

#include "com/Bstr.h"
#include "com/Unknown.h"
#include "object/Narravox.h"
#include "readout/frmAgent.h"
#include "settings/SettingsStore.h"
#include "speech/EngineRegistry.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>
#include <vector>

namespace {

using nv::com::Bstr;

constexpr double goalPercent = 2.0;

double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void store(const char* name, const QString& value) {
    nv::registry::RegWriteString(nv::settings::kSettingsKey, QString::fromLatin1(name), value);
}

// A sink that does what a real one at least does: looks at its arguments.
class CountingSink final : public nv::com::Unknown<CountingSink, IDispatch> {
public:
    static CountingSink* create() { return new (std::nothrow) CountingSink; }
    long words = 0;
    long long positions = 0;

    HRESULT QueryInterface(REFIID riid, void** out) override {
        return answerInterface(riid, out, {IID_IUnknown, IID_IDispatch});
    }
    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                   UINT*) override {
        if (id == DISPID_NarravoxEvents_WordStarted && params && params->cArgs == 2) {
            ++words;
            positions += params->rgvarg[1].lVal;
        }
        return S_OK;
    }

private:
    friend class nv::com::Unknown<CountingSink, IDispatch>;
    CountingSink() = default;
    ~CountingSink() = default;
};

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// What one read-out cost: the whole process (synthesis runs on threads of its own) and the
// reading thread alone, where the events are made and the sink is called.
struct Cost {
    double process = 0;
    double reader = 0;
};

Cost readOutCost(nv::object::Narravox& object, const QString& text) {
    Bstr bText(text), none;
    LONG unset = -1;
    SHORT repeat = 0;
    const Cost before{processCpuMs(), threadCpuMs()};
    object.ReadOutEx(bText.ref(), none.ref(), &unset, &unset, &unset, &repeat, none.ref());
    return {processCpuMs() - before.process, threadCpuMs() - before.reader};
}

// The value at fraction q of the sorted values (0 the least, 0.5 the median, 1 the most).
double quantile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    const double at = q * double(values.size() - 1);
    const auto below = size_t(at);
    const size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (at - double(below)) * (values[above] - values[below]);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("NARRAVOX_AUDIO", "null");
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;

    nv::speech::EngineRegistry::system().setEngines(
        nv::speech::EngineRegistry::enginesFromList(u"espeak"));
    const auto modes = nv::speech::EngineRegistry::system().modes();
    const auto english = std::find_if(modes.begin(), modes.end(),
                                      [](const auto& m) { return m.languageId == 1033; });
    if (english == modes.end()) {
        std::printf("events: skipped, espeak-ng has no US English voice here\n");
        return 0;
    }
    const QString character = dir.filePath("Tester.acs");
    nv::acs::test::writeTestCharacter(character, 100);
    store("Lang", "1000");
    store("AgentPath", dir.path());
    store("SelAgentFile", "Tester.acs");
    store("Voice", "eSpeak - English - voice - " + english->bracedModeId());
    store("VoiceSpeed", "450");
    store("VoicePitch", "225");
    store("VoiceVolume", "65535");
    store("RepeatText", "0");
    store("Brackets", "1111");

    QStringList lines;
    for (int line = 0; line < 20; ++line)
        lines << QStringLiteral("the quick brown fox jumps over the lazy dog and (runs) away");
    const QString text = lines.join(QStringLiteral("\r\n"));
    const long words = 20 * 12;

    auto object = nv::object::Narravox::create();
    Bstr path, file;
    object->ShowAgent(path.ref(), file.ref());
    readOutCost(*object.get(), text); // warm up: voice data, caches

    nv::com::ComPtr<IConnectionPointContainer> container;
    nv::com::ComPtr<IConnectionPoint> point;
    object->QueryInterface(IID_IConnectionPointContainer, container.outVoid());
    container->FindConnectionPoint(DIID___NarravoxEvents, point.out());
    CountingSink* sink = CountingSink::create();

    // The two kinds alternate, and every other round the other one goes first, so that a
    // machine growing busier or quieter weighs on both alike; each round gives one pair.
    std::vector<Cost> without, with;
    std::vector<double> extra, extraOnReader; // per pair, in % of the pair's read-out alone
    bool allWords = true;
    for (int round = 0; round < rounds; ++round) {
        Cost plain, followed;
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn == 0) == (round % 2 == 0)) {
                plain = readOutCost(*object.get(), text);
                continue;
            }
            DWORD cookie = 0;
            point->Advise(sink, &cookie);
            const long before = sink->words;
            followed = readOutCost(*object.get(), text);
            allWords = allWords && sink->words - before == words;
            point->Unadvise(cookie);
        }
        without.push_back(plain);
        with.push_back(followed);
        extra.push_back(100.0 * (followed.process - plain.process) / plain.process);
        extraOnReader.push_back(100.0 * (followed.reader - plain.reader) / plain.process);
    }
    sink->Release();
    object->HideAgent();
    object.reset();
    nv::readout::frmAgent::unloadInstance();

    const auto column = [](const std::vector<Cost>& costs, double Cost::*part) {
        std::vector<double> values;
        for (const Cost& cost : costs)
            values.push_back(cost.*part);
        return values;
    };
    const auto line = [&](const char* name, const std::vector<Cost>& costs) {
        const std::vector<double> process = column(costs, &Cost::process);
        std::printf("  %-14s process CPU median %6.1f ms (least %.1f, most %.1f), reading "
                    "thread %5.1f ms\n",
                    name, quantile(process, 0.5), quantile(process, 0), quantile(process, 1),
                    quantile(column(costs, &Cost::reader), 0.5));
    };
    std::printf("read-out of %ld words with espeak-ng, audio discarded, %d rounds of both:\n",
                words, rounds);
    line("without a sink", without);
    line("with a sink", with);
    std::printf("  per pair, the reading thread's extra: median %+.2f %% of the process CPU\n",
                quantile(extraOnReader, 0.5));
    const double cost = quantile(extra, 0.5);
    const bool met = cost <= goalPercent;
    std::printf("  events cost %+.2f %% CPU, median of the pairs (middle half %+.2f .. %+.2f %%), "
                "target <= %.0f %%: %s\n",
                cost, quantile(extra, 0.25), quantile(extra, 0.75), goalPercent,
                met ? "met" : "MISSED");
    if (!allWords) {
        std::printf("  the sink was not told every word of every read-out: the figure is void\n");
        return 1;
    }
    return met ? 0 : 1;
}
