// OK, the settings test and the repeat box: the checks both run, the values both read,
// and the writes only OK makes.
#include "options/frmOptions.h"

#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "options/AgentFiles.h"
#include "options/OptionsDialog.h"
#include "settings/LibraryContext.h"
#include "settings/Settings.h"
#include "settings/Texts.h"
#include "speech/VoiceSetting.h"
#include "ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

namespace nv::options {

using resources::TextId;

namespace {

const QString Title = QStringLiteral("Narravox");
constexpr int MaxRepeat = 99;

} // namespace

bool frmOptions::checksPass() {
    using settings::text;
    if (!FolderHasAgentFiles(txtAgentPath_->text())) {
        ui::msgBox(text(TextId::EnterAgentPath), ui::vbExclamation, Title);
        return false;
    }
    if (lblSelAgent_->text() == text(TextId::NoAgent)) {
        ui::msgBox(text(TextId::PleaseSelect) + text(TextId::AnAgent) +
                       text(TextId::ExclamationMark),
                   ui::vbExclamation, Title);
        return false;
    }
    if (cboSpeechVoice_->currentText().isEmpty()) {
        ui::msgBox(text(TextId::PleaseSelect) + text(TextId::AVoice) +
                       text(TextId::ExclamationMark),
                   ui::vbExclamation, Title);
        return false;
    }
    return true;
}

QString frmOptions::bracketsString() const {
    QString digits;
    for (const QCheckBox* box : chkBrackets_)
        digits += QString::number(box->checkState() == Qt::Checked            ? 1
                                  : box->checkState() == Qt::PartiallyChecked ? 2
                                                                              : 0);
    return digits;
}

// The box holds digits only when typed; pasted text that is no number counts as 0, and
// the count stays within what the up-down control allows.
std::int16_t frmOptions::repeatCount() const {
    const QString typed = txtRepeatText_->text().trimmed();
    bool number = false;
    const qlonglong value = typed.toLongLong(&number);
    if (!number)
        return 0;
    return std::int16_t(std::clamp<qlonglong>(value, 0, MaxRepeat));
}

QString frmOptions::chosenModeId() const {
    const int r = chosenRecord();
    return r >= 1 && r <= voiceTable_.count() ? voiceTable_.record(r).ModeId : QString();
}

HRESULT frmOptions::storeSettings() {
    using settings::Setting;
    using settings::Settings::setNumber;
    using settings::Settings::setText;
    const QString voice =
        speech::VoiceSetting{cboSpeechDriver_->currentText(), cboSpeechLanguage_->currentText(),
                             cboSpeechVoice_->currentText(), chosenModeId()}
            .toString();
    // The order of the writes is part of the contract: a reader watching the store sees
    // them in this order.
    const std::function<HRESULT()> writes[] = {
        [&] { return setText(Setting::AgentPath, txtAgentPath_->text()); },
        [&] { return setText(Setting::Brackets, bracketsString()); },
        [&] {
            return setNumber(Setting::Language, settings::LibraryContext::current().languageBase);
        },
        [&] { return setNumber(Setting::RepeatText, repeatCount()); },
        [&] {
            return setText(Setting::SelectedAgentFile,
                           lblSelAgent_->text() + QStringLiteral(".acs"));
        },
        [&] { return setText(Setting::TestText, txtTestText_->text()); },
        [&] { return setText(Setting::Voice, voice); },
        [&] { return setNumber(Setting::VoicePitch, slPitch_->value()); },
        [&] { return setNumber(Setting::VoiceSpeed, slSpeed_->value()); },
        [&] { return setNumber(Setting::VoiceVolume, slVolume_->value()); },
    };
    for (const auto& write : writes) {
        if (const HRESULT hr = write(); FAILED(hr))
            return hr;
    }
    return S_OK;
}

void frmOptions::showFailure(const QString& what, HRESULT hr) {
    QString reason = settings::LibraryContext::current().errorDescription;
    if (reason.isEmpty())
        reason = QString::fromUtf8(NvComErrorText(hr));
    ui::msgBox(what.isEmpty() ? reason : what + QStringLiteral("\n\n") + reason, ui::vbCritical,
               Title);
}

void frmOptions::cmdOK_Click() {
    if (!checksPass())
        return;
    // A write that fails keeps the dialog open: nothing is reported as saved that was not.
    if (const HRESULT hr = storeSettings(); FAILED(hr)) {
        showFailure(settings::text(TextId::SettingsNotSaved), hr);
        return;
    }
    settings::LibraryContext::current().optionsResult = OK;
    accept();
}

void frmOptions::lblTest_Click() {
    // The read-out keeps events flowing: a second click meanwhile would start a read-out
    // inside the first one.
    if (testRunning_ || !checksPass())
        return;
    testRunning_ = true;
    com::Bstr text(txtTestText_->text()), path(txtAgentPath_->text()),
        file(lblSelAgent_->text() + QStringLiteral(".acs")), mode(chosenModeId()),
        brackets(bracketsString());
    LONG speed = slSpeed_->value(), pitch = slPitch_->value(), volume = slVolume_->value();
    SHORT repeat = repeatCount();
    const com::ComPtr<_Narravox> tester =
        testObjectMaker() ? testObjectMaker()() : com::ComPtr<_Narravox>();
    if (tester) {
        const HRESULT hr = tester->ReadOut(text.ref(), path.ref(), file.ref(), mode.ref(), &speed,
                                           &pitch, &volume, &repeat, brackets.ref());
        if (FAILED(hr))
            showFailure(QString(), hr);
    }
    testRunning_ = false;
}

bool frmOptions::txtRepeatText_KeyPress(QChar character) {
    // Backspace and Delete edit; every other character (also Ctrl+V's) is typed input.
    if (character == QChar(8) || character == QChar(127))
        return true;
    if (character < QLatin1Char('0') || character > QLatin1Char('9'))
        return false;
    return txtRepeatText_->text().size() + 1 <= 2;
}

void frmOptions::txtRepeatText_LostFocus() {
    if (txtRepeatText_->text().isEmpty())
        txtRepeatText_->setText(QStringLiteral("0"));
}

void frmOptions::stepRepeatText(int delta) {
    txtRepeatText_->setText(QString::number(std::clamp(repeatCount() + delta, 0, MaxRepeat)));
}

} // namespace nv::options
