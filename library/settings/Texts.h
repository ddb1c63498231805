#pragma once
// The library's texts in the current language of the calling thread, looked up at the
// moment they are shown (never cached), so a language change shows at the next lookup.

#include "resources/TextId.h"

#include <QString>

namespace nv::settings {

// The text in the current language: the entry language base + id. A base that is neither
// English (1000) nor German (2000) - no language chosen yet, or a hand-edited setting -
// gives the English text, so a message is never empty. An id outside the table gives "".
QString text(resources::TextId id);

// One of the entries 500..503, shown in both languages whatever the current one is.
QString bilingualText(int id);

// The two bilingual texts as shown: the English one, CR LF, the German one.
QString bilingualLines(int englishId, int germanId);

} // namespace nv::settings
