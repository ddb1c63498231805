#include "readout/ReadOut.h"

#include "diagnostics/Trace.h"
#include "readout/AgentHost.h"
#include "readout/FollowReport.h"
#include "readout/ReadOutContext.h"
#include "readout/TextSplitting.h"
#include "readout/frmAgent.h"
#include "settings/Settings.h"
#include "settings/Texts.h"
#include "speech/EngineRegistry.h"
#include "speech/VoiceSetting.h"
#include "ui/MessageBox.h"

#include <future>
#include <optional>
#include <system_error>

namespace nv::readout {

using resources::TextId;

namespace {

// "No <setting> was set!", the setting named by one of the TextId::Missing… texts.
void showMissing(TextId missing) {
    ui::msgBox(settings::text(TextId::MissingPrefix) + settings::text(missing) +
                   settings::text(TextId::MissingSuffix),
               ui::vbCritical, QStringLiteral("Narravox"));
}

// The argument when given, else the stored value. When neither is set, the message is shown
// and *missing is set; a stored value that is no number of its width fails the call.
template <typename Number>
HRESULT effectiveNumber(settings::Setting setting, Number given, TextId message, Number* value,
                        bool* missing) {
    std::int32_t stored = -1;
    const HRESULT hr = settings::Settings::number(setting, &stored);
    if (FAILED(hr))
        return hr;
    *missing = given == -1 && stored == -1;
    if (*missing)
        showMissing(message);
    *value = given != -1 ? given : static_cast<Number>(stored); // the setting's own width
    return S_OK;
}

// The mode id of the stored voice setting; nullopt when the setting is not of its form.
std::optional<QString> storedModeId() {
    const auto stored =
        speech::VoiceSetting::parse(settings::Settings::text(settings::Setting::Voice));
    if (!stored)
        return std::nullopt;
    return stored->modeId;
}

// Finding the installed voices (reading the voice files) and starting the one asked for
// go on while the character is loaded and shown, and ReadOutEx finds them ready. The
// registry is safe to share between threads; with no thread to spare, all this happens
// when first needed, as before.
std::future<void> prepareVoiceMeanwhile(const QString& modeId) {
    try {
        return std::async(std::launch::async,
                          [modeId] { speech::EngineRegistry::system().prepare(modeId); });
    } catch (const std::system_error&) {
        return {};
    }
}

} // namespace

HRESULT ReadOut(_Narravox& self, const QString& MyAgentPath, const QString& MyAgentFile,
                const ReadOutArguments& arguments) {
    const std::future<void> voice =
        prepareVoiceMeanwhile(arguments.MyTTSModeID.isEmpty() ? storedModeId().value_or(QString())
                                                              : arguments.MyTTSModeID);
    HRESULT hr = ShowAgent(self, MyAgentPath, MyAgentFile);
    if (FAILED(hr))
        return hr;
    hr = ReadOutEx(arguments);
    // A failed read-out does not leave the character standing on the screen.
    const HRESULT hidden = HideAgent();
    return FAILED(hr) ? hr : hidden;
}

HRESULT ReadOutEx(const ReadOutArguments& arguments) {
    // The messages below speak the stored language.
    HRESULT hr = settings::refreshLanguageBase();
    if (FAILED(hr))
        return hr;

    QString modeId = arguments.MyTTSModeID;
    if (modeId.isEmpty()) {
        if (const std::optional<QString> stored = storedModeId())
            modeId = *stored;
        else
            showMissing(TextId::MissingModeId);
    }

    bool missing = false;
    LONG speed = -1, pitch = -1, volume = -1;
    SHORT repeat = -1;
    if (FAILED(hr = effectiveNumber(settings::Setting::VoiceSpeed, arguments.MySpeed,
                                    TextId::MissingSpeed, &speed, &missing)) ||
        missing)
        return hr;
    if (FAILED(hr = effectiveNumber(settings::Setting::VoicePitch, arguments.MyPitch,
                                    TextId::MissingPitch, &pitch, &missing)) ||
        missing)
        return hr;
    if (FAILED(hr = effectiveNumber(settings::Setting::VoiceVolume, arguments.MyVolume,
                                    TextId::MissingVolume, &volume, &missing)) ||
        missing)
        return hr;
    if (FAILED(hr = effectiveNumber(settings::Setting::RepeatText, arguments.MyRepeatText,
                                    TextId::MissingRepeat, &repeat, &missing)) ||
        missing)
        return hr;

    QString brackets = settings::Settings::text(settings::Setting::Brackets);
    if (arguments.MyBrackets.isEmpty() && brackets.isEmpty()) {
        showMissing(TextId::MissingBrackets);
        return S_OK;
    }
    if (!arguments.MyBrackets.isEmpty())
        brackets = arguments.MyBrackets;

    ReadOutContext::current().stopFlag = false;
    if (!IsAgentLoaded())
        return S_OK;

    // A mode id the caller gives must name an installed voice, as the Agent would insist;
    // standing in another voice would hide the caller's mistake.
    if (!arguments.MyTTSModeID.isEmpty() &&
        !speech::EngineRegistry::system().findMode(arguments.MyTTSModeID))
        return agentFailure(E_INVALIDARG,
                            QStringLiteral("The TTS mode id \"%1\" is not that of an installed "
                                           "voice (narravox-say --list-voices lists them).")
                                .arg(arguments.MyTTSModeID));
    diagnostics::trace(QStringLiteral("agent.tts"), {AgentCharacterId, modeId});
    LoadedCharacter()->setTtsModeId(modeId);

    const QString prefix = SpeechTagPrefix(speed, pitch, volume);
    std::optional<FollowReport> report;
    if (arguments.follower)
        report.emplace(*arguments.follower);
    // Wider than the stored 16-bit count: a text of any length reads all its lines and a
    // count of 32767 reads 32768 passes.
    for (qint64 pass = 0; pass <= repeat; ++pass) {
        if (ReadOutContext::current().stopFlag)
            break;
        TextLines lines(arguments.Text);
        std::int32_t lineNumber = 0;
        for (QStringView line; lines.next(&line);) {
            if (ReadOutContext::current().stopFlag)
                break;
            if (report) {
                report->startLine(lineNumber++, arguments.Text, line, brackets);
                // The follower may have stopped the read-out.
                if (ReadOutContext::current().stopFlag)
                    break;
            }
            // The character may have been unloaded while we waited (a stop by the user):
            // its speak then fails, and that is no failure of the read-out.
            agent::AgentCharacter* character = LoadedCharacter();
            if (!character)
                continue;
            const QString spoken = SpokenLine(prefix, line, brackets);
            diagnostics::trace(QStringLiteral("agent.speak"), {AgentCharacterId, spoken});
            const agent::AgentRequestPtr request = character->speak(spoken);
            if (report)
                report->follow(request);
            WaitForRequest(request);
            if (report)
                report->flush();
            // The sound went nowhere: the lines after it would not be heard either, and
            // the caller must not take silence for a read-out.
            if (request->status() == agent::RequestStatus::Failed && !request->failure().isEmpty())
                return agentFailure(E_FAIL, QStringLiteral("The text could not be read aloud: %1.")
                                                .arg(request->failure()));
        }
    }
    return S_OK;
}

} // namespace nv::readout
