#include "info/About.h"

#include "info/frmAbout.h"
#include "ui/HostLoopGuard.h"
#include "ui/WidgetSupport.h"

#include <QApplication>

namespace nv::info {

HRESULT ShowAbout(QWidget* parent, const WrapperIdentity& wrapper) {
    if (!ui::ensureWidgetApplication(nullptr) || !ui::widgetsAvailable())
        return E_FAIL;
    frmAbout dialog(wrapper, parent ? parent : QApplication::activeWindow());
    const ui::HostLoopGuard keepHostRunning;
    dialog.exec();
    return S_OK;
}

} // namespace nv::info
