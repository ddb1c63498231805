// OK and the settings test: the checks both run, the values both read from the pages,
// and the writes only OK makes.
#include "options/frmOptions.h"

#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "options/AgentPage.h"
#include "options/MiscellaneousPage.h"
#include "options/OptionsDialog.h"
#include "options/SpeechPage.h"
#include "settings/LibraryContext.h"
#include "settings/Settings.h"
#include "settings/Texts.h"

#include <QSlider>

namespace nv::options {

using resources::TextId;

bool frmOptions::checksPass() const {
    return agentPage_->check() && speechPage_->check();
}

HRESULT frmOptions::storeSettings() {
    using settings::Setting;
    using settings::Settings::setNumber;
    using settings::Settings::setText;
    // The order of the writes is part of the contract: a reader watching the store sees
    // them in this order.
    const std::function<HRESULT()> writes[] = {
        [&] { return setText(Setting::AgentPath, agentPage_->agentPath()); },
        [&] { return setText(Setting::Brackets, miscellaneousPage_->bracketsString()); },
        [&] {
            return setNumber(Setting::Language, settings::LibraryContext::current().languageBase);
        },
        [&] { return setNumber(Setting::RepeatText, miscellaneousPage_->repeatCount()); },
        [&] { return setText(Setting::SelectedAgentFile, agentPage_->selectedAgentFile()); },
        [&] { return setText(Setting::TestText, miscellaneousPage_->testText()); },
        [&] { return setText(Setting::Voice, speechPage_->voiceSetting()); },
        [&] { return setNumber(Setting::VoicePitch, speechPage_->slPitch()->value()); },
        [&] { return setNumber(Setting::VoiceSpeed, speechPage_->slSpeed()->value()); },
        [&] { return setNumber(Setting::VoiceVolume, speechPage_->slVolume()->value()); },
    };
    for (const auto& write : writes) {
        if (const HRESULT hr = write(); FAILED(hr))
            return hr;
    }
    return S_OK;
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
    com::Bstr text(miscellaneousPage_->testText()), path(agentPage_->agentPath()),
        file(agentPage_->selectedAgentFile()), mode(speechPage_->chosenModeId()),
        brackets(miscellaneousPage_->bracketsString());
    LONG speed = speechPage_->slSpeed()->value(), pitch = speechPage_->slPitch()->value(),
         volume = speechPage_->slVolume()->value();
    SHORT repeat = miscellaneousPage_->repeatCount();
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

} // namespace nv::options
