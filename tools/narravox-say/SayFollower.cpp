#include "SayFollower.h"

#include "com/ComGuard.h"

#include <new>

namespace nv::say {

nv::com::ComPtr<SayFollower> SayFollower::create(const QString& text, std::FILE* out) {
    return nv::com::ComPtr<SayFollower>(new (std::nothrow) SayFollower(text, out));
}

HRESULT SayFollower::Invoke(DISPID dispIdMember, REFIID, LCID, WORD, DISPPARAMS* pDispParams,
                            VARIANT*, EXCEPINFO*, UINT*) {
    return nv::com::guarded([&] {
        if (dispIdMember != DISPID_NarravoxEvents_WordStarted)
            return S_OK;
        if (!pDispParams || pDispParams->cArgs != 2)
            return DISP_E_BADPARAMCOUNT;
        const VARIANT& start = pDispParams->rgvarg[1];
        const VARIANT& length = pDispParams->rgvarg[0];
        if (start.vt != VT_I4 || length.vt != VT_I4)
            return DISP_E_TYPEMISMATCH;
        if (start.lVal < 0 || length.lVal <= 0 || start.lVal >= text_.size())
            return E_INVALIDARG;
        // A word as the text has it; a line end inside one would break the one-a-line output.
        QString word = text_.mid(start.lVal, length.lVal);
        word.replace(QLatin1Char('\r'), QLatin1Char(' '))
            .replace(QLatin1Char('\n'), QLatin1Char(' '));
        std::fprintf(out_, "%s\n", word.toUtf8().constData());
        std::fflush(out_); // a script reading the pipe hears it now, not at the end
        return S_OK;
    });
}

} // namespace nv::say
