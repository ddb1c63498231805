#pragma once
// A label that acts: a click (or Space/Enter while it has the keyboard focus) emits
// clicked, and the pointer moving over it emits hovered. The options dialog's page
// selector, its "Test the settings" links and the standard Agent folder are such labels.

#include <QLabel>

namespace nv::options {

class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget* parent = nullptr);

    // Underlined caption: the hover mark of the page selector and the look of a link.
    void setUnderlined(bool on);
    bool underlined() const { return font().underline(); }

signals:
    void clicked();
    void hovered();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace nv::options
