#pragma once
// The editor's commands, one row each: the menu entry (its key is the entry's object name),
// the toolbar button that does the same, when the command may run and what it does. The
// menus, the toolbar, their enabling and the dispatch of clicks are all made from the rows,
// so each key is written once and a misspelt one cannot silently disable a command.

#include "ConsoleTexts.h"

#include "ui/CommandBarModel.h"

#include <QString>

#include <span>

namespace nv::console {

class frmMain;

// When a command may run; every row of one rule is switched together.
enum class Enabling {
    Always,
    DocumentChanged, // Save: there is something to save
    Reading,         // Stop
    NotReading,      // commands that would start a second use of the speech
    Selection,       // Cut, Copy
    ClipboardText,   // Paste
    UndoAvailable,
    RedoAvailable,
};

enum class CommandRole {
    Head,            // a menu's title in the menu bar; the rows after it are its entries
    Entry,           // an entry of the menu, and a toolbar button when `button` is given
    Separator,       // a line between entries
    RecentFile,      // the recent-file entries in order, captioned with their files
    RecentSeparator, // the line under them, shown only with them
};

struct Command {
    const char* key;
    CommandRole role = CommandRole::Entry;
    ConsoleText caption = TextNone;
    int icon = -1;       // index of the command icons, -1 none
    int shortcutKey = 0; // virtual-key code, 0 none
    int shortcutModifiers = nv::ui::kModCtrl;
    void (*run)(frmMain& window) = nullptr;
    Enabling enabling = Enabling::Always;
    const char* button = nullptr; // the toolbar button's key, nullptr for none
    int buttonPlace = 0;          // group * 10 + place: a line between groups
    ConsoleText tip = TextNone;   // the button's tooltip
};

using CommandTable = std::span<const Command>;

// Adds every row's menu entry and button, the menu bar "MENU" of the heads, a bar
// "<HEAD>MENU" dropping down from each head, and the bar "TOOLBAR".
void buildCommandBars(nv::ui::CommandBarModel& model, CommandTable table);

// Captions and tooltips in the current language (recent files keep theirs).
void localiseCommands(nv::ui::CommandBarModel& model, CommandTable table);

// Switches the entry and the button of every row of the rule.
void setEnabling(nv::ui::CommandBarModel& model, CommandTable table, Enabling rule, bool on);

// The row whose entry or button has the key; nullptr for none.
const Command* commandOf(CommandTable table, const QString& key);

} // namespace nv::console
