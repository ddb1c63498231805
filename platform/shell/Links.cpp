#include "shell/Links.h"

#include "diagnostics/Trace.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace nv::shell {

bool OpenLink(const QString& url) {
    nv::diagnostics::trace(QStringLiteral("link.open"), {url});
    // The desktop services live in the GUI application; without one there is nobody to
    // hand the link to (and asking would crash).
    if (!qGuiApp)
        return false;
    return QDesktopServices::openUrl(QUrl(url));
}

} // namespace nv::shell
