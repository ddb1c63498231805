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
    return nv::core::getClassObject(rclsid, riid, ppv);
}

extern "C" __attribute__((visibility("default"))) HRESULT DllCanUnloadNow() {
    return nv::core::ServerLock::inUse() ? S_FALSE : S_OK;
}

extern "C" __attribute__((visibility("default"))) HRESULT DllRegisterServer() {
    return nv::com::guarded([] {
        const QString path = libraryPath();
        return path.isEmpty() ? SELFREG_E_CLASS : nv::core::registerServer(path);
    });
}

extern "C" __attribute__((visibility("default"))) HRESULT DllUnregisterServer() {
    return nv::com::guarded([] { return nv::core::unregisterServer(); });
}

// DllInstall(install, u"system") registers (or removes) the class for every user of the
// machine, under HKEY_LOCAL_MACHINE; an installer running as the administrator calls it.
// Any other command line is E_INVALIDARG: per-user registration is DllRegisterServer's.
extern "C" __attribute__((visibility("default"))) HRESULT DllInstall(BOOL install,
                                                                     const OLECHAR* commandLine) {
    return nv::com::guarded([&] {
        if (!commandLine || QString::fromUtf16(commandLine).compare(u"system", Qt::CaseInsensitive))
            return E_INVALIDARG;
        nv::reg::RegAllowMachineWrites(true);
        const QString path = libraryPath();
        const HRESULT hr = !install ? nv::core::unregisterServer(nv::reg::HKEY_LOCAL_MACHINE)
                           : path.isEmpty()
                               ? SELFREG_E_CLASS
                               : nv::core::registerServer(path, nv::reg::HKEY_LOCAL_MACHINE);
        nv::reg::RegAllowMachineWrites(false);
        return hr;
    });
}
