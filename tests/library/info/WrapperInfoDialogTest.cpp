/*
 * Tests the wrapper information dialog, both on its own and as opened from the about dialog. It
 * covers how a homepage turns the name label into a link, how empty additional text shrinks the
 * layout, that each opening starts from blank fields, and that the texts fit in both languages.
 * openThroughAbout queues a script step that runs once the wrapper dialog is shown and then clicks
 * OK. After the click on the about dialog's button, the script's counters confirm that exactly one
 * wrapper dialog appeared. Link openings are checked through the link.open entries that traceOf
 * returns.
 */
#include "InfoTestSupport.h"
#include "LabelsFit.h"
#include "Screenshots.h"
#include "info/LinkLabel.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

using nv::info::frmAbout;
using nv::info::frmWrapperInfo;
using nv::info::WrapperIdentity;

class WrapperInfoDialogTest : public InfoTest {
protected:
    // Opens the wrapper dialog from the about dialog of this wrapper and runs step on it.
    void openThroughAbout(const WrapperIdentity& wrapper,
                          std::function<void(frmWrapperInfo&)> step) {
        // Queued before the click so the step is ready when the wrapper dialog opens; clicking OK
        // inside the step is what closes that dialog before the checks below run.
        WrapperInfoScript wrapperInfo;
        wrapperInfo.then([step](frmWrapperInfo& dialog) {
            step(dialog);
            dialog.cmdOK()->click();
        });
        // Only the about dialog receives the identity, so whatever the step reads in the wrapper
        // dialog is what the about dialog passed on.
        frmAbout dialog(wrapper);
        QTest::mouseClick(dialog.cmdWrapperInfo(), Qt::LeftButton);
        // One showing must be counted, and the script must have met nothing it did not expect.
        EXPECT_EQ(wrapperInfo.shown(), 1);
        EXPECT_EQ(wrapperInfo.unexpected(), 0);
    }
};

// With a homepage, the name is styled as a link, and both a click and Space open it, so two
// identical link.open entries are expected. With an empty homepage, it stays a plain label and
// nothing opens.
TEST_F(WrapperInfoDialogTest, HomepageMakesTheNameALink) {
    struct Case {
        const char* homepage;
        bool link;
    } cases[] = {{"https://writer.example/", true}, {"", false}};
    for (const Case& c : cases) {
        // Clearing the trace keeps the previous case's link.open entries out of this case's list.
        QFile::remove(tracePath());
        frmWrapperInfo dialog;
        dialog.lblWrapperName()->setText(QStringLiteral("Writer"));
        dialog.SetWrapperHomepage(QLatin1String(c.homepage));
        dialog.show();
        nv::info::LinkLabel* name = dialog.lblWrapperName();
        EXPECT_EQ(name->isLink(), c.link) << c.homepage;
        EXPECT_EQ(name->font().underline(), c.link) << c.homepage;
        EXPECT_EQ(name->palette().color(QPalette::WindowText) == QColor(0, 0, 255), c.link);
        EXPECT_EQ(name->cursor().shape(), c.link ? Qt::PointingHandCursor : Qt::ArrowCursor);
        // Reached by Tab; a click leaves the focus (and Return) with the buttons.
        EXPECT_EQ(name->focusPolicy() == Qt::TabFocus, c.link) << c.homepage;
        // The accessible name stays the wrapper name whether or not the label is a link.
        EXPECT_EQ(name->accessibleName(), QStringLiteral("Writer"));
        QTest::mouseClick(name, Qt::LeftButton);
        // Focus is set by hand before Space because the label takes focus only by Tab.
        name->setFocus();
        QTest::keyClick(name, Qt::Key_Space);
        const QStringList opened = traceOf(QStringLiteral("link.open"));
        if (c.link)
            EXPECT_EQ(opened, QStringList(2, QStringLiteral("link.open\t") + c.homepage));
        else
            EXPECT_TRUE(opened.isEmpty());
    }
}

