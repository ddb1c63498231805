/*
 * Drives the help viewer through showHelp and through HelpWindow objects built on an opened
 * HelpBook. It checks navigation tabs and focus, search, index type-ahead, link handling, errors
 * for files that cannot be shown, very deep contents and the picture budget. The fixture makes
 * message boxes answer themselves and closes help windows between tests. It reads TracedTest's
 * trace lines to see which help requests, boxes and outside addresses went out.
 */
#include "ui/HelpViewer.h"
#include "ui/HelpBrowser.h"
#include "ui/HelpWindow.h"

#include "HelpBooks.h"
#include "HelpFiles.h"
#include "TracedTest.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class HelpViewerTest : public TracedTest {
protected:
    void SetUp() override {
        TracedTest::SetUp();
        // Any message box takes this answer at once instead of blocking the test.
        qputenv("NARRAVOX_AUTO_ANSWER", "ok"); // a box where none belongs must not wait
    }
    void TearDown() override {
        // Help windows left open by showHelp are deleted, so the next test's helpWindows() starts
        // from none.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == u"frmHelp")
                delete window;
        TracedTest::TearDown();
        qunsetenv("NARRAVOX_AUTO_ANSWER");
    }

    // Only visible HelpWindow instances count, so a hidden one is not taken for a second window.
    static QList<nv::ui::HelpWindow*> helpWindows() {
        QList<nv::ui::HelpWindow*> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* help = qobject_cast<nv::ui::HelpWindow*>(window); help && help->isVisible())
                windows.append(help);
        return windows;
    }

    // Looks a widget up by object name; a wrong name gives nullptr.
    template <typename T> static T* child(QWidget* window, const char* name) {
        return window->findChild<T*>(QString::fromLatin1(name));
    }

    // Opens the built book of lang; a fatal failure when it does not open, so that a test
    // stops there (ASSERT_NO_FATAL_FAILURE) instead of showing an empty book.
    static void openBook(const QString& lang, nv::help::HelpBook* book) {
        ASSERT_EQ(book->open(builtHelpFile(lang)), nv::help::ChmError::None);
    }
};

TEST_F(HelpViewerTest, OpensAtContentsIndexOrSearchInOneWindow) {
    const QString file = builtHelpFile(QStringLiteral("en"));
    struct Case {
        int command;
        int tab;
        const char* focus;
    };
    // 42 is none of the known commands and falls back to the contents tab, as HelpContents does.
    const Case cases[] = {{nv::ui::HelpIndex, 1, "txtIndex"},
                          {nv::ui::HelpSearch, 2, "txtSearch"},
                          {nv::ui::HelpContents, 0, "tvContents"},
                          {42, 0, "tvContents"}};
    QStringList expectedTrace;
    for (const Case& c : cases) {
        QString error;
        ASSERT_TRUE(nv::ui::showHelp(nullptr, file, c.command, &error)) << error.toStdString();
        // Each call adds one help trace line with the file and command number, in call order.
        expectedTrace.append(QStringLiteral("help\t%1\t%2").arg(file).arg(c.command));
        const QList<nv::ui::HelpWindow*> windows = helpWindows();
        // Four calls in a row must keep reusing the one window.
        ASSERT_EQ(windows.size(), 1) << "asking again brings the same window forward";
        nv::ui::HelpWindow* window = windows.first();
        EXPECT_EQ(child<QTabWidget>(window, "tabNavigation")->currentIndex(), c.tab) << c.command;
        EXPECT_EQ(window->focusWidget(), child<QWidget>(window, c.focus)) << c.command;
        // Whatever the command, the window shows the book's start page.
        EXPECT_EQ(window->currentPage(), QStringLiteral("/index.htm"));
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Narravox Help"));
    }
    EXPECT_EQ(traceLines(), expectedTrace);
}

