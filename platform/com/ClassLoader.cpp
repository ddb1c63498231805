// Object creation: the class's registered library is loaded once per process and asked
// for a class factory; libraries are unloaded only when they say they can be.
#include "com/RegistryPaths.h"
#include <narravox/com.h>

#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

#include <map>
#include <mutex>
#include <string>

namespace {

struct LoadedLibrary {
    void* handle = nullptr;
    LPFNGETCLASSOBJECT getClassObject = nullptr;
    LPFNCANUNLOADNOW canUnloadNow = nullptr;
    int creating = 0; // creations between load() and created(): the library must stay
};

// The process's loaded server libraries, by path. COM keeps this list per process, and
// callers on any thread share it, hence the lock.
class LibraryList {
public:
    // Loads the library (once) and counts a creation in progress, which keeps it loaded
    // until created() although the lock is let go: the factory is asked outside it.
    HRESULT load(const QString& path, LoadedLibrary* out) {
        std::lock_guard lock(mutex_);
        const std::string key = path.toStdString();
        if (auto it = libraries_.find(key); it != libraries_.end()) {
            ++it->second.creating;
            *out = it->second;
            return S_OK;
        }
        // Only absolute paths: dlopen searches LD_LIBRARY_PATH and more for other names,
        // and expands $ORIGIN, $LIB and $PLATFORM, so the file checked here would not be
        // the one loaded.
        if (!QDir::isAbsolutePath(path) || path.contains(QLatin1Char('$')) ||
            !QFileInfo(path).isFile())
            return CO_E_DLLNOTFOUND;
        void* handle = dlopen(key.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return CO_E_DLLNOTFOUND;
        LoadedLibrary lib;
        lib.handle = handle;
        lib.getClassObject =
            reinterpret_cast<LPFNGETCLASSOBJECT>(dlsym(handle, "DllGetClassObject"));
        lib.canUnloadNow = reinterpret_cast<LPFNCANUNLOADNOW>(dlsym(handle, "DllCanUnloadNow"));
        if (!lib.getClassObject) {
            dlclose(handle);
            return CO_E_ERRORINDLL;
        }
        lib.creating = 1;
        libraries_.emplace(key, lib);
        *out = lib;
        return S_OK;
    }

    void created(const QString& path) {
        std::lock_guard lock(mutex_);
        if (auto it = libraries_.find(path.toStdString()); it != libraries_.end())
            --it->second.creating;
    }

    void freeUnused() {
        std::lock_guard lock(mutex_);
        for (auto it = libraries_.begin(); it != libraries_.end();) {
            // A library without DllCanUnloadNow can never say it is unused: keep it.
            if (it->second.creating == 0 && it->second.canUnloadNow &&
                it->second.canUnloadNow() == S_OK) {
                dlclose(it->second.handle);
                it = libraries_.erase(it);
            } else {
                ++it;
            }
        }
    }

private:
    std::mutex mutex_;
    std::map<std::string, LoadedLibrary> libraries_;
};

LibraryList& libraries() {
    static LibraryList list;
    return list;
}

HRESULT createWith(const LoadedLibrary& lib, REFCLSID rclsid, IUnknown* pUnkOuter, REFIID riid,
                   void** ppv) {
    IClassFactory* factory = nullptr;
    HRESULT hr = lib.getClassObject(rclsid, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (FAILED(hr))
        return hr;
    if (!factory)
        return E_UNEXPECTED;
    hr = factory->CreateInstance(pUnkOuter, riid, ppv);
    factory->Release();
    if (FAILED(hr))
        *ppv = nullptr;
    return hr;
}

} // namespace

HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, DWORD dwClsContext, REFIID riid,
                         void** ppv) {
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (!(dwClsContext & (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER)))
        return REGDB_E_CLASSNOTREG; // only in-process servers exist here
    const QString path =
        nv::com::readDefaultValue(nv::com::classKey(rclsid) + QStringLiteral("\\InprocServer32"));
    if (path.isEmpty())
        return REGDB_E_CLASSNOTREG;
    LoadedLibrary lib;
    HRESULT hr = libraries().load(path, &lib);
    if (FAILED(hr))
        return hr;
    hr = createWith(lib, rclsid, pUnkOuter, riid, ppv);
    // Only now may the library go: the object made, if any, keeps it in use from here on.
    libraries().created(path);
    return hr;
}

void CoFreeUnusedLibraries() {
    libraries().freeUnused();
}

HRESULT CoInitialize(void*) {
    return S_OK;
}

HRESULT CoInitializeEx(void*, DWORD) {
    return S_OK;
}

void CoUninitialize() {}
