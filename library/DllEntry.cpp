// The entry points of libnarravox.so; nothing else is exported (see exports.txt).
#include "com/ComGuard.h"
#include "object/ClassFactory.h"
#include "object/ServerRegistration.h"
#include "registry/registry.h"
#include "shell/Folders.h"

namespace {

// This library's own file (the shell code is linked into it).
QString libraryPath() {
    return nv::shell::ModuleFile();
}

} // namespace

extern "C" __attribute__((visibility("default"))) HRESULT
DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv) {
    return nv::object::getClassObject(rclsid, riid, ppv);
}

extern "C" __attribute__((visibility("default"))) HRESULT DllCanUnloadNow() {
    return nv::object::ServerLock::inUse() ? S_FALSE : S_OK;
}

extern "C" __attribute__((visibility("default"))) HRESULT DllRegisterServer() {
    return nv::com::guarded([] {
        const QString path = libraryPath();
        return path.isEmpty() ? SELFREG_E_CLASS : nv::object::registerServer(path);
    });
}

extern "C" __attribute__((visibility("default"))) HRESULT DllUnregisterServer() {
    return nv::com::guarded([] { return nv::object::unregisterServer(); });
}

// DllInstall(install, u"system") registers (or removes) the class for every user of the
// machine, under HKEY_LOCAL_MACHINE; an installer running as the administrator calls it.
// Any other command line is E_INVALIDARG: per-user registration is DllRegisterServer's.
extern "C" __attribute__((visibility("default"))) HRESULT DllInstall(BOOL install,
                                                                     const OLECHAR* commandLine) {
    return nv::com::guarded([&] {
        if (!commandLine || QString::fromUtf16(commandLine).compare(u"system", Qt::CaseInsensitive))
            return E_INVALIDARG;
        nv::registry::RegAllowMachineWrites(true);
        const QString path = libraryPath();
        const HRESULT hr = !install ? nv::object::unregisterServer(nv::registry::HKEY_LOCAL_MACHINE)
                           : path.isEmpty()
                               ? SELFREG_E_CLASS
                               : nv::object::registerServer(path, nv::registry::HKEY_LOCAL_MACHINE);
        nv::registry::RegAllowMachineWrites(false);
        return hr;
    });
}
