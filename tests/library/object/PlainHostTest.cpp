#include "ObjectTestSupport.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QWidget>

namespace nv::test {
namespace {

// What the host saw of the about dialog. The library's dialog classes are its own copies,
// so the dialog is known by its object name, not its class.
struct SeenAbout {
    int shown = 0;
    QString version;
};
SeenAbout seen;

class AboutCloser : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::Show || !widget || !widget->isWindow() ||
            widget->objectName() != QLatin1String("frmAbout"))
            return false;
        ++seen.shown;
        if (const auto* version = widget->findChild<QLabel*>(QStringLiteral("lblVersion")))
            seen.version = version->text();
        QMetaObject::invokeMethod(widget, "reject", Qt::QueuedConnection);
        return false;
    }
};

// Runs when the library makes its application object.
void watchForTheAboutDialog() {
    qApp->installEventFilter(new AboutCloser);
}

using PlainHost = ObjectTest;

TEST_F(PlainHost, AboutDialogOpensInAHostWithoutQt) {
    if (QCoreApplication::instance())
        GTEST_SKIP() << "an earlier test of this run made an application object";
    qAddPreRoutine(watchForTheAboutDialog);
    auto object = create();
    ASSERT_TRUE(object);
    store(QStringLiteral("Lang"), QStringLiteral("1000"));
    EXPECT_EQ(object->ShowAboutDlg(), S_OK);
    EXPECT_NE(qobject_cast<QApplication*>(QCoreApplication::instance()), nullptr);
    EXPECT_EQ(seen.shown, 1);
    // The date is that of the library file the dialog's code came from.
    const QDate built = QFileInfo(QStringLiteral(NARRAVOX_LIBRARY)).lastModified().date();
    EXPECT_EQ(seen.version, QStringLiteral("Version 2.0.3 (") +
                                QLocale().toString(built, QLocale::ShortFormat) + QLatin1Char(')'));
}

TEST_F(PlainHost, AHostWithoutWidgetsGetsAFailedCallNotAnAbort) {
    if (QCoreApplication::instance())
        GTEST_SKIP() << "an earlier test of this run made an application object";
    int argc = 1;
    char name[] = "console_host";
    char* argv[] = {name, nullptr};
    QCoreApplication host(argc, argv);
    auto object = create();
    ASSERT_TRUE(object);
    store(QStringLiteral("Lang"), QStringLiteral("1000"));
    EXPECT_EQ(object->ShowAboutDlg(), E_FAIL);
}

} // namespace
} // namespace nv::test
