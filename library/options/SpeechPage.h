#pragma once
// The options dialog's speech output page: driver, language and voice lists filled from
// the voice table, and the three sliders whose ranges come from the chosen voice.

#include "options/OptionsPage.h"
#include "options/VoiceTable.h"

class QComboBox;
class QGroupBox;
class QSlider;

namespace nv::options {

class SpeechPage : public OptionsPage {
    Q_OBJECT
public:
    explicit SpeechPage(QWidget* parent);

    // Fills the lists from the installed voices (the progress window counting them) and
    // preselects the stored voice. Fails when a stored slider position is no number and
    // is kept so.
    HRESULT load(const QString& storedVoice);
    void localise() override;
    // Whether a voice is chosen; says so in a message when not.
    bool check() const;

    // The chosen voice as stored: its three names and its mode identifier.
    QString voiceSetting() const;
    // The chosen voice's mode identifier, empty when none is chosen.
    QString chosenModeId() const;

    QComboBox* cboSpeechDriver() const { return cboSpeechDriver_; }
    QComboBox* cboSpeechLanguage() const { return cboSpeechLanguage_; }
    QComboBox* cboSpeechVoice() const { return cboSpeechVoice_; }
    QSlider* slVolume() const { return slVolume_; }
    QSlider* slPitch() const { return slPitch_; }
    QSlider* slSpeed() const { return slSpeed_; }
    QGroupBox* fraVoiceSettings() const { return fraVoiceSettings_; }
    const VoiceTable& voiceTable() const { return voiceTable_; }

    // The user's choices as handlers (tests and keyboard paths call these).
    void cboSpeechDriver_Click();
    void cboSpeechLanguage_Click();
    void cboSpeechVoice_Click();

private:
    void DisableVoiceSliders();
    static void SetSliderRange(QSlider* slider, int minimum, int maximum);
    HRESULT applyVoice();
    int chosenRecord() const;

    VoiceTable voiceTable_;
    bool slidersApplied_ = false;

    QLabel* lblTSpeechOutputText_;
    QGroupBox* fraVoice_;
    QLabel* lblTSpeechDriver_;
    QLabel* lblTSpeechLanguage_;
    QLabel* lblTSpeechVoice_;
    QComboBox* cboSpeechDriver_;
    QComboBox* cboSpeechLanguage_;
    QComboBox* cboSpeechVoice_;
    QGroupBox* fraVoiceSettings_;
    QLabel* lblTVolume_;
    QLabel* lblTPitch_;
    QLabel* lblTSpeed_;
    QSlider* slVolume_;
    QSlider* slPitch_;
    QSlider* slSpeed_;
};

} // namespace nv::options
