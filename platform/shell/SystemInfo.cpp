#include "shell/SystemInfo.h"

#include "registry/registry.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace nv::shell {

namespace {

// The machine's registry read as the original read it: into a buffer of 255 characters,
// so a longer value (or none, or a key that cannot be opened) reads as empty.
constexpr int MaxValueChars = 254;

QString readMachineString(const QString& keyPath, const QString& name) {
    using namespace nv::registry;
    HKEY key = nullptr;
    QString value;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, keyPath, KEY_QUERY_VALUE, &key) == ERROR_SUCCESS) {
        std::uint32_t type = 0;
        if (RegQueryValueEx(key, name, &type, &value) != ERROR_SUCCESS ||
            value.size() > MaxValueChars)
            value.clear();
    }
    RegCloseKey(key);
    return value;
}

} // namespace

QStringList systemInfoProgramNames() {
    // KDE's and the GTK desktops' system information programs, then the hardware lister's
    // window, then the GNOME system monitor, which shows the system on one of its pages.
    return {QStringLiteral("kinfocenter"), QStringLiteral("hardinfo2"), QStringLiteral("hardinfo"),
            QStringLiteral("lshw-gtk"), QStringLiteral("gnome-system-monitor")};
}

QString FindSystemInfoProgram() {
    const QString path = readMachineString(
        QStringLiteral("Software\\Microsoft\\Shared Tools\\MSINFO"), QStringLiteral("Path"));
    if (!path.isEmpty())
        return path;
    const QString folder = readMachineString(
        QStringLiteral("Software\\Microsoft\\Shared Tools Location"), QStringLiteral("MSINFO"));
    if (!folder.isEmpty()) {
        const QString program = folder + QStringLiteral("/MSINFO32.EXE");
        return QFileInfo(program).isFile() ? program : QString();
    }
    for (const QString& name : systemInfoProgramNames()) {
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

} // namespace nv::shell
