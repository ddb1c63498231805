#pragma once
// The progress message window: a message of one or two lines and an optional progress
// bar, shown without being modal while the caller works on the same thread. One per
// thread, created on first use; the caller closes it with unload() when done.

#include <QFrame>

class QLabel;
class QProgressBar;

namespace nv::forms {

class frmMsg : public QFrame {
    Q_OBJECT
public:
    // The calling thread's window, created (hidden) on first use. Needs the program's
    // widget application on the calling thread (ui::widgetsAvailable()).
    static frmMsg& instance();
    // Closes the thread's window if it is open.
    static void unload();

    // Sets the message and the bar, centres the window on the screen and shows it,
    // painted at once. ProgressMax 0 hides the bar; TwoLines places a two-line message.
    void SetMsg(const QString& Msg, float ProgressMax, bool TwoLines);

    QLabel* lblMsg() const { return lblMsg_; }
    QProgressBar* prgProgress() const { return prgProgress_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit frmMsg(QWidget* parent = nullptr);

    QLabel* lblMsg_;
    QProgressBar* prgProgress_;
};

} // namespace nv::forms
