/*
 * Looks up per-language texts in the thread's current language and the fixed bilingual entries,
 * giving an empty string for ids outside their ranges.
 */
#include "settings/Texts.h"

#include "resources/StringTable.h"
#include "settings/LibraryContext.h"

namespace nv::settings {

QString text(resources::TextId id) {
    using namespace nv::resources;
    const int n = static_cast<int>(id);
    // An id outside 1..85 gives an empty, non-null string rather than the table's null.
    if (n < 1 || n > LanguageTextCount)
        return QString(QLatin1String(""));
    const int base =
        LibraryContext::current().languageBase == GermanBase ? GermanBase : EnglishBase;
    return loadText(base, id);
}

QString bilingualText(int id) {
    using namespace nv::resources;
    if (id < FirstBilingualId || id > LastBilingualId)
        return QString(QLatin1String(""));
    return loadString(id);
}

QString bilingualLines(int englishId, int germanId) {
    // Joins the two entries with CRLF, e.g. 500 and 501 as two lines.
    return bilingualText(englishId) + QLatin1String("\r\n") + bilingualText(germanId);
}

} // namespace nv::settings
