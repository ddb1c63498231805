#include "settings/Texts.h"

#include "settings/LibraryContext.h"
#include "resources/StringTable.h"

namespace nv::core {

QString text(int n) {
    using namespace nv::resources;
    if (n < 1 || n > LanguageTextCount)
        return QString(QLatin1String(""));
    const int base =
        LibraryContext::current().languageBase == GermanBase ? GermanBase : EnglishBase;
    return loadString(base + n);
}

QString bilingualText(int id) {
    using namespace nv::resources;
    if (id < FirstBilingualId || id > LastBilingualId)
        return QString(QLatin1String(""));
    return loadString(id);
}

QString bilingualLines(int englishId, int germanId) {
    return bilingualText(englishId) + QLatin1String("\r\n") + bilingualText(germanId);
}

} // namespace nv::core
