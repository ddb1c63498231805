#include "forms/frmMsg.h"

#include "diagnostics/Trace.h"
#include "forms/LibraryForms.h"
#include "ui/DialogFont.h"
#include "ui/Twips.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace nv::forms {

namespace {

const QString FormName = QStringLiteral("frmMsg");

constexpr double ClientWidth = 4050;
constexpr double ClientHeight = 690;
constexpr double LabelLeft = 120;
constexpr double LabelWidth = 3855;
constexpr double LabelHeight = 495;
constexpr double LabelTopAboveBar = 120;
constexpr double LabelTopOneLine = 240;

} // namespace

frmMsg::frmMsg(QWidget* parent)
    : QFrame(parent, Qt::Dialog | Qt::FramelessWindowHint), lblMsg_(new QLabel(this)),
      prgProgress_(new QProgressBar(this)) {
    markLibraryForm(this, FormName);
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(ui::dialogFont());
    setFixedSize(ui::twipsToPixels(ClientWidth), ui::twipsToPixels(ClientHeight));
    setWindowTitle(QStringLiteral("Narravox"));
    // A frameless window still needs an edge on the desktop.
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAutoFillBackground(true);

    lblMsg_->setObjectName(QStringLiteral("lblMsg"));
    lblMsg_->setGeometry(ui::twipsRect(LabelLeft, LabelTopAboveBar, LabelWidth, LabelHeight));
    lblMsg_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblMsg_->setWordWrap(true);
    lblMsg_->setTextFormat(Qt::PlainText);

    // Created after the label so it lies above it where the two overlap.
    prgProgress_->setObjectName(QStringLiteral("prgProgress"));
    prgProgress_->setGeometry(ui::twipsRect(120, 360, 3855, 255));
    prgProgress_->setTextVisible(false);
    prgProgress_->setRange(0, 100);
    prgProgress_->setValue(0);
    prgProgress_->hide();
}

frmMsg& frmMsg::instance() {
    if (auto* open = qobject_cast<frmMsg*>(findLibraryForm(FormName)))
        return *open;
    return *new frmMsg;
}

void frmMsg::unload() {
    if (QWidget* open = findLibraryForm(FormName))
        open->close();
}

void frmMsg::closeEvent(QCloseEvent* event) {
    // The next instance() must not find the window while its deletion is pending.
    unmarkLibraryForm(this);
    QFrame::closeEvent(event);
}

void frmMsg::SetMsg(const QString& Msg, float ProgressMax, bool TwoLines) {
    // Line breaks come as CR LF; the label breaks at LF.
    lblMsg_->setText(QString(Msg).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    double labelTop = LabelTopAboveBar;
    if (ProgressMax != 0) {
        prgProgress_->setVisible(true);
        // The bar counts whole steps; a maximum below one step would leave it unusable.
        prgProgress_->setMaximum(std::max(1, int(std::lround(ProgressMax))));
        prgProgress_->setValue(0);
    } else {
        prgProgress_->setVisible(false);
        labelTop = TwoLines ? LabelTopAboveBar : LabelTopOneLine;
    }
    lblMsg_->move(ui::twipsToPixels(LabelLeft), ui::twipsToPixels(labelTop));

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        const float left = float(ui::pixelsToTwips(area.width())) / 2.0f -
                           float(ui::pixelsToTwips(width())) / 2.0f;
        const float top = float(ui::pixelsToTwips(area.height())) / 2.0f -
                          float(ui::pixelsToTwips(height())) / 2.0f;
        move(area.left() + ui::twipsToPixels(left), area.top() + ui::twipsToPixels(top));
    }

    const bool wasVisible = isVisible();
    show();
    raise();
    activateWindow();
    if (!wasVisible)
        diagnostics::trace(QStringLiteral("dialog"), {FormName});
    // The caller keeps the thread busy: let the window be exposed and painted now, but
    // take no user input until the caller returns to its event loop.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    repaint();
}

} // namespace nv::forms
