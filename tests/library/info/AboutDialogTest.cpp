/*
 * Tests the about dialog and its system information button. frmAbout is built from a
 * WrapperIdentity, and its texts follow the language base that InfoTest sets (1000 for English,
 * 2000 for German). Links and mail are checked through the "link.open" lines of the trace file.
 * SystemInfoTest points PATH and the machine registry at the test's folder, then reads "process"
 * and "msgbox" trace lines to see which program was started or which message was shown. The last
 * test drives two objects through scripts that answer each modal dialog in the order the dialogs
 * appear.
 */
#include "InfoTestSupport.h"
#include "LabelsFit.h"
#include "Screenshots.h"
#include "info/About.h"
#include "info/LinkLabel.h"
#include "info/VersionLine.h"
#include "object/Narravox.h"
#include "resources/AboutInfo.h"

#include <QFileSystemWatcher>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

using nv::info::frmAbout;
using nv::info::WrapperIdentity;

class AboutDialogTest : public InfoTest {};

TEST_F(AboutDialogTest, WrapperHintAndButtonOnlyWithAName) {
    // Only the name decides: the second case fills every other field but has an empty name, and
    // its hint and button stay hidden.
    struct Case {
        WrapperIdentity wrapper;
        bool shown;
    } cases[] = {
        {{}, false},
        {{QString(), QStringLiteral("1.0"), QStringLiteral("https://w.example/"),
          QStringLiteral("(c) W"), QStringLiteral("more")},
         false},
        {{QStringLiteral("Writer"), {}, {}, {}, {}}, true},
    };
    for (const Case& c : cases) {
        frmAbout dialog(c.wrapper);
        EXPECT_EQ(!dialog.lblWrapperInfo()->isHidden(), c.shown) << c.wrapper.name.toStdString();
        EXPECT_EQ(!dialog.cmdWrapperInfo()->isHidden(), c.shown) << c.wrapper.name.toStdString();
        // The dialog keeps its size either way.
        EXPECT_EQ(dialog.size(), QSize(453, 238));
    }
}

TEST_F(AboutDialogTest, TextsInBothLanguages) {
    struct Case {
        std::int16_t base;
        const char* hint;
        const char* wrapperButton;
        const char* sysInfo;
        const char* screenshot;
    } cases[] = {
        {1000,
         "To show information about the used wrapper, please click on \"Wrapper information\"",
         "&Wrapper information", "&System Info...", "frmAbout-english"},
        {2000,
         "Um Informationen über den verwendeten Wrapper anzuzeigen, klicken Sie bitte auf "
         "\"Wrapper-Informationen\".",
         "&Wrapper-Informationen", "&Systeminfo...", "frmAbout-german"},
    };
    for (const Case& c : cases) {
        setLanguage(c.base);
        // A wrapper name is given so that the hint and the wrapper button are shown and their
        // texts can be checked.
        frmAbout dialog({QStringLiteral("Narravox Console"), {}, {}, {}, {}});
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Info"));
        EXPECT_EQ(dialog.lblTitle()->text(), QStringLiteral("Narravox"));
        EXPECT_TRUE(dialog.lblTitle()->font().bold());
        EXPECT_EQ(dialog.lblTitle()->font().pointSize(), 12);
        EXPECT_EQ(dialog.lblDescription()->text(), nv::resources::CopyrightNotice);
        EXPECT_EQ(dialog.lblWrapperInfo()->text(), QString::fromUtf8(c.hint));
        EXPECT_EQ(dialog.cmdWrapperInfo()->text(), QString::fromUtf8(c.wrapperButton));
        EXPECT_EQ(dialog.cmdSysInfo()->text(), QString::fromUtf8(c.sysInfo));
        EXPECT_EQ(dialog.cmdMail()->text(), QStringLiteral("E-&Mail..."));
        EXPECT_EQ(dialog.cmdOK()->text(), QStringLiteral("OK"));
        // Only the prefix is fixed; the file date inside the brackets depends on the test
        // program's file.
        EXPECT_TRUE(dialog.lblVersion()->text().startsWith(QStringLiteral("Version 2.0.3 (")));
        EXPECT_FALSE(dialog.imgIcon()->pixmap().isNull());
        dialog.show();
        // Both helpers return the offending widgets by name, so an empty list passes; the check
        // runs after show() and in both languages, where the German texts are longer.
        EXPECT_EQ(nv::test::labelsCutOff(dialog), QStringList()) << c.base;
        EXPECT_EQ(nv::test::unnamedPictures(dialog), QStringList()) << c.base;
        saveScreenshot(dialog, QLatin1String(c.screenshot));
    }
}

