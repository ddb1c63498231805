#pragma once
// The command bar's shared collections: buttons and bars addressed by string keys, shared
// by every element (menu bar, toolbar) of one window. Each button is one QAction, so a
// caption, tooltip or enabled state set by key shows in every element at once, and a
// shortcut fires once however many elements show the button.

#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <map>

class QAction;

namespace nv::ui {

// Button styles.
inline constexpr int kButtonNormal = 0;
inline constexpr int kButtonSeparator = 1;

// Shortcut modifier bits, as the key codes' companions of old.
inline constexpr int kModShift = 1;
inline constexpr int kModCtrl = 2;
inline constexpr int kModAlt = 4;

// The four looks (style numbers).
inline constexpr int kLookOfficeXP = 0;
inline constexpr int kLookOffice2003 = 1;
inline constexpr int kLookMoney = 2;
inline constexpr int kLookWindows = 3;

class CommandBarModel : public QObject {
    Q_OBJECT
public:
    explicit CommandBarModel(QObject* parent = nullptr);

    // Adds a button; `shortcutKey` is a virtual-key code (0 = none: letters 65-90, digits
    // 48-57, F1-F12 112-123). A key that exists already is left as it is.
    QAction* addButton(const QString& key, int iconIndex, const QString& caption, int style,
                       const QString& toolTip, int shortcutKey, int shortcutModifiers);
    bool hasButton(const QString& key) const;
    // The button's action; nullptr for an unknown key.
    QAction* action(const QString& key) const;
    int buttonStyle(const QString& key) const;

    // Operations by key; an unknown key changes nothing and reads as empty or false.
    void setShowCaption(const QString& key, bool show);
    bool showCaption(const QString& key) const;
    void setCaption(const QString& key, const QString& caption);
    QString caption(const QString& key) const;
    void setToolTip(const QString& key, const QString& toolTip);
    QString toolTip(const QString& key) const;
    void setEnabled(const QString& key, bool enabled);
    bool isEnabled(const QString& key) const;
    // The bar that drops down from the button.
    void setSubBar(const QString& key, const QString& barKey);
    QString subBar(const QString& key) const;

    void addBar(const QString& barKey, const QString& title);
    bool hasBar(const QString& barKey) const;
    QString barTitle(const QString& barKey) const;
    void addToBar(const QString& barKey, const QString& buttonKey);
    QStringList barButtons(const QString& barKey) const;

    void setImageList(const QList<QIcon>& icons);
    // The style number of the look; a number outside 0-3 is the default look (1).
    void setStyleNumber(int style);
    int styleNumber() const { return style_; }

    // Raises ButtonClick for the key, as a click or its shortcut does.
    void click(const QString& key);

signals:
    void ButtonClick(const QString& key);
    void structureChanged();
    void styleChanged(int style);

private:
    struct Button {
        QAction* action = nullptr;
        int icon = -1;
        int style = kButtonNormal;
        bool showCaption = false;
        QString subBar;
    };
    struct Bar {
        QString title;
        QStringList buttons;
    };
    const Button* find(const QString& key) const;

    std::map<QString, Button> buttons_;
    std::map<QString, Bar> bars_;
    QList<QIcon> icons_;
    int style_ = kLookOffice2003;
};

} // namespace nv::ui
