#pragma once
// --follow: a sink of the object's events that prints each word of the text, one a line,
// to standard output as it is heard (as it is written, with --wav).

#include "com/ComPtr.h"
#include "com/EventSink.h"
#include <narravox/narravox.h>

#include <QString>

#include <cstdio>

namespace nv::say {

class SayFollower final : public nv::com::EventSink<SayFollower> {
public:
    // Prints the words of text (the text given to ReadOut) to out.
    static nv::com::ComPtr<SayFollower> create(const QString& text, std::FILE* out);

    // Connects to the object's events; false when it sends none.
    bool advise(_Narravox* object) { return EventSink::advise(object, DIID___NarravoxEvents); }

    HRESULT Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                   DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo,
                   UINT* puArgErr) override;

private:
    friend class nv::com::Unknown<SayFollower, IDispatch>;
    SayFollower(const QString& text, std::FILE* out) : text_(text), out_(out) {}
    ~SayFollower() = default;

    QString text_;
    std::FILE* out_;
};

} // namespace nv::say
