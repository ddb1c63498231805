/*
 * Maps a style number to one Qt style sheet that styles the menu bar, its drop-down menus and the
 * toolbar together, so a single setStyleSheet call restyles all three. Each look is a fixed string
 * and nothing is computed at run time. Numbers 0, 2 and 3 each have their own sheet. Every other
 * value, including 1 and numbers outside 0 to 3, falls to the default case, which agrees with the
 * model's setStyleNumber turning unknown numbers into 1.
 */
#include "ui/CommandBarLooks.h"

#include "ui/CommandBarModel.h"

namespace nv::ui {

// The number is not checked here, because the default case already takes anything that is not 0, 2
// or 3.
QString commandBarStyleSheet(int style) {
    switch (style) {
    // Look 0: menu items have a 28px left padding, and the separator has the same 28px left
    // margin, so separators start where item text starts. Highlights use a fill with a one-pixel
    // frame, the same for bar items, menu items and hovered tool buttons.
    case kLookOfficeXP:
        return QStringLiteral(
            "QMenuBar, QToolBar { background: #f6f5f0; border: none; }"
            "QMenuBar::item { padding: 3px 8px; color: black; }"
            "QMenuBar::item:selected { background: #c1d2ee; border: 1px solid #316ac5; }"
            "QMenu { background: #fcfcf9; border: 1px solid #8a867a; }"
            "QMenu::item { padding: 4px 24px 4px 28px; color: black; }"
            "QMenu::item:selected { background: #c1d2ee; border: 1px solid #316ac5; }"
            "QMenu::item:disabled { color: #a0a0a0; }"
            "QMenu::separator { height: 1px; background: #c5c2b8; margin: 2px 4px 2px 28px; }"
            "QToolBar { padding: 2px; spacing: 2px; }"
            "QToolButton { border: 1px solid transparent; padding: 2px; }"
            "QToolButton:hover { background: #c1d2ee; border: 1px solid #316ac5; }");
    // Look 2: the bars are dark, so bar items and menu items set their text colour explicitly, and
    // disabled items get their own colour. The toolbar adds a bottom border that the light looks
    // do not set.
    case kLookMoney:
        return QStringLiteral(
            "QMenuBar, QToolBar { background: #3b4a5e; border: none; }"
            "QMenuBar::item { padding: 3px 8px; color: #f0f0f0; }"
            "QMenuBar::item:selected { background: #6f8fb8; color: white; }"
            "QMenu { background: #45566c; border: 1px solid #202a36; }"
            "QMenu::item { padding: 4px 24px 4px 28px; color: #f0f0f0; }"
            "QMenu::item:selected { background: #6f8fb8; }"
            "QMenu::item:disabled { color: #8d9aab; }"
            "QMenu::separator { height: 1px; background: #6d7d91; margin: 2px 4px; }"
            "QToolBar { padding: 2px; spacing: 2px; border-bottom: 1px solid #202a36; }"
            "QToolButton { border: 1px solid transparent; border-radius: 3px; padding: 2px; }"
            "QToolButton:hover { background: #6f8fb8; border: 1px solid #a9c1e0; }");
    // Look 3 draws raised and sunken edges with outset and inset borders instead of fills. The
    // separator is two 1px lines, dark over light, in a 2px height. A tool button is outset on
    // hover and inset while pressed; this is the only look that styles :pressed.
    case kLookWindows:
        return QStringLiteral("QMenuBar, QToolBar { background: #d4d0c8; border: none; }"
                              "QMenuBar::item { padding: 3px 8px; color: black; }"
                              "QMenuBar::item:selected { background: #0a246a; color: white; }"
                              "QMenu { background: #d4d0c8; border: 2px outset #ffffff; }"
                              "QMenu::item { padding: 3px 24px 3px 24px; color: black; }"
                              "QMenu::item:selected { background: #0a246a; color: white; }"
                              "QMenu::item:disabled { color: #808080; }"
                              "QMenu::separator { height: 2px; border-top: 1px solid #808080;"
                              " border-bottom: 1px solid white; margin: 2px 2px; }"
                              "QToolBar { padding: 2px; spacing: 1px; border-top: 1px solid white;"
                              " border-bottom: 1px solid #808080; }"
                              "QToolButton { border: 1px solid transparent; padding: 2px; }"
                              "QToolButton:hover { border: 1px outset white; }"
                              "QToolButton:pressed { border: 1px inset #808080; }");
    // The default, which is also look 1, is the only sheet with gradients, so QMenuBar and
    // QToolBar get separate rules instead of a shared one. Menu bar items are set transparent so
    // that the bar's gradient shows through them.
    default:
        return QStringLiteral(
            "QMenuBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #e3effe,"
            " stop:1 #c4dafa); border: none; }"
            "QMenuBar::item { padding: 3px 8px; color: black; background: transparent; }"
            "QMenuBar::item:selected { background: #ffe7a2; border: 1px solid #000080; }"
            "QMenu { background: #f6f6f6; border: 1px solid #002d96; }"
            "QMenu::item { padding: 4px 24px 4px 28px; color: black; }"
            "QMenu::item:selected { background: #ffeec2; border: 1px solid #000080; }"
            "QMenu::item:disabled { color: #8d8d8d; }"
            "QMenu::separator { height: 1px; background: #6a8ccb; margin: 2px 4px 2px 28px; }"
            "QToolBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ddecfe,"
            " stop:1 #81a9e2); border: none; border-bottom: 1px solid #3b619c;"
            " padding: 2px; spacing: 2px; }"
            "QToolButton { border: 1px solid transparent; border-radius: 2px; padding: 2px; }"
            "QToolButton:hover { background: #ffd58c; border: 1px solid #000080; }");
    }
}

} // namespace nv::ui
