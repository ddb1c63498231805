#pragma once
// The window shown while File > Save as audio writes its file: the file's name, a progress
// bar, how much is done and about how long it takes yet, and Cancel (Escape, or closing the
// window). It is modal to the editor; the export keeps the event loop turning meanwhile.

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace nv::console {

class frmExportProgress : public QDialog {
    Q_OBJECT
public:
    frmExportProgress(const QString& file, QWidget* parent);

    // permille 0 to 1000; secondsLeft -1 while there is no estimate.
    void setProgress(int permille, int secondsLeft);
    bool cancelled() const { return cancelled_; }

    // Escape, Cancel and the window's close button end the export, not the window: it
    // goes when the export has ended.
    void reject() override;
    void cmdCancel_Click();

signals:
    void cancelRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* lblFile_;
    QProgressBar* prgExport_;
    QLabel* lblProgress_;
    QPushButton* cmdCancel_;
    bool cancelled_ = false;
};

} // namespace nv::console
