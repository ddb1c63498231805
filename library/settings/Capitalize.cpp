#include "settings/Capitalize.h"

namespace nv::core {

QString Capitalize(const QString& text) {
    if (text.isEmpty())
        return text;
    // The first character may be a surrogate pair; upper-case it as a whole.
    const qsizetype first = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
    return text.left(first).toUpper() + text.mid(first).toLower();
}

} // namespace nv::core
