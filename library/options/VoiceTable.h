#pragma once
// The speech page's voice table: one record per speech mode the enumerator reports, numbered
// from 1 in its order, and the voice index from voice key ("driver - language - voice") to
// record number. Built once while the dialog loads.

#include "options/AssociativeArray.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

namespace nv::speech {
class SpeechEnumerator;
}

namespace nv::options {

struct VoiceRecord {
    QString LanguageName;
    std::int32_t MaxPitch = 0, MaxSpeed = 0, MaxVolume = 0; // the engine's maxima minus 1
    std::int32_t MinPitch = 0, MinSpeed = 0, MinVolume = 0;
    QString ModeId; // "{GUID}", upper case
    QString DriverName;
    QString VoiceName;
};

inline const QString VoiceKeySeparator = QStringLiteral(" - ");

QString voiceKey(const QString& driver, const QString& language, const QString& voice);

class VoiceTable {
public:
    // Reads every mode; progress(i) is called before mode i (1-based) is read.
    void load(speech::SpeechEnumerator& enumerator, const std::function<void(int)>& progress = {});

    int count() const { return int(records_.size()); }
    // Record n (1-based); n must be in 1..count().
    const VoiceRecord& record(int n) const { return records_[n - 1]; }
    const QList<VoiceRecord>& records() const { return records_; }
    // The record number the voice index holds for a key; 0 when it holds none.
    int find(const QString& key) const;

private:
    QList<VoiceRecord> records_;
    AssociativeArray index_;
};

} // namespace nv::options
