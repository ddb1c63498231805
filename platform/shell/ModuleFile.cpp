#include "shell/ModuleFile.h"

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>
#include <link.h>

namespace nv::shell {

QString moduleFileOf(const void* address) {
    Dl_info info{};
    link_map* map = nullptr;
    if (!address || dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0 ||
        !map)
        return QString();
    // The loader names the main program "" in its list, and dladdr then reports argv[0],
    // which is no path at all for a program found through PATH.
    if (!map->l_name || map->l_name[0] == '\0')
        return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    // A library's name is the one it was opened by, which may be relative to the start folder.
    return QFileInfo(QFile::decodeName(map->l_name)).absoluteFilePath();
}

} // namespace nv::shell
