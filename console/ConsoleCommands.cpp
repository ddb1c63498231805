/*
 * Turns the command table into the command-bar model and serves it afterwards. buildCommandBars
 * adds each row's entry and button to the menu bar, the drop-down bars and the toolbar.
 * localiseCommands, setEnabling and commandOf then work on the keys it added, scanning the same
 * rows.
 */
#include "ConsoleCommands.h"

#include <QAction>

#include <algorithm>
#include <vector>

namespace nv::console {
namespace {

using nv::ui::kButtonNormal;
using nv::ui::kButtonSeparator;

QString keyOf(const char* key) {
    return QString::fromLatin1(key);
}

// Both separator roles become separator items, and they are the only rows whose caption is not
// shown.
bool isSeparator(const Command& row) {
    return row.role == CommandRole::Separator || row.role == CommandRole::RecentSeparator;
}

// The rows with a toolbar button, in the toolbar's order.
std::vector<const Command*> buttonRows(CommandTable table) {
    std::vector<const Command*> rows;
    for (const Command& row : table)
        if (row.button)
            rows.push_back(&row);
    // stable_sort keeps table order among buttons with an equal buttonPlace.
    std::stable_sort(rows.begin(), rows.end(), [](const Command* a, const Command* b) {
        return a->buttonPlace < b->buttonPlace;
    });
    return rows;
}

} // namespace

void buildCommandBars(nv::ui::CommandBarModel& model, CommandTable table) {
    const QString menuBar = QStringLiteral("MENU");
    model.addBar(menuBar, QStringLiteral("Menu"));
    // The bar of the latest head: every non-head row goes into the menu opened by the head above
    // it.
    QString menu;
    for (const Command& row : table) {
        const QString key = keyOf(row.key);
        // The menu entry carries the row's shortcut; its toolbar button, added below under its own
        // key, gets none.
        model.addButton(key, row.icon, QString(),
                        isSeparator(row) ? kButtonSeparator : kButtonNormal, QString(),
                        row.shortcutKey, row.shortcutModifiers);
        if (!isSeparator(row))
            model.setShowCaption(key, true);
        if (row.role == CommandRole::Head) {
            menu = key + QStringLiteral("MENU");
            model.addBar(menu, QString());
            model.addToBar(menuBar, key);
            model.setSubBar(key, menu);
        } else {
            model.addToBar(menu, key);
        }
    }

    const QString toolBar = QStringLiteral("TOOLBAR");
    model.addBar(toolBar, QStringLiteral("Toolbar"));
    int group = -1;
    int separators = 0;
    for (const Command* row : buttonRows(table)) {
        // A separator goes in whenever the tens digit changes: places 11, 12, 21 give one line
        // between 12 and 21, named TOOLBAR:SEPARATOR1. Because group starts at -1, no line comes
        // before the first button.
        if (group >= 0 && row->buttonPlace / 10 != group) {
            const QString line = QStringLiteral("TOOLBAR:SEPARATOR%1").arg(++separators);
            model.addButton(line, -1, QString(), kButtonSeparator, QString(), 0, 0);
            model.addToBar(toolBar, line);
        }
        group = row->buttonPlace / 10;
        const QString key = keyOf(row->button);
        model.addButton(key, row->icon, QString(), kButtonNormal, QString(), 0, 0);
        model.addToBar(toolBar, key);
    }
}

void localiseCommands(nv::ui::CommandBarModel& model, CommandTable table) {
    for (const Command& row : table) {
        if (row.caption != TextNone)
            model.setCaption(keyOf(row.key), text(row.caption));
        // Every button gets a tooltip, even one whose tip is TextNone: that looks up index 0,
        // which no entry has, so its tooltip is empty.
        if (row.button)
            model.setToolTip(keyOf(row.button), text(row.tip));
    }
}

void setEnabling(nv::ui::CommandBarModel& model, CommandTable table, Enabling rule, bool on) {
    for (const Command& row : table) {
        if (row.enabling != rule)
            continue;
        model.setEnabled(keyOf(row.key), on);
        if (row.button)
            model.setEnabled(keyOf(row.button), on);
    }
}

// Linear scan; the first row whose entry key or button key equals the key wins.
const Command* commandOf(CommandTable table, const QString& key) {
    for (const Command& row : table)
        if (key == QLatin1String(row.key) || (row.button && key == QLatin1String(row.button)))
            return &row;
    return nullptr;
}

} // namespace nv::console
