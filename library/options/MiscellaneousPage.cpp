/*
 * Builds the page of miscellaneous settings and moves them between the stored values and the
 * controls: load fills the repeat box, the four bracket boxes and the test text, and the getters
 * read them back. An event filter on the repeat box lets in at most two digits, steps the count
 * with the arrow keys and fills an emptied box with 0 when the focus moves on within the dialog.
 * The up-down buttons and the arrow keys share stepRepeatText, which keeps the count from 0
 * through MaxRepeat.
 */
#include "options/MiscellaneousPage.h"

#include "forms/DamagedSetting.h"
#include "options/UpDownButtons.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "settings/Texts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace nv::options {

using resources::TextId;

namespace {

// Upper bound of the repeat count: typing allows two digits, and repeatCount and stepping clamp to
// this value.
constexpr int MaxRepeat = 99;

} // namespace

MiscellaneousPage::MiscellaneousPage(QWidget* parent)
    : OptionsPage(parent, "picTestSettings", MiscellaneousIcon) {
    lblTMiscellaneousText_ = makeDescription("lblTMiscellaneousText");

    fraRepeatText_ = frame(this, "fraRepeatText", 60, 60);
    lblTRepeatText1_ = label(fraRepeatText_, "lblTRepeatText1", QRect(10, 28, 200, 18));
    txtRepeatText_ = lineEdit(fraRepeatText_, "txtRepeatText", QRect(214, 25, 34, 23));
    txtRepeatText_->setAlignment(Qt::AlignRight);
    txtRepeatText_->installEventFilter(this);
    updRepeatText_ = named(new UpDownButtons(fraRepeatText_), "updRepeatText");
    updRepeatText_->setGeometry(248, 25, 16, 23);
    lblTRepeatText2_ = label(fraRepeatText_, "lblTRepeatText2", QRect(272, 28, 150, 18));
    lblTRepeatText1_->setBuddy(txtRepeatText_);
    connect(updRepeatText_, &UpDownButtons::stepped, this, &MiscellaneousPage::stepRepeatText);

    fraBrackets_ = frame(this, "fraBrackets", 128, 76);
    lblTBrackets_ = label(fraBrackets_, "lblTBrackets", QRect(10, 22, 413, 16));
    static const char* const pairs[] = {"( )", "[ ]", "{ }", "< >"};
    for (int i = 0; i < 4; ++i) {
        // All four boxes share one object name and differ only by index.
        chkBrackets_[i] = named(new QCheckBox(fraBrackets_), "chkBrackets");
        chkBrackets_[i]->setText(QLatin1String(pairs[i]));
        chkBrackets_[i]->setAccessibleName(QLatin1String(pairs[i]));
        // The boxes sit 70 pixels apart, at x 10, 80, 150 and 220.
        chkBrackets_[i]->setGeometry(10 + 70 * i, 44, 64, 22);
    }

    fraTestText_ = frame(this, "fraTestText", 212, 60);
    lblTTestText_ = label(fraTestText_, "lblTTestText", QRect(10, 28, 84, 18));
    txtTestText_ = lineEdit(fraTestText_, "txtTestText", QRect(96, 25, 327, 23));
    txtTestText_->setMaxLength(settings::kMaxReadableChars);
    lblTTestText_->setBuddy(txtTestText_);
    makeTestLink();
}

HRESULT MiscellaneousPage::load() {
    using settings::Setting;
    using settings::Settings::text;
    const QString testText = text(Setting::TestText);
    // An empty stored test text is replaced by the default test text.
    txtTestText_->setText(testText.isEmpty() ? settings::text(TextId::DefaultTestText) : testText);
    std::int32_t repeat = -1;
    // A stored count that is no number ends load here, before the brackets are read.
    if (const HRESULT hr = forms::numberOrOfferReset(Setting::RepeatText, &repeat); FAILED(hr))
        return hr;
    // A count of -1 shows as 0.
    txtRepeatText_->setText(QString::number(repeat == -1 ? 0 : repeat));
    QString brackets = text(Setting::Brackets);
    if (brackets.isEmpty())
        brackets = QStringLiteral("1111");
    // Four boxes take the first four characters; a character that is no state leaves its box
    // clear (only hand-edited settings have such characters).
    for (int i = 0; i < std::min<qsizetype>(4, brackets.size()); ++i) {
        const int state = brackets[i].digitValue();
        // Only a box loaded grey becomes tristate, so only that box can be clicked back to grey;
        // the others switch only between clear and checked.
        chkBrackets_[i]->setTristate(state == 2);
        chkBrackets_[i]->setCheckState(state == 1   ? Qt::Checked
                                       : state == 2 ? Qt::PartiallyChecked
                                                    : Qt::Unchecked);
    }
    return S_OK;
}

