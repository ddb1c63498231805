#pragma once
// The options dialog: a page selector at the left and four pages (Agent, speech output,
// miscellaneous settings, language), help, about, OK and Cancel. It edits copies of the
// stored settings; only OK stores them, through a fresh object, in a fixed order. The
// result (OK, or Cancel for every other way out) is left in the thread's context.

#include "options/VoiceTable.h"
#include "settings/WrapperInfo.h"
#include <narravox/narravox.h>

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QKeyEvent;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSlider;

namespace nv::options {

class ClickLabel;
class UpDownButtons;

// Opens the about dialog over the options dialog: info::ShowAbout unless another opener
// is put in place (a test's); with an empty one the About button is disabled.
using AboutDialogOpener =
    std::function<void(QWidget* parent, const settings::WrapperInfo& wrapper)>;
void setAboutDialogOpener(AboutDialogOpener opener);

class frmOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmOptions(const settings::WrapperInfo& wrapper, QWidget* parent = nullptr);
    ~frmOptions() override;

    // Fills every page from the stored settings. A failure (a stored number that is no
    // number) ends loading; the dialog must then not be shown.
    HRESULT Form_Load();

    void LocaliseDialog();

    // ---- controls, by their names ----
    QWidget* picOptions() const { return picOptions_; }
    QWidget* picOption(int i) const { return picOption_[i]; }
    ClickLabel* lblOption(int i) const { return lblOption_[i]; }
    QWidget* picAgent() const { return pages_[0]; }
    QWidget* picSpeech() const { return pages_[1]; }
    QWidget* picTestSettings() const { return pages_[2]; }
    QWidget* picLanguage() const { return pages_[3]; }
    QWidget* page(int i) const { return pages_[i]; }
    ClickLabel* lblTest(int i) const { return lblTest_[i]; }
    QPushButton* cmdHelp() const { return cmdHelp_; }
    QPushButton* cmdAbout() const { return cmdAbout_; }
    QPushButton* cmdOK() const { return cmdOK_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }

    QLineEdit* txtAgentPath() const { return txtAgentPath_; }
    QPushButton* cmdBrowseAgentPath() const { return cmdBrowseAgentPath_; }
    ClickLabel* lblStdAgentPath() const { return lblStdAgentPath_; }
    QListWidget* lvAgents() const { return lvAgents_; }
    QLabel* lblSelAgent() const { return lblSelAgent_; }
    QPushButton* cmdSelAgent() const { return cmdSelAgent_; }

    QComboBox* cboSpeechDriver() const { return cboSpeechDriver_; }
    QComboBox* cboSpeechLanguage() const { return cboSpeechLanguage_; }
    QComboBox* cboSpeechVoice() const { return cboSpeechVoice_; }
    QSlider* slVolume() const { return slVolume_; }
    QSlider* slPitch() const { return slPitch_; }
    QSlider* slSpeed() const { return slSpeed_; }
    QGroupBox* fraVoiceSettings() const { return fraVoiceSettings_; }

    QLineEdit* txtRepeatText() const { return txtRepeatText_; }
    UpDownButtons* updRepeatText() const { return updRepeatText_; }
    QCheckBox* chkBrackets(int i) const { return chkBrackets_[i]; }
    QLineEdit* txtTestText() const { return txtTestText_; }
    QListWidget* lvLanguages() const { return lvLanguages_; }

    const VoiceTable& voiceTable() const { return voiceTable_; }
    int hoverIndex() const { return hoverIndex_; }
    int currentPage() const { return currentPage_; }
    bool testRunning() const { return testRunning_; }

    // The user's choices as handlers (tests and keyboard paths call these).
    void lblOption_Click(int Index);
    void cboSpeechDriver_Click();
    void cboSpeechLanguage_Click();
    void cboSpeechVoice_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void lblTest_Click();
    void cmdBrowseAgentPath_Click();
    void lblStdAgentPath_Click();
    void cmdSelAgent_Click();
    void lvAgents_DblClick();
    void cmdHelp_Click();
    void cmdAbout_Click();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // Construction, one page each (frmOptionsLayout.cpp).
    void buildSelector();
    void buildAgentPage();
    void buildSpeechPage();
    void buildMiscellaneousPage();
    void buildLanguagePage();
    void buildButtons();
    void setTabOrder();
    QWidget* makePage(int index);
    QLabel* makeDescription(QWidget* page, int iconKind, const char* name);
    void makeTestLink(int index, QWidget* page);

    // Frame.
    void lblOption_MouseMove(int Index);
    // Ctrl+Tab, Ctrl+PgDown: 1; Ctrl+Shift+Tab, Ctrl+PgUp: -1; else 0.
    static int pageStep(const QKeyEvent& key);
    // Turns the page by the keyboard: the new page's first control gets the focus.
    void turnPage(int step);
    void ClearOptionHover();
    void lvLanguages_ItemClick(QListWidgetItem* item);
    void fillLanguageList();