TEST_F(HelpViewerTest, SearchOpensWithAnEmptyQueryAndFindsThePageOfAWord) {
    const QString file = builtHelpFile(QStringLiteral("de"));
    ASSERT_TRUE(nv::ui::showHelp(nullptr, file, nv::ui::HelpSearch, nullptr));
    nv::ui::HelpWindow* window = helpWindows().value(0);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Narravox-Hilfe"));
    auto* txtSearch = child<QLineEdit>(window, "txtSearch");
    auto* lstSearch = child<QListWidget>(window, "lstSearch");
    // A search run before reopening, so the checks below show that reopening clears both the query
    // and the results.
    window->search(QStringLiteral("regedit"));
    ASSERT_TRUE(nv::ui::showHelp(nullptr, file, nv::ui::HelpSearch, nullptr));
    EXPECT_TRUE(txtSearch->text().isEmpty()) << "search starts over with an empty query";
    EXPECT_EQ(lstSearch->count(), 0);

    txtSearch->setText(QStringLiteral("Regedit"));
    child<QPushButton>(window, "cmdListTopics")->click();
    ASSERT_EQ(lstSearch->count(), 1);
    EXPECT_EQ(lstSearch->item(0)->text(), QStringLiteral("Sprache und Einstellungen aus Windows"));
    // Emitted by hand, as activating the item with Enter or a double-click would, which opens its
    // page.
    emit lstSearch->itemActivated(lstSearch->item(0));
    EXPECT_EQ(window->currentPage(), QStringLiteral("/language.htm"));
    EXPECT_TRUE(window->findChild<nv::ui::HelpBrowser*>()->toPlainText().contains(
        QStringLiteral("narravox-reg import")));
}

TEST_F(HelpViewerTest, IndexTypeAheadSelectsTheFirstMatchingKeyword) {
    nv::help::HelpBook book;
    ASSERT_NO_FATAL_FAILURE(openBook(QStringLiteral("en"), &book));
    nv::ui::HelpWindow window(book);
    window.showCommand(nv::ui::HelpIndex);
    auto* txtIndex = child<QLineEdit>(&window, "txtIndex");
    auto* lstIndex = child<QListWidget>(&window, "lstIndex");
    // "v" and "vol" pick the first keyword with that start. The upper-case "NARRAVOX-S" still
    // finds narravox-say, so case does not matter. "zzz" matches nothing and leaves the previous
    // selection as it was.
    const std::pair<const char*, const char*> cases[] = {
        {"v", "Voice"}, {"vol", "Volume"}, {"NARRAVOX-S", "narravox-say"}, {"zzz", "narravox-say"}};
    for (const auto& [typed, selected] : cases) {
        txtIndex->setText(QString::fromLatin1(typed));
        // setText does not emit textEdited, so the signal is sent as typing would send it.
        emit txtIndex->textEdited(txtIndex->text());
        ASSERT_NE(lstIndex->currentItem(), nullptr) << typed;
        EXPECT_EQ(lstIndex->currentItem()->text(), QString::fromLatin1(selected)) << typed;
    }
    // Enter opens the page of the selected keyword.
    emit txtIndex->returnPressed();
    EXPECT_EQ(window.currentPage(), QStringLiteral("/say.htm"));
}

TEST_F(HelpViewerTest, LinksStayInTheBookAndOutsideAddressesGoToTheShell) {
    nv::help::HelpBook book;
    ASSERT_NO_FATAL_FAILURE(openBook(QStringLiteral("en"), &book));
    nv::ui::HelpWindow window(book);
    auto* page = window.findChild<nv::ui::HelpBrowser*>();
    auto* cmdBack = child<QPushButton>(&window, "cmdBack");
    auto* cmdForward = child<QPushButton>(&window, "cmdForward");
    // With no history yet there is nothing to go back to.
    EXPECT_FALSE(cmdBack->isEnabled());

    // Relative names resolve inside the book.
    window.openLink(QUrl(QStringLiteral("options.htm")));
    window.openLink(QUrl(QStringLiteral("options_agent.htm")));
    EXPECT_EQ(window.currentPage(), QStringLiteral("/options_agent.htm"));
    EXPECT_EQ(child<QTreeWidget>(&window, "tvContents")->currentItem()->text(0),
              QStringLiteral("Agent"))
        << "the contents show where the page is";
    cmdBack->click();
    EXPECT_EQ(window.currentPage(), QStringLiteral("/options.htm"));
    ASSERT_TRUE(cmdForward->isEnabled());
    cmdForward->click();
    EXPECT_EQ(window.currentPage(), QStringLiteral("/options_agent.htm"));

    // Pictures come from the book, relative to the page that shows them.
    window.openLink(QUrl(QStringLiteral("index.htm")));
    // The picture is looked up in the book, relative to the current page.
    EXPECT_FALSE(
        page->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("images/readout.png")))
            .value<QPixmap>()
            .isNull());
    // A file address outside the book gives an invalid value, not a picture.
    EXPECT_FALSE(
        page->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("file:///etc/passwd")))
            .isValid());

    // A missing page still becomes the current page and shows a not-found text.
    window.openLink(QUrl(QStringLiteral("no-such-page.htm")));
    EXPECT_TRUE(page->toPlainText().contains(QStringLiteral("is not in this help file")));
    // Neither outside address changes the page. Only the web address is traced as handed to the
    // shell; the file address is dropped without a trace.
    window.openLink(QUrl(QStringLiteral("https://github.com/espeak-ng/espeak-ng")));
    window.openLink(QUrl(QStringLiteral("file:///etc/passwd")));
    EXPECT_EQ(window.currentPage(), QStringLiteral("/no-such-page.htm"));
    EXPECT_EQ(traceLines(),
              QStringList{QStringLiteral("link.open\thttps://github.com/espeak-ng/espeak-ng")});
}

