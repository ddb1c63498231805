#pragma once
// The library's string table: the bilingual entries 500-503 and, per language, the
// entries base + 1 .. base + LanguageTextCount (1000 English, 2000 German). The one
// place the texts live.

#include "resources/TextId.h"

#include <QString>

namespace nv::resources {

inline constexpr int EnglishBase = 1000;
inline constexpr int GermanBase = 2000;
inline constexpr int FirstBilingualId = 500;
inline constexpr int LastBilingualId = 503;
// Texts 1..85 per language; from 60 on they are ours (the import's message about values it
// could not convert, the messages about settings that could not be stored or read, a
// character file that could not be loaded and a text that could not be saved as audio),
// the others are the product's table.
inline constexpr int LanguageTextCount = 85;
static_assert(static_cast<int>(TextId::ItIsAFolder) == LanguageTextCount,
              "every entry of a language has a name");

// The entry with this identifier; a null QString when the table has none.
QString loadString(int id);
bool hasString(int id);
// Text `id` of the language whose entries start at `languageBase`.
QString loadText(int languageBase, TextId id);

} // namespace nv::resources
