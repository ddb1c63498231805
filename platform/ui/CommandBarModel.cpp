/*
 * Keeps buttons and bars in two maps keyed by string. Each button owns one QAction parented to the
 * model, so every element that shows the action shares its text, tooltip, enabled state and
 * shortcut. Changes to a button's caption flag, its sub-bar or a bar's contents emit
 * structureChanged, and a style change emits styleChanged. Every click path, whether the action is
 * triggered or click is called directly, ends in click, which emits ButtonClick only for a known,
 * enabled key. Setters given an unknown key do nothing.
 */
#include "ui/CommandBarModel.h"

#include <QAction>
#include <QKeySequence>

namespace nv::ui {
namespace {

// Converts virtual-key codes to Qt keys by range offset. For example, 'C' (67) gives Qt::Key_A +
// 2, and 114 gives Qt::Key_F1 + 2, which is F3.
QKeySequence shortcutOf(int keyCode, int modifiers) {
    int key = 0;
    if (keyCode >= 'A' && keyCode <= 'Z')
        key = Qt::Key_A + (keyCode - 'A');
    else if (keyCode >= '0' && keyCode <= '9')
        key = Qt::Key_0 + (keyCode - '0');
    else if (keyCode >= 112 && keyCode <= 123)
        key = Qt::Key_F1 + (keyCode - 112);
    else if (keyCode == 27)
        key = Qt::Key_Escape;
    // Any other code, including 0, returns an empty sequence and ignores the modifiers; setting an
    // empty sequence leaves the action without a shortcut.
    if (key == 0)
        return {};
    // Each modifier bit maps to one Qt modifier, and bits other than 1, 2 and 4 are dropped. For
    // example, key 83 with modifiers 3 gives Shift+Ctrl+S.
    int mods = 0;
    if (modifiers & kModShift)
        mods |= Qt::ShiftModifier;
    if (modifiers & kModCtrl)
        mods |= Qt::ControlModifier;
    if (modifiers & kModAlt)
        mods |= Qt::AltModifier;
    return QKeySequence(key | mods);
}

} // namespace

CommandBarModel::CommandBarModel(QObject* parent) : QObject(parent) {}

QAction* CommandBarModel::addButton(const QString& key, int iconIndex, const QString& caption,
                                    int style, const QString& toolTip, int shortcutKey,
                                    int shortcutModifiers) {
    // A duplicate key returns the existing action unchanged and discards the new caption, icon,
    // style and shortcut, so addButton cannot be used to update a button.
    if (const Button* existing = find(key))
        return existing->action;
    auto* action = new QAction(caption, this);
    action->setObjectName(key);
    action->setToolTip(toolTip);
    // A separator still gets a real QAction and a map entry, so it can be added to bars like any
    // other key.
    action->setSeparator(style == kButtonSeparator);
    action->setShortcut(shortcutOf(shortcutKey, shortcutModifiers));
    // An index outside the current image list leaves the action without an icon. The index is
    // still stored, so a later setImageList that is long enough supplies the icon.
    if (iconIndex >= 0 && iconIndex < icons_.size())
        action->setIcon(icons_[iconIndex]);
    // The key is captured by value and the lambda goes through click, so a triggered action passes
    // the same enabled check as a direct call.
    connect(action, &QAction::triggered, this, [this, key] { click(key); });
    buttons_[key] = Button{action, iconIndex, style, false, QString()};
    return action;
}

// Returns a pointer into the map. std::map nodes do not move, so the pointer stays valid until
// that entry is erased, and nothing in this class erases buttons.
const CommandBarModel::Button* CommandBarModel::find(const QString& key) const {
    const auto it = buttons_.find(key);
    return it == buttons_.end() ? nullptr : &it->second;
}

bool CommandBarModel::hasButton(const QString& key) const {
    return find(key) != nullptr;
}

QAction* CommandBarModel::action(const QString& key) const {
    const Button* b = find(key);
    return b ? b->action : nullptr;
}

int CommandBarModel::buttonStyle(const QString& key) const {
    const Button* b = find(key);
    return b ? b->style : kButtonNormal;
}

// The find check guards the operator[] below, which would otherwise insert a default Button with a
// null action for an unknown key.
void CommandBarModel::setShowCaption(const QString& key, bool show) {
    if (find(key)) {
        buttons_[key].showCaption = show;
        emit structureChanged();
    }
}

bool CommandBarModel::showCaption(const QString& key) const {
    const Button* b = find(key);
    return b && b->showCaption;
}

void CommandBarModel::setCaption(const QString& key, const QString& caption) {
    if (QAction* a = action(key))
        a->setText(caption);
}

QString CommandBarModel::caption(const QString& key) const {
    const QAction* a = action(key);
    return a ? a->text() : QString();
}

void CommandBarModel::setToolTip(const QString& key, const QString& toolTip) {
    if (QAction* a = action(key))
        a->setToolTip(toolTip);
}

QString CommandBarModel::toolTip(const QString& key) const {
    const QAction* a = action(key);
    return a ? a->toolTip() : QString();
}

void CommandBarModel::setEnabled(const QString& key, bool enabled) {
    if (QAction* a = action(key))
        a->setEnabled(enabled);
}

bool CommandBarModel::isEnabled(const QString& key) const {
    const QAction* a = action(key);
    return a && a->isEnabled();
}

// The bar key is stored as given. It does not have to name an existing bar, and subBar returns it
// either way.
void CommandBarModel::setSubBar(const QString& key, const QString& barKey) {
    if (find(key)) {
        buttons_[key].subBar = barKey;
        emit structureChanged();
    }
}

QString CommandBarModel::subBar(const QString& key) const {
    const Button* b = find(key);
    return b ? b->subBar : QString();
}

// Adding a bar key that already exists keeps its title and buttons and emits nothing.
void CommandBarModel::addBar(const QString& barKey, const QString& title) {
    if (!hasBar(barKey)) {
        bars_[barKey] = Bar{title, {}};
        emit structureChanged();
    }
}

bool CommandBarModel::hasBar(const QString& barKey) const {
    return bars_.count(barKey) != 0;
}

QString CommandBarModel::barTitle(const QString& barKey) const {
    const auto it = bars_.find(barKey);
    return it == bars_.end() ? QString() : it->second.title;
}

// Both the bar and the button must already exist. The same button may be appended more than once
// and then appears once per append.
void CommandBarModel::addToBar(const QString& barKey, const QString& buttonKey) {
    const auto it = bars_.find(barKey);
    if (it == bars_.end() || !hasButton(buttonKey))
        return;
    it->second.buttons.append(buttonKey);
    emit structureChanged();
}

QStringList CommandBarModel::barButtons(const QString& barKey) const {
    const auto it = bars_.find(barKey);
    return it == bars_.end() ? QStringList() : it->second.buttons;
}

// Replaces the list and reapplies each button's stored index, clearing the icon of any button
// whose index no longer fits.
void CommandBarModel::setImageList(const QList<QIcon>& icons) {
    icons_ = icons;
    for (auto& [key, button] : buttons_)
        button.action->setIcon(button.icon >= 0 && button.icon < icons_.size() ? icons_[button.icon]
                                                                               : QIcon());
}

// Values 0 to 3 are kept; for example, 7 or -1 become 1. styleChanged is emitted even when the
// number does not change.
void CommandBarModel::setStyleNumber(int style) {
    style_ = style >= kLookOfficeXP && style <= kLookWindows ? style : kLookOffice2003;
    emit styleChanged(style_);
}

// isEnabled reads the action's own state, so a button disabled through setEnabled, or through its
// QAction directly, raises nothing.
void CommandBarModel::click(const QString& key) {
    if (hasButton(key) && isEnabled(key))
        emit ButtonClick(key);
}

} // namespace nv::ui
