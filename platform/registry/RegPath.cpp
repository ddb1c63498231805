/*
 * Parses and checks key paths. A root name before the first backslash selects the hive, and the
 * rest splits into components. Each component and the whole path are then checked against length,
 * depth and character limits. foldName gives the form in which key and value names are compared.
 */
#include "registry/RegPath.h"

namespace nv::registry {

namespace {

struct RootName {
    const char16_t* name;
    Hive hive;
};

constexpr RootName kRootNames[] = {
    {u"HKEY_CURRENT_USER", Hive::CurrentUser},
    {u"HKCU", Hive::CurrentUser},
    {u"HKEY_LOCAL_MACHINE", Hive::LocalMachine},
    {u"HKLM", Hive::LocalMachine},
};

constexpr qsizetype kMaxKeyNameLength = 255;

bool isControl(QChar c) {
    // Besides C0 controls and DEL, U+2028 and U+2029 count as controls too; the writer's escaping
    // treats them alike.
    return c.unicode() < 0x20 || c.unicode() == 0x7F || c.unicode() == 0x2028 ||
           c.unicode() == 0x2029;
}

} // namespace

QString hiveName(Hive hive) {
    return hive == Hive::CurrentUser ? QStringLiteral("HKEY_CURRENT_USER")
                                     : QStringLiteral("HKEY_LOCAL_MACHINE");
}

bool splitRootedPath(QStringView text, Hive* hive, QString* subKey) {
    const qsizetype slash = text.indexOf(u'\\');
    // With no backslash the whole text is the root, so "HKLM" alone gives LocalMachine and an
    // empty subKey; *hive and *subKey stay untouched when no name matches.
    const QStringView root = slash < 0 ? text : text.left(slash);
    for (const RootName& candidate : kRootNames) {
        if (root.compare(QStringView(candidate.name), Qt::CaseInsensitive) == 0) {
            *hive = candidate.hive;
            *subKey = slash < 0 ? QString() : text.mid(slash + 1).toString();
            return true;
        }
    }
    return false;
}

QStringList splitKeyPath(QStringView path) {
    QStringList components;
    for (QStringView part : path.split(u'\\', Qt::SkipEmptyParts)) {
        components.append(part.toString());
    }
    return components;
}

bool isValidKeyName(QStringView component) {
    if (component.isEmpty() || component.size() > kMaxKeyNameLength) {
        return false;
    }
    for (qsizetype i = 0; i < component.size(); ++i) {
        const QChar c = component[i];
        if (isControl(c) || c == u'\\') {
            return false;
        }
        // A high surrogate followed by a low one is a valid pair and both units are passed over;
        // length is counted in UTF-16 units, so a pair uses two of the 255.
        if (c.isHighSurrogate() && i + 1 < component.size() && component[i + 1].isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            return false; // half a pair would not survive the UTF-8 file
        }
    }
    return true;
}

bool isKeyPathWithinLimits(const QStringList& components) {
    if (components.size() > kMaxKeyDepth) {
        return false;
    }
    // Separators between components count as well: {"Software", "x"} gives 1 + 8 + 1 = 10
    // characters, and an empty list gives 0.
    qsizetype length = components.isEmpty() ? 0 : components.size() - 1;
    for (const QString& component : components) {
        length += component.size();
    }
    return length <= kMaxKeyPathLength;
}

bool isValidKeyPath(const QStringList& components) {
    if (!isKeyPathWithinLimits(components)) {
        return false;
    }
    for (const QString& component : components) {
        if (!isValidKeyName(component)) {
            return false;
        }
    }
    return true;
}

QString foldName(QStringView name) {
    return name.toString().toCaseFolded();
}

} // namespace nv::registry
