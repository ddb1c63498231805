/*
 * Builds the about dialog in code: the initializer list creates every control, then the
 * constructor places each one in twips, gives it its text, sets the Tab order and wires its click,
 * and Form_Load last fills the language's texts and the version line. The copy kept in wrapper_
 * decides whether the wrapper row is shown and fills frmWrapperInfo when its button is pressed.
 * Links and mail go through shell::OpenLink; the system information button starts an external
 * program or says that it cannot.
 */
#include "info/frmAbout.h"

#include "diagnostics/Trace.h"
#include "info/AboutPicture.h"
#include "info/InfoForm.h"
#include "info/LinkLabel.h"
#include "info/VersionLine.h"
#include "info/frmWrapperInfo.h"
#include "resources/AboutInfo.h"
#include "settings/Texts.h"
#include "shell/Links.h"
#include "shell/Process.h"
#include "shell/SystemInfo.h"
#include "ui/MessageBox.h"
#include "ui/Twips.h"

#include <narravox/version.h>

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace nv::info {

using resources::TextId;

namespace {

// Form and control sizes in this file are in twips.
constexpr int FormWidth = 6795, FormHeight = 3570;
constexpr int TextLeft = 1200;
// Room to the right of the texts, so a long date or a wider font is not cut off.
constexpr int TextRight = 6675;

// A link is only as wide as its text, so the pointer turns into a hand only over it.
void fitLink(LinkLabel* link) {
    // The width is the text's own width, capped at the room up to TextRight; the height stays as
    // placed.
    link->resize(qMin(link->sizeHint().width(), ui::twipsToPixels(TextRight) - link->x()),
                 link->height());
}

} // namespace

frmAbout::frmAbout(const WrapperIdentity& wrapper, QWidget* parent)
    : QDialog(parent), wrapper_(wrapper), imgIcon_(new QLabel(this)), lblTitle_(makeLabel(this)),
      lblVersion_(makeLabel(this)), lblDescription_(makeLabel(this)),
      lin_(makeLine(this, 0, 6840, 2160)), lblNVHomepage_(new LinkLabel(this)),
      lblWeb_(new LinkLabel(this)), lblWrapperInfo_(makeLabel(this)),
      cmdWrapperInfo_(new QPushButton(this)), cmdSysInfo_(new QPushButton(this)),
      cmdMail_(new QPushButton(this)), cmdOK_(makeOkButton(this)) {
    setUpForm(this, QStringLiteral("frmAbout"), FormWidth, FormHeight);
    setWindowTitle(QStringLiteral("Info"));

    place(imgIcon_, QStringLiteral("imgIcon"), QStringLiteral("Narravox"),
          QRect(240, 240, 720, 720));
    imgIcon_->setPixmap(aboutPicture());
    imgIcon_->setAccessibleName(QStringLiteral("Narravox"));

    place(lblTitle_, QStringLiteral("lblTitle"), QString(), QRect(TextLeft, 240, 2280, 285));
    lblTitle_->setText(QStringLiteral("Narravox"));
    QFont title = font();
    title.setBold(true);
    title.setPointSize(12);
    lblTitle_->setFont(title);
    // The bold 12 point title may grow to fit its text but never shrinks below its placed size.
    lblTitle_->resize(qMax(lblTitle_->width(), lblTitle_->sizeHint().width()),
                      qMax(lblTitle_->height(), lblTitle_->sizeHint().height()));

    place(lblVersion_, QStringLiteral("lblVersion"), QString(),
          QRect(TextLeft, 600, TextRight - TextLeft, 225));
    place(lblDescription_, QStringLiteral("lblDescription"), QString(),
          QRect(TextLeft, 1125, TextRight - TextLeft, 210));
    // The notice is set once here and does not change with the language.
    lblDescription_->setText(resources::CopyrightNotice);

    place(lblWeb_, QStringLiteral("lblWeb"), resources::MakerWebText,
          QRect(TextLeft, 1560, 1365, 195));
    lblWeb_->setText(resources::MakerWebText);
    // The link style changes the font, so it must come after setText and before fitLink, which
    // measures the text with that font.
    lblWeb_->setLinkStyle(true);
    fitLink(lblWeb_);
    place(lblNVHomepage_, QStringLiteral("lblNVHomepage"), QStringLiteral("Narravox Homepage"),
          QRect(TextLeft, 1800, 2145, 195));
    lblNVHomepage_->setText(QStringLiteral("Narravox Homepage"));
    lblNVHomepage_->setLinkStyle(true);
    fitLink(lblNVHomepage_);

    place(lblWrapperInfo_, QStringLiteral("lblWrapperInfo"), QString(),
          QRect(120, 2280, 4770, 435));
    lblWrapperInfo_->setWordWrap(true);
    place(cmdWrapperInfo_, QStringLiteral("cmdWrapperInfo"), QString(),
          QRect(960, 2760, 2775, 345));
    place(cmdOK_, QStringLiteral("cmdOK"), QStringLiteral("OK"), QRect(4920, 2280, 1740, 345));
    place(cmdSysInfo_, QStringLiteral("cmdSysInfo"), QString(), QRect(4920, 2715, 1725, 345));
    place(cmdMail_, QStringLiteral("cmdMail"), QStringLiteral("E-Mail"),
          QRect(4920, 3150, 1740, 345));
    // The ampersand gives the mail button its Alt key mnemonic.
    cmdMail_->setText(QStringLiteral("E-&Mail..."));

    // Top to bottom, left to right: the links, the wrapper button, then the column of buttons.
    setTabOrder(lblWeb_, lblNVHomepage_);
    // Each setTabOrder links one pair, so the chain runs links, wrapper button, OK, system
    // information, mail.
    setTabOrder(lblNVHomepage_, cmdWrapperInfo_);
    setTabOrder(cmdWrapperInfo_, cmdOK_);
    setTabOrder(cmdOK_, cmdSysInfo_);
    setTabOrder(cmdSysInfo_, cmdMail_);

    connect(cmdOK_, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(cmdMail_, &QPushButton::clicked, this, &frmAbout::cmdMail_Click);
    connect(cmdSysInfo_, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
    connect(cmdWrapperInfo_, &QPushButton::clicked, this, &frmAbout::cmdWrapperInfo_Click);
    connect(lblNVHomepage_, &LinkLabel::clicked, this, &frmAbout::lblNVHomepage_Click);
    connect(lblWeb_, &LinkLabel::clicked, this, &frmAbout::lblWeb_Click);
    // Runs after all controls exist, since it sets their texts and may hide the wrapper row.
    Form_Load();
}

void frmAbout::Form_Load() {
    // An empty wrapper name hides the hint and its button; their texts are still set below.
    if (wrapper_.name.isEmpty()) {
        lblWrapperInfo_->hide();
        cmdWrapperInfo_->hide();
    }
    lblWrapperInfo_->setText(settings::text(TextId::WrapperInfoHint));
    cmdWrapperInfo_->setText(settings::text(TextId::WrapperInfoButton));
    cmdWrapperInfo_->setAccessibleName(settings::text(TextId::WrapperInfoTitle));
    cmdSysInfo_->setText(settings::text(TextId::SystemInfoButton));
    // The accessible name drops the mnemonic ampersand, so a caption like "&Info" is read as
    // "Info".
    cmdSysInfo_->setAccessibleName(
        QString(settings::text(TextId::SystemInfoButton)).remove(QLatin1Char('&')));
    // The date is read from the module file each time a dialog is built.
    lblVersion_->setText(ownVersionLine());
}

QString frmAbout::mailLink() {
    // The subject is the product, its version and a colon with an encoded blank after it.
    return QStringLiteral("mailto:") + resources::ContactMail +
           QStringLiteral("?Subject=Narravox ") + QStringLiteral(NARRAVOX_VERSION_TEXT) +
           QStringLiteral(":%20");
}

void frmAbout::cmdMail_Click() {
    shell::OpenLink(mailLink());
}

void frmAbout::lblNVHomepage_Click() {
    shell::OpenLink(resources::ProductHomepage);
}

void frmAbout::lblWeb_Click() {
    shell::OpenLink(resources::MakerHomepage);
}

void frmAbout::cmdSysInfo_Click() {
    // Only when the program cannot be started does an information box with just OK tell the user
    // so.
    if (shell::StartProgram(shell::FindSystemInfoProgram()))
        return;
    ui::msgBox(settings::text(TextId::SystemInfoUnavailable), ui::vbInformation + ui::vbOKOnly,
               QStringLiteral("Narravox"));
}

void frmAbout::cmdWrapperInfo_Click() {
    // A fresh dialog each time: nothing of an earlier wrapper can remain in it.
    frmWrapperInfo dialog(this);
    // The fill order matters: the homepage comes after the name, because SetWrapperHomepage sizes
    // the name's link by its text.
    dialog.lblWrapperName()->setText(wrapper_.name);
    dialog.lblWrapperVersion()->setText(QStringLiteral("Version ") + wrapper_.version);
    dialog.SetWrapperHomepage(wrapper_.homepage);
    dialog.lblWrapperCopyright()->setText(wrapper_.copyright);
    // An empty additional text shrinks the dialog, so this comes last, after the labels are
    // filled.
    dialog.SetWrapperAdditionalText(wrapper_.additionalText);
    // Modal on the stack: the wrapper dialog is destroyed when exec returns.
    dialog.exec();
}

void frmAbout::cmdOK_Click() {
    accept();
}

void frmAbout::showEvent(QShowEvent* event) {
    // Logs the dialog by its object name before it is shown; focus goes to OK only after the base
    // class has shown it.
    diagnostics::trace(QStringLiteral("dialog"), {objectName()});
    QDialog::showEvent(event);
    // Enter at once means OK, not following the first link in the Tab order.
    cmdOK_->setFocus();
}

} // namespace nv::info
