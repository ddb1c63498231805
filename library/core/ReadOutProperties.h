#pragma once
// Reading the object's stored properties the way its own getters give them: with their
// widths, not-set values and errors.

#include "narravox/narravox.h"

#include <QString>

namespace nv::core {

HRESULT readTextProperty(_Narravox& self, HRESULT (_Narravox::*get)(BSTR*), QString* value);

template <typename Number>
HRESULT readNumberProperty(_Narravox& self, HRESULT (_Narravox::*get)(Number*), Number* value) {
    *value = -1;
    return (self.*get)(value);
}

} // namespace nv::core
