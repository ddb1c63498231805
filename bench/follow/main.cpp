// What the read-out's events cost: the process CPU time of a read-out of many words with
// espeak-ng, its audio discarded as fast as it is made (so the read-out runs flat out and
// every word's event is on the critical path), with a sink advised and without. The runs
// alternate and each side keeps its best of several, so a busy machine shows as noise on
// both. Target: the sink's read-outs cost at most 2 % more CPU.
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
#include <ctime>
#include <limits>
#include <new>

namespace {

using nv::com::Bstr;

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

double readOutCpuMs(nv::object::Narravox& object, const QString& text) {
    Bstr bText(text), none;
    LONG unset = -1;
    SHORT repeat = 0;
    const double cpu0 = processCpuMs();
    object.ReadOutEx(bText.ref(), none.ref(), &unset, &unset, &unset, &repeat, none.ref());
    return processCpuMs() - cpu0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("NARRAVOX_AUDIO", "null");
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
    QApplication app(argc, argv);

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

    auto object = nv::object::Narravox::create();
    Bstr path, file;
    object->ShowAgent(path.ref(), file.ref());
    readOutCpuMs(*object.get(), text); // warm up: voice data, caches

    nv::com::ComPtr<IConnectionPointContainer> container;
    nv::com::ComPtr<IConnectionPoint> point;
    object->QueryInterface(IID_IConnectionPointContainer, container.outVoid());
    container->FindConnectionPoint(DIID___NarravoxEvents, point.out());
    CountingSink* sink = CountingSink::create();

    double without = std::numeric_limits<double>::max();
    double with = std::numeric_limits<double>::max();
    constexpr int rounds = 7;
    for (int round = 0; round < rounds; ++round) {
        without = std::min(without, readOutCpuMs(*object.get(), text));
        DWORD cookie = 0;
        point->Advise(sink, &cookie);
        with = std::min(with, readOutCpuMs(*object.get(), text));
        point->Unadvise(cookie);
    }
    const long words = sink->words / rounds;
    sink->Release();
    object->HideAgent();
    object.reset();
    nv::readout::frmAgent::unloadInstance();

    std::printf("read-out of %lld words with espeak-ng, audio discarded, best of %d:\n",
                static_cast<long long>(words), rounds);
    std::printf("  without a sink %.1f ms CPU, with a sink %.1f ms CPU\n", without, with);
    std::printf("  events cost %+.2f %% CPU (target <= 2 %%)\n",
                100.0 * (with - without) / without);
    return 0;
}
