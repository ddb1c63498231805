#pragma once
// The options dialog's page of miscellaneous settings: how often a text is read by
// default, which brackets are read, and the text the test link reads.

#include "options/OptionsPage.h"

#include <array>
#include <cstdint>

class QCheckBox;
class QGroupBox;
class QLineEdit;

namespace nv::options {

class UpDownButtons;

class MiscellaneousPage : public OptionsPage {
    Q_OBJECT
public:
    explicit MiscellaneousPage(QWidget* parent);

    // Fills the page from the stored settings. Fails when the stored repeat count is no
    // number and is kept so.
    HRESULT load();
    void localise() override;

    // The four boxes' states as stored: one digit each, 0 clear, 1 checked, 2 grey.
    QString bracketsString() const;
    // The repeat box's count, within what the up-down control allows.
    std::int16_t repeatCount() const;
    QString testText() const;

    QLineEdit* txtRepeatText() const { return txtRepeatText_; }
    UpDownButtons* updRepeatText() const { return updRepeatText_; }
    QCheckBox* chkBrackets(int i) const { return chkBrackets_[i]; }
    QLineEdit* txtTestText() const { return txtTestText_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool txtRepeatText_KeyPress(QChar character);
    void txtRepeatText_LostFocus();
    void stepRepeatText(int delta);

    QLabel* lblTMiscellaneousText_;
    QGroupBox* fraRepeatText_;
    QLabel* lblTRepeatText1_;
    QLineEdit* txtRepeatText_;
    UpDownButtons* updRepeatText_;
    QLabel* lblTRepeatText2_;
    QGroupBox* fraBrackets_;
    QLabel* lblTBrackets_;
    std::array<QCheckBox*, 4> chkBrackets_{};
    QGroupBox* fraTestText_;
    QLabel* lblTTestText_;
    QLineEdit* txtTestText_;
};

} // namespace nv::options
