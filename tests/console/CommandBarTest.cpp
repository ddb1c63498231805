// The command bar component as the console builds it.
#include "ConsoleTestSupport.h"

#include "ui/CommandBarLooks.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QToolBar>
#include <QToolButton>

namespace console::test {
namespace {

using nv::ui::CommandBarModel;

class CommandBarTest : public ConsoleTest {};

TEST_F(CommandBarTest, MenuShowsCaptionsAndToolbarIconsWithTooltips) {
    const auto window = start();
    QCoreApplication::processEvents();
    QMenuBar* menu = window->bar(0)->menuBar();
    ASSERT_NE(menu, nullptr);
    QStringList heads;
    for (QAction* a : menu->actions())
        heads << a->text();
    EXPECT_EQ(heads, (QStringList{"&File", "&Edit", "&Help"}));
    QStringList fileMenu;
    for (QAction* a : menu->actions().first()->menu()->actions())
        fileMenu << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(fileMenu,
              (QStringList{"&New", "&Open...", "&Save", "Save &As...", "-", "&Read out",
                           "Narravox &options...", "-", "&Program settings...", "-", "&Exit"}));

    QToolBar* tools = window->bar(1)->toolBar();
    ASSERT_NE(tools, nullptr);
    const QList<QAction*> buttons = tools->actions();
    EXPECT_EQ(buttons.size(), 14);
    QAction* options = window->commands()->action(QStringLiteral("TOOLBAR:OPTIONS"));
    EXPECT_EQ(options->toolTip(), QStringLiteral("Narravox Options..."));
    auto* button = qobject_cast<QToolButton*>(tools->widgetForAction(options));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_FALSE(button->icon().isNull());
    EXPECT_EQ(button->accessibleName(), QStringLiteral("Narravox Options..."));
}

TEST_F(CommandBarTest, CommandsWithoutToolbarButtonOrIcon) {
    const auto window = start();
    for (const char* key :
         {"FILE:SAVEAS", "HELP:INDEX", "HELP:SEARCH", "HELP:ABOUT", "FILE:EXIT", "EDIT:SELECTALL"})
        EXPECT_FALSE(window->commands()
                         ->barButtons(QStringLiteral("TOOLBAR"))
                         .contains(QString::fromLatin1(key).section(':', 1).prepend("TOOLBAR:")))
            << key;
    EXPECT_TRUE(window->commands()->action(QStringLiteral("EDIT:SELECTALL"))->icon().isNull());
}

TEST_F(CommandBarTest, FourStylesAreFourLooks) {
    QSet<QString> looks;
    for (int style = 0; style <= 3; ++style)
        looks.insert(nv::ui::commandBarStyleSheet(style));
    EXPECT_EQ(looks.size(), 4);
    CommandBarModel model;
    model.setStyleNumber(7);
    EXPECT_EQ(model.styleNumber(), 1);
}

TEST_F(CommandBarTest, ClicksByKeyOnlyForEnabledKnownButtons) {
    CommandBarModel model;
    QStringList clicks;
    QObject::connect(&model, &CommandBarModel::ButtonClick, &model,
                     [&clicks](const QString& key) { clicks << key; });
    model.addButton(QStringLiteral("A"), -1, QStringLiteral("&A"), 0, QString(), 'A', 2);
    model.addButton(QStringLiteral("B"), -1, QStringLiteral("&B"), 0, QString(), 0, 2);
    model.setEnabled(QStringLiteral("B"), false);
    model.click(QStringLiteral("A"));
    model.click(QStringLiteral("B"));
    model.click(QStringLiteral("NONE"));
    model.action(QStringLiteral("A"))->trigger();
    EXPECT_EQ(clicks, (QStringList{"A", "A"}));
    EXPECT_EQ(model.action(QStringLiteral("A"))->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+A")));
    EXPECT_TRUE(model.action(QStringLiteral("B"))->shortcut().isEmpty());
}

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
} // namespace console::test
