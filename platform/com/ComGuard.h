#pragma once
// No C++ exception may unwind into a caller of the component, which may be written in C:
// every entry point runs its body through guarded(), which turns an exception into the
// code a caller can handle.

#include <narravox/com.h>

#include <new>

namespace nv::com {

template <typename Body> HRESULT guarded(Body&& body) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

} // namespace nv::com
