#pragma once
// What assistive technology is told about controls whose Qt class says otherwise: a label
// that acts as a link, a top-level QWidget that is a program's main window, a slider whose
// number means a percentage of its range. Mark the widget; the roles apply from then on.

class QWidget;

namespace nv::ui {

// A label that is clicked like a link: role Link, with a press action that emits its
// clicked() signal.
void markAsLink(QWidget* label);

// A top-level QWidget that is a main window: role Window.
void markAsMainWindow(QWidget* window);

// A list drawn from plain widgets (a page selector) and its entries: role List and
// ListItem; an entry is announced as selected while `selected` says so.
void markAsList(QWidget* list);
void markAsListItem(QWidget* item, bool selected);

// A slider whose value is spoken as the percentage of its range ("50 %").
void markAsPercentSlider(QWidget* slider);

} // namespace nv::ui
