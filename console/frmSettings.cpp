/*
 * Builds the program settings dialog at fixed twip positions, then fills it from the stored
 * settings: the style list, the follow-reading box and a preview label drawn in the chosen font.
 * All edits go into settings_, a working copy. Change Font replaces its font fields through
 * pickFont_, and only OK writes the copy back, setting stored_ false and telling the user when a
 * write fails. Cancel closes without writing anything. The constructor calls Form_Load last, so
 * every control exists before the texts and the stored values are applied.
 */
#include "frmSettings.h"

#include "ConsoleTexts.h"
#include "FontChooser.h"
#include "diagnostics/Trace.h"
#include "ui/CommandIcons.h"
#include "ui/DialogFont.h"
#include "ui/MessageBox.h"
#include "ui/Twips.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <array>
#include <cmath>

namespace nv::console {
namespace {

using nv::ui::twipsRect;

// The list's order; each entry's style number is its index in kStyleNames.
constexpr std::array kListOrder = {2, 0, 1, 3};
constexpr std::array kStyleNames = {"Microsoft Office XP", "Microsoft Office 2003",
                                    "Microsoft Money", "Microsoft Windows"};

} // namespace

// Numbers outside the table, such as -1 or 4, give an empty name rather than reading past the
// array.
QString styleName(int style) {
    return style >= 0 && style < int(kStyleNames.size())
               ? QString::fromLatin1(kStyleNames[size_t(style)])
               : QString();
}

// Every child is parented when it is made, so the dialog deletes them with itself; pickFont_
// starts as chooseFont until setFontPicker replaces it.
frmSettings::frmSettings(QWidget* parent)
    : QDialog(parent), picSettings_(new QWidget(this)), imgTConsoleText_(new QLabel(picSettings_)),
      lblTConsoleText_(new QLabel(picSettings_)), fraLookAndFeel_(new QGroupBox(picSettings_)),
      lblTStyle_(new QLabel(fraLookAndFeel_)), cboStyle_(new QComboBox(fraLookAndFeel_)),
      chkFollowReading_(new QCheckBox(picSettings_)), fraFont_(new QGroupBox(picSettings_)),
      lblFont_(new QLabel(fraFont_)), cmdChangeFont_(new QPushButton(fraFont_)),
      cmdOK_(new QPushButton(this)), cmdCancel_(new QPushButton(this)), pickFont_(chooseFont) {
    setObjectName(QStringLiteral("frmSettings"));
    setFont(nv::ui::dialogFont());
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(twipsRect(0, 0, 6900, 3900).size());

    picSettings_->setObjectName(QStringLiteral("picSettings"));
    // A white panel behind the header, both frames and the check box; the OK and Cancel buttons
    // sit below it on the dialog's own background.
    picSettings_->setGeometry(twipsRect(0, 0, 7095, 3375));
    picSettings_->setAutoFillBackground(true);
    QPalette white = picSettings_->palette();
    white.setColor(QPalette::Window, Qt::white);
    picSettings_->setPalette(white);

    imgTConsoleText_->setObjectName(QStringLiteral("imgTConsoleText"));
    imgTConsoleText_->setGeometry(twipsRect(120, 120, 360, 360));
    imgTConsoleText_->setPixmap(nv::ui::commandIcons(false).at(5).pixmap(24, 24));
    imgTConsoleText_->setAlignment(Qt::AlignCenter);
    lblTConsoleText_->setObjectName(QStringLiteral("lblTConsoleText"));
    lblTConsoleText_->setGeometry(twipsRect(600, 120, 6135, 495));
    lblTConsoleText_->setWordWrap(true);
    lblTConsoleText_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    fraLookAndFeel_->setObjectName(QStringLiteral("fraLookAndFeel"));
    fraLookAndFeel_->setGeometry(twipsRect(120, 720, 6615, 975));
    lblTStyle_->setObjectName(QStringLiteral("lblTStyle"));
    lblTStyle_->setGeometry(twipsRect(120, 360, 2535, 255));
    cboStyle_->setObjectName(QStringLiteral("cboStyle"));
    cboStyle_->setGeometry(twipsRect(2880, 315, 3495, 315));
    // These two rectangles are only starting values: fitStyleLabel, run from LocaliseDialog, sets
    // both again once the label's translated text is known.
    lblTStyle_->setBuddy(cboStyle_);

    // Between the two frames: whether the editor highlights the word being read.
    chkFollowReading_->setObjectName(QStringLiteral("chkFollowReading"));
    chkFollowReading_->setGeometry(twipsRect(240, 1770, 6495, 315));

    fraFont_->setObjectName(QStringLiteral("fraFont"));
    fraFont_->setGeometry(twipsRect(120, 2160, 6615, 855));
    lblFont_->setObjectName(QStringLiteral("lblFont"));
    lblFont_->setGeometry(twipsRect(120, 360, 4695, 375));
    cmdChangeFont_->setObjectName(QStringLiteral("cmdChangeFont"));
    cmdChangeFont_->setGeometry(twipsRect(5040, 275, 1455, 375));

    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setText(QStringLiteral("&OK"));
    cmdOK_->setGeometry(twipsRect(3840, 3480, 1455, 375));
    cmdOK_->setDefault(true);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel_->setGeometry(twipsRect(5400, 3480, 1455, 375));

    // Keyboard focus runs from the style list through the check box and Change Font to OK and
    // Cancel, matching the order on screen.
    setTabOrder(cboStyle_, chkFollowReading_);
    setTabOrder(chkFollowReading_, cmdChangeFont_);
    setTabOrder(cmdChangeFont_, cmdOK_);
    setTabOrder(cmdOK_, cmdCancel_);

    connect(cmdChangeFont_, &QPushButton::clicked, this, &frmSettings::cmdChangeFont_Click);
    connect(cmdOK_, &QPushButton::clicked, this, &frmSettings::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmSettings::cmdCancel_Click);
    // Must come last, after every control and connection exists.
    Form_Load();
}

void frmSettings::Form_Load() {
    LocaliseDialog();
    // Each item carries its style number as data, so findData finds it wherever the list order
    // puts it: style 0 sits at index 1. A stored style missing from the list gives -1 and an empty
    // selection, which cmdOK_Click handles.
    for (int style : kListOrder)
        cboStyle_->addItem(styleName(style), style);
    settings_ = readProgramSettings();
    cboStyle_->setCurrentIndex(cboStyle_->findData(settings_.style));
    chkFollowReading_->setChecked(settings_.followReading);
    ShowFontPreview();
    cboStyle_->setFocus();
}

void frmSettings::LocaliseDialog() {
    setWindowTitle(text(TextProgramSettingsTitle));
    lblTConsoleText_->setText(text(TextProgramSettingsHelp));
    fraLookAndFeel_->setTitle(text(TextLookAndFeel));
    lblTStyle_->setText(text(TextStyleLabel));
    fitStyleLabel();
    fraFont_->setTitle(text(TextFontFrame));
    cmdChangeFont_->setText(text(TextChangeFont));
    chkFollowReading_->setText(text(TextFollowReading));
    // Screen readers get the text without the '&' that marks the keyboard shortcut.
    chkFollowReading_->setAccessibleName(QString(text(TextFollowReading)).remove(QLatin1Char('&')));
    cmdCancel_->setText(text(TextCancel));
    // Labels and frames name the controls they describe for screen readers.
    cboStyle_->setAccessibleName(text(TextStyleLabel));
    lblFont_->setAccessibleName(text(TextFontFrame));
    cmdChangeFont_->setAccessibleName(QString(text(TextChangeFont)).remove(QLatin1Char('&')));
    cmdOK_->setAccessibleName(QStringLiteral("OK"));
    cmdCancel_->setAccessibleName(QString(text(TextCancel)).remove(QLatin1Char('&')));
    imgTConsoleText_->setAccessibleName(text(TextProgramSettingsTitle));
    lblTConsoleText_->setAccessibleName(text(TextProgramSettingsHelp));
}

// The label takes the width its text needs in the font at hand; the list starts after it
// and keeps its right edge.
void frmSettings::fitStyleLabel() {
    const QRect label = twipsRect(120, 360, 2535, 255);
    const QRect list = twipsRect(2880, 315, 3495, 315);
    // Two pixels of slack keep the last letter from being clipped.
    const int needed = lblTStyle_->fontMetrics().horizontalAdvance(lblTStyle_->text()) + 2;
    // The label only grows, never shrinks: if its text needs, say, 200 px and the label is 169 px
    // wide, it widens by 31 px.
    lblTStyle_->setGeometry(label.adjusted(0, 0, std::max(0, needed - label.width()), 0));
    const int left = std::max(list.left(), lblTStyle_->geometry().right() + 8);
    // The list's left edge moves to at least 8 px past the label, while bottomRight keeps its
    // right and bottom edges, so the list narrows instead of running out of its frame.
    cboStyle_->setGeometry(QRect(QPoint(left, list.top()), list.bottomRight()));
}

QString frmSettings::fontPreview() const {
    return lblFont_->text();
}

void frmSettings::ShowFontPreview() {
    QString caption = settings_.fontName + QStringLiteral(", ") + fontSizeText(settings_.fontSize);
    // "Standard" appears only when neither bold nor italic applies; a font that is both shows the
    // two localised words one after the other.
    if (!settings_.fontBold && !settings_.fontItalic)
        caption += QStringLiteral(", Standard");
    if (settings_.fontBold)
        caption += QStringLiteral(", ") + text(TextBold);
    if (settings_.fontItalic)
        caption += QStringLiteral(", ") + text(TextItalic);
    lblFont_->setText(caption);
    // The current font is what a listener needs, not only the frame's caption.
    lblFont_->setAccessibleName(text(TextFontFrame) + QStringLiteral(": ") + caption);
    QFont font(settings_.fontName);
    font.setPointSizeF(settings_.fontSize);
    font.setBold(settings_.fontBold);
    font.setItalic(settings_.fontItalic);
    lblFont_->setFont(font);
}

void frmSettings::cmdChangeFont_Click() {
    QFont preset(settings_.fontName);
    preset.setPointSizeF(settings_.fontSize);
    preset.setBold(settings_.fontBold);
    preset.setItalic(settings_.fontItalic);
    const std::optional<QFont> chosen = pickFont_(this, preset);
    if (!chosen)
        return;
    settings_.fontName = chosen->family();
    // Single precision, kept to four decimal places, as the size is stored.
    settings_.fontSize = std::round(double(float(chosen->pointSizeF())) * 10000) / 10000;
    settings_.fontBold = chosen->bold();
    settings_.fontItalic = chosen->italic();
    ShowFontPreview();
}

void frmSettings::cmdOK_Click() {
    // No selection (it cannot happen from the list, but never write an empty style).
    const QVariant style = cboStyle_->currentData();
    // Covers the empty selection left when the stored style was not in the list; the default
    // ProgramSettings style is written instead.
    settings_.style = style.isValid() ? style.toInt() : ProgramSettings{}.style;
    settings_.followReading = chkFollowReading_->isChecked();
    stored_ = writeProgramSettings(settings_);
    // The second write is on the left of &&, so it still runs after the first one has failed;
    // reversing the operands would skip it.
    stored_ = writeFollowReading(settings_.followReading) && stored_;
    if (!stored_)
        nv::ui::msgBox(
            text(TextSaveFailed)
                .arg(kConsoleSettingsKey, QStringLiteral("the settings store cannot be written")),
            nv::ui::vbExclamation, kProgramTitle);
    // The dialog closes even after a failed write; callers learn of the failure through stored().
    accept();
}

void frmSettings::cmdCancel_Click() {
    reject();
}

void frmSettings::showEvent(QShowEvent* event) {
    // Traced as "dialog" with the object name "frmSettings" before Qt shows the window.
    nv::diagnostics::trace(QStringLiteral("dialog"), {objectName()});
    QDialog::showEvent(event);
}

} // namespace nv::console
