/*
 * A modal progress window for an audio export: the constructor builds a fixed-size column of file
 * label, progress bar, progress text and a Cancel button, and the caller then feeds it through
 * setProgress. The Cancel button, Escape (through reject) and the window's close button all lead
 * to cmdCancel_Click, which sets cancelled_ once, disables Cancel and emits cancelRequested. None
 * of these paths closes the dialog, so the code running the export must notice the request,
 * through the signal or cancelled(), and end the window itself.
 */
#include "frmExportProgress.h"

#include "ConsoleTexts.h"

#include "diagnostics/Trace.h"
#include "ui/DialogFont.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace nv::console {
namespace {

// "1:05": minutes and seconds read alike in both languages.
QString minutes(int seconds) {
    // The seconds are zero-padded to two digits: minutes(65) gives 1 and 5, so "1:05".
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

frmExportProgress::frmExportProgress(const QString& file, QWidget* parent)
    : QDialog(parent), lblFile_(new QLabel(this)), prgExport_(new QProgressBar(this)),
      lblProgress_(new QLabel(this)), cmdCancel_(new QPushButton(this)) {
    setObjectName(QStringLiteral("frmExportProgress"));
    setFont(nv::ui::dialogFont());
    setWindowTitle(text(TextExportTitle));
    setWindowModality(Qt::WindowModal);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    lblFile_->setObjectName(QStringLiteral("lblFile"));
    lblFile_->setText(text(TextExportFile).arg(QFileInfo(file).fileName()));
    lblFile_->setToolTip(file);
    lblFile_->setTextFormat(Qt::PlainText);
    // Roughly 48 average characters of width, so that a long file name does not make the
    // fixed-size window too narrow or too wide.
    lblFile_->setMinimumWidth(fontMetrics().averageCharWidth() * 48);
    prgExport_->setObjectName(QStringLiteral("prgExport"));
    prgExport_->setRange(0, 1000);
    prgExport_->setValue(0);
    prgExport_->setTextVisible(false);
    prgExport_->setAccessibleName(text(TextExportProgress));
    lblProgress_->setObjectName(QStringLiteral("lblProgress"));
    lblProgress_->setText(text(TextExportStarting));
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel_->setText(text(TextCancel));
    // The "&" access-key marker would otherwise be read aloud as part of the name.
    cmdCancel_->setAccessibleName(QString(text(TextCancel)).remove(QLatin1Char('&')));
    lblFile_->setBuddy(prgExport_);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(cmdCancel_, QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblFile_);
    layout->addWidget(prgExport_);
    layout->addWidget(lblProgress_);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Cancel is the only control the keyboard reaches.
    prgExport_->setFocusPolicy(Qt::NoFocus);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmExportProgress::cmdCancel_Click);
}

// A permille of 537 with 65 seconds left sets the bar to 537 and builds the percent text with 53
// (the division truncates), followed by the time-left text with "1:05".
void frmExportProgress::setProgress(int permille, int secondsLeft) {
    prgExport_->setValue(std::clamp(permille, 0, 1000));
    // Out-of-range values are clamped first, so 1200 shows as 100 and a negative value shows as 0.
    const int percent = std::clamp(permille, 0, 1000) / 10;
    // The starting text only appears while there is neither progress nor an estimate; a permille
    // of 0 with an estimate already reads as 0 percent.
    QString line = permille <= 0 && secondsLeft < 0 ? text(TextExportStarting)
                                                    : text(TextExportPercent).arg(percent);
    if (secondsLeft >= 0)
        line += text(TextExportTimeLeft).arg(minutes(secondsLeft));
    lblProgress_->setText(line);
}

void frmExportProgress::cmdCancel_Click() {
    // Repeated requests, such as Escape after Cancel, emit cancelRequested only once.
    if (cancelled_)
        return;
    cancelled_ = true;
    cmdCancel_->setEnabled(false);
    emit cancelRequested();
}

void frmExportProgress::reject() {
    cmdCancel_Click();
}

void frmExportProgress::closeEvent(QCloseEvent* event) {
    // Ignoring the close event keeps the window open; the close becomes a cancel request instead.
    event->ignore();
    cmdCancel_Click();
}

void frmExportProgress::showEvent(QShowEvent* event) {
    nv::diagnostics::trace(QStringLiteral("dialog"), {objectName()});
    QDialog::showEvent(event);
}

} // namespace nv::console
