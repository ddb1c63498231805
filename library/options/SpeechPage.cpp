/*
 * Builds the speech output page and keeps its three chained lists and three sliders in step with
 * the voice table. load fills the table and the driver list, then replays the stored voice through
 * the same handlers a user's choice runs. A driver choice refills the language list, and a
 * language choice refills the voice list; each clears the lists below it and disables the sliders.
 * A voice choice applies that record's ranges to the sliders. slidersApplied_ is shared across
 * these calls: before the first applied voice, the stored positions seed the sliders, and
 * afterwards each slider keeps its relative place.
 */
#include "options/SpeechPage.h"

#include "forms/DamagedSetting.h"
#include "forms/frmMsg.h"
#include "options/SliderMath.h"
#include "settings/Settings.h"
#include "settings/Texts.h"
#include "speech/SpeechEnumerator.h"
#include "speech/VoiceSetting.h"
#include "ui/AccessibleRoles.h"
#include "ui/Twips.h"

#include <QCollator>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QSlider>

namespace nv::options {

using resources::TextId;

namespace {

// The lists keep their entries in alphabetical order as people read it, without regard to
// case or accents: "čeština" among the C entries, not after "Türkçe".
void addSorted(QComboBox* list, const QString& text) {
    // The collator is built once, on the first call, and then serves every list on the page.
    static const QCollator collator = [] {
        QCollator c{QLocale(QLocale::English)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    // The scan stops at the first entry that sorts after the text, so a new entry goes after any
    // entries that compare equal: inserting "Beta" into "Alpha", "beta" compares equal to "beta"
    // and lands at index 2.
    int at = 0;
    while (at < list->count() && collator.compare(list->itemText(at), text) <= 0)
        ++at;
    // Blocking signals keeps this insertion and the index reset below from reaching any listener
    // of the list's change signals.
    const QSignalBlocker quiet(list);
    list->insertItem(at, text);
    // Inserting into an empty combo box makes its first entry current; resetting to -1 leaves
    // nothing chosen, so check() sees an empty voice until the user or load picks one.
    list->setCurrentIndex(-1);
}

// Selects an entry as the user would; false when the list holds no such text.
bool selectText(QComboBox* list, const QString& text) {
    // MatchFixedString compares the whole text without regard to case.
    const int at = list->findText(text, Qt::MatchFixedString);
    if (at < 0)
        return false;
    // setCurrentIndex does not emit activated, so the page's handlers do not run here; load calls
    // them itself.
    list->setCurrentIndex(at);
    return true;
}

// Texts already added during one pass (case does not make a new entry).
class AddedTexts {
public:
    // A text counts as added when the array holds a valid value for it.
    bool contains(const QString& text) const { return added_.Item(text).isValid(); }
    void add(const QString& text) { added_.setItem(text, true); }

private:
    AssociativeArray added_;
};

// Signals are blocked so that clearing sends nothing to listeners of the list's change signals.
void clearList(QComboBox* list) {
    const QSignalBlocker quiet(list);
    list->clear();
}

QSlider* slider(QWidget* parent, const char* name, int topTwips) {
    auto* s = named(new QSlider(Qt::Horizontal, parent), name);
    ui::markAsPercentSlider(s);
    // The rectangle is given in twips inside the frame and then moved down by FrameTitle, below
    // the frame's caption.
    s->setGeometry(ui::twipsRect(120, topTwips, 6015, 495).translated(0, FrameTitle));
    s->setTickPosition(QSlider::TicksBelow);
    s->setRange(1, 2); // the placeholder range: no voice applied yet
    // The sliders paint on the frame's white, not on the dialog's colour.
    QPalette white = s->palette();
    white.setColor(QPalette::Window, Qt::white);
    s->setPalette(white);
    s->setAutoFillBackground(true);
    return s;
}

QComboBox* combo(QWidget* parent, const char* name, int topTwips) {
    auto* c = named(new QComboBox(parent), name);
    c->setEditable(false);
    c->setGeometry(ui::twipsRect(1440, topTwips, 4695, 315).translated(0, FrameTitle - 1));
    c->setFixedHeight(23);
    return c;
}

} // namespace

SpeechPage::SpeechPage(QWidget* parent) : OptionsPage(parent, "picSpeech", SpeechIcon) {
    lblTSpeechOutputText_ = makeDescription("lblTSpeechOutputText");

    fraVoice_ = frame(this, "fraVoice", 60, 120);
    cboSpeechDriver_ = combo(fraVoice_, "cboSpeechDriver", 240);
    cboSpeechLanguage_ = combo(fraVoice_, "cboSpeechLanguage", 720);
    cboSpeechVoice_ = combo(fraVoice_, "cboSpeechVoice", 1200);
    lblTSpeechDriver_ = label(fraVoice_, "lblTSpeechDriver", QRect());
    lblTSpeechLanguage_ = label(fraVoice_, "lblTSpeechLanguage", QRect());
    lblTSpeechVoice_ = label(fraVoice_, "lblTSpeechVoice", QRect());
    const std::pair<QLabel*, QComboBox*> rows[] = {{lblTSpeechDriver_, cboSpeechDriver_},
                                                   {lblTSpeechLanguage_, cboSpeechLanguage_},
                                                   {lblTSpeechVoice_, cboSpeechVoice_}};
    for (const auto& [caption, box] : rows) {
        // Each caption starts at x 10 on its box's row and ends 4 px before the box, because its
        // width is the box's x minus 14.
        caption->setGeometry(10, box->y(), box->x() - 14, box->height());
        caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // The buddy lets the caption's mnemonic move the focus to its list.
        caption->setBuddy(box);
    }

    fraVoiceSettings_ = frame(this, "fraVoiceSettings", 188, 210);
    slVolume_ = slider(fraVoiceSettings_, "slVolume", 600);
    slPitch_ = slider(fraVoiceSettings_, "slPitch", 1560);
    slSpeed_ = slider(fraVoiceSettings_, "slSpeed", 2520);
    lblTVolume_ = label(fraVoiceSettings_, "lblTVolume", QRect());
    lblTPitch_ = label(fraVoiceSettings_, "lblTPitch", QRect());
    lblTSpeed_ = label(fraVoiceSettings_, "lblTSpeed", QRect());
    const std::pair<QLabel*, QSlider*> sliders[] = {
        {lblTVolume_, slVolume_}, {lblTPitch_, slPitch_}, {lblTSpeed_, slSpeed_}};
    for (const auto& [caption, s] : sliders) {
        // Each caption sits 17 px above its slider and is 16 px high.
        caption->setGeometry(12, s->y() - 17, 300, 16);
        caption->setBuddy(s);
    }
    makeTestLink();
    // No voice is applied yet.
    DisableVoiceSliders();

    // activated fires only on a user's choice, not on programmatic index changes, so load's own
    // selections do not trigger these handlers twice.
    connect(cboSpeechDriver_, &QComboBox::activated, this, &SpeechPage::cboSpeechDriver_Click);
    connect(cboSpeechLanguage_, &QComboBox::activated, this, &SpeechPage::cboSpeechLanguage_Click);
    connect(cboSpeechVoice_, &QComboBox::activated, this, &SpeechPage::cboSpeechVoice_Click);
}

void SpeechPage::localise() {
    using settings::text;
    caption(fraVoice_, text(TextId::VoiceFrame));
    caption(lblTSpeechDriver_, text(TextId::SpeechDriverLabel));
    caption(lblTSpeechLanguage_, text(TextId::LanguageLabel));
    caption(lblTSpeechVoice_, text(TextId::VoiceLabel));
    // The lists take the same texts as their captions as accessible names.
    nameBy(cboSpeechDriver_, text(TextId::SpeechDriverLabel));
    nameBy(cboSpeechLanguage_, text(TextId::LanguageLabel));
    nameBy(cboSpeechVoice_, text(TextId::VoiceLabel));
    caption(fraVoiceSettings_, text(TextId::VoiceSettingsFrame));
    caption(lblTVolume_, text(TextId::VolumeLabel));
    caption(lblTPitch_, text(TextId::PitchLabel));
    caption(lblTSpeed_, text(TextId::SpeedLabel));
    nameBy(slVolume_, text(TextId::VolumeLabel));
    nameBy(slPitch_, text(TextId::PitchLabel));
    nameBy(slSpeed_, text(TextId::SpeedLabel));
    caption(lblTSpeechOutputText_, text(TextId::SpeechPageHelp));
    localiseTestLink();
}

bool SpeechPage::check() const {
    using settings::text;
    // Only the voice list is checked, because it stays empty until both lists above it hold a
    // choice.
    if (cboSpeechVoice_->currentText().isEmpty()) {
        exclaim(text(TextId::PleaseSelect) + text(TextId::AVoice) + text(TextId::ExclamationMark));
        return false;
    }
    return true;
}

QString SpeechPage::voiceSetting() const {
    // The mode identifier is empty when the three texts match no record.
    return speech::VoiceSetting{cboSpeechDriver_->currentText(), cboSpeechLanguage_->currentText(),
                                cboSpeechVoice_->currentText(), chosenModeId()}
        .toString();
}

QString SpeechPage::chosenModeId() const {
    const int r = chosenRecord();
    // chosenRecord gives 0 for an unknown key, which falls outside 1..count() and yields an empty
    // identifier.
    return r >= 1 && r <= voiceTable_.count() ? voiceTable_.record(r).ModeId : QString();
}

HRESULT SpeechPage::load(const QString& storedVoice) {
    speech::SpeechEnumerator enumerator;
    const int n = enumerator.count();
    forms::frmMsg& progress = forms::frmMsg::instance();
    // The progress window's maximum is the number of modes the enumerator reports.
    progress.SetMsg(settings::text(TextId::LoadingSpeechDrivers), float(n), false);
    AddedTexts drivers;
    // The callback moves the progress bar to i before mode i is read.
    voiceTable_.load(enumerator, [&progress](int i) { progress.prgProgress()->setValue(i); });
    for (const VoiceRecord& record : voiceTable_.records()) {
        // A driver offering several modes is listed once.
        if (!drivers.contains(record.DriverName)) {
            addSorted(cboSpeechDriver_, record.DriverName);
            drivers.add(record.DriverName);
        }
    }

    // Preselect the stored voice; a voice no longer installed leaves the lists from its
    // first missing part on without a selection.
    const std::optional<speech::VoiceSetting> stored = speech::VoiceSetting::parse(storedVoice);
    // A stored value that does not parse leaves every list without a selection and still counts as
    // success.
    if (!stored)
        return S_OK;
    if (!selectText(cboSpeechDriver_, stored->engine))
        return S_OK;
    // Each step runs the handler the user's choice would run, so the next list is filled before it
    // is searched.
    cboSpeechDriver_Click();
    if (!selectText(cboSpeechLanguage_, stored->language))
        return S_OK;
    cboSpeechLanguage_Click();
    if (!selectText(cboSpeechVoice_, stored->voice))
        return S_OK;
    // applyVoice's result is the only failure load can return.
    return applyVoice();
}

void SpeechPage::DisableVoiceSliders() {
    for (QSlider* slider : {slVolume_, slPitch_, slSpeed_})
        slider->setEnabled(false);
}

// Qt's setRange sets both ends at once, so the range never passes through a state where
// the minimum exceeds the maximum. Keys step by a hundredth and a tenth of the range.
void SpeechPage::SetSliderRange(QSlider* slider, int minimum, int maximum) {
    // A maximum below the minimum collapses the range to the minimum: 5 and 4 give 5..5.
    slider->setRange(minimum, std::max(minimum, maximum));
    const int width = slider->maximum() - slider->minimum();
    // The steps never fall below 1; a range of width 250 gets a single step of 2 and a page step
    // and tick interval of 25, and a width of 0 gets 1 for all three.
    slider->setSingleStep(std::max(1, width / 100));
    slider->setPageStep(std::max(1, width / 10));
    slider->setTickInterval(std::max(1, width / 10));
}

void SpeechPage::cboSpeechDriver_Click() {
    // Clearing the lower lists and disabling the sliders keeps them from showing a choice that
    // belonged to the previous driver.
    clearList(cboSpeechLanguage_);
    clearList(cboSpeechVoice_);
    DisableVoiceSliders();
    const QString driver = cboSpeechDriver_->currentText();
    AddedTexts languages;
    for (const VoiceRecord& record : voiceTable_.records()) {
        // Records of other drivers are skipped, and each language of this driver is added once.
        if (record.DriverName == driver && !languages.contains(record.LanguageName)) {
            addSorted(cboSpeechLanguage_, record.LanguageName);
            languages.add(record.LanguageName);
        }
    }
}

void SpeechPage::cboSpeechLanguage_Click() {
    clearList(cboSpeechVoice_);
    DisableVoiceSliders();
    const QString driver = cboSpeechDriver_->currentText();
    const QString language = cboSpeechLanguage_->currentText();
    AddedTexts voices;
    for (const VoiceRecord& record : voiceTable_.records()) {
        // A voice is listed only when both its driver and its language match the current texts.
        if (!voices.contains(record.VoiceName) && record.DriverName == driver &&
            record.LanguageName == language) {
            addSorted(cboSpeechVoice_, record.VoiceName);
            voices.add(record.VoiceName);
        }
    }
}

void SpeechPage::cboSpeechVoice_Click() {
    // A failure is shown to the user; the sliders keep whatever state applyVoice left them in.
    if (const HRESULT hr = applyVoice(); FAILED(hr))
        showFailure(QString(), hr);
}

int SpeechPage::chosenRecord() const {
    // Returns 0 when the index holds no key for these three texts.
    return voiceTable_.find(voiceKey(cboSpeechDriver_->currentText(),
                                     cboSpeechLanguage_->currentText(),
                                     cboSpeechVoice_->currentText()));
}

HRESULT SpeechPage::applyVoice() {
    const int r = chosenRecord();
    // An unknown record leaves the sliders untouched.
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
        // The relative places are read from the current values and ranges before SetSliderRange
        // below replaces those ranges.
        for (Slider& s : sliders)
            s.relative =
                relativePosition(s.slider->value(), s.slider->minimum(), s.slider->maximum());
    }
    std::int32_t positions[3] = {};
    for (int i = 0; i < 3; ++i) {
        Slider& s = sliders[i];
        // The maximum is clamped as SetSliderRange does, so positions are computed in the range
        // the slider will really get.
        const std::int32_t maximum = std::max(s.minimum, s.maximum);
        if (slidersApplied_) {
            positions[i] = positionAt(s.relative, s.minimum, maximum);
        } else {
            std::int32_t stored = -1;
            // A failure returns before any slider is touched, leaving all three as they were.
            if (const HRESULT hr = forms::numberOrOfferReset(s.stored, &stored); FAILED(hr))
                return hr;
            // -1 means no stored position: pitch and speed then start in the middle of the voice's
            // range and volume at its top.
            positions[i] = stored != -1        ? stored
                           : s.middleByDefault ? middleOf(s.minimum, maximum)
                                               : maximum;
        }
    }
    for (int i = 0; i < 3; ++i) {
        Slider& s = sliders[i];
        SetSliderRange(s.slider, s.minimum, s.maximum);
        // Clamping to the range just set moves a stored position outside this voice's range to its
        // nearest end.
        s.slider->setValue(clampToRange(positions[i], s.slider->minimum(), s.slider->maximum()));
        s.slider->setEnabled(true);
    }
    // Set only after all three sliders are applied, so a failed first attempt leaves the stored
    // positions in force for the next one.
    slidersApplied_ = true;
    return S_OK;
}

} // namespace nv::options
