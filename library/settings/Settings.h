#pragma once
// The library's stored settings in one table: for each, the value under the settings key,
// its width and the value that means "not set". Every read goes to the store at the moment
// it is made (nothing is cached); every write reports its failure, and the old value then
// stays in place. The object's properties, the read-out, the Agent host, the language
// dialog and the import all read and write through here.

#include <narravox/com.h>

#include <QString>

#include <cstdint>

namespace nv::settings {

enum class Setting {
    AgentPath,
    Brackets,
    Language,
    RepeatText,
    SelectedAgentFile,
    TestText,
    Voice,
    VoicePitch,
    VoiceSpeed,
    VoiceVolume,
};

enum class SettingKind { Text, Int16, Int32 };

struct SettingInfo {
    Setting setting;
    const char* valueName; // under kSettingsKey
    SettingKind kind;
};

const SettingInfo& settingInfo(Setting setting);

namespace Settings {

// A text setting; "" when it is not stored.
QString text(Setting setting);
HRESULT setText(Setting setting, const QString& value);

// A number setting in its width; -1 when it is not stored. VB_E_TYPEMISMATCH for a stored
// text that is no number, VB_E_OVERFLOW for one that does not fit the setting's width.
HRESULT number(Setting setting, std::int32_t* value);
// Stored as decimal text. Storing the language also makes it the calling thread's current
// one, but only once it is stored: after a failed write, screen and store still agree.
HRESULT setNumber(Setting setting, std::int32_t value);

// Removes the stored value, so the setting reads as not set (its default).
HRESULT reset(Setting setting);

} // namespace Settings

// Makes the stored language the calling thread's current language base (-1 when none is
// stored) and gives it back in *language when asked.
HRESULT refreshLanguageBase(std::int16_t* language = nullptr);

} // namespace nv::settings
