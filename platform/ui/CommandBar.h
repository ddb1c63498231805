#pragma once
// One element of a command bar: shows one bar of the shared model, either as the window's
// menu bar (captions, drop-down sub-bars) or as a toolbar (icons, captions only for buttons
// that ask for them, tooltips). It follows the model: texts, enabled states, structure and
// the look change in every element at once.

#include <QIcon>
#include <QList>
#include <QString>
#include <QWidget>

class QMenuBar;
class QToolBar;
class QMenu;

namespace nv::ui {

class CommandBarModel;

class CommandBar : public QWidget {
    Q_OBJECT
public:
    explicit CommandBar(CommandBarModel* model, QWidget* parent = nullptr);

    CommandBarModel* model() const { return model_; }

    // The bar shown (a key of the model's bar collection).
    void setBar(const QString& barKey);
    QString bar() const { return bar_; }
    // A main-menu element shows its bar as a menu bar; any other as a toolbar.
    void setMainMenu(bool mainMenu);
    bool isMainMenu() const { return mainMenu_; }
    // The look of every element of the model (0 to 3).
    void setStyleNumber(int style);
    int styleNumber() const;
    // The pictures of the buttons (shared by every element of the model).
    void setImageList(const QList<QIcon>& icons);
    // 0 none (floating), 1 docked at the top.
    void setAlignment(int alignment) { alignment_ = alignment; }
    int alignment() const { return alignment_; }

    // The names a screen reader says for the bar and for the toolbar's button that shows
    // the buttons which do not fit (Qt leaves it unnamed); in the interface language.
    void setBarName(const QString& name);
    void setOverflowName(const QString& name);

    // What the element shows now (nullptr for the other kind).
    QMenuBar* menuBar() const { return menuBar_; }
    QToolBar* toolBar() const { return toolBar_; }

private:
    void rebuild();
    QMenu* buildMenu(const QString& barKey, int depth);
    void applyLook();
    void applyNames();
    // The name given, else the bar's title in the model.
    QString shownName() const;

    CommandBarModel* model_;
    QString bar_;
    bool mainMenu_ = false;
    int alignment_ = 1;
    QString barName_;
    QString overflowName_;
    QMenuBar* menuBar_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    bool rebuildQueued_ = false;
};

} // namespace nv::ui
