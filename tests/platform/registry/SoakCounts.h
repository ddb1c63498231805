#pragma once
// How hard the store's fault and load tests push: modest under ctest, the full counts when
// scripts/soak-store sets them.

#include <QtGlobal>

namespace nv::registry::test {

// Under the sanitizers every write costs several times more; the protocol is the same.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NARRAVOX_SLOW_BUILD 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(NARRAVOX_SLOW_BUILD)
#define NARRAVOX_SLOW_BUILD 1
#endif

#ifdef NARRAVOX_SLOW_BUILD
inline constexpr int kSlowdown = 4;
#else
inline constexpr int kSlowdown = 1;
#endif

// The positive number in environment variable `name`, else fallback.
inline int soakCount(const char* name, int fallback) {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue(name, &ok);
    return ok && n > 0 ? n : fallback;
}

} // namespace nv::registry::test
