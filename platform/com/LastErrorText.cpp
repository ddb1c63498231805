// The reason of the thread's last failed call, kept per thread like an error-info object,
// so a caller that gets only an HRESULT can still learn which file and why.
#include <narravox/com.h>

#include <string>

namespace {

thread_local std::u16string lastErrorText;

} // namespace

LPCOLESTR NvComLastErrorText(void) {
    return lastErrorText.c_str();
}

void NvComSetLastErrorText(LPCOLESTR text) {
    try {
        lastErrorText = text ? text : u"";
    } catch (...) {
        lastErrorText.clear(); // no room for the reason: better none than a stale one
    }
}
