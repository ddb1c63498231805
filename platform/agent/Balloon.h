#pragma once
// The word balloon beside a character: shows a text as far as it has been spoken, a few
// lines at a time (the latest ones), with a tail pointing at the character.

#include "agent/BalloonStyle.h"

#include <QPainterPath>
#include <QString>
#include <QWidget>

namespace nv::agent {

class Balloon : public QWidget {
    Q_OBJECT
public:
    explicit Balloon(const BalloonStyle& style);

    // A new text, nothing of it shown yet.
    void setText(const QString& text);
    // Shows the text up to this length (the end of the word being spoken).
    void showUpTo(qsizetype length);
    QString shownText() const { return text_.left(shown_); }

    // Places the balloon above the character's frame (below it near the top of the
    // screen), with its tail towards the frame.
    void placeBeside(const QRect& character);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The outline with its tail; drawn, and used as the window's shape where the
    // platform has shaped windows.
    QPainterPath outline() const;
    QRectF body() const;
    void updateShape();
    QStringList visibleLines() const;
    int textWidth() const;

    BalloonStyle style_;
    QString text_;
    qsizetype shown_ = 0;
    bool tailDown_ = true;
    int tailX_ = 0;
};

} // namespace nv::agent
