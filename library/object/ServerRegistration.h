#pragma once
// Self-registration of the library under Software\Classes of the current user or, for
// every user of the machine, of HKEY_LOCAL_MACHINE: the class
// (in-process server, apartment-threaded), its ProgID, the interface and the type library
// identity with its version key "38.0" (= 56.0).

#include "registry/registry.h"
#include <narravox/com.h>
#include <narravox/version.h>

#include <QString>

namespace nv::object {

inline const QString kProgId = QStringLiteral("NarravoxLib.Narravox");
inline const QString kTypeLibVersionKey = QStringLiteral("38.0");
inline const QString kTypeLibHelpString =
    QStringLiteral("Narravox " NARRAVOX_VERSION_TEXT " - Object Library");

// `libraryPath` is the absolute path of libnarravox.so. SELFREG_E_CLASS when the registry
// refuses a write (what was written before stays; registering again completes it).
HRESULT registerServer(const QString& libraryPath,
                       nv::registry::HKEY root = nv::registry::HKEY_CURRENT_USER);
// Removes every entry registerServer writes; entries already gone are no error.
HRESULT unregisterServer(nv::registry::HKEY root = nv::registry::HKEY_CURRENT_USER);

} // namespace nv::object
