/*
 * Maps each Setting to its value name and width through one table indexed by the enum, and routes
 * reads and writes to the store. Texts are read directly, numbers through readStoredNumber in 16
 * or 32 bits, and every write goes out as text through writeStoredText. Storing the language, and
 * refreshLanguageBase, also update the thread's language base in LibraryContext.
 */
#include "settings/Settings.h"

#include "settings/LibraryContext.h"
#include "settings/SettingsStore.h"

#include <array>

namespace nv::settings {

namespace {

// Row order must match enum Setting, because settingInfo indexes by the enum's value; the
// static_assert below enforces it.
constexpr std::array<SettingInfo, 10> kSettings{{
    {Setting::AgentPath, "AgentPath", SettingKind::Text},
    {Setting::Brackets, "Brackets", SettingKind::Text},
    {Setting::Language, "Lang", SettingKind::Int16},
    {Setting::RepeatText, "RepeatText", SettingKind::Int16},
    {Setting::SelectedAgentFile, "SelAgentFile", SettingKind::Text},
    {Setting::TestText, "TestText", SettingKind::Text},
    {Setting::Voice, "Voice", SettingKind::Text},
    {Setting::VoicePitch, "VoicePitch", SettingKind::Int32},
    {Setting::VoiceSpeed, "VoiceSpeed", SettingKind::Int32},
    {Setting::VoiceVolume, "VoiceVolume", SettingKind::Int32},
}};

// Lookups index the table by the enumeration's value.
constexpr bool inEnumOrder() {
    for (std::size_t i = 0; i < kSettings.size(); ++i) {
        if (static_cast<std::size_t>(kSettings[i].setting) != i)
            return false;
    }
    return true;
}
static_assert(inEnumOrder(), "kSettings lists the settings in the order of enum Setting");

// Value names are plain ASCII literals, read as Latin-1.
QString valueName(Setting setting) {
    return QLatin1String(settingInfo(setting).valueName);
}

} // namespace

const SettingInfo& settingInfo(Setting setting) {
    // No range check: the argument must be one of the ten enum values.
    return kSettings[static_cast<std::size_t>(setting)];
}

namespace Settings {

QString text(Setting setting) {
    // Reads the current stored value on each call, with a null QString as the fallback.
    return registry::RegReadString(kSettingsKey, valueName(setting), QString());
}

HRESULT setText(Setting setting, const QString& value) {
    return writeStoredText(kSettingsKey, valueName(setting), value);
}

HRESULT number(Setting setting, std::int32_t* value) {
    // Int16 settings convert into VT_I2, so "40000" stored for RepeatText fails with overflow,
    // while the same text for VoiceSpeed reads as 40000.
    const VARTYPE width = settingInfo(setting).kind == SettingKind::Int16 ? VT_I2 : VT_I4;
    return readStoredNumber(valueName(setting), width, value);
}

HRESULT setNumber(Setting setting, std::int32_t value) {
    const HRESULT hr = writeStoredText(kSettingsKey, valueName(setting), QString::number(value));
    // The thread's language changes only after a successful write, so a failed store leaves the
    // screen's language as it was.
    if (SUCCEEDED(hr) && setting == Setting::Language)
        LibraryContext::current().languageBase = static_cast<std::int16_t>(value);
    return hr;
}

HRESULT reset(Setting setting) {
    // Afterwards number() reads the default "-1" and text() gets its fallback.
    return RegDeleteStoredValue(kSettingsKey, valueName(setting));
}

} // namespace Settings

HRESULT refreshLanguageBase(std::int16_t* language) {
    std::int32_t stored = -1;
    const HRESULT hr = Settings::number(Setting::Language, &stored);
    // On a failed read, e.g. a stored "abc", the context and *language stay unchanged.
    if (FAILED(hr))
        return hr;
    // Language is an Int16 setting, so the value read already fits; it is -1 when nothing is
    // stored.
    LibraryContext::current().languageBase = static_cast<std::int16_t>(stored); // 16 bits wide
    // language may be null when only the context is to be refreshed.
    if (language)
        *language = static_cast<std::int16_t>(stored);
    return S_OK;
}

} // namespace nv::settings
