#pragma once
// BSTR ownership and QString conversion for C++ code of our own (header-only, so any
// target linking nvcom can use it).

#include <narravox/com.h>

#include <QString>

#include <utility>

namespace nv::com {

// The text of a BSTR, embedded NULs kept; a null BSTR is "".
inline QString fromBstr(BSTR b) {
    if (!b)
        return QString(QLatin1String(""));
    return QString::fromUtf16(b, SysStringLen(b));
}

// A BSTR* argument as text: a null pointer or a null BSTR is "".
inline QString fromBstrArg(const BSTR* b) {
    return fromBstr(b ? *b : nullptr);
}

// A new BSTR the caller owns; nullptr only when memory runs out.
inline BSTR toBstr(const QString& text) {
    return SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.utf16()),
                             static_cast<UINT>(text.size()));
}

// An owned BSTR, freed when it goes out of scope.
class Bstr {
public:
    Bstr() = default;
    explicit Bstr(const QString& text) : s_(toBstr(text)) {}
    explicit Bstr(const char16_t* text) : s_(SysAllocString(text)) {}
    ~Bstr() { SysFreeString(s_); }
    Bstr(Bstr&& other) noexcept : s_(std::exchange(other.s_, nullptr)) {}
    Bstr& operator=(Bstr&& other) noexcept {
        std::swap(s_, other.s_);
        return *this;
    }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;

    BSTR get() const { return s_; }
    // For a BSTR* argument: the callee reads it ([in]) or replaces it ([out]).
    BSTR* ref() { return &s_; }
    // For an [out] argument: frees the current text first.
    BSTR* out() {
        SysFreeString(std::exchange(s_, nullptr));
        return &s_;
    }
    BSTR release() { return std::exchange(s_, nullptr); }
    QString toQString() const { return fromBstr(s_); }
    UINT length() const { return SysStringLen(s_); }

private:
    BSTR s_ = nullptr;
};

} // namespace nv::com
