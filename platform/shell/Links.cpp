#include "shell/Links.h"

#include "ui/Trace.h"

#include <QDesktopServices>
#include <QUrl>

namespace nv::shell {

bool OpenLink(const QString& url) {
    nv::ui::trace(QStringLiteral("link.open"), {url});
    return QDesktopServices::openUrl(QUrl(url));
}

} // namespace nv::shell
