#pragma once
// An up-down control: two small arrow buttons that step a buddy number by one within a
// range. The repeat box of the options dialog uses it.

#include <QWidget>

class QToolButton;

namespace nv::options {

class UpDownButtons : public QWidget {
    Q_OBJECT
public:
    explicit UpDownButtons(QWidget* parent = nullptr);

    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

signals:
    // +1 or -1.
    void stepped(int delta);

private:
    QToolButton* up_;
    QToolButton* down_;
};

} // namespace nv::options
