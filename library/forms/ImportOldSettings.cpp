#include "forms/ImportOldSettings.h"

#include "com/Bstr.h"
#include "forms/frmMsg.h"
#include "registry/registry.h"
#include "settings/OldSettings.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "settings/Texts.h"
#include "speech/LocaleTable.h"
#include "speech/SpeechEnumerator.h"
#include "speech/VoiceSetting.h"
#include "ui/MessageBox.h"
#include "ui/WidgetSupport.h"

#include <QStringList>

#include <algorithm>
#include <optional>

namespace nv::forms {

using resources::TextId;

namespace {

const QString Title = QStringLiteral("Narravox");

QString readOld(const QString& name) {
    return registry::RegReadString(settings::kOldSettingsKey, name, QString(QLatin1String("")));
}

// The progress window is closed on every way out of the import.
class ProgressWindow {
public:
    ProgressWindow() {
        // The host's widget application, or the library's own for a host without Qt.
        if (ui::ensureWidgetApplication(nullptr))
            frmMsg::instance().SetMsg(settings::bilingualLines(502, 503), 0, true);
    }
    ~ProgressWindow() { close(); }
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;
    void close() { frmMsg::unload(); }
};

// An old number times a factor plus an offset, in 32 bits; std::nullopt when the old
// text is missing, no number, or the number or the result does not fit.
std::optional<std::int32_t> convertOld(const QString& oldText, std::int64_t factor,
                                       std::int64_t offset) {
    // The usual text-to-number conversion, as for the stored numbers.
    com::Bstr text(oldText);
    VARIANT source, number;
    VariantInit(&source);
    VariantInit(&number);
    source.vt = VT_BSTR;
    source.bstrVal = text.get();
    if (FAILED(VariantChangeType(&number, &source, 0, VT_I4)))
        return std::nullopt;
    const std::int64_t result = std::int64_t(number.lVal) * factor + offset;
    if (result < INT32_MIN || result > INT32_MAX)
        return std::nullopt;
    return std::int32_t(result);
}

struct MatchedVoice {
    std::int32_t engine = 0; // numbered from 1; 0 when none matched
    QString setting;         // the "Voice" text
};

MatchedVoice matchVoice(const QString& engineName, const QString& voiceName,
                        std::int32_t localeId) {
    const speech::SpeechEnumerator enumerator;
    for (std::int32_t i = 1; i <= enumerator.count(); ++i) {
        if (enumerator.productName(i) == engineName && enumerator.speaker(i) == voiceName &&
            enumerator.language(i) == localeId) {
            return {i,
                    speech::VoiceSetting{engineName, speech::GetLanguageName(localeId), voiceName,
                                         QLatin1Char('{') + enumerator.modeId(i).toUpper() +
                                             QLatin1Char('}')}
                        .toString()};
        }
    }
    return {};
}

// The first failed write becomes the import's result (the store keeps its old values).
class Writes {
public:
    bool ok() const { return SUCCEEDED(result_); }
    HRESULT result() const { return result_; }
    void operator()(HRESULT hr) {
        if (ok())
            result_ = hr;
    }

private:
    HRESULT result_ = S_OK;
};

} // namespace

HRESULT ImportOldSettings() {
    ProgressWindow progress;
    std::int16_t language = -1;
    if (const HRESULT hr = settings::refreshLanguageBase(&language); FAILED(hr))
        return hr;
    Writes write;
    if (language == -1)
        write(settings::Settings::setNumber(
            settings::Setting::Language,
            readOld(QStringLiteral("Lang")) == QLatin1String("DE") ? 2000 : 1000));
    write(settings::Settings::setText(settings::Setting::AgentPath,
                                      readOld(QStringLiteral("AgentPath"))));
    write(settings::Settings::setText(settings::Setting::SelectedAgentFile,
                                      settings::Capitalize(readOld(QStringLiteral("AgentFile")))));

    const QString voiceLang = readOld(QStringLiteral("VoiceLang"));
    const QString engineName = settings::oldEngineName(voiceLang);
    const MatchedVoice match =
        matchVoice(engineName, settings::newVoiceName(readOld(QStringLiteral("Voice")), voiceLang),
                   settings::localeIdFromOldCode(voiceLang));
    if (match.engine != 0)
        write(settings::Settings::setText(settings::Setting::Voice, match.setting));

    const bool truVoice = engineName == settings::OldUsEngine;
    QStringList unconverted;
    const auto convert = [&](const QString& name, std::int64_t factor, std::int64_t offset) {
        const QString old = readOld(name);
        const std::optional<std::int32_t> value = convertOld(old, factor, offset);
        if (!value)
            unconverted << name + QLatin1String(" = \"") + old + QLatin1Char('"');
        return value;
    };
    if (const auto volume = convert(QStringLiteral("vVol"), truVoice ? 1023 : 1024, 0))
        write(settings::Settings::setNumber(settings::Setting::VoiceVolume, *volume));
    if (auto pitch = convert(QStringLiteral("vPit"), 5, truVoice ? 49 : 44)) {
        // Capped at the matched engine's highest pitch. Without a match there is no engine
        // to ask, and no limit is better than a pitch of 0.
        if (!truVoice && match.engine != 0) {
            speech::SpeechEnumerator enumerator;
            enumerator.select(match.engine);
            pitch = std::min(*pitch, enumerator.maxPitch());
        }
        write(settings::Settings::setNumber(settings::Setting::VoicePitch, *pitch));
    }
    if (const auto speed = convert(QStringLiteral("vSpd"), 2, 49))
        write(settings::Settings::setNumber(settings::Setting::VoiceSpeed, *speed));

    write(settings::Settings::setText(settings::Setting::TestText,
                                      readOld(QStringLiteral("TestText"))));
    write(settings::Settings::setText(settings::Setting::Brackets, QStringLiteral("1111")));
    write(settings::Settings::setNumber(settings::Setting::RepeatText, 0));
    if (!write.ok())
        return write.result();
    // Makes the stored language the current one for the messages below.
    if (const HRESULT hr = settings::refreshLanguageBase(&language); FAILED(hr))
        return hr;
    progress.close();

    if (!unconverted.isEmpty()) {
        // Not everything came over: say what, and keep the old settings rather than ask
        // about deleting them after a "successful" import.
        ui::msgBox(settings::text(TextId::OldSettingsNotImported) + QLatin1String("\r\n") +
                       unconverted.join(QLatin1String("\r\n")),
                   ui::vbExclamation + ui::vbOKOnly, Title);
        return S_OK;
    }
    if (ui::msgBox(settings::text(TextId::OldSettingsImported), ui::vbQuestion + ui::vbYesNo,
                   Title) == ui::vbYes) {
        registry::RegDeleteKey(registry::HKEY_CURRENT_USER, settings::kOldSettingsKey);
        registry::RegDeleteKey(registry::HKEY_CURRENT_USER, settings::kOldSettingsParentKey);
    }
    return S_OK;
}

} // namespace nv::forms
