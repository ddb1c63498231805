#include "ui/WidgetSupport.h"

#include <QApplication>
#include <QThread>

namespace nv::ui {

bool widgetsAvailable() {
    const auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    return app && app->thread() == QThread::currentThread();
}

} // namespace nv::ui
