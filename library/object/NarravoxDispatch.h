#pragma once
// Late binding of _Narravox: member and parameter names to DISPIDs, and Invoke by DISPID
// with argument coercion, optional arguments and errors reported through EXCEPINFO.

#include <narravox/narravox.h>

#include <QList>
#include <QString>

namespace nv::object {

HRESULT narravoxIdsOfNames(REFIID riid, LPOLESTR* names, UINT count, DISPID* ids);

HRESULT narravoxInvoke(_Narravox* object, DISPID member, REFIID riid, WORD flags,
                       DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception, UINT* argError);

// One member as late-bound callers see it, for the test that holds the table to the IDL.
struct DispatchMemberInfo {
    enum Kind { Method, Get, Put };
    QString name;
    DISPID id = 0;
    Kind kind = Method;
    int argumentCount = 0; // a result counts as one
};
QList<DispatchMemberInfo> narravoxDispatchMembers();

} // namespace nv::object