void MiscellaneousPage::localise() {
    using settings::text;
    caption(fraRepeatText_, text(TextId::RepeatFrame));
    caption(lblTRepeatText1_, text(TextId::RepeatByDefaultLabel));
    nameBy(txtRepeatText_, text(TextId::RepeatByDefaultLabel));
    caption(lblTRepeatText2_, text(TextId::TimesLabel));
    caption(fraBrackets_, text(TextId::BracketsFrame));
    caption(lblTBrackets_, text(TextId::ReadBracketsLabel));
    caption(lblTMiscellaneousText_, text(TextId::MiscellaneousPageHelp));
    caption(fraTestText_, text(TextId::TestTextFrame));
    caption(lblTTestText_, text(TextId::TestTextLabel));
    nameBy(txtTestText_, text(TextId::TestTextLabel));
    localiseTestLink();
}

QString MiscellaneousPage::bracketsString() const {
    QString digits;
    for (const QCheckBox* box : chkBrackets_)
        digits += QString::number(box->checkState() == Qt::Checked            ? 1
                                  : box->checkState() == Qt::PartiallyChecked ? 2
                                                                              : 0);
    return digits;
}

// The box holds digits only when typed; pasted text that is no number counts as 0, and
// the count stays within what the up-down control allows.
std::int16_t MiscellaneousPage::repeatCount() const {
    const QString typed = txtRepeatText_->text().trimmed();
    bool number = false;
    const qlonglong value = typed.toLongLong(&number);
    // Pasted "12a" is no number and gives 0; "-5" clamps to 0 and "250" to 99.
    if (!number)
        return 0;
    return std::int16_t(std::clamp<qlonglong>(value, 0, MaxRepeat));
}

QString MiscellaneousPage::testText() const {
    return txtTestText_->text();
}

bool MiscellaneousPage::txtRepeatText_KeyPress(QChar character) {
    // Backspace and Delete edit; every other character (also Ctrl+V's) is typed input.
    if (character == QChar(8) || character == QChar(127))
        return true;
    if (character < QLatin1Char('0') || character > QLatin1Char('9'))
        return false;
    // A digit is let in only while the box holds fewer than two characters: "7" takes one more,
    // "42" takes none.
    return txtRepeatText_->text().size() + 1 <= 2;
}

void MiscellaneousPage::txtRepeatText_LostFocus() {
    // An emptied box shows 0 once the focus moves to another control.
    if (txtRepeatText_->text().isEmpty())
        txtRepeatText_->setText(QStringLiteral("0"));
}

void MiscellaneousPage::stepRepeatText(int delta) {
    // The count is read through repeatCount, so a box with no number steps from 0, and 99 plus 1
    // stays 99.
    txtRepeatText_->setText(QString::number(std::clamp(repeatCount() + delta, 0, MaxRepeat)));
}

bool MiscellaneousPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched != txtRepeatText_)
        return OptionsPage::eventFilter(watched, event);
    // When the focus goes to a message box or another window, an empty box stays as it is.
    if (event->type() == QEvent::FocusOut && focusMovesWithinDialog(*event)) {
        txtRepeatText_LostFocus();
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            stepRepeatText(key->key() == Qt::Key_Up ? 1 : -1);
            // Consumed, so the line edit never sees the arrow key.
            return true;
        }
        // Tab, Enter and Escape move on, answer OK and Cancel; they are no input.
        const bool dialogKey = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
                               key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                               key->key() == Qt::Key_Escape;
        // Keys without text, such as Home, reach the box unfiltered; returning true drops a
        // refused character.
        if (!dialogKey && !key->text().isEmpty() && !txtRepeatText_KeyPress(key->text().front()))
            return true;
    }
    return OptionsPage::eventFilter(watched, event);
}

} // namespace nv::options