    // Speech page (frmOptionsSpeech.cpp).
    HRESULT loadSpeechPage(const QString& storedVoice);
    void DisableVoiceSliders();
    static void SetSliderRange(QSlider* slider, int minimum, int maximum);
    HRESULT applyVoice();
    int chosenRecord() const;

    // Agent page (frmOptionsAgent.cpp).
    void loadAgentPage(const QString& storedPath, const QString& storedFile);
    void ListAgentFiles();
    void txtAgentPath_LostFocus();
    void updateSelAgentButton();
    // Shows the selected Agent; its accessible name follows.
    void setSelectedAgent(const QString& name);

    // Applying and the repeat box (frmOptionsApply.cpp).
    bool checksPass();
    QString bracketsString() const;
    std::int16_t repeatCount() const;
    QString chosenModeId() const;
    bool txtRepeatText_KeyPress(QChar character);
    void txtRepeatText_LostFocus();
    void stepRepeatText(int delta);
    HRESULT storeSettings();
    // A message naming why a call failed, after the text what (when not empty).
    void showFailure(const QString& what, HRESULT hr);

    settings::WrapperInfo wrapper_;
    QMetaObject::Connection focusWatch_;
    VoiceTable voiceTable_;
    bool slidersApplied_ = false;
    HRESULT applyResult_ = S_OK;
    int hoverIndex_ = 0;
    int currentPage_ = -1;
    bool testRunning_ = false;
    // A message shown while the focus left a box: the click that moved the focus was
    // answered by the message, so its press counts as the click.
    bool focusMessageShown_ = false;

    QWidget* picOptions_ = nullptr;
    std::array<QWidget*, 4> picOption_{};
    std::array<QLabel*, 4> imgOption_{};
    std::array<ClickLabel*, 4> lblOption_{};
    std::array<QWidget*, 4> pages_{};
    std::array<ClickLabel*, 3> lblTest_{};
    std::array<QLabel*, 3> imgTest_{};
    // The pictures at the top of each page.
    std::array<QLabel*, 4> imgPage_{};
    QPushButton* cmdHelp_ = nullptr;
    QPushButton* cmdAbout_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;

    QLabel* lblTAgentText_ = nullptr;
    QGroupBox* fraPath_ = nullptr;
    QLabel* lblTAgentPath_ = nullptr;
    QLineEdit* txtAgentPath_ = nullptr;
    QPushButton* cmdBrowseAgentPath_ = nullptr;
    QLabel* lblTStdAgentPath_ = nullptr;
    ClickLabel* lblStdAgentPath_ = nullptr;
    QGroupBox* fraAgent_ = nullptr;
    QListWidget* lvAgents_ = nullptr;
    QLabel* lblTSelAgent_ = nullptr;
    QLabel* lblSelAgent_ = nullptr;
    QPushButton* cmdSelAgent_ = nullptr;

    QLabel* lblTSpeechOutputText_ = nullptr;
    QGroupBox* fraVoice_ = nullptr;
    QLabel* lblTSpeechDriver_ = nullptr;
    QLabel* lblTSpeechLanguage_ = nullptr;
    QLabel* lblTSpeechVoice_ = nullptr;
    QComboBox* cboSpeechDriver_ = nullptr;
    QComboBox* cboSpeechLanguage_ = nullptr;
    QComboBox* cboSpeechVoice_ = nullptr;
    QGroupBox* fraVoiceSettings_ = nullptr;
    QLabel* lblTVolume_ = nullptr;
    QLabel* lblTPitch_ = nullptr;
    QLabel* lblTSpeed_ = nullptr;
    QSlider* slVolume_ = nullptr;
    QSlider* slPitch_ = nullptr;
    QSlider* slSpeed_ = nullptr;

    QLabel* lblTMiscellaneousText_ = nullptr;
    QGroupBox* fraRepeatText_ = nullptr;
    QLabel* lblTRepeatText1_ = nullptr;
    QLineEdit* txtRepeatText_ = nullptr;
    UpDownButtons* updRepeatText_ = nullptr;
    QLabel* lblTRepeatText2_ = nullptr;
    QGroupBox* fraBrackets_ = nullptr;
    QLabel* lblTBrackets_ = nullptr;
    std::array<QCheckBox*, 4> chkBrackets_{};
    QGroupBox* fraTestText_ = nullptr;
    QLabel* lblTTestText_ = nullptr;
    QLineEdit* txtTestText_ = nullptr;

    QGroupBox* fraLanguage_ = nullptr;
    QLabel* lblTLang_Text_ = nullptr;
    QListWidget* lvLanguages_ = nullptr;
};

} // namespace nv::options
