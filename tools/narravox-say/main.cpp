// narravox-say: reads a text aloud through the Narravox object, as any wrapper would.
#include "SayChecks.h"
#include "SayDefaults.h"
#include "SayExport.h"
#include "SayFollower.h"
#include "SayReport.h"
#include "SayText.h"
#include "StopOnInterrupt.h"
#include "diagnostics/Log.h"

#include "audiofile/AudioFormat.h"
#include "com/Bstr.h"
#include "speech/EngineRegistry.h"
#include <narravox/narravox.h>
#include <narravox/version.h>

#include <QApplication>
#include <QAudioDevice>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QMediaDevices>
#include <QTextStream>

#include <cstdio>
#include <future>
#include <memory>
#include <optional>

namespace {

using nv::com::Bstr;

// The object's own reason (which file, why) when the failing call left one.
int fail(const QString& what, HRESULT hr) {
    const QString reason = QString::fromUtf16(NvComLastErrorText());
    std::fprintf(stderr, "narravox-say: %s: %s (0x%08X)\n", qPrintable(what),
                 reason.isEmpty() ? NvComErrorText(hr) : qPrintable(reason),
                 static_cast<unsigned>(hr));
    return 1;
}

int usageError(const QString& message) {
    std::fprintf(stderr, "narravox-say: %s\n", qPrintable(message));
    return 2;
}

// A failure found before anything was read: the reason, status 1.
int refuse(const QString& reason) {
    std::fprintf(stderr, "narravox-say: %s\n", qPrintable(reason));
    return 1;
}

// Windows without a display still work; the character is then drawn off screen. Nobody
// can answer a message box there, so the library is told not to wait for an answer: it
// says its message on stderr and takes the answer that changes least.
void chooseHeadlessWhenNoDisplay() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if ((platform == "offscreen" || platform == "minimal") &&
        !qEnvironmentVariableIsSet("NARRAVOX_UNATTENDED"))
        qputenv("NARRAVOX_UNATTENDED", "1");
}

// A number option: -1 when not given.
bool numberOption(const QCommandLineParser& parser, const QString& name, qint64 min, qint64 max,
                  qint64* value, QString* error) {
    *value = -1;
    if (!parser.isSet(name))
        return true;
    bool ok = false;
    const qint64 number = parser.value(name).toLongLong(&ok);
    if (!ok || number < min || number > max) {
        *error =
            QStringLiteral("--%1 needs a whole number from %2 to %3").arg(name).arg(min).arg(max);
        return false;
    }
    *value = number;
    return true;
}

} // namespace

// The options and their help.
void addOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(QStringLiteral(
        "Reads TEXT (or standard input, or --file) aloud through the Narravox character, or "
        "writes the speech to an audio file (--out).\n"
        "Options left out take the stored settings; settings that are not stored either "
        "take defaults (the installed default character, the first English voice)."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("TEXT"), QStringLiteral("The text to read."),
                                 QStringLiteral("[TEXT...]"));
    const auto option = [&](const char* name, const char* help, const char* value = nullptr) {
        parser.addOption(
            value ? QCommandLineOption(QString::fromLatin1(name), QString::fromLatin1(help),
                                       QString::fromLatin1(value))
                  : QCommandLineOption(QString::fromLatin1(name), QString::fromLatin1(help)));
    };
    option("agent-path", "Folder of the character files.", "DIR");
    option("agent-file", "Character file in that folder, e.g. Olo.acs.", "FILE");
    option("voice", "TTS mode id of the voice, e.g. {...} (see --list-voices).", "MODEID");
    option("speed", "Reading speed (speed tag value).", "N");
    option("pitch", "Voice pitch (pitch tag value).", "N");
    option("volume", "Volume, 0 to 65535.", "N");
    option("repeat", "How often the text is repeated after the first reading.", "N");
    option("brackets", "Which brackets' content is read: 4 digits for ( [ { <, 1 = read.", "MODE");
    option("out",
           "Write the speech to this audio file instead of reading aloud (no character; "
           "the format from the extension: .wav .flac .ogg .opus .mp3).",
           "FILE");
    option("wav", "The same as --out.", "FILE");
    option("format", "The format of the --out file: wav, flac, ogg, opus or mp3.", "FORMAT");
    option("file", "Read the text from this file (UTF-8 text or RTF).", "PATH");
    option("quiet", "Do not say afterwards who read the text and where the sound went.");
    option("follow", "Print each word to standard output as it is heard (with --wav, as it "
                     "is written).");
    option("list-voices", "List the installed voices and exit; --list-voices=LANG lists those "
                          "of one language (de, en-GB).");
}

