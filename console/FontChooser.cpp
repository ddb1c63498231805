/*
 * A modal dialog for the editor font, preset from a given QFont: family, size, bold and italic in
 * a form with OK and Cancel. chooseFont runs it on the stack and reads chosenFont only after OK,
 * so a cancelled dialog yields no font.
 */
#include "FontChooser.h"

#include "ConsoleTexts.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

namespace nv::console {
namespace {

// The sizes the stored value accepts.
constexpr double kMinSize = 1;
// The same range readProgramSettings accepts, so a size chosen here is never replaced by the
// default when it is read back.
constexpr double kMaxSize = 1638;

// Shows "10" and "10,5", not "10,0000": the size as the settings write it.
class SizeBox : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;

protected:
    // Formats with all four decimals, then drops trailing zeros and a bare decimal point: 10.5 in
    // a comma locale is "10,5000", then "10,5"; 10 is "10,0000", then "10".
    QString textFromValue(double value) const override {
        QString shown = locale().toString(value, 'f', decimals());
        const QString point = locale().decimalPoint();
        // Only when a decimal point is shown, or the zeros of a whole number such as "100" would
        // be stripped.
        if (shown.contains(point)) {
            while (shown.endsWith(QLatin1Char('0')))
                shown.chop(1);
            if (shown.endsWith(point))
                shown.chop(point.size());
        }
        return shown;
    }
};

} // namespace

FontChooser::FontChooser(const QFont& preset, QWidget* parent)
    : QDialog(parent), family_(new QFontComboBox(this)), size_(new SizeBox(this)),
      bold_(new QCheckBox(this)), italic_(new QCheckBox(this)) {
    setObjectName(QStringLiteral("FontChooser"));
    setWindowTitle(text(TextFontFrame));
    family_->setObjectName(QStringLiteral("cboFontName"));
    family_->setCurrentFont(preset);
    size_->setObjectName(QStringLiteral("txtFontSize"));
    size_->setDecimals(4);
    size_->setRange(kMinSize, kMaxSize);
    // pointSizeF is not positive for a font sized in pixels, so such a preset starts at 10.
    size_->setValue(preset.pointSizeF() > 0 ? preset.pointSizeF() : 10);
    // The default locale without group separators, the same form fontSizeText writes.
    size_->setLocale(QLocale());
    size_->setGroupSeparatorShown(false);
    bold_->setObjectName(QStringLiteral("chkBold"));
    bold_->setText(text(TextBold));
    bold_->setChecked(preset.bold());
    italic_->setObjectName(QStringLiteral("chkItalic"));
    italic_->setText(text(TextItalic));
    italic_->setChecked(preset.italic());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(text(TextCancel));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QFormLayout(this);
    layout->addRow(text(TextFontName), family_);
    layout->addRow(text(TextFontSize), size_);
    layout->addRow(QString(), bold_);
    layout->addRow(QString(), italic_);
    layout->addRow(buttons);
    // Accessible names are the label texts without their '&' markers and without their last
    // character.
    family_->setAccessibleName(QString(text(TextFontName)).remove(QLatin1Char('&')).chopped(1));
    size_->setAccessibleName(QString(text(TextFontSize)).remove(QLatin1Char('&')).chopped(1));
}

QFont FontChooser::chosenFont() const {
    // Only the family comes from the combo box's font; size, bold and italic come from the other
    // widgets.
    QFont font(family_->currentFont().family());
    font.setPointSizeF(size_->value());
    font.setBold(bold_->isChecked());
    font.setItalic(italic_->isChecked());
    return font;
}

std::optional<QFont> chooseFont(QWidget* parent, const QFont& preset) {
    FontChooser chooser(preset, parent);
    if (chooser.exec() != QDialog::Accepted)
        return std::nullopt;
    return chooser.chosenFont();
}

} // namespace nv::console
