/*
 * Calls a text getter, converts the BSTR by its length, frees it, and returns the getter's
 * HRESULT.
 */
#include "core/ReadOutProperties.h"

namespace nv::core {

HRESULT readTextProperty(_Narravox& self, HRESULT (_Narravox::*get)(BSTR*), QString* value) {
    BSTR text = nullptr;
    const HRESULT hr = (self.*get)(&text);
    *value = text ? QString::fromUtf16(text, SysStringLen(text)) : QString();
    SysFreeString(text);
    return hr;
}

} // namespace nv::core
