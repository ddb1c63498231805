#pragma once
// The options dialog: a page selector at the left and four pages (Agent, speech output,
// miscellaneous settings, language), help, about, OK and Cancel. The frame switches the
// pages, turns them by the keyboard and answers the buttons; each page (AgentPage,
// SpeechPage, MiscellaneousPage, LanguagePage) edits copies of its stored settings. Only
// OK stores them, through a fresh object, in a fixed order. The result (OK, or Cancel for
// every other way out) is left in the thread's context.

#include "settings/WrapperInfo.h"
#include <narravox/narravox.h>

#include <QDialog>

#include <array>
#include <functional>

class QKeyEvent;
class QLabel;
class QPushButton;

namespace nv::options {

class AgentPage;
class ClickLabel;
class LanguagePage;
class MiscellaneousPage;
class OptionsPage;
class SpeechPage;

// Opens the about dialog over the options dialog: info::ShowAbout unless another opener
// is put in place (a test's); with an empty one the About button is disabled.
using AboutDialogOpener =
    std::function<void(QWidget* parent, const settings::WrapperInfo& wrapper)>;
void setAboutDialogOpener(AboutDialogOpener opener);

class frmOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmOptions(const settings::WrapperInfo& wrapper, QWidget* parent = nullptr);

    // Fills every page from the stored settings. A failure (a stored number that is no
    // number) ends loading; the dialog must then not be shown.
    HRESULT Form_Load();

    void LocaliseDialog();

    // ---- the pages and the frame's controls, by their names ----
    AgentPage& agentPage() const { return *agentPage_; }
    SpeechPage& speechPage() const { return *speechPage_; }
    MiscellaneousPage& miscellaneousPage() const { return *miscellaneousPage_; }
    LanguagePage& languagePage() const { return *languagePage_; }
    QWidget* page(int i) const;
    QWidget* picAgent() const;
    QWidget* picSpeech() const;
    QWidget* picTestSettings() const;
    QWidget* picLanguage() const;
    QWidget* picOptions() const { return picOptions_; }
    QWidget* picOption(int i) const { return picOption_[i]; }
    ClickLabel* lblOption(int i) const { return lblOption_[i]; }
    // The test links of the first three pages.
    ClickLabel* lblTest(int i) const;
    QPushButton* cmdHelp() const { return cmdHelp_; }
    QPushButton* cmdAbout() const { return cmdAbout_; }
    QPushButton* cmdOK() const { return cmdOK_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }

    int hoverIndex() const { return hoverIndex_; }
    int currentPage() const { return currentPage_; }
    bool testRunning() const { return testRunning_; }

    // The user's choices as handlers (tests and keyboard paths call these).
    void lblOption_Click(int Index);
    void cmdOK_Click();
    void cmdCancel_Click();
    void lblTest_Click();
    void cmdHelp_Click();
    void cmdAbout_Click();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // Construction (frmOptionsLayout.cpp).
    void buildSelector();
    void buildButtons();
    void setTabOrder();

    void lblOption_MouseMove(int Index);
    // Ctrl+Tab, Ctrl+PgDown: 1; Ctrl+Shift+Tab, Ctrl+PgUp: -1; else 0.
    static int pageStep(const QKeyEvent& key);
    // Turns the page by the keyboard: the new page's first control gets the focus.
    void turnPage(int step);
    void ClearOptionHover();

    // OK and the settings test (frmOptionsApply.cpp).
    bool checksPass() const;
    HRESULT storeSettings();

    settings::WrapperInfo wrapper_;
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
    AgentPage* agentPage_ = nullptr;
    SpeechPage* speechPage_ = nullptr;
    MiscellaneousPage* miscellaneousPage_ = nullptr;
    LanguagePage* languagePage_ = nullptr;
    std::array<OptionsPage*, 4> pages_{};
    QPushButton* cmdHelp_ = nullptr;
    QPushButton* cmdAbout_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};

} // namespace nv::options
