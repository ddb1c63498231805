#pragma once
// Late binding of _Narravox: member and parameter names to DISPIDs, and Invoke by DISPID
// with argument coercion, optional arguments and errors reported through EXCEPINFO.

#include "narravox/narravox.h"

namespace nv::core {

HRESULT narravoxIdsOfNames(REFIID riid, LPOLESTR* names, UINT count, DISPID* ids);

HRESULT narravoxInvoke(_Narravox* object, DISPID member, REFIID riid, WORD flags,
                       DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception, UINT* argError);

} // namespace nv::core
