/*
 * Writes, deletes and reads setting values under HKEY_CURRENT_USER through the registry layer,
 * turning its status codes into HRESULTs. A failed write also puts a localized description into
 * the thread's LibraryContext, naming the value, the store file and the reason. Numbers are read
 * as text and converted with VariantChangeType into the width asked for.
 */
#include "settings/SettingsStore.h"

#include "com/Bstr.h"
#include "registry/registry.h"
#include "settings/LibraryContext.h"
#include "settings/Texts.h"

namespace nv::settings {

using resources::TextId;

namespace {

// The access the original asked for when creating the key: query and set value, create
// and enumerate subkeys, notify, create link.
constexpr std::uint32_t kWriteAccess = 0x3F;

// Access denied keeps its own code; every other failure becomes REGDB_E_WRITEREGDB.
HRESULT fromRegError(nv::registry::LONG rc) {
    if (rc == nv::registry::ERROR_SUCCESS)
        return S_OK;
    if (rc == nv::registry::ERROR_ACCESS_DENIED)
        return E_ACCESSDENIED;
    return REGDB_E_WRITEREGDB;
}

HRESULT convertStoredNumber(const QString& valueName, VARTYPE vt, VARIANT* out) {
    // An absent value reads as "-1", so an unset number comes back as -1 rather than failing.
    nv::com::Bstr text(registry::RegReadString(kSettingsKey, valueName, QStringLiteral("-1")));
    VARIANT source;
    VariantInit(&source);
    source.vt = VT_BSTR;
    // source only borrows the string held by text, which lives until the function returns.
    source.bstrVal = text.get();
    const HRESULT hr = VariantChangeType(out, &source, 0, vt);
    // A number too large for the width, e.g. "70000" into VT_I2, is reported as overflow.
    if (hr == DISP_E_OVERFLOW)
        return VB_E_OVERFLOW;
    // Out of memory is passed through; any other failure, such as "abc", counts as a type
    // mismatch.
    if (FAILED(hr))
        return hr == E_OUTOFMEMORY ? hr : VB_E_TYPEMISMATCH;
    return S_OK;
}

} // namespace

namespace {

// The failed write as the user reads it: which setting, which file, why.
HRESULT writeFailure(nv::registry::LONG rc, const QString& valueName) {
    // Reason and message follow the thread's current language.
    const QString why =
        settings::text(rc == nv::registry::ERROR_ACCESS_DENIED ? TextId::AccessDenied
                                                               : TextId::FileDamagedOrUnwritable);
    LibraryContext::current().errorDescription =
        settings::text(TextId::SettingNotWritten)
            .arg(valueName, nv::registry::RegStoreFile(nv::registry::HKEY_CURRENT_USER), why);
    return fromRegError(rc);
}

} // namespace

HRESULT writeStoredText(const QString& keyPath, const QString& valueName, const QString& text) {
    const nv::registry::LONG rc = nv::registry::RegWriteString(keyPath, valueName, text);
    // Success leaves errorDescription as it was.
    return rc == nv::registry::ERROR_SUCCESS ? S_OK : writeFailure(rc, valueName);
}

HRESULT RegDeleteStoredValue(const QString& keyPath, const QString& valueName) {
    using namespace nv::registry;
    HKEY key = nullptr;
    LONG rc = RegOpenKeyEx(HKEY_CURRENT_USER, keyPath, kWriteAccess, &key);
    // A missing key means the value is not there either.
    if (rc == ERROR_FILE_NOT_FOUND)
        return S_OK;
    if (rc == ERROR_SUCCESS)
        rc = RegDeleteValue(key, valueName);
    RegCloseKey(key);
    // A missing value counts as success too.
    return rc == ERROR_FILE_NOT_FOUND ? S_OK : fromRegError(rc);
}

HRESULT readStoredNumber(const QString& valueName, VARTYPE width, std::int32_t* value) {
    VARIANT v;
    VariantInit(&v);
    const HRESULT hr = convertStoredNumber(valueName, width, &v);
    if (SUCCEEDED(hr))
        *value = width == VT_I2 ? v.iVal : v.lVal;
    return hr;
}

} // namespace nv::settings
