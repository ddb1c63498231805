/*
 * Reads every speech mode from the enumerator into records numbered from 1 in its order and builds
 * the key-to-number index that find answers from.
 */
#include "options/VoiceTable.h"

#include "speech/LocaleTable.h"
#include "speech/SpeechEnumerator.h"

namespace nv::options {

QString voiceKey(const QString& driver, const QString& language, const QString& voice) {
    // Driver "D", language "L" and voice "V" give the key "D - L - V".
    return driver + VoiceKeySeparator + language + VoiceKeySeparator + voice;
}

void VoiceTable::load(speech::SpeechEnumerator& enumerator,
                      const std::function<void(int)>& progress) {
    const std::int32_t n = enumerator.count();
    // Clearing first makes a second load replace the records rather than add to them.
    records_.clear();
    records_.reserve(n);
    for (std::int32_t i = 1; i <= n; ++i) {
        if (progress)
            progress(i);
        // The ranges are read without an index, so selecting mode i must come before them.
        enumerator.select(i);
        VoiceRecord record;
        record.LanguageName = speech::GetLanguageName(enumerator.language(i));
        // Each maximum is stored one below what the engine reports.
        record.MaxPitch = enumerator.maxPitch() - 1;
        record.MaxSpeed = enumerator.maxSpeed() - 1;
        record.MaxVolume = enumerator.maxVolume() - 1;
        record.MinPitch = enumerator.minPitch();
        record.MinSpeed = enumerator.minSpeed();
        record.MinVolume = enumerator.minVolume();
        record.ModeId = QLatin1Char('{') + enumerator.modeId(i).toUpper() + QLatin1Char('}');
        record.DriverName = enumerator.productName(i);
        record.VoiceName = enumerator.speaker(i);
        // Equal keys: the later mode wins, as the index always did.
        index_.setItem(voiceKey(record.DriverName, record.LanguageName, record.VoiceName), i);
        records_.append(record);
    }
}

int VoiceTable::find(const QString& key) const {
    // A key with no entry yields an invalid value, whose toInt is 0.
    return index_.Item(key).toInt();
}

} // namespace nv::options
