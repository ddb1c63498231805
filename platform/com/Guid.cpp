// GUID text form {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX} and ProgID lookup.
#include "com/RegistryPaths.h"
#include "registry/registry.h"
#include <narravox/com.h>

namespace {

// Accepts either letter case ('b' and 'B' both give 11); anything else, the terminating NUL
// included, gives -1, which is what lets readHex stop a short string.
int hexDigit(OLECHAR c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// Reads `count` hex digits at text[pos]; false on anything else (including the NUL).
bool readHex(const OLECHAR* text, int pos, int count, std::uint64_t* value) {
    *value = 0;
    // Most significant digit first: "1A" gives 1 * 16 + 10 = 26. At most 8 digits are read, so the
    // value always fits.
    for (int i = 0; i < count; ++i) {
        const int d = hexDigit(text[pos + i]);
        if (d < 0)
            return false;
        *value = *value * 16 + static_cast<unsigned>(d);
    }
    return true;
}

// Writes *out only after every check passes, so a caller's GUID is left unchanged on any failure;
// the text must be exactly 38 characters, with the closing brace at 37 and the NUL at 38.
bool parseBraced(const OLECHAR* text, GUID* out) {
    // Positions in "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"; reading stops at the first
    // character that does not fit, so a short text never reads past its NUL.
    if (text[0] != u'{')
        return false;
    std::uint64_t v = 0;
    GUID g{};
    if (!readHex(text, 1, 8, &v) || text[9] != u'-')
        return false;
    g.Data1 = static_cast<std::uint32_t>(v);
    if (!readHex(text, 10, 4, &v) || text[14] != u'-')
        return false;
    g.Data2 = static_cast<std::uint16_t>(v);
    if (!readHex(text, 15, 4, &v) || text[19] != u'-')
        return false;
    g.Data3 = static_cast<std::uint16_t>(v);
    // The fourth group is not a 16-bit field: its four digits are the first two bytes of Data4,
    // and the last group fills bytes 2 to 7.
    for (int i = 0; i < 2; ++i) {
        if (!readHex(text, 20 + 2 * i, 2, &v))
            return false;
        g.Data4[i] = static_cast<std::uint8_t>(v);
    }
    if (text[24] != u'-')
        return false;
    for (int i = 0; i < 6; ++i) {
        if (!readHex(text, 25 + 2 * i, 2, &v))
            return false;
        g.Data4[2 + i] = static_cast<std::uint8_t>(v);
    }
    if (text[37] != u'}' || text[38] != 0)
        return false;
    *out = g;
    return true;
}

} // namespace

// Writes uppercase digits and counts its own output: 1 + 8 + 1 + 4 + 1 + 4 + 1 + 4 + 1 + 12 + 1 +
// 1 gives 39 characters, NUL included, which is the value returned; 0 means nothing was written.
int StringFromGUID2(REFGUID rguid, LPOLESTR lpsz, int cchMax) {
    if (!lpsz || cchMax < NV_GUID_STRING_CHARS)
        return 0;
    static const char digits[] = "0123456789ABCDEF";
    int pos = 0;
    // Emits `count` digits, high nibble first, so Data2 0xAB with count 4 gives "00AB".
    auto put = [&](std::uint64_t value, int count) {
        for (int i = count - 1; i >= 0; --i)
            lpsz[pos++] = static_cast<OLECHAR>(digits[(value >> (4 * i)) & 0xF]);
    };
    lpsz[pos++] = u'{';
    put(rguid.Data1, 8);
    lpsz[pos++] = u'-';
    put(rguid.Data2, 4);
    lpsz[pos++] = u'-';
    put(rguid.Data3, 4);
    lpsz[pos++] = u'-';
    put(rguid.Data4[0], 2);
    put(rguid.Data4[1], 2);
    lpsz[pos++] = u'-';
    for (int i = 2; i < 8; ++i)
        put(rguid.Data4[i], 2);
    lpsz[pos++] = u'}';
    lpsz[pos++] = 0;
    return pos;
}

HRESULT CLSIDFromProgID(LPCOLESTR lpszProgID, CLSID* pclsid) {
    if (!lpszProgID || !pclsid)
        return E_INVALIDARG;
    const QString progId = QString::fromUtf16(lpszProgID);
    // A backslash would let the ProgID name some other key below Software\Classes, so it is
    // refused before any lookup.
    if (progId.isEmpty() || progId.contains(u'\\'))
        return CO_E_CLASSSTRING;
    const QString text = nv::com::readDefaultValue(nv::com::classesKey() + u'\\' + progId +
                                                   QStringLiteral("\\CLSID"));
    // A null string means the value is in neither store; an empty one fails parseBraced at its
    // first character.
    if (text.isNull() || !parseBraced(reinterpret_cast<const OLECHAR*>(text.utf16()), pclsid))
        return CO_E_CLASSSTRING;
    return S_OK;
}

HRESULT CLSIDFromString(LPCOLESTR lpsz, CLSID* pclsid) {
    if (!pclsid)
        return E_INVALIDARG;
    if (!lpsz || !lpsz[0]) {
        *pclsid = GUID_NULL; // as on Windows: no text means the null class
        return S_OK;
    }
    // Only text starting with a brace is taken as a GUID; anything else is looked up as a ProgID.
    if (lpsz[0] == u'{')
        return parseBraced(lpsz, pclsid) ? S_OK : CO_E_CLASSSTRING;
    return CLSIDFromProgID(lpsz, pclsid);
}
