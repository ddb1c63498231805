// BSTR: UTF-16 text preceded by its length in bytes (4 bytes) and followed by a NUL, so
// embedded NULs survive and the length never needs a scan.
#include <narravox/com.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

constexpr std::size_t kPrefix = sizeof(std::uint32_t);

// The largest byte length whose allocation (prefix + text + 2-byte NUL) cannot overflow
// the prefix or size_t.
constexpr std::uint64_t kMaxBytes = std::numeric_limits<std::uint32_t>::max() - kPrefix - 2;

std::uint32_t* header(BSTR s) {
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<char*>(s) - kPrefix);
}

BSTR allocateBytes(const void* data, std::uint64_t bytes) {
    if (bytes > kMaxBytes)
        return nullptr;
    auto* block = static_cast<char*>(std::malloc(kPrefix + bytes + 2));
    if (!block)
        return nullptr;
    const auto length = static_cast<std::uint32_t>(bytes);
    std::memcpy(block, &length, kPrefix);
    if (data)
        std::memcpy(block + kPrefix, data, bytes);
    else
        std::memset(block + kPrefix, 0, bytes);
    // Two NUL bytes, so an odd byte length still ends in a full OLECHAR NUL.
    block[kPrefix + bytes] = 0;
    block[kPrefix + bytes + 1] = 0;
    return reinterpret_cast<BSTR>(block + kPrefix);
}

std::size_t lengthOf(const OLECHAR* s) {
    std::size_t n = 0;
    while (s[n])
        ++n;
    return n;
}

} // namespace

BSTR SysAllocString(const OLECHAR* psz) {
    if (!psz)
        return nullptr;
    return allocateBytes(psz, std::uint64_t{lengthOf(psz)} * sizeof(OLECHAR));
}

BSTR SysAllocStringLen(const OLECHAR* pch, UINT cch) {
    return allocateBytes(pch, std::uint64_t{cch} * sizeof(OLECHAR));
}

BSTR SysAllocStringByteLen(const char* psz, UINT len) {
    return allocateBytes(psz, len);
}

int SysReAllocString(BSTR* pbstr, const OLECHAR* psz) {
    if (!pbstr)
        return 0;
    BSTR fresh = SysAllocString(psz);
    if (psz && !fresh)
        return 0; // keep the old string when there is no memory for the new one
    SysFreeString(*pbstr);
    *pbstr = fresh;
    return 1;
}

void SysFreeString(BSTR bstr) {
    if (bstr)
        std::free(header(bstr));
}

UINT SysStringLen(BSTR bstr) {
    return bstr ? *header(bstr) / sizeof(OLECHAR) : 0;
}

UINT SysStringByteLen(BSTR bstr) {
    return bstr ? *header(bstr) : 0;
}
