#pragma once
// What the options dialog's frame and pages share: the colours and sizes of the layout,
// named controls placed at fixed positions, captions with the accessible names that go
// with them, and the dialog's messages.

#include <narravox/com.h>

#include <QPixmap>
#include <QString>

#include <cstdint>

class QEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QStyle;
class QWidget;

namespace nv::options {

constexpr std::uint32_t BackColor = 0x00FF8080; // the selector's and the frame's colour
constexpr int PageLeftTwips = 2760, PageWidthTwips = 6735, PageHeightTwips = 6375;
constexpr int FrameTitle = 6; // pixels below a frame's title that the twips do not count
constexpr int PageWidth = 449, FrameLeft = 8, FrameWidth = 433;
inline const QString MessageTitle = QStringLiteral("Narravox");

// The pictures of the selector and the pages, in page order, and the description's.
enum IconKind { AgentIcon, SpeechIcon, MiscellaneousIcon, LanguageIcon, DescriptionIcon };
QPixmap icon(IconKind kind, int size, const QStyle* style);

template <typename T> T* named(T* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}
QGroupBox* frame(QWidget* page, const char* name, int top, int height);
QLabel* label(QWidget* parent, const char* name, const QRect& geometry);
QLineEdit* lineEdit(QWidget* parent, const char* name, const QRect& geometry);

// What a screen reader says for a caption: the text without its access-key marker.
QString spoken(const QString& caption);
// A caption and the accessible name that goes with it (a frame's caption is its title).
void caption(QGroupBox* control, const QString& text);
template <typename Control> void caption(Control* control, const QString& text) {
    control->setText(text);
    control->setAccessibleName(spoken(text));
}
// An input is named by the label before it (without the colon).
void nameBy(QWidget* input, const QString& labelText);

// Whether a focus-out event moves the focus to another control of the dialog, rather than
// to a message box or another window.
bool focusMovesWithinDialog(const QEvent& event);

// A warning with the dialog's title.
void exclaim(const QString& text);
// A message naming why a call failed, after the text what (when not empty).
void showFailure(const QString& what, HRESULT hr);

} // namespace nv::options
