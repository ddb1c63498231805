/*
 * Shows one bar of a shared CommandBarModel, throwing its widgets away and building them again
 * whenever the bar, its kind or the model's structure changes. rebuild makes either a non-native
 * QMenuBar whose sub-bars become QMenus built recursively by buildMenu, or a QToolBar with one
 * button per entry; both hold the model's own QAction objects, so triggers, texts and enabled
 * states follow the model. Structure changes are gathered into one queued rebuild, style changes
 * only set the style sheet again, and applyNames gives the accessible names after each rebuild.
 */
#include "ui/CommandBar.h"

#include "ui/CommandBarLooks.h"
#include "ui/CommandBarModel.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace nv::ui {
namespace {

// Sub-bars that name each other would otherwise nest without end.
constexpr int kMaxMenuDepth = 8;

} // namespace

CommandBar::CommandBar(CommandBarModel* model, QWidget* parent) : QWidget(parent), model_(model) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Many structure changes come in a row while bars are built: rebuild once after them.
    connect(model_, &CommandBarModel::structureChanged, this, [this] {
        if (!rebuildQueued_) {
            rebuildQueued_ = true;
            QTimer::singleShot(0, this, &CommandBar::rebuild);
        }
    });
    connect(model_, &CommandBarModel::styleChanged, this, &CommandBar::applyLook);
    applyLook();
}

void CommandBar::setBar(const QString& barKey) {
    bar_ = barKey;
    rebuild();
}

void CommandBar::setMainMenu(bool mainMenu) {
    mainMenu_ = mainMenu;
    rebuild();
}

void CommandBar::setStyleNumber(int style) {
    model_->setStyleNumber(style);
}

void CommandBar::setImageList(const QList<QIcon>& icons) {
    model_->setImageList(icons);
}

int CommandBar::styleNumber() const {
    return model_->styleNumber();
}

// depth is 1 for the menu bar's drop-downs; at kMaxMenuDepth a key with a sub-bar becomes a plain
// entry, so at most eight menus nest.
QMenu* CommandBar::buildMenu(const QString& barKey, int depth) {
    auto* menu = new QMenu(this);
    for (const QString& key : model_->barButtons(barKey)) {
        QAction* action = model_->action(key);
        const QString sub = model_->subBar(key);
        if (!sub.isEmpty() && depth < kMaxMenuDepth) {
            QMenu* subMenu = buildMenu(sub, depth + 1);
            subMenu->setTitle(action->text());
            // With subMenu as context, the connection ends when the menu is deleted; title and
            // enabled state follow the action's later changes.
            connect(action, &QAction::changed, subMenu, [subMenu, action] {
                subMenu->setTitle(action->text());
                subMenu->setEnabled(action->isEnabled());
            });
            menu->addMenu(subMenu);
        } else {
            menu->addAction(action);
        }
    }
    return menu;
}

void CommandBar::rebuild() {
    rebuildQueued_ = false;
    // Deleting the old widgets also ends the connections that use their buttons and menu-bar
    // entries as context.
    delete menuBar_;
    delete toolBar_;
    menuBar_ = nullptr;
    toolBar_ = nullptr;
    // Actions added to this widget for their shortcuts are detached, so the old bar's shortcuts
    // stop; the actions stay with the model.
    for (QAction* old : actions())
        removeAction(old);
    // An empty bar key shows nothing.
    if (bar_.isEmpty())
        return;
    if (mainMenu_) {
        menuBar_ = new QMenuBar(this);
        // Keeps the menu bar inside this widget instead of handing it to a platform menu bar.
        menuBar_->setNativeMenuBar(false);
        menuBar_->setAccessibleName(model_->barTitle(bar_));
        for (const QString& key : model_->barButtons(bar_)) {
            QAction* action = model_->action(key);
            const QString sub = model_->subBar(key);
            if (!sub.isEmpty()) {
                QMenu* menu = buildMenu(sub, 1);
                menu->setTitle(action->text());
                // head is the menu bar's own entry for the menu, kept in step with the model's
                // action below.
                QAction* head = menuBar_->addMenu(menu);
                connect(action, &QAction::changed, head, [head, action] {
                    head->setText(action->text());
                    head->setEnabled(action->isEnabled());
                });
                // Shortcuts of the drop-down entries work while their menu is closed.
                addActions(menu->actions());
            } else {
                menuBar_->addAction(action);
            }
        }
        layout()->addWidget(menuBar_);
    } else {
        // Named when made: Qt's accessible toolbar keeps the title it was made with.
        toolBar_ = new QToolBar(shownName(), this);
        toolBar_->setIconSize(QSize(16, 16));
        toolBar_->setMovable(false);
        for (const QString& key : model_->barButtons(bar_)) {
            QAction* action = model_->action(key);
            toolBar_->addAction(action);
            // Only a button the toolbar made as a QToolButton gets the caption style and name;
            // anything else keeps the defaults.
            if (auto* button = qobject_cast<QToolButton*>(toolBar_->widgetForAction(action))) {
                button->setToolButtonStyle(model_->showCaption(key) ? Qt::ToolButtonTextBesideIcon
                                                                    : Qt::ToolButtonIconOnly);
                // The tooltip becomes the spoken name, so an icon-only button is not left unnamed.
                button->setAccessibleName(action->toolTip());
                connect(action, &QAction::changed, button,
                        [button, action] { button->setAccessibleName(action->toolTip()); });
            }
        }
        layout()->addWidget(toolBar_);
    }
    // New widgets get the style sheet and the names only here, after they exist.
    applyLook();
    applyNames();
}

void CommandBar::setBarName(const QString& name) {
    // An unchanged name returns early, which spares a toolbar a rebuild.
    if (name == barName_)
        return;
    barName_ = name;
    // A screen reader would go on hearing a toolbar's first title: a new one takes the name.
    if (toolBar_)
        rebuild();
    else
        applyNames();
}

void CommandBar::setOverflowName(const QString& name) {
    overflowName_ = name;
    applyNames();
}

QString CommandBar::shownName() const {
    return barName_.isEmpty() ? model_->barTitle(bar_) : barName_;
}

void CommandBar::applyNames() {
    const QString name = shownName();
    setAccessibleName(name);
    if (menuBar_)
        menuBar_->setAccessibleName(name);
    if (toolBar_) {
        toolBar_->setAccessibleName(name);
        // Found by its object name among the toolbar's children; when none is found, only the bar
        // itself is named.
        if (auto* more =
                toolBar_->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"))) {
            more->setAccessibleName(overflowName_);
            more->setToolTip(overflowName_);
        }
    }
}

void CommandBar::applyLook() {
    // Set on this widget, so the sheet reaches the menu bar or toolbar inside it, and also
    // whatever is built later.
    setStyleSheet(commandBarStyleSheet(model_->styleNumber()));
}

} // namespace nv::ui
