/*
 * Reads and writes the console settings as strings under kConsoleSettingsKey. Reading checks each
 * value and keeps the field of a freshly built ProgramSettings when a value does not convert or
 * lies out of range; writing gives each field the text form reading accepts. The write functions
 * try every value even after one fails and return false if any did.
 */
#include "ProgramSettings.h"

#include "registry/registry.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace nv::console {
namespace {

using registry::kMaxReadableChars;
using registry::RegReadString;

// False when the value could not be stored (the old one stays).
bool RegWriteString(const QString& keyPath, const QString& valueName, const QString& text) {
    // True only for ERROR_SUCCESS.
    return registry::RegWriteString(keyPath, valueName, text) == registry::ERROR_SUCCESS;
}
// Sizes a font can have; anything else is a damaged value.
constexpr double kMinFontSize = 1;
constexpr double kMaxFontSize = 1638;

// Four decimal places: 10.123456 becomes 101234.56, rounds to 101235 and ends as 10.1235.
double roundedSize(double size) {
    return std::round(size * 10000) / 10000;
}

} // namespace

QString fontSizeText(double size) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // The regex strips zeros and the decimal point before them only at the end: "10.5000" becomes
    // "10.5", "100.0000" becomes "100".
    return locale.toString(roundedSize(size), 'f', 4)
        .remove(QRegularExpression(QStringLiteral("\\") + locale.decimalPoint() +
                                   QStringLiteral("?0+$")));
}

QString boolText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

ProgramSettings readProgramSettings() {
    const ProgramSettings defaults;
    ProgramSettings s;
    const QString& key = kConsoleSettingsKey;

    bool ok = false;
    // A non-number or a style outside 0 to 3 keeps the default.
    const int style = RegReadString(key, QStringLiteral("Style"), QStringLiteral("1")).toInt(&ok);
    s.style = ok && style >= 0 && style <= 3 ? style : defaults.style;

    s.fontName = RegReadString(key, QStringLiteral("FontName"), defaults.fontName);
    if (s.fontName.trimmed().isEmpty())
        s.fontName = defaults.fontName;

    // The user's number format first, then the invariant one (a value written elsewhere).
    const QString sizeText = RegReadString(key, QStringLiteral("FontSize"), QStringLiteral("10"));
    // Sizes are never written with group separators: "1.000" is not a thousand here.
    QLocale userFormat;
    userFormat.setNumberOptions(QLocale::RejectGroupSeparator);
    // In a locale with a decimal comma "10,5" reads here, while "10.5" fails because the point is
    // its group separator; the C locale then reads it as 10.5.
    double size = userFormat.toDouble(sizeText, &ok);
    if (!ok)
        size = QLocale::c().toDouble(sizeText, &ok);
    s.fontSize =
        ok && size >= kMinFontSize && size <= kMaxFontSize ? roundedSize(size) : defaults.fontSize;

    const auto flag = [&](const QString& name) {
        // Only "True", in any case, is on; a missing value reads as "False".
        const QString text = RegReadString(key, name, QStringLiteral("False"));
        return text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
    };
    s.fontBold = flag(QStringLiteral("FontBold"));
    s.fontItalic = flag(QStringLiteral("FontItalic"));
    // On unless turned off: a missing or damaged value keeps it on.
    s.followReading = RegReadString(key, QStringLiteral("FollowReading"), QStringLiteral("True"))
                          .compare(QStringLiteral("False"), Qt::CaseInsensitive) != 0;
    return s;
}

// writeProgramSettings leaves FollowReading out, so it is stored only here.
bool writeFollowReading(bool on) {
    return RegWriteString(kConsoleSettingsKey, QStringLiteral("FollowReading"), boolText(on));
}

namespace {

QString recentValueName(int index) {
    return QStringLiteral("Recent%1").arg(index + 1);
}

} // namespace

// Blank slots and repeats are skipped and the rest close up in order: Recent1 "a", Recent2 empty,
// Recent3 "a", Recent4 "b" read as "a", "b".
QStringList readRecentFiles() {
    QStringList files;
    for (int i = 0; i < kMaxRecentFiles; ++i) {
        const QString file = RegReadString(kConsoleSettingsKey, recentValueName(i), QString());
        if (!file.trimmed().isEmpty() && !files.contains(file))
            files << file;
    }
    return files;
}

bool writeRecentFiles(const QStringList& files) {
    bool ok = true;
    for (int i = 0; i < kMaxRecentFiles; ++i)
        ok = RegWriteString(kConsoleSettingsKey, recentValueName(i), files.value(i)) && ok;
    return ok;
}

QStringList withRecentFile(QStringList files, const QString& path) {
    // removeAll drops every copy, so a listed path moves to the front, and a path too long to
    // store only leaves the list.
    files.removeAll(path);
    // A longer value would read back as missing: better not listed than listed wrongly.
    if (!path.isEmpty() && path.size() <= kMaxReadableChars)
        files.prepend(path);
    while (files.size() > kMaxRecentFiles)
        files.removeLast();
    return files;
}

bool writeProgramSettings(const ProgramSettings& settings) {
    const QString& key = kConsoleSettingsKey;
    // An out-of-range style is stored as 1.
    const int style = settings.style >= 0 && settings.style <= 3 ? settings.style : 1;
    bool ok = RegWriteString(key, QStringLiteral("Style"), QString::number(style));
    ok = RegWriteString(key, QStringLiteral("FontName"), settings.fontName) && ok;
    ok = RegWriteString(key, QStringLiteral("FontSize"), fontSizeText(settings.fontSize)) && ok;
    ok = RegWriteString(key, QStringLiteral("FontBold"), boolText(settings.fontBold)) && ok;
    ok = RegWriteString(key, QStringLiteral("FontItalic"), boolText(settings.fontItalic)) && ok;
    return ok;
}

} // namespace nv::console
