// The command bar component as the console builds it.
#include "ConsoleTestSupport.h"

#include "ui/CommandBarLooks.h"
#include "ui/CommandIcons.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QToolBar>
#include <QToolButton>

namespace nv::console::test {
namespace {

using nv::ui::CommandBarModel;

class CommandBarTest : public ConsoleTest {};

TEST_F(CommandBarTest, MenuShowsCaptionsAndToolbarIconsWithTooltips) {
    const auto window = start();
    QCoreApplication::processEvents();
    // The console puts the menu in bar 0 and the toolbar in bar 1; each accessor gives null for
    // the other kind, hence the asserts.
    QMenuBar* menu = window->bar(0)->menuBar();
    ASSERT_NE(menu, nullptr);
    QStringList heads;
    for (QAction* a : menu->actions())
        heads << a->text();
    EXPECT_EQ(heads, (QStringList{"&File", "&Edit", "&Help"}));
    QStringList fileMenu;
    // What the menu shows: the recent-file entries are hidden while there are none.
    for (QAction* a : menu->actions().first()->menu()->actions())
        if (a->isVisible())
            fileMenu << (a->isSeparator() ? QStringLiteral("-") : a->text());
    // Separators are written as "-" so the expected list shows where the groups break.
    EXPECT_EQ(fileMenu,
              (QStringList{"&New", "&Open...", "&Save", "Save &As...", "Save as au&dio...", "-",
                           "&Read out", "S&top reading", "Narravox opt&ions...", "-",
                           "&Program settings...", "-", "&Exit"}));

    QToolBar* tools = window->bar(1)->toolBar();
    ASSERT_NE(tools, nullptr);
    const QList<QAction*> buttons = tools->actions();
    // The count includes separator actions, which a toolbar lists among its actions too.
    EXPECT_EQ(buttons.size(), 15);
    // The toolbar button has its own TOOLBAR key apart from the FILE:OPTIONS menu entry; with an
    // icon only, its tooltip text must also be what a screen reader speaks.
    QAction* options = window->commands()->action(QStringLiteral("TOOLBAR:OPTIONS"));
    EXPECT_EQ(options->toolTip(), QStringLiteral("Narravox Options..."));
    auto* button = qobject_cast<QToolButton*>(tools->widgetForAction(options));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_FALSE(button->icon().isNull());
    EXPECT_EQ(button->accessibleName(), QStringLiteral("Narravox Options..."));
}

// Alt plus a letter reaches one entry: no two entries of a menu share an access key.
TEST_F(CommandBarTest, NoTwoEntriesOfAMenuShareAnAccessKey) {
    // A new window is started for each language so its menus are built from that language's
    // captions.
    for (const int base : {kEnglish, kGerman}) {
        fake.language = SHORT(base);
        const auto window = start();
        QCoreApplication::processEvents();
        QMenuBar* menu = window->bar(0)->menuBar();
        ASSERT_NE(menu, nullptr);
        // The first list holds the heads of the menu bar themselves, so their keys are checked
        // against each other as well as within each drop-down.
        QList<QList<QAction*>> menus = {menu->actions()};
        for (QAction* head : menu->actions())
            menus << head->menu()->actions();
        for (const QList<QAction*>& entries : menus) {
            QStringList keys;
            for (QAction* a : entries) {
                // Only the letter after the first ampersand counts, and case is ignored, so
                // "&File" and "&find" clash on f.
                const qsizetype amp = a->text().indexOf(QLatin1Char('&'));
                if (!a->isSeparator() && amp >= 0)
                    keys << a->text().mid(amp + 1, 1).toLower();
            }
            QStringList unique = keys;
            unique.removeDuplicates();
            EXPECT_EQ(unique.size(), keys.size()) << base << ": " << keys.join(' ').toStdString();
        }
    }
}

TEST_F(CommandBarTest, CommandsWithoutToolbarButtonOrIcon) {
    const auto window = start();
    // Each toolbar key is made from the menu key by swapping the part before the colon:
    // FILE:SAVEAS is looked for as TOOLBAR:SAVEAS, and none of these may be a button.
    for (const char* key : {"FILE:SAVEAS", "FILE:SAVEAUDIO", "HELP:INDEX", "HELP:SEARCH",
                            "HELP:ABOUT", "FILE:EXIT", "EDIT:SELECTALL"})
        EXPECT_FALSE(window->commands()
                         ->barButtons(QStringLiteral("TOOLBAR"))
                         .contains(QString::fromLatin1(key).section(':', 1).prepend("TOOLBAR:")))
            << key;
    // Select all must lack a picture even on its menu entry, not just on the toolbar.
    EXPECT_TRUE(window->commands()->action(QStringLiteral("EDIT:SELECTALL"))->icon().isNull());
}

// Every entry and button the bars show belongs to one row of the command table, which
// runs it: no key is spelt twice, and none is left without a command.
TEST_F(CommandBarTest, EveryEntryAndButtonRunsItsOwnRow) {
    const auto window = start();
    QStringList keys;
    for (const Command& row : frmMain::commandTable()) {
        keys << QString::fromLatin1(row.key);
        if (row.button)
            keys << QString::fromLatin1(row.button);
        // Only entries and recent-file rows run something; heads and any other role must leave run
        // null.
        const bool runs = row.role == CommandRole::Entry || row.role == CommandRole::RecentFile;
        EXPECT_EQ(row.run != nullptr, runs) << row.key;
        // A caption is required exactly for heads and entries, and forbidden for every other role.
        EXPECT_EQ(row.caption != TextNone,
                  row.role == CommandRole::Head || row.role == CommandRole::Entry)
            << row.key;
        if (row.button) {
            EXPECT_NE(row.tip, TextNone) << row.key;
        }
    }
    QStringList unique = keys;
    unique.removeDuplicates();
    // Keys and button names are checked together, so a button name equal to some row's key also
    // counts as a duplicate.
    EXPECT_EQ(unique.size(), keys.size()) << keys.join(' ').toStdString();

    // Everything the bars show, toolbar buttons and every drop-down entry, is looked up by its
    // object name, so each action's object name must be its row's key.
    QList<QAction*> shown = window->bar(1)->toolBar()->actions();
    for (QAction* head : window->bar(0)->menuBar()->actions())
        shown << head->menu()->actions();
    for (QAction* action : shown) {
        if (action->isSeparator())
            continue;
        const Command* row = commandOf(frmMain::commandTable(), action->objectName());
        ASSERT_NE(row, nullptr) << action->objectName().toStdString();
        EXPECT_NE(row->run, nullptr) << action->objectName().toStdString();
    }
    // An unknown key yields null rather than some default row.
    EXPECT_EQ(commandOf(frmMain::commandTable(), QStringLiteral("FILE:NONE")), nullptr);
}

// Each picture stands out from the bar of every look: enough of its pixels differ clearly
// in colour from the bar behind them.
TEST_F(CommandBarTest, IconsAreReadableInEveryLook) {
    // The backgrounds each picture is measured against, one colour per bar look.
    const QColor bars[] = {QColor("#c4dafa"), QColor("#f6f5f0"), QColor("#3b4a5e"),
                           QColor("#d4d0c8")};
    const QList<QIcon> icons = nv::ui::commandIcons(false);
    for (int i = 0; i < icons.size(); ++i) {
        const QImage image = icons[i].pixmap(16, 16).toImage();
        for (const QColor& bar : bars) {
            int opaque = 0, distinct = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    // Pixels at least half transparent are left out as part of the background.
                    if (c.alpha() < 128)
                        continue;
                    ++opaque;
                    const int dr = c.red() - bar.red(), dg = c.green() - bar.green(),
                              db = c.blue() - bar.blue();
                    // Distinct means a straight-line RGB distance of at least 100, compared
                    // squared to avoid a root: black on #d4d0c8 gives 212²+208²+200², far above
                    // 10000.
                    if (dr * dr + dg * dg + db * db >= 100 * 100)
                        ++distinct;
                }
            }
            // At least a quarter of the opaque pixels must be distinct, so 40 opaque pixels need
            // 10; an icon with no opaque pixels passes as 0 ≥ 0.
            EXPECT_GE(distinct * 4, opaque) << "icon " << i << " on " << bar.name().toStdString();
        }
    }
}

