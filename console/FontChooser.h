#pragma once
// The editor font's own chooser: family, size with up to four decimal places, bold and
// italic, which is all the program settings keep. A general font dialog would also offer
// underline and strikeout, which would be dropped without a word, and whole sizes only.

#include <QDialog>
#include <QFont>

#include <optional>

class QCheckBox;
class QDoubleSpinBox;
class QFontComboBox;

namespace nv::console {

class FontChooser : public QDialog {
    Q_OBJECT
public:
    explicit FontChooser(const QFont& preset, QWidget* parent = nullptr);

    // The choice as it stands; the size as shown (four decimal places at most).
    QFont chosenFont() const;

    QFontComboBox* familyBox() const { return family_; }
    QDoubleSpinBox* sizeBox() const { return size_; }
    QCheckBox* boldBox() const { return bold_; }
    QCheckBox* italicBox() const { return italic_; }

private:
    QFontComboBox* family_;
    QDoubleSpinBox* size_;
    QCheckBox* bold_;
    QCheckBox* italic_;
};

// Shows the chooser preset with `preset`; std::nullopt when the user cancels.
std::optional<QFont> chooseFont(QWidget* parent, const QFont& preset);

} // namespace nv::console
