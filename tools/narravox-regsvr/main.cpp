// narravox-regsvr [--system] [/u] <library.so>
// Loads the library and calls its DllRegisterServer (or, with /u, DllUnregisterServer),
// which writes (or removes) its class registration in the current user's registry; with
// --system, its DllInstall(install, "system"), which does so for every user of the machine.
// Exit status 0 on success, 1 with a message on stderr otherwise, 2 for wrong usage.
#include "cli/CommandLine.h"
#include "diagnostics/Log.h"
#include <narravox/com.h>

#include <QStringList>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

const char* const kProgram = "narravox-regsvr";

const char* const kHelp =
    "Usage: narravox-regsvr [--system] [/u] LIBRARY.so\n"
    "Registers the component library LIBRARY.so (calls its DllRegisterServer) in the current\n"
    "user's registry.\n"
    "\n"
    "Options:\n"
    "  /u, -u       Unregister it instead (DllUnregisterServer).\n"
    "  --system     For every user of the machine (DllInstall), in /etc/narravox.\n"
    "  -h, --help   Displays this help.\n"
    "  --version    Displays version information.\n"
    "\n"
    "Exit status: 0 done, 1 failed (the reason on standard error), 2 wrong usage.\n";

int usage(const QString& message) {
    std::fprintf(stderr, "%s: %s\nusage: narravox-regsvr [--system] [/u] <library.so>\n", kProgram,
                 qPrintable(message));
    return nv::cli::kUsageStatus;
}

// "/u" (or -u); an absolute path also starts with '/', so only the exact flag counts.
bool isUnregisterFlag(const std::string& arg) {
    return arg == "/u" || arg == "/U" || arg == "-u";
}

} // namespace

int main(int argc, char** argv) {
    nv::diagnostics::showWarnings(); // a program of ours: say why something was left out
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (const std::optional<int> status = nv::cli::answerStandardOption(
            QString::fromLatin1(kProgram), arguments, QString::fromLatin1(kHelp)))
        return *status;
    bool unregister = false;
    bool system = false;
    bool optionsEnd = false;
    std::string library;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (!optionsEnd && isUnregisterFlag(arg))
            unregister = true;
        else if (!optionsEnd && arg == "--system")
            system = true;
        else if (!optionsEnd && arg == "--")
            optionsEnd = true; // a library whose name starts with a dash follows
        else if (!optionsEnd && arg.size() > 1 && arg[0] == '-')
            return usage(QStringLiteral("unknown option %1").arg(QString::fromLocal8Bit(argv[i])));
        else if (library.empty() && !arg.empty())
            library = arg;
        else
            return usage(QStringLiteral("one library at a time"));
    }
    if (library.empty())
        return usage(QStringLiteral("which library? (LIBRARY.so)"));

    // The library registers the path it was loaded from, so load it by its full path.
    std::error_code ec;
    const std::filesystem::path path = std::filesystem::canonical(library, ec);
    if (ec || !std::filesystem::is_regular_file(path)) {
        std::fprintf(stderr, "narravox-regsvr: %s: no such file\n", library.c_str());
        return 1;
    }
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "narravox-regsvr: cannot load %s: %s\n", path.c_str(), dlerror());
        return 1;
    }
    const char* entry = system       ? "DllInstall"
                        : unregister ? "DllUnregisterServer"
                                     : "DllRegisterServer";
    void* function = dlsym(handle, entry);
    if (!function) {
        std::fprintf(stderr, "narravox-regsvr: %s does not export %s\n", path.c_str(), entry);
        dlclose(handle);
        return 1;
    }
    const HRESULT hr =
        system
            ? reinterpret_cast<HRESULT (*)(BOOL, const OLECHAR*)>(function)(!unregister, u"system")
            : reinterpret_cast<HRESULT (*)()>(function)();
    if (FAILED(hr)) {
        std::fprintf(stderr, "narravox-regsvr: %s in %s failed: 0x%08X %s\n", entry, path.c_str(),
                     static_cast<unsigned>(hr), NvComErrorText(hr));
        dlclose(handle);
        return 1;
    }
    std::printf("%s in %s succeeded.\n", entry, path.c_str());
    // Not unloaded: a server library keeps process-wide state (Qt) that is not meant to be
    // torn down before exit.
    return 0;
}
