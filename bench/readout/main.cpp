// Figures of the read-out:
//  1. CPU time of the whole process while a character reads for about 10 s with a voice
//     that costs nothing to synthesise (so what is measured is ours: waits, window,
//     animation, balloon). Target: at most 2 % of one core.
//  2. Time from ReadOutEx to the first sound with espeak-ng in process, next to the time
//     `espeak-ng -w` takes for the same text.
#include "TestCharacter.h"

#include "com/Bstr.h"
#include "object/Narravox.h"
#include "readout/AgentHost.h"
#include "readout/frmAgent.h"
#include "settings/SettingsStore.h"
#include "speech/EngineRegistry.h"
#include "speech/FakeEngine.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

namespace {

using nv::com::Bstr;

// CPU time of every thread in the process, in milliseconds, so synthesis and the window's work
// count as well as the calling thread.
double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// A read-out with only the text given: empty strings for the rest, one `unset` of -1 passed for
// all three numbers, and a repeat count of 0.
HRESULT readOutEx(_Narravox& object, const QString& text) {
    Bstr bText(text), none;
    LONG unset = -1;
    SHORT repeat = 0;
    return object.ReadOutEx(bText.ref(), none.ref(), &unset, &unset, &unset, &repeat, none.ref());
}

// Every setting is written as a string, numbers included.
void store(const char* name, const QString& value) {
    nv::registry::RegWriteString(nv::settings::kSettingsKey, QString::fromLatin1(name), value);
}

// The installed default character when the build made one, else the small test figure.
QString characterFile(const QTemporaryDir& dir) {
    // Looks in share/narravox/msagent/chars beside the executable's parent directory and takes the
    // first .acs file in name order.
    const QDir installed(QCoreApplication::applicationDirPath() +
                         "/../share/narravox/msagent/chars");
    const QStringList files = installed.entryList({"*.acs"}, QDir::Files, QDir::Name);
    if (!files.isEmpty())
        return installed.filePath(files.first());
    const QString path = dir.filePath("Tester.acs");
    nv::acs::test::writeTestCharacter(path, 100);
    return path;
}

void cpuDuringReadOut(nv::object::Narravox& object) {
    const auto mode = nv::speech::FakeEngine::makeMode("Silent", 1033, "Mute");
    const int msPerWord = 250;
    nv::speech::EngineRegistry::system().setEngines(
        {std::make_shared<nv::speech::FakeEngine>(QList{mode}, msPerWord)});
    store("Voice", "Silent - English - Mute - " + mode.bracedModeId());
    // Four lines of ten words, 40 words; at 250 ms per word that is the read-out of about 10 s.
    QStringList lines;
    for (int line = 0; line < 4; ++line)
        lines << QStringLiteral("one two three four five six seven eight nine ten");

    Bstr path, file;
    object.ShowAgent(path.ref(), file.ref());
    // Both clocks start after ShowAgent, so loading and showing the character is not counted; the
    // share is CPU over wall time, e.g. 150 ms over 10 000 ms is 1.50 %.
    const double cpu0 = processCpuMs();
    QElapsedTimer wall;
    wall.start();
    readOutEx(object, lines.join("\n"));
    const double cpuMs = processCpuMs() - cpu0;
    const double wallMs = double(wall.elapsed());
    object.HideAgent();

    std::printf("read-out of %.1f s with a voice that costs nothing to synthesise:\n",
                wallMs / 1000);
    std::printf("  process CPU %.0f ms = %.2f %% of one core (target <= 2 %%)\n", cpuMs,
                100.0 * cpuMs / wallMs);
}

void timeToFirstSound(nv::object::Narravox& object) {
    nv::speech::EngineRegistry::system().setEngines(
        nv::speech::EngineRegistry::enginesFromList(u"espeak"));
    const auto modes = nv::speech::EngineRegistry::system().modes();
    if (modes.isEmpty()) {
        std::printf("time to first sound: skipped, espeak-ng is not available\n");
        return;
    }
    // Takes the first mode whose language id has 9 in its low ten bits, as 1033 does (0x409 &
    // 0x3ff = 9), else the first mode there is.
    const auto english = std::find_if(modes.begin(), modes.end(),
                                      [](const auto& m) { return (m.languageId & 0x3ff) == 9; });
    const auto& mode = english != modes.end() ? *english : modes.first();
    store("Voice", "eSpeak - English - voice - " + mode.bracedModeId());
    const QString text = QStringLiteral("Hello! This is the first sentence of a read-out.");

    // From ReadOut (the character comes first) and from ReadOutEx (it is there already).
    QElapsedTimer timer;
    qint64 firstSoundNs = -1;
    // Hooks the character's speechStarted: the first time it fires, the elapsed time is kept and
    // speaking stops, so the rest of the text is not synthesised; firstSoundNs stays -1 when no
    // sound starts.
    const auto measure = [&](nv::agent::AgentCharacter* character) {
        firstSoundNs = -1;
        QObject::connect(character, &nv::agent::AgentCharacter::speechStarted, character, [&] {
            if (firstSoundNs < 0) {
                firstSoundNs = timer.nsecsElapsed();
                object.StopSpeaking();
            }
        });
    };
    auto& agent = nv::readout::frmAgent::instance().Agent;
    // ReadOut loads the character itself, so measure is attached through characterLoaded before
    // that character can speak; the hook is removed afterwards so that the second measurement
    // attaches to the character directly.
    const auto watch =
        QObject::connect(&agent, &nv::agent::AgentControl::characterLoaded, &agent, measure);
    Bstr bText(text), none;
    LONG unset = -1;
    SHORT repeat = 0;
    // The timer starts before ReadOut, so this first figure includes loading and showing the
    // character.
    timer.start();
    object.ReadOut(bText.ref(), none.ref(), none.ref(), none.ref(), &unset, &unset, &unset, &repeat,
                   none.ref());
    // Kept here because measure resets firstSoundNs for the ReadOutEx measurement.
    const qint64 fromReadOutNs = firstSoundNs;
    QObject::disconnect(watch);

    Bstr path, file;
    object.ShowAgent(path.ref(), file.ref());
    // The second read-out is timed with the character already shown, so only the speech path is
    // measured.
    nv::agent::AgentCharacter* character = nv::readout::LoadedCharacter();
    if (!character) {
        std::printf("time to first sound: skipped, the character did not load\n");
        return;
    }
    measure(character);
    timer.start();
    readOutEx(object, text);
    object.HideAgent();

    QTemporaryDir dir;
    QElapsedTimer external;
    external.start();
    // QProcess::execute waits for espeak-ng to finish, so this time covers starting the program
    // and writing the whole file; a non-zero result leaves the line out.
    const int exitCode = QProcess::execute("espeak-ng", {"-w", dir.filePath("out.wav"), text});
    const qint64 externalNs = external.nsecsElapsed();

    std::printf("time from ReadOut to the first sound (shows the character first): %.1f ms\n",
                fromReadOutNs / 1e6);
    std::printf("time from ReadOutEx to the first sound (espeak-ng in process):   %.1f ms\n",
                firstSoundNs / 1e6);
    if (exitCode == 0)
        std::printf("`espeak-ng -w` for the same text, start to end:                 %.1f ms\n",
                    externalNs / 1e6);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("NARRAVOX_AUDIO", "null:realtime");
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
    QApplication app(argc, argv);

    const QFileInfo character(characterFile(dir));
    store("Lang", "1000");
    store("AgentPath", character.absolutePath());
    store("SelAgentFile", character.fileName());
    store("VoiceSpeed", "150");
    store("VoicePitch", "100");
    store("VoiceVolume", "65535");
    store("RepeatText", "0");
    store("Brackets", "1111");
    std::printf("character: %s\n", qPrintable(character.fileName()));

    auto object = nv::object::Narravox::create();
    cpuDuringReadOut(*object.get());
    timeToFirstSound(*object.get());
    // The object is released before the shared agent window is unloaded.
    object.reset();
    nv::readout::frmAgent::unloadInstance();
    return 0;
}
