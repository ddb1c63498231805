#pragma once
// The desktop window of a character: frameless, above other windows, transparent (and
// click-through) outside the character's pixels. It can be dragged with the left button;
// a double click and the commands of its right-click menu are reported as signals.

#include "agent/AgentCommand.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QWidget>

namespace nv::agent {

class CharacterWindow : public QWidget {
    Q_OBJECT
public:
    explicit CharacterWindow(const QSize& frameSize);

    void setFrame(const QImage& image);
    const QImage& frame() const { return frame_; }
    void setCommands(const QList<AgentCommand>& commands) { commands_ = commands; }

signals:
    void commandChosen(const QString& name);
    // Button and shift values as the Agent reports them: 1 left, 2 right, 4 middle;
    // 1 Shift, 2 Ctrl, 4 Alt.
    void doubleClicked(int button, int shift, int x, int y);
    void moved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QImage frame_;
    QList<AgentCommand> commands_;
    QPoint dragOffset_;
    bool dragging_ = false;
};

} // namespace nv::agent