// The arguments as the parser takes them: --list-voices=LANG becomes --list-voices, its LANG
// goes to *voicesOf (the parser knows options with a value or without, not both).
QStringList parserArguments(QStringList arguments, QString* voicesOf) {
    for (QString& argument : arguments) {
        if (argument.startsWith(QLatin1String("--list-voices="))) {
            *voicesOf = argument.mid(14);
            argument = QStringLiteral("--list-voices");
        }
    }
    return arguments;
}

// Writing a file shows no window: an application without windows starts and ends in a
// fraction of the time (no display connection, no fonts at the end). Anything the parser
// does not take here (Qt's own options among them) gets the full application.
bool writesFileOnly(int argc, char** argv) {
    QStringList raw;
    for (int i = 0; i < argc; ++i)
        raw << QString::fromLocal8Bit(argv[i]);
    QString ignored;
    QCommandLineParser probe;
    addOptions(probe);
    return probe.parse(parserArguments(raw, &ignored)) && !probe.isSet(QStringLiteral("follow")) &&
           (probe.isSet(QStringLiteral("out")) || probe.isSet(QStringLiteral("wav")));
}

int main(int argc, char** argv) {
    chooseHeadlessWhenNoDisplay();
    // A program of ours: say why something was left out. Set before the application so
    // Qt's own start-up warnings stay out too.
    nv::diagnostics::showWarnings();
    const std::unique_ptr<QCoreApplication> app =
        writesFileOnly(argc, argv) ? std::make_unique<QCoreApplication>(argc, argv)
                                   : std::make_unique<QApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("narravox-say"));
    QCoreApplication::setApplicationVersion(QStringLiteral(NARRAVOX_VERSION_TEXT));

    QCommandLineParser parser;
    addOptions(parser);
    QString voicesOf;
    const bool parsed = parser.parse(parserArguments(QCoreApplication::arguments(), &voicesOf));

    // Wrong usage is status 2 (QCommandLineParser::process would exit with 1).
    if (!parsed)
        return usageError(parser.errorText() +
                          QStringLiteral(" (narravox-say --help lists the options)"));
    if (parser.isSet(QStringLiteral("help"))) {
        // By name, as a user types it, not by the path it was started from.
        QString help = parser.helpText();
        help.replace(0, help.indexOf(QLatin1String(" [options]")),
                     QStringLiteral("Usage: narravox-say"));
        std::fputs(qPrintable(help), stdout);
        return 0;
    }
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();

    // The installed voices are wanted below in every run (the default voice, the list).
    // Finding them reads a folder of voice files; that goes on beside the start-up of the
    // object instead of after it. The registry is safe to share between threads.
    std::future<std::optional<nv::speech::SpeechMode>> defaultVoice =
        std::async(std::launch::async, nv::say::defaultVoice);

    if (parser.isSet(QStringLiteral("list-voices"))) {
        QTextStream out(stdout);
        const auto voices =
            nv::say::listedVoices(nv::speech::EngineRegistry::system().modes(), voicesOf);
        if (voices.isEmpty() && !voicesOf.isEmpty())
            return usageError(QStringLiteral("no installed voice speaks \"%1\"").arg(voicesOf));
        for (const nv::speech::SpeechMode& mode : voices)
            out << nv::say::voiceText(mode) << '\n';
        return 0;
    }
    if (parser.isSet(QStringLiteral("brackets")) &&
        !nv::say::isBracketMode(parser.value(QStringLiteral("brackets"))))
        return usageError(
            QStringLiteral("--brackets needs exactly four digits 0 or 1 for ( [ { < (1 reads "
                           "the content), e.g. 1111 or 0101, not \"%1\"")
                .arg(parser.value(QStringLiteral("brackets"))));
    // --wav is the older name of --out.
    const bool toFile = parser.isSet(QStringLiteral("out")) || parser.isSet(QStringLiteral("wav"));
    const QString outFile = parser.isSet(QStringLiteral("out"))
                                ? parser.value(QStringLiteral("out"))
                                : parser.value(QStringLiteral("wav"));
    const QString format = parser.value(QStringLiteral("format"));
    if (toFile) {
        if (const QString problem = nv::say::wavTargetProblem(outFile); !problem.isEmpty())
            return refuse(problem);
        if (!format.isEmpty() && !nv::audiofile::formatNamed(format))
            return usageError(QStringLiteral("--format needs one of %1, not \"%2\"")
                                  .arg(nv::audiofile::formatNames(), format));
        if (format.isEmpty() && !outFile.isEmpty() && !nv::audiofile::formatOfPath(outFile))
            return usageError(QStringLiteral("the format cannot be told from the name %1: give "
                                             "--format (%2) or a name ending in one of them")
                                  .arg(outFile, nv::audiofile::formatNames()));
    } else if (!format.isEmpty()) {
        return usageError(QStringLiteral("--format goes with --out"));
    }
    // Words are told as the read-out writes them: a followed text goes to a WAV file through
    // the read-out itself, not through the export (which tells no words).
    const bool followToFile = toFile && parser.isSet(QStringLiteral("follow"));
    if (followToFile) {
        const auto chosen = format.isEmpty() ? nv::audiofile::formatOfPath(outFile)
                                             : nv::audiofile::formatNamed(format);
        if (chosen != nv::audiofile::AudioFormat::Wav)
            return usageError(
                QStringLiteral("--follow writes WAV files only (a name ending in .wav)"));
        qputenv("NARRAVOX_AUDIO", "wav:" + QFile::encodeName(outFile));
    }

    qint64 speed, pitch, volume, repeat;
    QString error;
    if (!numberOption(parser, QStringLiteral("speed"), 0, INT32_MAX, &speed, &error) ||
        !numberOption(parser, QStringLiteral("pitch"), 0, INT32_MAX, &pitch, &error) ||
        !numberOption(parser, QStringLiteral("volume"), 0, 65535, &volume, &error) ||
        !numberOption(parser, QStringLiteral("repeat"), 0, INT16_MAX, &repeat, &error))
        return usageError(error);

    QString text;
    if (QString error; !nv::say::readText(parser.positionalArguments(),
                                          parser.value(QStringLiteral("file")), &text, &error))
        return parser.isSet(QStringLiteral("file")) ? refuse(error) : usageError(error);
    // Nothing to read is no read-out: no character, no file of silence.
    if (!nv::say::hasWords(text))
        return refuse(QStringLiteral("nothing to read: the text is empty"));
    if (nv::speech::EngineRegistry::system().modes().isEmpty())
        return refuse(QStringLiteral("no voice is installed (is espeak-ng-data or flite "
                                     "installed? narravox-voices lists the voices)"));
    const QString givenVoice = parser.value(QStringLiteral("voice"));
    if (!givenVoice.isEmpty() && !nv::speech::EngineRegistry::system().findMode(givenVoice))
        return usageError(QStringLiteral("no installed voice has the mode id %1 (narravox-say "
                                         "--list-voices lists them)")
                              .arg(givenVoice));

    if (toFile && !followToFile)
        return nv::say::exportToFile({text, outFile, format, givenVoice, speed, pitch, volume,
                                      repeat, parser.value(QStringLiteral("brackets")),
                                      parser.isSet(QStringLiteral("quiet"))});

    CoInitialize(nullptr);
    _Narravox* narravox = nullptr;
    HRESULT hr = CoCreateInstance(CLSID_Narravox, nullptr, CLSCTX_INPROC_SERVER, IID__Narravox,
                                  reinterpret_cast<void**>(&narravox));
    if (FAILED(hr))
        return fail(QStringLiteral("cannot create the Narravox object (is it registered? "
                                   "run narravox-regsvr)"),
                    hr);

    // Settings that are neither given nor stored get defaults, passed as arguments only.
    Bstr storedPath, storedFile, storedVoice, storedBrackets;
    LONG storedSpeed = -1, storedPitch = -1, storedVolume = -1;
    SHORT storedRepeat = -1;
    if (FAILED(hr = narravox->get_AgentPath(storedPath.out())) ||
        FAILED(hr = narravox->get_SelectedAgentFile(storedFile.out())) ||
        FAILED(hr = narravox->get_Voice(storedVoice.out())) ||
        FAILED(hr = narravox->get_VoiceSpeed(&storedSpeed)) ||
        FAILED(hr = narravox->get_VoicePitch(&storedPitch)) ||
        FAILED(hr = narravox->get_VoiceVolume(&storedVolume)) ||
        FAILED(hr = narravox->get_RepeatText(&storedRepeat)) ||
        FAILED(hr = narravox->get_Brackets(storedBrackets.out()))) {
        narravox->Release();
        return fail(QStringLiteral("cannot read the stored settings"), hr);
    }

    const auto pick = [&](const char* name, const QString& stored, const QString& fallback) {
        const QString given = parser.value(QString::fromLatin1(name));
        if (!given.isEmpty() || !stored.isEmpty())
            return given;
        return fallback;
    };
    const QString agentPath =
        pick("agent-path", storedPath.toQString(), nv::say::defaultAgentPath());
    const QString usedFolder = agentPath.isEmpty() ? storedPath.toQString() : agentPath;
    const QString agentFile =
        pick("agent-file", storedFile.toQString(), nv::say::defaultAgentFile(usedFolder));
    const std::optional<nv::speech::SpeechMode> voice = defaultVoice.get();
    const QString modeId =
        pick("voice", storedVoice.toQString(), voice ? voice->bracedModeId() : QString());
    const QString brackets = pick("brackets", storedBrackets.toQString(), QStringLiteral("1111"));
    const auto number = [](qint64 given, qint64 stored, qint64 fallback) {
        return given != -1 || stored != -1 ? given : fallback;
    };
    const QString usedFile = agentFile.isEmpty() ? storedFile.toQString() : agentFile;
    if (const QString problem = nv::say::characterProblem(usedFolder, usedFile);
        !problem.isEmpty()) {
        narravox->Release();
        return refuse(problem);
    }
    LONG mySpeed = LONG(number(speed, storedSpeed, voice ? voice->defaultSpeed : 150));
    LONG myPitch = LONG(number(pitch, storedPitch, voice ? voice->defaultPitch : 100));
    LONG myVolume = LONG(number(volume, storedVolume, 65535));
    SHORT myRepeat = SHORT(number(repeat, storedRepeat, 0));

    Bstr bText(text), bPath(agentPath), bFile(agentFile), bMode(modeId), bBrackets(brackets);
    nv::com::ComPtr<nv::say::SayFollower> follower;
    if (parser.isSet(QStringLiteral("follow"))) {
        follower = nv::say::SayFollower::create(text, stdout);
        if (!follower || !follower->advise(narravox)) {
            narravox->Release();
            return refuse(QStringLiteral("this Narravox object tells no words as they are heard"));
        }
    }
    StopOnInterrupt interrupt([narravox] { narravox->StopSpeaking(); });
    hr = narravox->ReadOut(bText.ref(), bPath.ref(), bFile.ref(), bMode.ref(), &mySpeed, &myPitch,
                           &myVolume, &myRepeat, bBrackets.ref());
    if (follower)
        follower->unadvise();
    const int failed = FAILED(hr) ? fail(QStringLiteral("reading aloud failed"), hr) : 0;
    narravox->Release();
    if (failed)
        return failed;
    if (interrupt.interrupted()) {
        std::fputs("narravox-say: stopped before the end of the text\n", stderr);
        return interrupt.exitStatus();
    }
    if (!parser.isSet(QStringLiteral("quiet"))) {
        // The voice that was heard, as the object chose it (one registry in this process).
        const auto usedVoice = nv::speech::EngineRegistry::system().lastSpoken();
        const QStringList lines =
            nv::say::reportLines(QDir(usedFolder).filePath(usedFile),
                                 usedVoice ? nv::say::voiceText(*usedVoice) : QString(),
                                 nv::speech::AudioTarget::fromEnvironment(),
                                 QMediaDevices::defaultAudioOutput().description());
        for (const QString& line : lines)
            std::fprintf(stderr, "narravox-say: %s\n", qPrintable(line));
    }
    return 0;
}
