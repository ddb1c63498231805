#pragma once
// Windows locale ids and the languages they stand for: language tags (BCP 47) both
// ways, and the native language name Windows reports for an id.

#include <QString>
#include <QStringView>

#include <cstdint>

namespace nv::speech {

// The language's name in itself, as Windows gives it ("English" for 1033 and 2057,
// "Deutsch" for 1031, "français" for 1036). "" for an id the table does not know.
QString GetLanguageName(std::int32_t localeId);

// 1033 for "en-US" (any case, "_" or "-"); a longer tag falls back to its prefix
// ("en-GB-scotland" gives 2057) and a bare language to its main locale ("de" gives
// 1031). 0 when the language is not in the table.
std::int32_t localeIdFromTag(QStringView tag);

// "en-US" for 1033; "" for an unknown id.
QString tagFromLocaleId(std::int32_t localeId);

} // namespace nv::speech
