/*
 * Maps Windows locale ids to language tags and native names through one constant table, searched
 * linearly. A tag is first normalised and then matched whole against the table (ignoring case) and
 * the alias list. Failing that, subtags are dropped from the right and each shorter tag is tried
 * again. A bare language left over falls back to the first table entry of that language. Id
 * lookups take the first entry with that id, and input found nowhere gives 0 or an empty string.
 */
#include "speech/LocaleTable.h"

#include <array>

namespace nv::speech {

namespace {

struct Locale {
    // The Windows locale id; byId returns the first entry that has it.
    std::int32_t id;
    // Written in the table's own case, which tagFromLocaleId returns as it is; matching ignores
    // case.
    const char* tag;
    const char16_t* nativeName; // what Windows reports as the native language name
};

// For each language its main locale comes first: a bare language tag maps to it.
constexpr std::array locales{
    Locale{1078, "af-ZA", u"Afrikaans"},
    Locale{1118, "am-ET", u"አማርኛ"},
    Locale{1025, "ar-SA", u"العربية"},
    Locale{5121, "ar-DZ", u"العربية"},
    Locale{3073, "ar-EG", u"العربية"},
    Locale{1101, "as-IN", u"অসমীয়া"},
    Locale{1068, "az-Latn-AZ", u"azərbaycan"},
    Locale{1133, "ba-RU", u"Башҡорт"},
    Locale{1059, "be-BY", u"беларуская"},
    Locale{1026, "bg-BG", u"български"},
    Locale{1093, "bn-IN", u"বাংলা"},
    Locale{2117, "bn-BD", u"বাংলা"},
    Locale{1150, "br-FR", u"brezhoneg"},
    Locale{5146, "bs-Latn-BA", u"bosanski"},
    Locale{1027, "ca-ES", u"català"},
    Locale{1116, "chr-Cher-US", u"ᏣᎳᎩ"},
    Locale{1155, "co-FR", u"Corsu"},
    Locale{1029, "cs-CZ", u"čeština"},
    Locale{1106, "cy-GB", u"Cymraeg"},
    Locale{1030, "da-DK", u"dansk"},
    Locale{1031, "de-DE", u"Deutsch"},
    Locale{3079, "de-AT", u"Deutsch"},
    Locale{2055, "de-CH", u"Deutsch"},
    Locale{1032, "el-GR", u"Ελληνικά"},
    Locale{1033, "en-US", u"English"},
    Locale{2057, "en-GB", u"English"},
    Locale{3081, "en-AU", u"English"},
    Locale{4105, "en-CA", u"English"},
    Locale{6153, "en-IE", u"English"},
    Locale{16393, "en-IN", u"English"},
    Locale{5129, "en-NZ", u"English"},
    Locale{7177, "en-ZA", u"English"},
    Locale{8201, "en-JM", u"English"},
    Locale{9225, "en-029", u"English"},
    Locale{3082, "es-ES", u"español"},
    Locale{1034, "es-ES-tradnl", u"español"},
    Locale{2058, "es-MX", u"español"},
    Locale{58378, "es-419", u"español"},
    Locale{1061, "et-EE", u"eesti"},
    Locale{1069, "eu-ES", u"euskara"},
    Locale{1065, "fa-IR", u"فارسى"},
    Locale{1035, "fi-FI", u"suomi"},
    Locale{1124, "fil-PH", u"Filipino"},
    Locale{1080, "fo-FO", u"føroyskt"},
    Locale{1036, "fr-FR", u"français"},
    Locale{2060, "fr-BE", u"français"},
    Locale{3084, "fr-CA", u"français"},
    Locale{4108, "fr-CH", u"français"},
    Locale{1122, "fy-NL", u"Frysk"},
    Locale{2108, "ga-IE", u"Gaeilge"},
    Locale{1169, "gd-GB", u"Gàidhlig"},
    Locale{1110, "gl-ES", u"galego"},
    Locale{1140, "gn-PY", u"Avañe’ẽ"},
    Locale{1095, "gu-IN", u"ગુજરાતી"},
    Locale{1141, "haw-US", u"ʻŌlelo Hawaiʻi"},
    Locale{1037, "he-IL", u"עברית"},
    Locale{1081, "hi-IN", u"हिंदी"},
    Locale{1050, "hr-HR", u"hrvatski"},
    Locale{1038, "hu-HU", u"magyar"},
    Locale{1067, "hy-AM", u"Հայերեն"},
    Locale{1057, "id-ID", u"Indonesia"},
    Locale{1039, "is-IS", u"íslenska"},
    Locale{1040, "it-IT", u"italiano"},
    Locale{2064, "it-CH", u"italiano"},
    Locale{1041, "ja-JP", u"日本語"},
    Locale{1079, "ka-GE", u"ქართული"},
    Locale{1087, "kk-KZ", u"қазақ тілі"},
    Locale{1135, "kl-GL", u"kalaallisut"},
    Locale{1099, "kn-IN", u"ಕನ್ನಡ"},
    Locale{1042, "ko-KR", u"한국어"},
    Locale{1111, "kok-IN", u"कोंकणी"},
    Locale{1088, "ky-KG", u"кыргызча"},
    Locale{1134, "lb-LU", u"Lëtzebuergesch"},
    Locale{1108, "lo-LA", u"ລາວ"},
    Locale{1063, "lt-LT", u"lietuvių"},
    Locale{1062, "lv-LV", u"latviešu"},
    Locale{1153, "mi-NZ", u"Reo Māori"},
    Locale{1071, "mk-MK", u"македонски"},
    Locale{1100, "ml-IN", u"മലയാളം"},
    Locale{1104, "mn-MN", u"монгол"},
    Locale{1102, "mr-IN", u"मराठी"},
    Locale{1086, "ms-MY", u"Melayu"},
    Locale{1082, "mt-MT", u"Malti"},
    Locale{1109, "my-MM", u"မြန်မာ"},
    Locale{1044, "nb-NO", u"norsk bokmål"},
    Locale{1121, "ne-NP", u"नेपाली"},
    Locale{1043, "nl-NL", u"Nederlands"},
    Locale{2067, "nl-BE", u"Nederlands"},
    Locale{2068, "nn-NO", u"nynorsk"},
    Locale{1154, "oc-FR", u"occitan"},
    Locale{1138, "om-ET", u"Oromoo"},
    Locale{1096, "or-IN", u"ଓଡ଼ିଆ"},
    Locale{1094, "pa-IN", u"ਪੰਜਾਬੀ"},
    Locale{1045, "pl-PL", u"polski"},
    Locale{1123, "ps-AF", u"پښتو"},
    Locale{1046, "pt-BR", u"português"},
    Locale{2070, "pt-PT", u"português"},
    Locale{1158, "quc-Latn-GT", u"K'iche'"},
    Locale{1131, "quz-BO", u"runasimi"},
    Locale{1047, "rm-CH", u"Rumantsch"},
    Locale{1048, "ro-RO", u"română"},
    Locale{1049, "ru-RU", u"русский"},
    Locale{2137, "sd-Arab-PK", u"سنڌي"},
    Locale{1083, "se-NO", u"davvisámegiella"},
    Locale{1115, "si-LK", u"සිංහල"},
    Locale{1051, "sk-SK", u"slovenčina"},
    Locale{1060, "sl-SI", u"slovenščina"},
    Locale{4155, "smj-NO", u"julevusámegiella"},
    Locale{1052, "sq-AL", u"shqip"},
    Locale{9242, "sr-Latn-RS", u"srpski"},
    Locale{10266, "sr-Cyrl-RS", u"српски"},
    Locale{1053, "sv-SE", u"svenska"},
    Locale{2077, "sv-FI", u"svenska"},
    Locale{1089, "sw-KE", u"Kiswahili"},
    Locale{1097, "ta-IN", u"தமிழ்"},
    Locale{1098, "te-IN", u"తెలుగు"},
    Locale{1064, "tg-Cyrl-TJ", u"тоҷикӣ"},
    Locale{1054, "th-TH", u"ไทย"},
    Locale{1090, "tk-TM", u"türkmen dili"},
    Locale{1074, "tn-ZA", u"Setswana"},
    Locale{1055, "tr-TR", u"Türkçe"},
    Locale{1092, "tt-RU", u"татар"},
    Locale{1152, "ug-CN", u"ئۇيغۇرچە"},
    Locale{1058, "uk-UA", u"українська"},
    Locale{1056, "ur-PK", u"اُردو"},
    Locale{1091, "uz-Latn-UZ", u"o‘zbek"},
    Locale{1066, "vi-VN", u"Tiếng Việt"},
    Locale{2052, "zh-CN", u"中文(简体)"},
    Locale{1028, "zh-TW", u"中文(繁體)"},
    Locale{3076, "zh-HK", u"中文(香港特別行政區)"},
    Locale{4100, "zh-SG", u"中文(新加坡)"},
};

// A few tags name a locale of the table by another name.
struct Alias {
    // Lower case: byExactTag compares it with == against the normalised, lower-case tag.
    const char* tag;
    // A tag of the locale table; it is lowered before the lookup.
    const char* target;
};
constexpr std::array aliases{
    Alias{"cmn", "zh-CN"},       Alias{"yue", "zh-HK"},     Alias{"zh", "zh-CN"},
    Alias{"no", "nb-NO"},        Alias{"nb", "nb-NO"},      Alias{"sr", "sr-Latn-RS"},
    Alias{"bs", "bs-Latn-BA"},   Alias{"az", "az-Latn-AZ"}, Alias{"uz", "uz-Latn-UZ"},
    Alias{"tg", "tg-Cyrl-TJ"},   Alias{"fil", "fil-PH"},    Alias{"tl", "fil-PH"},
    Alias{"quc", "quc-Latn-GT"}, Alias{"qu", "quz-BO"},     Alias{"es-es-tradnl", "es-ES-tradnl"},
};

// " en_GB " becomes "en-gb"; the lower case is what lets alias tags match with plain ==.
QString normalised(QStringView tag) {
    QString t = tag.trimmed().toString();
    t.replace(u'_', u'-');
    return t.toLower();
}

const Locale* byExactTag(const QString& lowerTag) {
    // The first table entry that matches case-insensitively wins.
    for (const Locale& l : locales) {
        if (QLatin1StringView(l.tag).compare(lowerTag, Qt::CaseInsensitive) == 0)
            return &l;
    }
    for (const Alias& a : aliases) {
        if (lowerTag == QLatin1StringView(a.tag))
            return byExactTag(QString::fromLatin1(a.target).toLower());
    }
    return nullptr;
}

// The main locale of a bare language ("de" -> de-DE): the first entry of that language.
const Locale* byLanguage(const QString& language) {
    for (const Locale& l : locales) {
        const QLatin1StringView tag(l.tag);
        // Each table tag has a dash, so the part before it is the language: "zh-TW" gives "zh".
        const qsizetype dash = tag.indexOf(u'-');
        // Table order decides: "en" gives en-US (1033), the first English entry, not en-GB.
        if (tag.left(dash).compare(language, Qt::CaseInsensitive) == 0)
            return &l;
    }
    return nullptr;
}

const Locale* byId(std::int32_t id) {
    for (const Locale& l : locales) {
        if (l.id == id)
            return &l;
    }
    return nullptr;
}

} // namespace

QString GetLanguageName(std::int32_t localeId) {
    const Locale* l = byId(localeId);
    // fromUtf16 reads the name up to its terminating zero; an unknown id gives a null QString.
    return l ? QString::fromUtf16(l->nativeName) : QString();
}

std::int32_t localeIdFromTag(QStringView tag) {
    QString t = normalised(tag);
    // Drop subtags from the end until something matches: "en-gb-x-rp" -> "en-gb".
    while (!t.isEmpty()) {
        // Trace of "de-LI": it has no exact match, so "de-li" is cut to "de", which is neither a
        // table tag nor an alias.
        if (const Locale* l = byExactTag(t))
            return l->id;
        const qsizetype dash = t.lastIndexOf(u'-');
        // With no dash left, t is the bare first subtag and goes to byLanguage below; "de" there
        // gives 1031.
        if (dash < 0)
            break;
        // Cuts the last subtag with its dash: "en-gb-x" becomes "en-gb".
        t.truncate(dash);
    }
    // t is empty only when the input was blank or the cutting emptied it, as with "-".
    if (!t.isEmpty()) {
        if (const Locale* l = byLanguage(t))
            return l->id;
    }
    // 0 means unknown; byId finds no entry for 0, so the other two functions give empty strings
    // for it.
    return 0;
}

QString tagFromLocaleId(std::int32_t localeId) {
    const Locale* l = byId(localeId);
    // The tag comes back in the table's case, so "EN_us" turned into an id and back gives "en-US".
    return l ? QString::fromLatin1(l->tag) : QString();
}

} // namespace nv::speech
