// The first byte picks the conversion; the rest is UTF-16 text (or a double's bytes).
#include <narravox/com.h>

#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const std::uint8_t mode = data[0] % 6;
    ++data;
    --size;
    std::vector<OLECHAR> text(size / 2 + 1, 0);
    std::memcpy(text.data(), data, size / 2 * 2);
    if (mode == 0) {
        // Braced text only: a bare name would be looked up as a ProgID in the registry.
        text.insert(text.begin(), u'{');
        GUID guid{};
        if (CLSIDFromString(text.data(), &guid) == S_OK) {
            OLECHAR back[NV_GUID_STRING_CHARS];
            if (StringFromGUID2(guid, back, NV_GUID_STRING_CHARS) != NV_GUID_STRING_CHARS)
                __builtin_trap();
        }
        return 0;
    }
    VARIANT source;
    VariantInit(&source);
    if (mode == 5) {
        if (size < sizeof(double))
            return 0;
        source.vt = VT_R8;
        std::memcpy(&source.dblVal, data, sizeof(double));
    } else {
        source.vt = VT_BSTR;
        source.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(size / 2));
    }
    static const VARTYPE targets[] = {VT_I2, VT_I2, VT_I4, VT_BOOL, VT_R8, VT_BSTR};
    VARIANT result;
    VariantInit(&result);
    VariantChangeType(&result, &source, 0, targets[mode]);
    VariantClear(&result);
    // Converting in place must leave a valid variant whatever happens.
    VariantChangeType(&source, &source, 0, VT_I4);
    VariantClear(&source);
    return 0;
}