TEST_F(HelpViewerTest, AFileThatCannotBeShownIsReportedAndOpensNothing) {
    QFile built(builtHelpFile(QStringLiteral("de")));
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    // Half of the built German book, saved under a German book name; its message below comes in
    // German, and those for the other files in English.
    const QString truncated = dir.filePath(QStringLiteral("Narravox_de.chm"));
    QFile copy(truncated);
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(built.read(built.size() / 2));
    copy.close();
    const QString notHelp = dir.filePath(QStringLiteral("Narravox_en.chm"));
    QFile text(notHelp);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(300, 'x'));
    text.close();
    const QString missing = dir.filePath(QStringLiteral("missing.chm"));
    const QString folder = dir.filePath(QStringLiteral("folder.chm"));
    ASSERT_TRUE(QDir().mkdir(folder));

    // One answer for each box that comes up, taken in turn.
    qputenv("NARRAVOX_AUTO_ANSWER", "ok,ok,ok,");
    QString error;
    EXPECT_FALSE(nv::ui::showHelp(nullptr, truncated, nv::ui::HelpContents, &error));
    EXPECT_EQ(error, QStringLiteral("Die Hilfedatei %1 ist beschädigt oder unvollständig und "
                                    "kann nicht angezeigt werden.")
                         .arg(truncated));
    EXPECT_FALSE(nv::ui::showHelp(nullptr, notHelp, nv::ui::HelpIndex, &error));
    EXPECT_EQ(error, notHelp + QStringLiteral(" is not a help file that can be shown."));
    EXPECT_FALSE(nv::ui::showHelp(nullptr, folder, nv::ui::HelpContents, &error));
    EXPECT_EQ(error, QStringLiteral("The help file %1 cannot be read (no permission, or it is a "
                                    "folder).")
                         .arg(folder));
    EXPECT_FALSE(nv::ui::showHelp(nullptr, missing, nv::ui::HelpSearch, &error));
    EXPECT_TRUE(error.contains(missing));
    EXPECT_TRUE(error.contains(QLatin1String("could not be found")));
    EXPECT_TRUE(helpWindows().isEmpty());

    const QStringList lines = traceLines();
    // Each of the three files that exist gives a help line followed by a box line. The missing
    // file gives only its help line and no box.
    ASSERT_EQ(lines.size(), 7) << "a box for each file that is there; the caller reports a "
                                  "missing one";
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("msgbox\tNarravox-Hilfe\t16\tDie Hilfedatei")));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("msgbox\tNarravox Help\t16\t")));
    EXPECT_TRUE(lines[5].startsWith(QStringLiteral("msgbox\tNarravox Help\t16\t")));
    // HelpSearch appears in the trace as its number, 3.
    EXPECT_EQ(lines[6], QStringLiteral("help\t%1\t3").arg(missing));
}

// EXPECT rather than ASSERT, because this helper returns a value; a failed open is recorded and
// the book is still returned.
nv::help::HelpBook bookOf(const QByteArray& file) {
    nv::help::HelpBook opened;
    EXPECT_EQ(opened.open(file), nv::help::ChmError::None);
    return opened;
}

