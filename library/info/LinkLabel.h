#pragma once
// A label that can act as a web link: blue, underlined, with the pointing hand, reachable
// with Tab and followed with a click, Enter or Space. As a plain label it is none of this.

#include <QLabel>

namespace nv::info {

class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(QWidget* parent = nullptr);

    void setLinkStyle(bool link);
    bool isLink() const { return link_; }

signals:
    // A click, or Enter or Space while it has the focus; also as a plain label (the owner
    // decides whether there is anything to open).
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool link_ = false;
};

} // namespace nv::info
