// The speech page: driver, language and voice lists filled from the voice table, and the
// three sliders whose ranges come from the chosen voice.
#include "options/frmOptions.h"

#include "forms/DamagedSetting.h"
#include "forms/frmMsg.h"
#include "options/SliderMath.h"
#include "settings/Settings.h"
#include "settings/Texts.h"
#include "speech/SpeechEnumerator.h"
#include "speech/VoiceSetting.h"

#include <QCollator>
#include <QComboBox>
#include <QProgressBar>
#include <QSlider>

namespace nv::options {

using resources::TextId;

namespace {

// The lists keep their entries in alphabetical order as people read it, without regard to
// case or accents: "čeština" among the C entries, not after "Türkçe".
void addSorted(QComboBox* list, const QString& text) {
    static const QCollator collator = [] {
        QCollator c{QLocale(QLocale::English)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    int at = 0;
    while (at < list->count() && collator.compare(list->itemText(at), text) <= 0)
        ++at;
    const QSignalBlocker quiet(list);
    list->insertItem(at, text);
    list->setCurrentIndex(-1);
}

// Selects an entry as the user would; false when the list holds no such text.
bool selectText(QComboBox* list, const QString& text) {
    const int at = list->findText(text, Qt::MatchFixedString);
    if (at < 0)
        return false;
    list->setCurrentIndex(at);
    return true;
}

// Texts already added during one pass (case does not make a new entry).
class AddedTexts {
public:
    bool contains(const QString& text) const { return added_.Item(text).isValid(); }
    void add(const QString& text) { added_.setItem(text, true); }

private:
    AssociativeArray added_;
};

void clearList(QComboBox* list) {
    const QSignalBlocker quiet(list);
    list->clear();
}

} // namespace

HRESULT frmOptions::loadSpeechPage(const QString& storedVoice) {
    speech::SpeechEnumerator enumerator;
    const int n = enumerator.count();
    forms::frmMsg& progress = forms::frmMsg::instance();
    progress.SetMsg(settings::text(TextId::LoadingSpeechDrivers), float(n), false);
    AddedTexts drivers;
    voiceTable_.load(enumerator, [&progress](int i) { progress.prgProgress()->setValue(i); });
    for (const VoiceRecord& record : voiceTable_.records()) {
        if (!drivers.contains(record.DriverName)) {
            addSorted(cboSpeechDriver_, record.DriverName);
            drivers.add(record.DriverName);
        }
    }

    // Preselect the stored voice; a voice no longer installed leaves the lists from its
    // first missing part on without a selection.
    const std::optional<speech::VoiceSetting> stored = speech::VoiceSetting::parse(storedVoice);
    if (!stored)
        return S_OK;
    if (!selectText(cboSpeechDriver_, stored->engine))
        return S_OK;
    cboSpeechDriver_Click();
    if (!selectText(cboSpeechLanguage_, stored->language))
        return S_OK;
    cboSpeechLanguage_Click();
    if (!selectText(cboSpeechVoice_, stored->voice))
        return S_OK;
    return applyVoice();
}

void frmOptions::DisableVoiceSliders() {
    for (QSlider* slider : {slVolume_, slPitch_, slSpeed_})
        slider->setEnabled(false);
}

// Qt's setRange sets both ends at once, so the range never passes through a state where
// the minimum exceeds the maximum. Keys step by a hundredth and a tenth of the range.
void frmOptions::SetSliderRange(QSlider* slider, int minimum, int maximum) {
    slider->setRange(minimum, std::max(minimum, maximum));
    const int width = slider->maximum() - slider->minimum();
    slider->setSingleStep(std::max(1, width / 100));
    slider->setPageStep(std::max(1, width / 10));
    slider->setTickInterval(std::max(1, width / 10));
}

void frmOptions::cboSpeechDriver_Click() {
    clearList(cboSpeechLanguage_);
    clearList(cboSpeechVoice_);
    DisableVoiceSliders();
    const QString driver = cboSpeechDriver_->currentText();
    AddedTexts languages;
    for (const VoiceRecord& record : voiceTable_.records()) {
        if (record.DriverName == driver && !languages.contains(record.LanguageName)) {
            addSorted(cboSpeechLanguage_, record.LanguageName);
            languages.add(record.LanguageName);
        }
    }
}

void frmOptions::cboSpeechLanguage_Click() {
    clearList(cboSpeechVoice_);
    DisableVoiceSliders();
    const QString driver = cboSpeechDriver_->currentText();
    const QString language = cboSpeechLanguage_->currentText();
    AddedTexts voices;
    for (const VoiceRecord& record : voiceTable_.records()) {
        if (!voices.contains(record.VoiceName) && record.DriverName == driver &&
            record.LanguageName == language) {
            addSorted(cboSpeechVoice_, record.VoiceName);
            voices.add(record.VoiceName);
        }
    }
}

void frmOptions::cboSpeechVoice_Click() {
    if (const HRESULT hr = applyVoice(); FAILED(hr))
        showFailure(QString(), hr);
}

int frmOptions::chosenRecord() const {
    return voiceTable_.find(voiceKey(cboSpeechDriver_->currentText(),
                                     cboSpeechLanguage_->currentText(),
                                     cboSpeechVoice_->currentText()));
}

HRESULT frmOptions::applyVoice() {
    const int r = chosenRecord();
    if (r < 1 || r > voiceTable_.count())
        return S_OK; // cannot arise from the lists: they come from the same records
    const VoiceRecord& record = voiceTable_.record(r);
    struct Slider {
        QSlider* slider;
        std::int32_t minimum, maximum;
        settings::Setting stored;
        bool middleByDefault; // volume starts at its maximum, pitch and speed in the middle
        double relative = 0;
    } sliders[] = {
        {slVolume_, record.MinVolume, record.MaxVolume, settings::Setting::VoiceVolume, false},
        {slPitch_, record.MinPitch, record.MaxPitch, settings::Setting::VoicePitch, true},
        {slSpeed_, record.MinSpeed, record.MaxSpeed, settings::Setting::VoiceSpeed, true},
    };
    // After the first voice, every slider keeps its relative place; before it, the stored
    // positions count.
    if (slidersApplied_) {
        for (Slider& s : sliders)
            s.relative =
                relativePosition(s.slider->value(), s.slider->minimum(), s.slider->maximum());
    }
    std::int32_t positions[3] = {};
    for (int i = 0; i < 3; ++i) {
        Slider& s = sliders[i];
        const std::int32_t maximum = std::max(s.minimum, s.maximum);
        if (slidersApplied_) {
            positions[i] = positionAt(s.relative, s.minimum, maximum);
        } else {
            std::int32_t stored = -1;
            if (const HRESULT hr = forms::numberOrOfferReset(s.stored, &stored); FAILED(hr))
                return hr;
            positions[i] = stored != -1        ? stored
                           : s.middleByDefault ? middleOf(s.minimum, maximum)
                                               : maximum;
        }
    }
    for (int i = 0; i < 3; ++i) {
        Slider& s = sliders[i];
        SetSliderRange(s.slider, s.minimum, s.maximum);
        s.slider->setValue(clampToRange(positions[i], s.slider->minimum(), s.slider->maximum()));
        s.slider->setEnabled(true);
    }
    slidersApplied_ = true;
    return S_OK;
}

} // namespace nv::options