TEST_F(HelpViewerTest, ContentsNestedThousandsDeepBuildAShallowTreeOpenedAtTheTop) {
    // Opening every level of 30 000 once overflowed the stack.
    nv::ui::HelpWindow window(
        bookOf(nv::test::chm::helpBook("<p>x</p>", nv::test::chm::nestedContents(30'000))));
    auto* tree = child<QTreeWidget>(&window, "tvContents");
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    int depth = 1;
    QTreeWidgetItem* item = tree->topLevelItem(0);
    std::vector<bool> expanded;
    // Follows the last child at each level down to a leaf, counting levels and noting which are
    // expanded.
    for (; item->childCount() > 0; item = item->child(item->childCount() - 1), ++depth)
        expanded.push_back(item->isExpanded());
    // The nesting is cut off at kMaxSiteMapLevel below the top level.
    EXPECT_EQ(depth, nv::help::kMaxSiteMapLevel + 1);
    // Entries nested deeper are laid out side by side under the deepest parent: 30 000 minus the
    // kMaxSiteMapLevel entries placed above them.
    EXPECT_EQ(item->parent()->childCount(), 30'000 - nv::help::kMaxSiteMapLevel)
        << "the deeper entries are kept at the deepest level";
    EXPECT_EQ(expanded.size(), size_t(depth - 1));
    // Only the top two levels open expanded.
    for (size_t level = 0; level < expanded.size(); ++level)
        EXPECT_EQ(expanded[level], level < 2) << "level " << level;
    EXPECT_EQ(window.currentPage(), QStringLiteral("/index.htm"));
}

TEST_F(HelpViewerTest, PicturesAreDecodedOncePerFileAndWithinTheirBudget) {
    using nv::test::chm::blackPng;
    QByteArray names;
    // Thirty names that differ only in their query all point to one file.
    for (int i = 1; i <= 30; ++i)
        names += "<img src=\"b.png?" + QByteArray::number(i) + "\">";
    const QByteArray fourBig = "<img src=c1.png><img src=c2.png><img src=c3.png><img src=c4.png>";
    const QByteArray book = nv::test::chm::helpBook(
        "<p>" + names + "<img src=huge.png></p>", nv::test::chm::simpleContents(),
        {{"/b.png", blackPng(100, 50)},
         {"/huge.png", blackPng(5000, 5000)},
         {"/c1.png", blackPng(2048, 2048)},
         {"/c2.png", blackPng(2048, 2048)},
         {"/c3.png", blackPng(2048, 2048)},
         {"/c4.png", blackPng(2048, 2048)},
         {"/c5.png", blackPng(2048, 2048)},
         {"/d1.png", blackPng(4096, 4096)},
         {"/d2.png", blackPng(4096, 4096)},
         {"/four.htm", "<p>" + fourBig + "<img src=c5.png></p>"},
         {"/d1.htm", "<img src=d1.png>"},
         {"/d2.htm", "<img src=d2.png>"},
         {"/empty.htm", "<p>No pictures</p>"}});
    nv::ui::HelpWindow window(bookOf(book));
    auto* page = window.findChild<nv::ui::HelpBrowser*>();
    const auto picture = [&](const char* name) {
        return page->loadResource(QTextDocument::ImageResource, QUrl(QString::fromLatin1(name)));
    };

    const QPixmap first = picture("b.png?1").value<QPixmap>();
    ASSERT_EQ(first.size(), QSize(100, 50));
    // A query, a fragment, a leading "./" and a change of case all give back the same decoded
    // pixmap.
    for (const char* name : {"b.png?30", "b.png#x", "./B.PNG"})
        EXPECT_EQ(picture(name).value<QPixmap>().cacheKey(), first.cacheKey())
            << name << ": one picture, however named";
    // 5000 × 5000 is 25 million pixels, more than one page is allowed.
    EXPECT_FALSE(picture("huge.png").isValid()) << "25 million pixels are too many for a page";
    EXPECT_FALSE(picture("missing.png").isValid());

    // 4 × 2048² pixels fill a page; the fifth picture is refused, again on the page's next
    // showing.
    for (const char* shown : {"four.htm", "empty.htm", "four.htm"}) {
        window.openLink(QUrl(QString::fromLatin1(shown)));
        for (const char* name : {"c1.png", "c2.png", "c3.png", "c4.png"})
            EXPECT_EQ(picture(name).value<QPixmap>().width(), 2048) << shown << " " << name;
        EXPECT_FALSE(picture("c5.png").isValid()) << shown;
    }
    // Pages of 64 MB pictures each, one after the other: the pictures of pages left behind
    // make room.
    for (const char* shown : {"d1.htm", "d2.htm", "d1.htm"}) {
        window.openLink(QUrl(QString::fromLatin1(shown)));
        // Each page shows the picture with the same base name.
        const QByteArray name = QByteArray(shown).replace(".htm", ".png");
        EXPECT_EQ(picture(name.constData()).value<QPixmap>().width(), 4096) << shown;
    }
}

} // namespace
