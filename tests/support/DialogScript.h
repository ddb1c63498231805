#pragma once
// A script for a modal dialog of type Dialog: each time one shows, the next step runs on it
// from the event loop. A dialog that shows without a step is rejected and counted, so a
// wrong path never hangs a test.

#include <QApplication>
#include <QEvent>
#include <QPointer>

#include <deque>
#include <functional>

namespace nv::test {

template <typename Dialog> class DialogScript : public QObject {
public:
    using Step = std::function<void(Dialog&)>;

    DialogScript() { qApp->installEventFilter(this); }
    ~DialogScript() override { qApp->removeEventFilter(this); }

    void then(Step step) { steps_.push_back(std::move(step)); }
    int shown() const { return shown_; }
    int unexpected() const { return unexpected_; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show)
            return false;
        auto* dialog = qobject_cast<Dialog*>(watched);
        if (!dialog || !dialog->isWindow())
            return false;
        ++shown_;
        Step step;
        if (!steps_.empty()) {
            step = std::move(steps_.front());
            steps_.pop_front();
        } else {
            ++unexpected_;
            step = [](Dialog& d) { d.reject(); };
        }
        QPointer<Dialog> target(dialog);
        QMetaObject::invokeMethod(
            this,
            [target, step] {
                if (target)
                    step(*target);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    std::deque<Step> steps_;
    int shown_ = 0;
    int unexpected_ = 0;
};

} // namespace nv::test
