/*
 * Writes and deletes the registry entries that make the Narravox class creatable by CLSID or
 * ProgID under a chosen root. Every key is built under Software\Classes from the GUID text of the
 * class, type library or interface, so registerServer and unregisterServer name the same four
 * top-level trees. registerServer writes a fixed table of string values in order and stops at the
 * first refused write. unregisterServer deletes each of the four trees with its subkeys and keeps
 * going after a failure.
 */
#include "object/ServerRegistration.h"

#include "registry/registry.h"
#include <narravox/narravox.h>

#include <QFileInfo>

namespace nv::object {

namespace {

// Braced, hyphenated GUID text, the form used as class, type library and interface key names.
QString guidText(const GUID& guid) {
    OLECHAR text[NV_GUID_STRING_CHARS];
    StringFromGUID2(guid, text, NV_GUID_STRING_CHARS);
    return QString::fromUtf16(text);
}

QString classes(const QString& rest) {
    return QStringLiteral("Software\\Classes\\") + rest;
}

QString classKey() {
    return classes(QStringLiteral("CLSID\\") + guidText(CLSID_Narravox));
}
QString typeLibKey() {
    return classes(QStringLiteral("TypeLib\\") + guidText(LIBID_NarravoxLib));
}
QString interfaceKey() {
    return classes(QStringLiteral("Interface\\") + guidText(IID__Narravox));
}

struct Entry {
    QString key;
    QString name; // "" is the key's default value
    QString data;
};

// Creates the key or opens it if it exists, then sets one REG_SZ value, where an empty name sets
// the default value; false when either call fails.
bool write(nv::registry::HKEY root, const Entry& e) {
    using namespace nv::registry;
    HKEY key = nullptr;
    LONG rc = RegCreateKeyEx(root, e.key, KEY_WRITE, &key);
    if (rc == ERROR_SUCCESS)
        rc = RegSetValueEx(key, e.name, REG_SZ, e.data);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

} // namespace

HRESULT registerServer(const QString& libraryPath, nv::registry::HKEY root) {
    // Made absolute so the InprocServer32 path and HELPDIR do not depend on the current directory.
    const QString path = QFileInfo(libraryPath).absoluteFilePath();
    const QString clsid = guidText(CLSID_Narravox);
    const QString libid = guidText(LIBID_NarravoxLib);
    const QString tlb = typeLibKey() + u'\\' + kTypeLibVersionKey;
    // The automation marshaler, as for every dual interface.
    const QString proxyStub = QStringLiteral("{00020424-0000-0000-C000-000000000046}");
    const Entry entries[] = {
        {classKey(), {}, kProgId},
        {classKey() + QStringLiteral("\\InprocServer32"), {}, path},
        {classKey() + QStringLiteral("\\InprocServer32"), QStringLiteral("ThreadingModel"),
         QStringLiteral("Apartment")},
        {classKey() + QStringLiteral("\\ProgID"), {}, kProgId},
        {classKey() + QStringLiteral("\\TypeLib"), {}, libid},
        {classKey() + QStringLiteral("\\VERSION"), {}, QStringLiteral("56.0")},
        {classes(kProgId), {}, kProgId},
        {classes(kProgId + QStringLiteral("\\CLSID")), {}, clsid},
        {tlb, {}, kTypeLibHelpString},
        {tlb + QStringLiteral("\\FLAGS"), {}, QStringLiteral("0")},
        {tlb + QStringLiteral("\\HELPDIR"), {}, QFileInfo(path).absolutePath()},
        {interfaceKey(), {}, QStringLiteral("_Narravox")},
        {interfaceKey() + QStringLiteral("\\ProxyStubClsid32"), {}, proxyStub},
        {interfaceKey() + QStringLiteral("\\TypeLib"), {}, libid},
        {interfaceKey() + QStringLiteral("\\TypeLib"), QStringLiteral("Version"),
         kTypeLibVersionKey},
    };
    // Stops at the first refused write.
    for (const Entry& e : entries)
        if (!write(root, e))
            return SELFREG_E_CLASS;
    return S_OK;
}

HRESULT unregisterServer(nv::registry::HKEY root) {
    using namespace nv::registry;
    HRESULT hr = S_OK;
    for (const QString& key : {classKey(), classes(kProgId), typeLibKey(), interfaceKey()}) {
        const LONG rc = RegDeleteTree(root, key);
        // A tree already missing counts as removed; any other failure marks the result, but the
        // remaining trees are still tried.
        if (rc != ERROR_SUCCESS && rc != ERROR_FILE_NOT_FOUND)
            hr = SELFREG_E_CLASS;
    }
    return hr;
}

} // namespace nv::object
