/*
 * Gives chosen widgets other accessible roles by storing a Kind in a dynamic property and
 * installing, once, a Qt accessibility factory that reads that property whenever an interface is
 * asked for. The mark functions set the property and drop any interface Qt already made, so the
 * next query goes through the factory. An unmarked widget, or a PercentSlider mark on something
 * that is no QAbstractSlider, gets nullptr from the factory, so Qt makes its usual interface. List
 * items also carry a selected flag that their interface reads at each state query.
 */
#include "ui/AccessibleRoles.h"

#include <QAbstractSlider>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLocale>
#include <QWidget>

namespace nv::ui {

namespace {

// Holds int(Kind); a widget without the property reads as 0, which is Kind::None.
const char* const kRoleProperty = "nvAccessibleRole";

// Read at every state query, so a new value shows in the next one without making a new interface.
const char* const kSelectedProperty = "nvAccessibleSelected";

// Stored as ints in the property: None must stay first so that an unset property means no role.
enum class Kind { None, Link, MainWindow, PercentSlider, List, ListItem };

Kind kindOf(const QObject* object) {
    return Kind(object->property(kRoleProperty).toInt());
}

class LinkInterface : public QAccessibleWidget {
public:
    explicit LinkInterface(QWidget* w) : QAccessibleWidget(w, QAccessible::Link) {}
    QStringList actionNames() const override { return {pressAction()}; }
    // Calls clicked by name; a widget with no such signal or slot gets nothing.
    void doAction(const QString& action) override {
        if (action == pressAction())
            QMetaObject::invokeMethod(widget(), "clicked");
    }
};

class ListItemInterface : public QAccessibleWidget {
public:
    explicit ListItemInterface(QWidget* w) : QAccessibleWidget(w, QAccessible::ListItem) {}
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectable = true;
        // Taken from the property each time instead of being kept in the interface.
        s.selected = widget()->property(kSelectedProperty).toBool();
        return s;
    }
};

class PercentSliderInterface : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit PercentSliderInterface(QWidget* w) : QAccessibleWidget(w, QAccessible::Slider) {}
    // Only the value interface is answered here; every other type goes to the base, so the slider
    // keeps its usual text and actions.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface*>(this)
                                                   : QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Value ? spoken() : QAccessibleWidget::text(t);
    }
    QVariant currentValue() const override { return slider()->value(); }
    void setCurrentValue(const QVariant& value) override { slider()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return slider()->maximum(); }
    QVariant minimumValue() const override { return slider()->minimum(); }
    QVariant minimumStepSize() const override { return slider()->singleStep(); }

    // "50 %" beside the raw number, which means little to a listener.
    QString spoken() const {
        const QAbstractSlider* s = slider();
        const int range = s->maximum() - s->minimum();
        // Example: minimum 0, maximum 200, value 50 gives range 200 and 100 × 50 / 200 = 25,
        // spoken "25 % (50)"; a range of zero or less gives 0 %.
        const int percent = range > 0 ? qRound(100.0 * (s->value() - s->minimum()) / range) : 0;
        return QStringLiteral("%1 % (%2)").arg(percent).arg(QLocale().toString(s->value()));
    }

private:
    // The factory makes this interface only for widgets that qobject_cast to QAbstractSlider,
    // which this static_cast relies on.
    QAbstractSlider* slider() const { return static_cast<QAbstractSlider*>(widget()); }
};

// The class name is not used; only the role property decides. nullptr lets Qt fall back to the
// interface it would make anyway.
QAccessibleInterface* factory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    switch (kindOf(object)) {
    case Kind::Link:
        return new LinkInterface(widget);
    case Kind::MainWindow:
        // Window and List need no new behaviour, only another role on the plain widget interface.
        return new QAccessibleWidget(widget, QAccessible::Window);
    case Kind::List:
        return new QAccessibleWidget(widget, QAccessible::List);
    case Kind::ListItem:
        return new ListItemInterface(widget);
    case Kind::PercentSlider:
        if (qobject_cast<QAbstractSlider*>(widget))
            return new PercentSliderInterface(widget);
        break;
    case Kind::None:
        break;
    }
    return nullptr;
}

void mark(QWidget* widget, Kind kind) {
    // The factory is installed on the first mark and only once, since a function-local static is
    // initialised a single time.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
    // Marking again with the same kind keeps the interface already made.
    if (kindOf(widget) == kind)
        return;
    widget->setProperty(kRoleProperty, int(kind));
    // A label announces its text as it is set, which makes (and keeps) its interface
    // before it is marked: that one goes, so the next query makes the marked one.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace

void markAsLink(QWidget* label) {
    mark(label, Kind::Link);
}

void markAsMainWindow(QWidget* window) {
    mark(window, Kind::MainWindow);
}

void markAsList(QWidget* list) {
    mark(list, Kind::List);
}

void markAsListItem(QWidget* item, bool selected) {
    // Marked first, so the Selection event below is reported through the ListItem interface; a
    // deselected item only changes the property and sends no event.
    mark(item, Kind::ListItem);
    item->setProperty(kSelectedProperty, selected);
    if (selected) {
        QAccessibleEvent event(item, QAccessible::Selection);
        QAccessible::updateAccessibility(&event);
    }
}

void markAsPercentSlider(QWidget* slider) {
    mark(slider, Kind::PercentSlider);
}

} // namespace nv::ui