TEST_F(CommandBarTest, FourStylesAreFourLooks) {
    QSet<QString> looks;
    // The set keeps only differing sheets, so four members mean styles 0 to 3 all differ.
    for (int style = 0; style <= 3; ++style)
        looks.insert(nv::ui::commandBarStyleSheet(style));
    EXPECT_EQ(looks.size(), 4);
    CommandBarModel model;
    // A style number out of range becomes 1 rather than being clamped to 3.
    model.setStyleNumber(7);
    EXPECT_EQ(model.styleNumber(), 1);
}

TEST_F(CommandBarTest, ClicksByKeyOnlyForEnabledKnownButtons) {
    CommandBarModel model;
    QStringList clicks;
    QObject::connect(&model, &CommandBarModel::ButtonClick, &model,
                     [&clicks](const QString& key) { clicks << key; });
    // The 'A' argument gives the action the shortcut Ctrl+A; 0 leaves it with none.
    model.addButton(QStringLiteral("A"), -1, QStringLiteral("&A"), 0, QString(), 'A', 2);
    model.addButton(QStringLiteral("B"), -1, QStringLiteral("&B"), 0, QString(), 0, 2);
    model.setEnabled(QStringLiteral("B"), false);
    // Clicks on the disabled B and the unknown NONE emit nothing, while triggering A's action
    // emits like a click, hence A twice.
    model.click(QStringLiteral("A"));
    model.click(QStringLiteral("B"));
    model.click(QStringLiteral("NONE"));
    model.action(QStringLiteral("A"))->trigger();
    EXPECT_EQ(clicks, (QStringList{"A", "A"}));
    EXPECT_EQ(model.action(QStringLiteral("A"))->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+A")));
    EXPECT_TRUE(model.action(QStringLiteral("B"))->shortcut().isEmpty());
}

// X opens the sub-bar LOOP, which holds X again, so following sub-bars naively would never end;
// building the main menu must stop and still give a menu bar.
TEST_F(CommandBarTest, SubBarsThatNameEachOtherDoNotNestForever) {
    CommandBarModel model;
    nv::ui::CommandBar element(&model);
    model.addButton(QStringLiteral("X"), -1, QStringLiteral("X"), 0, QString(), 0, 0);
    model.addBar(QStringLiteral("MENU"), QStringLiteral("Menu"));
    model.addBar(QStringLiteral("LOOP"), QString());
    model.addToBar(QStringLiteral("MENU"), QStringLiteral("X"));
    model.addToBar(QStringLiteral("LOOP"), QStringLiteral("X"));
    model.setSubBar(QStringLiteral("X"), QStringLiteral("LOOP"));
    element.setMainMenu(true);
    element.setBar(QStringLiteral("MENU"));
    EXPECT_NE(element.menuBar(), nullptr);
}

} // namespace
} // namespace nv::console::test