TEST_F(AboutDialogTest, LinksAndMailOpenByMouseAndKeyboard) {
    frmAbout dialog({});
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // The OK button holds the focus when the dialog opens, which the Tab walk and the Return test
    // rely on.
    EXPECT_EQ(QApplication::focusWidget(), dialog.cmdOK());
    for (nv::info::LinkLabel* link : {dialog.lblWeb(), dialog.lblNVHomepage()}) {
        EXPECT_TRUE(link->isLink());
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_TRUE(link->font().underline());
        EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        EXPECT_FALSE(link->accessibleName().isEmpty());
    }
    // These three clicks give the first three expected trace lines: the maker's homepage, the
    // product homepage and a mailto address with a subject.
    QTest::mouseClick(dialog.lblWeb(), Qt::LeftButton);
    QTest::mouseClick(dialog.lblNVHomepage(), Qt::LeftButton);
    QTest::mouseClick(dialog.cmdMail(), Qt::LeftButton);
    // Tab goes round the buttons and the links (the wrapper button is hidden here); Enter
    // and Space follow a link, and the dialog stays open.
    const QList<QWidget*> order = {dialog.cmdSysInfo(), dialog.cmdMail(), dialog.lblWeb(),
                                   dialog.lblNVHomepage(), dialog.cmdOK()};
    // Starting on OK, five Tabs must visit each stop once and end on OK again, so the tab order is
    // a closed cycle.
    QList<QWidget*> reached;
    dialog.cmdOK()->setFocus();
    for (int step = 0; step < order.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget();
    }
    EXPECT_EQ(reached, order);
    dialog.lblWeb()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(dialog.lblWeb(), Qt::Key_Return);
    dialog.lblNVHomepage()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(dialog.lblNVHomepage(), Qt::Key_Space);
    EXPECT_TRUE(dialog.isVisible());

    // Each trace line is the kind, a tab, then the address. The last two expected lines come from
    // Return on the web link and Space on the homepage link.
    const QString link = QStringLiteral("link.open\t");
    EXPECT_EQ(
        traceOf(QStringLiteral("link.open")),
        QStringList({link + nv::resources::MakerHomepage, link + nv::resources::ProductHomepage,
                     link + QStringLiteral("mailto:") + nv::resources::ContactMail +
                         QStringLiteral("?Subject=Narravox 2.0.3:%20"),
                     link + nv::resources::MakerHomepage, link + nv::resources::ProductHomepage}));
}

