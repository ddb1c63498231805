// One sentence per HRESULT the system produces, for tools, tests and EXCEPINFO.
#include <narravox/com.h>

namespace {

// Each code maps to one static sentence; the lookup stops at the first matching entry, so if a
// code appeared twice only its first text would ever be returned.
struct Entry {
    HRESULT code;
    const char* text;
};

// String literals in a constexpr table, so every pointer handed out stays valid for the whole
// process and must never be freed by the caller.
constexpr Entry kTexts[] = {
    {S_OK, "The operation completed successfully."},
    {S_FALSE, "The operation completed with a negative answer."},
    {E_NOTIMPL, "Not implemented."},
    {E_NOINTERFACE, "No such interface supported."},
    {E_POINTER, "Invalid pointer."},
    {E_ABORT, "Operation aborted."},
    {E_FAIL, "Unspecified error."},
    {E_UNEXPECTED, "Catastrophic failure."},
    {E_ACCESSDENIED, "Access is denied."},
    {E_OUTOFMEMORY, "Not enough memory."},
    {E_INVALIDARG, "One or more arguments are invalid."},
    {CLASS_E_NOAGGREGATION, "Class does not support aggregation."},
    {CLASS_E_CLASSNOTAVAILABLE, "The library does not provide this class."},
    {REGDB_E_CLASSNOTREG, "Class not registered."},
    {REGDB_E_WRITEREGDB, "Could not write the class registration to the registry."},
    {SELFREG_E_TYPELIB, "Could not register the type library."},
    {SELFREG_E_CLASS, "Could not register the class."},
    {CO_E_CLASSSTRING, "Invalid class string."},
    {CO_E_DLLNOTFOUND, "The library registered for the class was not found or could not be "
                       "loaded."},
    {CO_E_ERRORINDLL, "The library registered for the class exports no DllGetClassObject."},
    {RPC_E_WRONG_THREAD, "The object was called from a thread other than the one that runs "
                         "its windows."},
    {DISP_E_UNKNOWNINTERFACE, "Unknown interface."},
    {DISP_E_MEMBERNOTFOUND, "Member not found."},
    {DISP_E_PARAMNOTFOUND, "Parameter not found."},
    {DISP_E_TYPEMISMATCH, "Type mismatch."},
    {DISP_E_UNKNOWNNAME, "Unknown name."},
    {DISP_E_NONAMEDARGS, "No named arguments."},
    {DISP_E_BADVARTYPE, "Bad variable type."},
    {DISP_E_EXCEPTION, "Exception occurred."},
    {DISP_E_OVERFLOW, "Out of present range."},
    {DISP_E_BADINDEX, "Invalid index."},
    {DISP_E_BADPARAMCOUNT, "Invalid number of parameters."},
    {DISP_E_PARAMNOTOPTIONAL, "Parameter not optional."},
    {VB_E_OVERFLOW, "Overflow"},
    {VB_E_TYPEMISMATCH, "Type mismatch"},
};

} // namespace

// A linear scan over the table; a code not listed gets a generic sentence by its sign, so S_FALSE
// gets its own text but another success value such as 2 gets the S_OK sentence, and an unlisted
// failure gets "Unknown error." The result is never null.
const char* NvComErrorText(HRESULT hr) {
    for (const Entry& e : kTexts)
        if (e.code == hr)
            return e.text;
    return SUCCEEDED(hr) ? "The operation completed successfully." : "Unknown error.";
}
