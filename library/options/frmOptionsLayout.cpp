// The options dialog's frame and where its parts sit: the page selector, the four pages
// and the button row. Positions are the layout's twips where it gives them.
#include "options/frmOptions.h"

#include "forms/LibraryForms.h"
#include "options/AgentPage.h"
#include "options/ClickLabel.h"
#include "options/LanguagePage.h"
#include "options/MiscellaneousPage.h"
#include "options/SpeechPage.h"
#include "options/UpDownButtons.h"
#include "ui/AccessibleRoles.h"
#include "ui/DialogFont.h"
#include "ui/Twips.h"
#include "ui/VbColor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>

namespace nv::options {

void frmOptions::buildSelector() {
    picOptions_ = named(new QWidget(this), "picOptions");
    picOptions_->setGeometry(ui::twipsRect(0, 0, 2775, PageHeightTwips));
    picOptions_->setMouseTracking(true);
    picOptions_->setAccessibleName(QStringLiteral("Pages"));
    ui::markAsList(picOptions_);
    picOptions_->installEventFilter(this);
    static const char* const captions[] = {"Agent", "", "", "Sprache/Language"};
    for (int i = 0; i < 4; ++i) {
        auto* entry = named(new QWidget(picOptions_), "picOption");
        entry->setGeometry(ui::twipsRect(0, 480 * i, 2775, 495));
        entry->setAutoFillBackground(true);
        entry->setMouseTracking(true);
        entry->installEventFilter(this);
        imgOption_[i] = named(new QLabel(entry), "imgOption");
        imgOption_[i]->setGeometry(8, 4, 24, 24);
        imgOption_[i]->setPixmap(icon(IconKind(i), 24, style()));
        imgOption_[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
        lblOption_[i] = named(new ClickLabel(entry), "lblOption");
        lblOption_[i]->setGeometry(ui::twipsRect(600, 150, 2775 - 660, 240).adjusted(-2, -2, 0, 2));
        lblOption_[i]->setText(QLatin1String(captions[i]));
        lblOption_[i]->setAutoFillBackground(false);
        connect(lblOption_[i], &ClickLabel::clicked, this, [this, i] { lblOption_Click(i); });
        connect(lblOption_[i], &ClickLabel::hovered, this, [this, i] { lblOption_MouseMove(i); });
        lblOption_[i]->installEventFilter(this);
        picOption_[i] = entry;
    }
}

void frmOptions::buildButtons() {
    const struct {
        QPushButton** button;
        const char* name;
        int left, width;
    } buttons[] = {{&cmdHelp_, "cmdHelp", 75, 975},
                   {&cmdAbout_, "cmdAbout", 1155, 975},
                   {&cmdOK_, "cmdOK", 6360, 1455},
                   {&cmdCancel_, "cmdCancel", 7920, 1455}};
    for (const auto& b : buttons) {
        *b.button = named(new QPushButton(this), b.name);
        (*b.button)->setGeometry(ui::twipsRect(b.left, 6480, b.width, 375));
    }
    cmdOK_->setText(QStringLiteral("&OK"));
    cmdOK_->setAccessibleName(QStringLiteral("OK"));
    // OK answers Return in the text boxes; a focused button answers it itself (auto-default).
    cmdOK_->setDefault(true);
    connect(cmdOK_, &QPushButton::clicked, this, &frmOptions::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmOptions::cmdCancel_Click);
    connect(cmdHelp_, &QPushButton::clicked, this, &frmOptions::cmdHelp_Click);
    connect(cmdAbout_, &QPushButton::clicked, this, &frmOptions::cmdAbout_Click);
}

// Tab follows the layout: the selector from the top, each page from the top left, then the
// button row. Controls of hidden pages are skipped by Qt itself.
void frmOptions::setTabOrder() {
    const AgentPage& agent = *agentPage_;
    const SpeechPage& speech = *speechPage_;
    const MiscellaneousPage& miscellaneous = *miscellaneousPage_;
    const QList<QWidget*> order = {
        lblOption_[0], lblOption_[1], lblOption_[2], lblOption_[3],
        // Agent
        agent.txtAgentPath(), agent.cmdBrowseAgentPath(), agent.lblStdAgentPath(), agent.lvAgents(),
        agent.cmdSelAgent(), agent.lblTest(),
        // Speech output
        speech.cboSpeechDriver(), speech.cboSpeechLanguage(), speech.cboSpeechVoice(),
        speech.slVolume(), speech.slPitch(), speech.slSpeed(), speech.lblTest(),
        // Miscellaneous
        miscellaneous.txtRepeatText(), miscellaneous.chkBrackets(0), miscellaneous.chkBrackets(1),
        miscellaneous.chkBrackets(2), miscellaneous.chkBrackets(3), miscellaneous.txtTestText(),
        miscellaneous.lblTest(),
        // Language
        languagePage_->lvLanguages(),
        // Buttons
        cmdHelp_, cmdAbout_, cmdOK_, cmdCancel_};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

frmOptions::frmOptions(const settings::WrapperInfo& wrapper, QWidget* parent)
    : QDialog(parent), wrapper_(wrapper) {
    forms::markLibraryForm(this, QStringLiteral("frmOptions"));
    setModal(true);
    setFont(ui::dialogFont());
    setFixedSize(633, 466);
    QPalette back = palette();
    back.setColor(QPalette::Window, ui::vbColor(BackColor));
    setPalette(back);
    setAutoFillBackground(true);
    setMouseTracking(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    buildSelector();
    agentPage_ = new AgentPage(this);
    speechPage_ = new SpeechPage(this);
    miscellaneousPage_ = new MiscellaneousPage(this);
    languagePage_ = new LanguagePage(this);
    pages_ = {agentPage_, speechPage_, miscellaneousPage_, languagePage_};
    for (OptionsPage* page : pages_)
        connect(page, &OptionsPage::testClicked, this, &frmOptions::lblTest_Click);
    connect(agentPage_, &AgentPage::messageOnLeaving, this, [this] { focusMessageShown_ = true; });
    connect(languagePage_, &LanguagePage::languageChosen, this, &frmOptions::LocaliseDialog);
    buildButtons();
    setTabOrder();
    // The page keys turn the page whichever control has the focus, before the control
    // can take them as its own (a combo box would switch its entry, a slider move).
    for (QWidget* control : findChildren<QWidget*>())
        control->installEventFilter(this);
}

} // namespace nv::options