// A clicked link does not take the focus: Return afterwards answers OK, it does not open
// the link again.
TEST_F(AboutDialogTest, ReturnAfterClickingALinkPressesOk) {
    frmAbout dialog({});
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // The click opens the link but leaves the focus on OK, so the following Return closes the
    // dialog, and only one link.open line is written.
    QTest::mouseClick(dialog.lblWeb(), Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(traceOf(QStringLiteral("link.open")).size(), 1);
}

TEST_F(AboutDialogTest, VersionLineShowsTheFileDateInTheShortFormat) {
    const QString file = dir.filePath(QStringLiteral("libnarravox.so"));
    {
        QFile library(file);
        ASSERT_TRUE(library.open(QIODevice::WriteOnly));
        // The empty file gets a known modification date of 5 March 2007, so each locale's short
        // date format can be checked against a fixed text.
        ASSERT_TRUE(library.setFileTime(QDateTime(QDate(2007, 3, 5), QTime(12, 0)),
                                        QFileDevice::FileModificationTime));
    }
    struct Case {
        QLocale locale;
        const char* line;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "Version 2.0.3 (3/5/07)"},
        {QLocale(QLocale::German, QLocale::Germany), "Version 2.0.3 (05.03.07)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nv::info::versionLine(file, c.locale), QLatin1String(c.line));
    // A missing file gives empty brackets; this overload takes no locale argument.
    EXPECT_EQ(nv::info::versionLine(dir.filePath(QStringLiteral("gone.so"))),
              QStringLiteral("Version 2.0.3 ()"));

    // The dialog dates the file its code was loaded from: here the test program itself.
    frmAbout dialog({});
    EXPECT_EQ(dialog.lblVersion()->text(),
              nv::info::versionLine(QCoreApplication::applicationFilePath()));
}

// PATH is replaced by the test's own bin folder and restored in TearDown. The auto answer "ok"
// lets the "not available" message box return without waiting for a user.
class SystemInfoTest : public InfoTest {
protected:
    void SetUp() override {
        InfoTest::SetUp();
        oldPath = qgetenv("PATH");
        // Only programs the test puts there are found on PATH.
        QDir().mkpath(dir.filePath(QStringLiteral("bin")));
        qputenv("PATH", dir.filePath(QStringLiteral("bin")).toUtf8());
        qputenv("NARRAVOX_AUTO_ANSWER", "ok");
    }
    void TearDown() override {
        qputenv("PATH", oldPath);
        InfoTest::TearDown();
    }

    // A program that leaves a file named after itself in the test's folder.
    QString writeProgram(const QString& relativePath, bool executable = true) {
        // Writes a shell script that creates an empty marker file when it runs; when executable is
        // false it stays a plain file that cannot run.
        const QString path = dir.filePath(relativePath);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n: > \"" + markerOf(path).toUtf8() + "\"\n");
        file.close();
        if (executable)
            file.setPermissions(file.permissions() | QFileDevice::ExeUser);
        return path;
    }
    QString markerOf(const QString& program) const {
        // The marker is named after the file name only, so msinfo/sysinfo and plain/sysinfo would
        // share one marker.
        return dir.filePath(QFileInfo(program).fileName() + QStringLiteral(".ran"));
    }

    void clickSystemInfo() {
        // The dialog is never shown; the click alone runs the lookup, and the dialog is destroyed
        // when the method returns.
        frmAbout dialog({});
        QTest::mouseClick(dialog.cmdSysInfo(), Qt::LeftButton);
    }

    QByteArray oldPath;
};

TEST_F(SystemInfoTest, StartsTheRegisteredOrFoundProgramElseSaysItIsNotAvailable) {
    const QString registered = writeProgram(QStringLiteral("msinfo/sysinfo"));
    const QString sharedTools = writeProgram(QStringLiteral("tools/MSINFO32.EXE"));
    const QString onPath = writeProgram(QStringLiteral("bin/hardinfo"));
    const QString notRunnable = writeProgram(QStringLiteral("plain/sysinfo"), false);
    const QString location = QStringLiteral(
        "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Shared Tools Location]\n\"MSINFO\"=\"%1\"\n\n");
    const QString msinfo =
        QStringLiteral("[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Shared Tools\\MSINFO]\n"
                       "\"Path\"=\"%1\"\n\n");
    // The cases fix the lookup order. A registered MSINFO Path wins over the Shared Tools
    // Location. A location counts only if it holds MSINFO32.EXE. A registered entry that does not
    // lead to a runnable program gives the message and no fallback to PATH. PATH is searched only
    // when nothing is registered.
    struct Case {
        const char* what;
        QString registry;
        QString started; // empty: the message instead
    } cases[] = {
        {"Path first", msinfo.arg(registered) + location.arg(dir.filePath("tools")), registered},
        {"folder with MSINFO32.EXE", location.arg(dir.filePath("tools")), sharedTools},
        {"folder without it", location.arg(dir.filePath("bin")), QString()},
        {"Path that cannot run", msinfo.arg(notRunnable), QString()},
        {"nothing registered: PATH", QString(), onPath},
    };
    for (const Case& c : cases) {
        // Each case clears the trace and restarts the auto answers, so the lists below hold only
        // this case's lines.
        QFile::remove(tracePath());
        nv::ui::restartAutoAnswers();
        writeMachineRegistry(c.registry);
        clickSystemInfo();
        const QStringList started = traceOf(QStringLiteral("process"));
        const QStringList messages = traceOf(QStringLiteral("msgbox"));
        if (c.started.isEmpty()) {
            EXPECT_TRUE(started.isEmpty()) << c.what;
            EXPECT_EQ(messages, QStringList(QStringLiteral(
                                    "msgbox\tNarravox\t64\tAt the moment system information is "
                                    "not available!\t1")))
                << c.what;
        } else {
            EXPECT_EQ(started, QStringList(QStringLiteral("process\t") + c.started)) << c.what;
            EXPECT_TRUE(messages.isEmpty()) << c.what;
        }
    }
}

TEST_F(SystemInfoTest, NothingRegisteredNorInstalledSaysSoInGerman) {
    setLanguage(2000);
    clickSystemInfo();
    EXPECT_TRUE(traceOf(QStringLiteral("process")).isEmpty());
    EXPECT_EQ(traceOf(QStringLiteral("msgbox")),
              QStringList(QStringLiteral(
                  "msgbox\tNarravox\t64\tSysteminformationen sind momentan nicht verfügbar!\t1")));
}

TEST_F(SystemInfoTest, TheStartedProgramRunsOnItsOwn) {
    const QString program = writeProgram(QStringLiteral("bin/kinfocenter"));
    // The program runs on its own, so the test cannot wait for it to finish; it watches the folder
    // for the marker instead.
    QFileSystemWatcher watcher({dir.path()});
    QSignalSpy changed(&watcher, &QFileSystemWatcher::directoryChanged);
    clickSystemInfo();
    // Stops when the marker exists or when ten seconds pass with no change in the folder.
    while (!QFile::exists(markerOf(program)) && changed.wait(10000)) {
    }
    EXPECT_TRUE(QFile::exists(markerOf(program)));
}

TEST_F(AboutDialogTest, EachObjectShowsItsOwnWrapper) {
    // Two objects run in one process, and only writer gets a wrapper name, so each about dialog
    // must show its own object's wrapper.
    auto writer = nv::object::Narravox::create();
    auto silent = nv::object::Narravox::create();
    SHORT english = 1000;
    ASSERT_EQ(writer->put_Language(&english), S_OK);
    BSTR name = SysAllocString(u"Writer");
    ASSERT_EQ(writer->put_WrapperName(&name), S_OK);
    SysFreeString(name);

    AboutScript about;
    WrapperInfoScript wrapperInfo;
    QString shownName;
    // Script steps are used in the order the dialogs appear: writer's about dialog opens the
    // wrapper information, that dialog closes with Escape, then OK closes the about dialog;
    // silent's about dialog comes third.
    about.then([](frmAbout& dialog) {
        EXPECT_TRUE(dialog.cmdWrapperInfo()->isVisibleTo(&dialog));
        QTest::mouseClick(dialog.cmdWrapperInfo(), Qt::LeftButton);
        dialog.cmdOK()->click();
    });
    wrapperInfo.then([&](nv::info::frmWrapperInfo& dialog) {
        shownName = dialog.lblWrapperName()->text();
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    about.then([](frmAbout& dialog) {
        EXPECT_FALSE(dialog.cmdWrapperInfo()->isVisibleTo(&dialog));
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    EXPECT_EQ(writer->ShowAboutDlg(), S_OK);
    EXPECT_EQ(silent->ShowAboutDlg(), S_OK);
    EXPECT_EQ(shownName, QStringLiteral("Writer"));
    EXPECT_EQ(about.shown(), 2);
    EXPECT_EQ(wrapperInfo.shown(), 1);
    // unexpected() counts dialogs that appeared with no script step left; there must be none.
    EXPECT_EQ(about.unexpected() + wrapperInfo.unexpected(), 0);
    EXPECT_EQ(
        traceOf(QStringLiteral("dialog")),
        QStringList({QStringLiteral("dialog\tfrmAbout"), QStringLiteral("dialog\tfrmWrapperInfo"),
                     QStringLiteral("dialog\tfrmAbout")}));
}

} // namespace
