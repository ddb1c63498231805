/*
 * Builds the wrapper information dialog in code, laid out for the full case with the additional
 * text box. The opener fills it afterwards through the label accessors and the two setters, which
 * may turn the name into a link or shrink the dialog. showEvent runs after all of that, so it
 * copies the name's final text into its accessible name and gives OK the focus.
 */
#include "info/frmWrapperInfo.h"

#include "diagnostics/Trace.h"
#include "info/InfoForm.h"
#include "info/LinkLabel.h"
#include "settings/Texts.h"
#include "shell/Links.h"
#include "ui/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace nv::info {

using resources::TextId;

namespace {

// Sizes in twips for the full dialog, with the additional text box shown.
constexpr int FormWidth = 6000, FormHeight = 4725;
constexpr int LabelWidth = 5415, LabelHeight = 225;
// The separator starts left of the form and ends past its 6000-twip width, so it spans the whole
// dialog.
constexpr int LineLeft = -480, LineRight = 6360;
// Without the additional text: separator, OK button and the dialog's height.
constexpr int ShrunkLineTop = 1440, ShrunkOkTop = 1560, ShrunkHeight = 2460;

} // namespace

frmWrapperInfo::frmWrapperInfo(QWidget* parent)
    : QDialog(parent), lblWrapperText_(makeLabel(this)), lblWrapperName_(new LinkLabel(this)),
      lblWrapperVersion_(makeLabel(this)), lblWrapperCopyright_(makeLabel(this)),
      txtWrapperAdditionalText_(new QPlainTextEdit(this)),
      lin_(makeLine(this, LineLeft, LineRight, 4200)), cmdOK_(makeOkButton(this)) {
    setUpForm(this, QStringLiteral("frmWrapperInfo"), FormWidth, FormHeight);

    // The four labels sit in a column at x 120, 225 twips high, starting at y 120, 480, 720 and
    // 960.
    place(lblWrapperText_, QStringLiteral("lblWrapperText"), QString(),
          QRect(120, 120, LabelWidth, LabelHeight));
    place(lblWrapperName_, QStringLiteral("lblWrapperName"), QString(),
          QRect(120, 480, LabelWidth, LabelHeight));
    place(lblWrapperVersion_, QStringLiteral("lblWrapperVersion"), QString(),
          QRect(120, 720, LabelWidth, LabelHeight));
    place(lblWrapperCopyright_, QStringLiteral("lblWrapperCopyright"), QString(),
          QRect(120, 960, LabelWidth, LabelHeight));
    place(txtWrapperAdditionalText_, QStringLiteral("txtWrapperAdditionalText"),
          tr("Additional text"), QRect(120, 1440, 5775, 2655));
    // The wrapper's own words: shown and selectable, never changed here.
    txtWrapperAdditionalText_->setReadOnly(true);
    // Selection by mouse and keyboard only: the text can be copied but not edited.
    txtWrapperAdditionalText_->setTextInteractionFlags(Qt::TextSelectableByKeyboard |
                                                       Qt::TextSelectableByMouse);
    txtWrapperAdditionalText_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab leaves the box instead of inserting a tab, so the focus can go on to OK.
    txtWrapperAdditionalText_->setTabChangesFocus(true);
    place(cmdOK_, QStringLiteral("cmdOK"), QStringLiteral("OK"), QRect(2040, 4320, 1740, 345));

    // Only the name, the text box and OK take the focus; the plain labels are passed over.
    setTabOrder(lblWrapperName_, txtWrapperAdditionalText_);
    setTabOrder(txtWrapperAdditionalText_, cmdOK_);

    connect(lblWrapperName_, &LinkLabel::clicked, this, &frmWrapperInfo::lblWrapperName_Click);
    connect(cmdOK_, &QPushButton::clicked, this, &frmWrapperInfo::cmdOK_Click);
    // Sets the title and heading from the current language's texts; the opener fills the rest.
    Form_Load();
}

void frmWrapperInfo::Form_Load() {
    setWindowTitle(settings::text(TextId::WrapperInfoTitle));
    lblWrapperText_->setText(settings::text(TextId::UsedByWrapper));
}

void frmWrapperInfo::SetWrapperHomepage(const QString& homepage) {
    // An empty homepage leaves the name plain and homepage_ empty, so a click on the name opens
    // nothing.
    if (homepage.isEmpty())
        return;
    // The link style comes first because it underlines the font the width is then measured with;
    // the name's text must already be set.
    lblWrapperName_->setLinkStyle(true);
    // Only the name itself is the link, not the empty rest of its line.
    lblWrapperName_->resize(
        qMin(lblWrapperName_->sizeHint().width(), ui::twipsToPixels(LabelWidth)),
        lblWrapperName_->height());
    homepage_ = homepage;
}

void frmWrapperInfo::SetWrapperAdditionalText(const QString& text) {
    if (!text.isEmpty()) {
        txtWrapperAdditionalText_->setPlainText(text);
        return;
    }
    // Without text the box goes, and the layout below it moves up: separator from 4200 to 1440, OK
    // from 4320 to 1560 twips, height from 4725 to 2460, width kept.
    txtWrapperAdditionalText_->hide();
    moveLine(lin_, LineLeft, LineRight, ShrunkLineTop);
    cmdOK_->move(cmdOK_->x(), ui::twipsToPixels(ShrunkOkTop));
    // setFixedSize again, since the form's minimum and maximum height are pinned to the old size.
    setFixedSize(width(), ui::twipsToPixels(ShrunkHeight));
}

void frmWrapperInfo::lblWrapperName_Click() {
    // The label emits clicked even when plain, so the empty homepage is checked here.
    if (!homepage_.isEmpty())
        shell::OpenLink(homepage_);
}

void frmWrapperInfo::cmdOK_Click() {
    accept();
}

void frmWrapperInfo::showEvent(QShowEvent* event) {
    // The opener sets the captions directly; a screen reader reads the link by its text.
    lblWrapperName_->setAccessibleName(lblWrapperName_->text());
    diagnostics::trace(QStringLiteral("dialog"), {objectName()});
    QDialog::showEvent(event);
    // Enter at once means OK, not following the first link in the Tab order.
    cmdOK_->setFocus();
}

} // namespace nv::info