// With text, the read-only box shows it and the dialog is 315 high. With empty text, the box is
// hidden, the line and the OK button move up by 184 (280 to 96 and 288 to 104), and the height
// drops by 151 (315 to 164).
TEST_F(WrapperInfoDialogTest, EmptyAdditionalTextShrinksTheDialog) {
    struct Case {
        const char* text;
        QSize size;
        int lineTop;
        int okTop;
    } cases[] = {
        {"Reads your documents aloud.", QSize(400, 315), 280, 288},
        {"", QSize(400, 164), 96, 104}, // 2460, 1440 and 1560 twips
    };
    for (const Case& c : cases) {
        frmWrapperInfo dialog;
        dialog.SetWrapperAdditionalText(QString::fromUtf8(c.text));
        EXPECT_EQ(dialog.size(), c.size) << c.text;
        EXPECT_EQ(dialog.lin()->y(), c.lineTop) << c.text;
        EXPECT_EQ(dialog.cmdOK()->geometry(), QRect(136, c.okTop, 116, 23)) << c.text;
        // !*c.text is true only for the empty text, so the box must be hidden in exactly that
        // case.
        EXPECT_EQ(dialog.txtWrapperAdditionalText()->isHidden(), !*c.text) << c.text;
        EXPECT_EQ(dialog.txtWrapperAdditionalText()->toPlainText(), QString::fromUtf8(c.text));
        EXPECT_TRUE(dialog.txtWrapperAdditionalText()->isReadOnly());
        // The labels keep their places.
        EXPECT_EQ(dialog.lblWrapperCopyright()->pos(), QPoint(8, 64)) << c.text;
    }
}

// Given only a name, the version label shows just its prefix, the dialog takes the shrunk size and
// the name is no link. The values are copied out inside the step because the dialog is closed once
// OK is clicked.
TEST_F(WrapperInfoDialogTest, OnlyANameGivesTheBareVersionAndTheShrunkDialog) {
    QString version;
    QSize size;
    // Starts true so that a step which never ran fails the EXPECT_FALSE below.
    bool link = true;
    openThroughAbout({QStringLiteral("Writer"), {}, {}, {}, {}}, [&](frmWrapperInfo& dialog) {
        version = dialog.lblWrapperVersion()->text();
        size = dialog.size();
        link = dialog.lblWrapperName()->isLink();
        saveScreenshot(dialog, QStringLiteral("frmWrapperInfo-shrunk"));
    });
    EXPECT_EQ(version, QStringLiteral("Version "));
    EXPECT_EQ(size, QSize(400, 164));
    EXPECT_FALSE(link);
}

TEST_F(WrapperInfoDialogTest, EveryOpeningStartsAfresh) {
    // An earlier wrapper's homepage and text are gone when the next one has none.
    openThroughAbout({QStringLiteral("Writer"), QStringLiteral("1.2"),
                      QStringLiteral("https://writer.example/"), QStringLiteral("(c) Writer"),
                      QStringLiteral("Text")},
                     [](frmWrapperInfo&) {});
    QString text;
    // Clicking the name would log link.open if the first wrapper's homepage had carried over into
    // this opening.
    openThroughAbout({QStringLiteral("Reader"), {}, {}, {}, {}}, [&](frmWrapperInfo& dialog) {
        text = dialog.txtWrapperAdditionalText()->toPlainText();
        QTest::mouseClick(dialog.lblWrapperName(), Qt::LeftButton);
    });
    EXPECT_TRUE(text.isEmpty());
    EXPECT_TRUE(traceOf(QStringLiteral("link.open")).isEmpty());
}

// For each language base, the caption and intro must match, no label may be cut off and no picture
// may lack a name; a screenshot is saved for each.
TEST_F(WrapperInfoDialogTest, TextsInBothLanguages) {
    struct Case {
        std::int16_t base;
        const char* caption;
        const char* intro;
        const char* screenshot;
    } cases[] = {
        {1000, "Wrapper information",
         "This component is used by the following wrapper:", "frmWrapperInfo-english"},
        {2000, "Wrapper-Informationen",
         "Diese Komponente wird von folgendem Wrapper benutzt:", "frmWrapperInfo-german"},
    };
    for (const Case& c : cases) {
        // Set before the about dialog is created, so both dialogs are built in that language.
        setLanguage(c.base);
        QString caption, intro;
        QStringList cutOff, unnamed;
        openThroughAbout({QStringLiteral("Narravox Console"), QStringLiteral("2.0.3"),
                          QStringLiteral("https://www.tessaline.example/narravox/"),
                          QStringLiteral("Copyright \u00a9 2026 Tessaline"),
                          QStringLiteral("A small editor whose text Narravox reads aloud.")},
                         [&](frmWrapperInfo& dialog) {
                             caption = dialog.windowTitle();
                             intro = dialog.lblWrapperText()->text();
                             cutOff = nv::test::labelsCutOff(dialog);
                             unnamed = nv::test::unnamedPictures(dialog);
                             saveScreenshot(dialog, QLatin1String(c.screenshot));
                         });
        EXPECT_EQ(caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(intro, QString::fromUtf8(c.intro));
        EXPECT_EQ(cutOff, QStringList()) << c.base;
        EXPECT_EQ(unnamed, QStringList()) << c.base;
    }
}

} // namespace
