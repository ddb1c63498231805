#include "frmMain.h"

#include "ConsoleTexts.h"
#include "DialogFilter.h"
#include "DocumentFile.h"
#include "ProgramSettings.h"
#include "ReadingFollower.h"
#include "frmSettings.h"

#include "com/Bstr.h"
#include "diagnostics/Trace.h"
#include "registry/registry.h"
#include "shell/Folders.h"
#include "shell/NamedMutex.h"
#include "ui/AccessibleRoles.h"
#include "ui/CommandBar.h"
#include "ui/CommandBarModel.h"
#include "ui/CommandIcons.h"
#include "ui/DialogFont.h"
#include "ui/HelpViewer.h"
#include "ui/MessageBox.h"
#include "ui/Pickers.h"
#include "ui/QtTexts.h"
#include "ui/Twips.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShortcut>
#include <QTextCursor>
#include <QVBoxLayout>

#include <array>

namespace nv::console {
namespace {

using nv::com::Bstr;
using nv::ui::kButtonNormal;
using nv::ui::kButtonSeparator;
using nv::ui::kModCtrl;

// Shown by the library's wrapper information dialog.
const QString kHomepage = QStringLiteral("https://narravox.example.org/console");
const QString kCopyright = QStringLiteral("Copyright \u00a9 2026 The Narravox developers");
const QString kCommandBarNotice = QStringLiteral(
    "The menu bar and toolbar are drawn by the Narravox command bar, built on Qt 6.\r\n"
    "Qt is available under the GNU Lesser General Public License version 3.\r\n"
    "The command icons are Narravox's own or those of your desktop theme.");

struct ButtonRow {
    const char* key;
    int icon;
    int shortcutKey; // virtual-key code, 0 none
    int shortcutModifiers;
    ConsoleText text; // caption of menu keys, tooltip of toolbar keys
};

constexpr int kF1 = 112;
constexpr int kF2 = 113;
constexpr int kEscape = 27;

// The buttons in creation order.
constexpr std::array<ButtonRow, 48> kButtons = {{
    {"FILE", -1, 0, kModCtrl, TextFileMenu},
    {"FILE:NEW", 0, 'N', kModCtrl, TextNew},
    {"FILE:OPEN", 1, 'O', kModCtrl, TextOpen},
    {"FILE:SAVE", 2, 'S', kModCtrl, TextSave},
    {"FILE:SAVEAS", -1, 0, kModCtrl, TextSaveAs},
    {"FILE:SEPARATOR1", -1, 0, kModCtrl, TextNone},
    {"FILE:READOUT", 3, kF2, 0, TextReadOut},
    {"FILE:STOP", 10, kEscape, 0, TextStop},
    {"FILE:OPTIONS", 4, 0, kModCtrl, TextOptions},
    {"FILE:SEPARATOR2", -1, 0, kModCtrl, TextNone},
    {"FILE:PROGRAMSETTINGS", 5, 0, kModCtrl, TextProgramSettings},
    {"FILE:SEPARATOR3", -1, 0, kModCtrl, TextNone},
    {"FILE:RECENT1", -1, 0, kModCtrl, TextNone},
    {"FILE:RECENT2", -1, 0, kModCtrl, TextNone},
    {"FILE:RECENT3", -1, 0, kModCtrl, TextNone},
    {"FILE:RECENT4", -1, 0, kModCtrl, TextNone},
    {"FILE:SEPARATOR4", -1, 0, kModCtrl, TextNone},
    {"FILE:EXIT", -1, 'Q', kModCtrl, TextExit},
    {"EDIT", -1, 0, kModCtrl, TextEditMenu},
    {"EDIT:UNDO", -1, 'Z', kModCtrl, TextUndo},
    {"EDIT:REDO", -1, 'Y', kModCtrl, TextRedo},
    {"EDIT:SEPARATOR0", -1, 0, kModCtrl, TextNone},
    {"EDIT:CUT", 6, 'X', kModCtrl, TextCut},
    {"EDIT:COPY", 7, 'C', kModCtrl, TextCopy},
    {"EDIT:PASTE", 8, 'V', kModCtrl, TextPaste},
    {"EDIT:SEPARATOR1", -1, 0, kModCtrl, TextNone},
    {"EDIT:SELECTALL", -1, 'A', kModCtrl, TextSelectAll},
    {"HELP", -1, 0, kModCtrl, TextHelpMenu},
    {"HELP:CONTENTS", 9, kF1, 0, TextContents},
    {"HELP:INDEX", -1, 0, kModCtrl, TextIndex},
    {"HELP:SEARCH", -1, 0, kModCtrl, TextSearch},
    {"HELP:SEPARATOR1", -1, 0, kModCtrl, TextNone},
    {"HELP:ABOUT", -1, 0, kModCtrl, TextAbout},
    {"TOOLBAR:NEW", 0, 0, kModCtrl, TextNewTip},
    {"TOOLBAR:OPEN", 1, 0, kModCtrl, TextOpenTip},
    {"TOOLBAR:SAVE", 2, 0, kModCtrl, TextSaveTip},
    {"TOOLBAR:SEPARATOR1", -1, 0, kModCtrl, TextNone},
    {"TOOLBAR:CUT", 6, 0, kModCtrl, TextCutTip},
    {"TOOLBAR:COPY", 7, 0, kModCtrl, TextCopyTip},
    {"TOOLBAR:PASTE", 8, 0, kModCtrl, TextPasteTip},
    {"TOOLBAR:SEPARATOR2", -1, 0, kModCtrl, TextNone},
    {"TOOLBAR:READOUT", 3, 0, kModCtrl, TextReadOutTip},
    {"TOOLBAR:STOP", 10, 0, kModCtrl, TextStopTip},
    {"TOOLBAR:OPTIONS", 4, 0, kModCtrl, TextOptionsTip},
    {"TOOLBAR:SEPARATOR3", -1, 0, kModCtrl, TextNone},
    {"TOOLBAR:PROGRAMSETTINGS", 5, 0, kModCtrl, TextProgramSettingsTip},
    {"TOOLBAR:SEPARATOR4", -1, 0, kModCtrl, TextNone},
    {"TOOLBAR:HELP", 9, 0, kModCtrl, TextHelpTip},
}};

struct BarRow {
    const char* key;
    const char* title;
    const char* head; // the button it drops down from
    std::array<const char*, 17> buttons;
};

const std::array<BarRow, 5> kBars = {{
    {"MENU", "Menu", nullptr, {"FILE", "EDIT", "HELP"}},
    {"FILEMENU",
     "",
     "FILE",
     {"FILE:NEW", "FILE:OPEN", "FILE:SAVE", "FILE:SAVEAS", "FILE:SEPARATOR1", "FILE:READOUT",
      "FILE:STOP", "FILE:OPTIONS", "FILE:SEPARATOR2", "FILE:PROGRAMSETTINGS", "FILE:SEPARATOR3",
      "FILE:RECENT1", "FILE:RECENT2", "FILE:RECENT3", "FILE:RECENT4", "FILE:SEPARATOR4",
      "FILE:EXIT"}},
    {"EDITMENU",
     "",
     "EDIT",
     {"EDIT:UNDO", "EDIT:REDO", "EDIT:SEPARATOR0", "EDIT:CUT", "EDIT:COPY", "EDIT:PASTE",
      "EDIT:SEPARATOR1", "EDIT:SELECTALL"}},
    {"HELPMENU",
     "",
     "HELP",
     {"HELP:CONTENTS", "HELP:INDEX", "HELP:SEARCH", "HELP:SEPARATOR1", "HELP:ABOUT"}},
    {"TOOLBAR",
     "Toolbar",
     nullptr,
     {"TOOLBAR:NEW", "TOOLBAR:OPEN", "TOOLBAR:SAVE", "TOOLBAR:SEPARATOR1", "TOOLBAR:CUT",
      "TOOLBAR:COPY", "TOOLBAR:PASTE", "TOOLBAR:SEPARATOR2", "TOOLBAR:READOUT", "TOOLBAR:STOP",
      "TOOLBAR:OPTIONS", "TOOLBAR:SEPARATOR3", "TOOLBAR:PROGRAMSETTINGS", "TOOLBAR:SEPARATOR4",
      "TOOLBAR:HELP"}},
}};

bool isToolbarKey(const QString& key) {
    return key.startsWith(QLatin1String("TOOLBAR"));
}

bool isSeparatorKey(const QString& key) {
    return key.contains(QLatin1String(":SEPARATOR"));
}

const QString kRecentPrefix = QStringLiteral("FILE:RECENT");

// The recent-file entry's key (index from 0), or -1 for any other key.
int recentIndex(const QString& key) {
    if (!key.startsWith(kRecentPrefix))
        return -1;
    bool ok = false;
    const int number = key.mid(kRecentPrefix.size()).toInt(&ok);
    return ok && number >= 1 && number <= kMaxRecentFiles ? number - 1 : -1;
}

// "&1 /home/a/notes.txt": the number is the entry's access key; an "&" of the path is shown.
QString recentCaption(int index, const QString& path) {
    return QStringLiteral("&%1 ").arg(index + 1) +
           QString(path).replace(QLatin1Char('&'), QLatin1String("&&"));
}

bool endsWithRtf(const QString& name) {
    return name.right(4).toLower() == QLatin1String(".rtf");
}

QString withTxtExtension(const QString& rtfName) {
    return rtfName.left(rtfName.size() - 4) + QStringLiteral(".txt");
}

QString withCrLf(QString text) {
    text.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
    text.replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

} // namespace

frmMain::frmMain(NarravoxFactory factory, QWidget* parent)
    : QWidget(parent), factory_(std::move(factory)), commands_(new nv::ui::CommandBarModel(this)),
      txtFile_(new QPlainTextEdit(this)), lblReading_(new QLabel(this)) {
    setObjectName(QStringLiteral("frmMain"));
    nv::ui::markAsMainWindow(this);
    setFont(nv::ui::dialogFont());
    setWindowIcon(nv::ui::commandIcons(false).at(3));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < 2; ++i) {
        auto* element = new nv::ui::CommandBar(commands_, this);
        element->setObjectName(QStringLiteral("vbalBar_%1").arg(i));
        vbalBar_.append(element);
        layout->addWidget(element);
    }
    // The editor takes what the bars leave; a window lower than the bars gives it no room.
    txtFile_->setObjectName(QStringLiteral("txtFile"));
    txtFile_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtFile_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtFile_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtFile_->setMinimumHeight(0);
    layout->addWidget(txtFile_, 1);
    lblReading_->setObjectName(QStringLiteral("lblReading"));
    lblReading_->setContentsMargins(4, 2, 4, 2);
    lblReading_->hide();
    layout->addWidget(lblReading_);
    resize(nv::ui::twipsRect(0, 0, 9810, 6645).size());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    connect(commands_, &nv::ui::CommandBarModel::ButtonClick, this, &frmMain::vbalBar_ButtonClick);
    connect(txtFile_, &QPlainTextEdit::undoAvailable, this,
            [this](bool on) { commands_->setEnabled(QStringLiteral("EDIT:UNDO"), on); });
    connect(txtFile_, &QPlainTextEdit::redoAvailable, this,
            [this](bool on) { commands_->setEnabled(QStringLiteral("EDIT:REDO"), on); });
    // Where the platform closes a window with a key of its own (Ctrl+W here), it closes
    // the editor; Ctrl+Q is the Exit entry's.
    auto* closeKey = new QShortcut(QKeySequence::Close, this);
    connect(closeKey, &QShortcut::activated, this, &QWidget::close);
    connect(txtFile_, &QPlainTextEdit::textChanged, this, &frmMain::txtFile_Change);
    // Drops land on the editor's viewport; files dropped there are opened, not written
    // into the text as addresses.
    txtFile_->viewport()->installEventFilter(this);
}

frmMain::~frmMain() = default;

_Narravox* frmMain::narravox() {
    if (!narravox_) {
        const HRESULT hr = factory_(narravox_.out());
        if (FAILED(hr) || !narravox_) {
            narravox_.reset();
            nv::ui::msgBox(noLibraryText(hr), nv::ui::vbCritical, kProgramTitle);
        } else {
            describeWrapper(narravox_.get());
        }
    }
    return narravox_.get();
}

QString frmMain::noLibraryText(HRESULT hr) {
    // A damaged settings file hides the registration: saying "not installed" would send
    // the user to reinstall instead of mending the file.
    for (const nv::registry::HKEY root :
         {nv::registry::HKEY_CURRENT_USER, nv::registry::HKEY_LOCAL_MACHINE}) {
        const QString damage = nv::registry::RegStoreDamage(root);
        if (!damage.isEmpty())
            return text(TextDamagedStore).arg(damage);
    }
    return text(TextNoLibrary).arg(QString::fromUtf8(NvComErrorText(hr)));
}

// Each object keeps its own description, so every object made (again after a cancelled
// close) gets it.
void frmMain::describeWrapper(_Narravox* object) {
    Bstr version;
    object->get_Version(version.out());
    const auto setWrapper = [](auto put, const QString& value) {
        Bstr text(value);
        put(text.ref());
    };
    setWrapper([object](BSTR* v) { return object->put_WrapperName(v); }, kProgramTitle);
    setWrapper([object](BSTR* v) { return object->put_WrapperVersion(v); }, version.toQString());
    setWrapper([object](BSTR* v) { return object->put_WrapperHomepage(v); }, kHomepage);
    setWrapper([object](BSTR* v) { return object->put_WrapperCopyright(v); }, kCopyright);
    setWrapper([object](BSTR* v) { return object->put_WrapperAdditionalText(v); },
               kCommandBarNotice);
}

nv::com::ComPtr<_Narravox> frmMain::callee() {
    narravox();
    return narravox_;
}

bool frmMain::checkCall(HRESULT hr) {
    if (SUCCEEDED(hr))
        return true;
    // The object's own reason (which file, why) says more than the code's sentence.
    const QString reason = QString::fromUtf16(NvComLastErrorText());
    nv::ui::msgBox(
        text(TextCallFailed).arg(reason.isEmpty() ? QString::fromUtf8(NvComErrorText(hr)) : reason),
        nv::ui::vbExclamation, kProgramTitle);
    return false;
}

bool frmMain::Form_Load() {
    if (ClosingStarted_)
        return false;
    nv::shell::CreateNamedMutex(QStringLiteral("TS_Narravox_Console"));

    _Narravox* object = narravox();
    if (!object) {
        exitCode_ = 1;
        return false;
    }
    SHORT language = -1;
    object->get_Language(&language);
    if (language == -1) {
        VARIANT_BOOL force = VARIANT_TRUE;
        VARIANT_BOOL noConvert = VARIANT_FALSE;
        ClickButtons result = NotOpened;
        if (SUCCEEDED(object->ShowLanguageDlg(&force, &noConvert, &result)) && result == Cancel) {
            bool cancel = false;
            Form_Unload(&cancel);
            return false;
        }
    }
    readLanguage();
    LoadProgramSettings();
    BuildCommandBars();
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &frmMain::tmrClipboardPaste_Timer);
    connect(txtFile_, &QPlainTextEdit::selectionChanged, this,
            &frmMain::tmrClipboardSelected_Timer);
    tmrClipboardPaste_Timer();
    tmrClipboardSelected_Timer();
    NewDocument();
    LocaliseCommandBars();
    txtFile_->setFocus();
    return true;
}

void frmMain::readLanguage() {
    SHORT language = -1;
    if (_Narravox* object = narravox())
        object->get_Language(&language);
    // A language still unset reads as English.
    setLanguageBase(language);
    nv::ui::setQtTextsGerman(languageBase() == kGerman);
}

void frmMain::LoadProgramSettings() {
    const ProgramSettings settings = readProgramSettings();
    vbalBar_[0]->setStyleNumber(settings.style);
    QFont font = txtFile_->font();
    font.setFamily(settings.fontName);
    font.setPointSizeF(settings.fontSize);
    font.setBold(settings.fontBold);
    font.setItalic(settings.fontItalic);
    txtFile_->setFont(font);
}

void frmMain::BuildCommandBars() {
    for (const ButtonRow& row : kButtons) {
        const QString key = QString::fromLatin1(row.key);
        commands_->addButton(key, row.icon, QString(),
                             isSeparatorKey(key) ? kButtonSeparator : kButtonNormal, QString(),
                             row.shortcutKey, row.shortcutModifiers);
        if (!isToolbarKey(key) && !isSeparatorKey(key))
            commands_->setShowCaption(key, true);
    }
    for (const BarRow& bar : kBars) {
        const QString key = QString::fromLatin1(bar.key);
        commands_->addBar(key, QString::fromLatin1(bar.title));
        for (const char* button : bar.buttons)
            if (button)
                commands_->addToBar(key, QString::fromLatin1(button));
        if (bar.head)
            commands_->setSubBar(QString::fromLatin1(bar.head), key);
    }
    const QList<QIcon> imlIcons = nv::ui::commandIcons();
    for (nv::ui::CommandBar* element : vbalBar_)
        element->setImageList(imlIcons);
    vbalBar_[0]->setMainMenu(true);
    vbalBar_[0]->setBar(QStringLiteral("MENU"));
    vbalBar_[1]->setBar(QStringLiteral("TOOLBAR"));
    vbalBar_[0]->setAccessibleName(QStringLiteral("Menu"));
    vbalBar_[1]->setAccessibleName(QStringLiteral("Toolbar"));
    setReading(false);
    commands_->setEnabled(QStringLiteral("EDIT:UNDO"), false);
    commands_->setEnabled(QStringLiteral("EDIT:REDO"), false);
    showRecentFiles(readRecentFiles());
}

void frmMain::showRecentFiles(const QStringList& files) {
    recentFiles_ = files.mid(0, kMaxRecentFiles);
    for (int i = 0; i < kMaxRecentFiles; ++i) {
        const QString key = kRecentPrefix + QString::number(i + 1);
        if (QAction* action = commands_->action(key)) {
            action->setVisible(i < recentFiles_.size());
            commands_->setCaption(key, recentCaption(i, recentFiles_.value(i)));
        }
    }
    // The separator under the entries goes with them.
    if (QAction* separator = commands_->action(QStringLiteral("FILE:SEPARATOR4")))
        separator->setVisible(!recentFiles_.isEmpty());
}

void frmMain::rememberRecentFile(const QString& path) {
    // Another console may have changed the list meanwhile: start from what is stored.
    const QStringList files = withRecentFile(readRecentFiles(), path);
    writeRecentFiles(files);
    showRecentFiles(files);
}

void frmMain::OpenRecentFile(int index) {
    const QString path = recentFiles_.value(index);
    if (path.isEmpty())
        return;
    if (!QFileInfo::exists(path)) {
        QStringList files = readRecentFiles();
        files.removeAll(path);
        writeRecentFiles(files);
        showRecentFiles(files);
        nv::ui::msgBox(text(TextRecentMissing).arg(path), nv::ui::vbExclamation, kProgramTitle);
        return;
    }
    if (AskToSaveChanges(true) == 1)
        return;
    LoadDocument(path);
}

void frmMain::setReading(bool reading) {
    commands_->setEnabled(QStringLiteral("FILE:STOP"), reading);
    commands_->setEnabled(QStringLiteral("TOOLBAR:STOP"), reading);
}

void frmMain::StopReading() {
    if (narravox_)
        narravox_->StopSpeaking();
}

void frmMain::LocaliseCommandBars() {
    for (const ButtonRow& row : kButtons) {
        const QString key = QString::fromLatin1(row.key);
        if (isSeparatorKey(key) || recentIndex(key) >= 0)
            continue;
        if (isToolbarKey(key))
            commands_->setToolTip(key, text(row.text));
        else
            commands_->setCaption(key, text(row.text));
    }
    txtFile_->setAccessibleName(text(TextDocument));
    if (DocumentName_ == LoadResString(kEnglish + TextUnnamed) ||
        DocumentName_ == LoadResString(kGerman + TextUnnamed))
        SetDocumentName(text(TextUnnamed));
}

QString frmMain::FileTitle(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? path : path.mid(slash + 1);
}

bool frmMain::FileExists(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

void frmMain::SetDocumentName(const QString& name) {
    DocumentName_ = name;
    Bstr version;
    if (_Narravox* object = narravox())
        object->get_Version(version.out());
    version_ = version.toQString();
    updateTitle();
}

// A changed document shows "*" before its name, as editors do.
void frmMain::updateTitle() {
    setWindowTitle((DocumentSaved_ ? QString() : QStringLiteral("*")) + FileTitle(DocumentName_) +
                   QStringLiteral(" - Narravox Console ") + version_);
}

void frmMain::SetSaved(bool saved) {
    DocumentSaved_ = saved;
    if (!DocumentName_.isEmpty())
        updateTitle();
    commands_->setEnabled(QStringLiteral("FILE:SAVE"), !saved);
    commands_->setEnabled(QStringLiteral("TOOLBAR:SAVE"), !saved);
}

void frmMain::txtFile_Change() {
    SetSaved(false);
}

void frmMain::replaceText(const QString& text) {
    txtFile_->setPlainText(text);
}

bool frmMain::savedOnlyAsText() const {
    return endsWithRtf(DocumentName_) || richText_;
}

QString frmMain::textFileProposal() const {
    return endsWithRtf(DocumentName_) ? withTxtExtension(DocumentName_) : DocumentName_;
}

int frmMain::AskToSaveChanges(bool allowCancel) {
    if (DocumentName_.isEmpty() || DocumentSaved_)
        return 0;
    const bool unnamed = DocumentName_ == text(TextUnnamed);
    const bool rtf = !unnamed && savedOnlyAsText();
    const QString message = text(TextSaveQuestionStart) + FileTitle(DocumentName_) +
                            text(TextSaveQuestionMiddle) +
                            text(unnamed || rtf ? TextSaveQuestionEndAsText : TextSaveQuestionEnd);
    const int style = (allowCancel ? nv::ui::vbYesNoCancel : nv::ui::vbYesNo) | nv::ui::vbQuestion;
    const int answer = nv::ui::msgBox(message, style, kProgramTitle);
    if (answer == nv::ui::vbCancel && allowCancel)
        return 1;
    if (answer != nv::ui::vbYes)
        return 0;
    if (unnamed)
        SaveDocumentAs(QString());
    else if (rtf)
        SaveDocumentAs(textFileProposal());
    else
        SaveDocument();
    // A save that did not happen (dialog cancelled, write failed) keeps the text: the
    // command that asked does not go on to drop it.
    return DocumentSaved_ ? 0 : 1;
}

void frmMain::NewDocument() {
    if (AskToSaveChanges(false) == 1)
        return;
    replaceText(QString());
    lineBreak_ = QStringLiteral("\n");
    encoding_ = TextEncoding::Utf8;
    richText_ = false;
    SetDocumentName(text(TextUnnamed));
    SetSaved(true);
    txtFile_->setFocus();
}

void frmMain::OpenDocument() {
    if (AskToSaveChanges(true) == 1)
        return;
    const std::optional<QString> path =
        nv::ui::pickOpenFile(this, QString(), QString(), pickerFilter(text(TextOpenFilter)));
    if (!path)
        return;
    LoadDocument(*path);
}

namespace {

// Numbers as the language writes them ("100,000" or "100.000").
QString number(qint64 value) {
    return QLocale(languageBase() == kGerman ? QLocale::German : QLocale::English).toString(value);
}

QString megabytes(qint64 bytes) {
    return number((bytes + 1024 * 1024 - 1) / (1024 * 1024));
}

// Why the file was not opened, as the user is told it.
QString loadProblemText(const LoadedDocument& document, const QString& path) {
    switch (document.problem) {
    case LoadProblem::NotAFile:
        return text(TextNotAFile).arg(path);
    case LoadProblem::TooLarge:
        return text(TextFileTooLarge)
            .arg(path, megabytes(document.found), megabytes(document.limit));
    case LoadProblem::TooManyChars:
        return text(TextTooManyChars).arg(path, number(document.found), number(document.limit));
    case LoadProblem::TooManyLines:
        return text(TextTooManyLines).arg(path, number(document.found), number(document.limit));
    case LoadProblem::LineTooLong:
        return text(TextLineTooLong)
            .arg(path, number(document.line), number(document.found), number(document.limit));
    case LoadProblem::None:
    case LoadProblem::Unreadable:
    case LoadProblem::NotText:
        break;
    }
    return text(TextOpenFailed);
}

} // namespace

bool frmMain::LoadDocument(const QString& path) {
    LoadedDocument document = readDocumentFile(path);
    if (!document.ok()) {
        // The editor and the document's name stay as they were.
        nv::ui::msgBox(loadProblemText(document, path), nv::ui::vbExclamation, kProgramTitle);
        return false;
    }
    replaceText(document.text);
    lineBreak_ = document.lineBreak;
    encoding_ = document.encoding;
    richText_ = document.rtf;
    SetDocumentName(path);
    SetSaved(true);
    rememberRecentFile(path);
    txtFile_->setFocus();
    return true;
}

void frmMain::OpenDroppedFile(const QString& path) {
    if (AskToSaveChanges(true) == 1)
        return;
    LoadDocument(path);
}

namespace {

// The first local file of a drag, or nothing when it carries none (text, web addresses:
// those the editor inserts as usual).
QString droppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls())
        return QString();
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    return QString();
}

} // namespace

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched != txtFile_->viewport())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        if (droppedFile(drag->mimeData()).isEmpty())
            return false;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString file = droppedFile(drop->mimeData());
        if (file.isEmpty())
            return false;
        drop->acceptProposedAction();
        // After the drop has ended: the save question must not run inside the source's
        // drag loop.
        QMetaObject::invokeMethod(
            this, [this, file] { OpenDroppedFile(file); }, Qt::QueuedConnection);
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void frmMain::SaveDocument() {
    if (DocumentName_ == text(TextUnnamed))
        SaveDocumentAs(QString());
    else if (savedOnlyAsText())
        SaveDocumentAs(textFileProposal());
    else
        WriteTextFile(DocumentName_);
}

void frmMain::SaveDocumentAs(const QString& proposed) {
    nv::diagnostics::trace(QStringLiteral("saveas"), {proposed});
    const std::optional<QString> path =
        nv::ui::pickSaveFile(this, QString(), proposed, pickerFilter(text(TextSaveFilter)));
    if (!path)
        return;
    // From now on the document is the file just written: its name, and later Saves.
    if (WriteTextFile(*path)) {
        richText_ = false;
        SetDocumentName(*path);
        rememberRecentFile(*path);
    }
}

bool frmMain::WriteTextFile(const QString& path) {
    const QString body = txtFile_->toPlainText();
    TextEncoding encoding = encoding_;
    if (!encodingHolds(body, encoding)) {
        const int answer =
            nv::ui::msgBox(text(TextEncodingChanged).arg(FileTitle(path), encodingName(encoding)),
                           nv::ui::vbOKCancel | nv::ui::vbExclamation, kProgramTitle);
        if (answer != nv::ui::vbOK)
            return false;
        encoding = TextEncoding::Utf8;
    }
    // Each answer settles one question, so there are at most three rounds.
    SaveConsent consent;
    while (true) {
        QString error;
        SaveResult outcome;
        if (writeDocumentFile(path, body, lineBreak_, &error, encoding, consent, &outcome))
            break;
        QString question;
        if (outcome.question == SaveQuestion::LinkOfOtherUser && !consent.replaceLink) {
            question = text(TextLinkOfOtherUser).arg(path, outcome.linkTarget);
            consent.replaceLink = true;
        } else if (outcome.question == SaveQuestion::OtherHardLinks && !consent.separateHardLink) {
            question = text(TextOtherHardLinks).arg(path, number(outcome.otherLinks));
            consent.separateHardLink = true;
        } else {
            nv::ui::msgBox(text(TextSaveFailed).arg(path, error), nv::ui::vbExclamation,
                           kProgramTitle);
            return false;
        }
        if (nv::ui::msgBox(question, nv::ui::vbOKCancel | nv::ui::vbExclamation, kProgramTitle) !=
            nv::ui::vbOK)
            return false;
    }
    nv::diagnostics::trace(QStringLiteral("file.write"), {path});
    encoding_ = encoding;
    SetSaved(true);
    return true;
}

void frmMain::ReadOutText() {
    const QTextCursor cursor = txtFile_->textCursor();
    const QString textToRead =
        cursor.hasSelection() ? withCrLf(cursor.selectedText()) : withCrLf(txtFile_->toPlainText());
    if (textToRead.isEmpty())
        return;
    const nv::com::ComPtr<_Narravox> object = callee();
    if (!object)
        return;
    Bstr body(textToRead), agentPath(u""), agentFile(u""), modeId(u""), brackets(u"");
    LONG speed = -1, pitch = -1, volume = -1;
    SHORT repeat = -1;
    // The spoken word is shown in the document and the line in the status line, as the
    // object tells them; an object that sends no events reads all the same.
    const int origin = cursor.hasSelection() ? cursor.selectionStart() : 0;
    nv::com::ComPtr<ReadingFollower> follower =
        ReadingFollower::create(txtFile_, origin, textToRead, [this](int line, int lines) {
            lblReading_->setText(text(TextReadingLine).arg(line).arg(lines));
            lblReading_->setVisible(line > 0);
        });
    if (follower) {
        follower->setHighlighting(readProgramSettings().followReading);
        if (!follower->advise(object.get()))
            follower.reset();
    }
    // The call returns when the reading has ended; meanwhile Stop (and Escape) can end it.
    setReading(true);
    const HRESULT hr = object->ReadOut(body.ref(), agentPath.ref(), agentFile.ref(), modeId.ref(),
                                       &speed, &pitch, &volume, &repeat, brackets.ref());
    setReading(false);
    if (follower)
        follower->finish();
    checkCall(hr);
}

void frmMain::ShowOptions() {
    const nv::com::ComPtr<_Narravox> object = callee();
    if (!object)
        return;
    ClickButtons result = Cancel;
    checkCall(object->ShowOptionsDlg(&result));
    readLanguage();
    LocaliseCommandBars();
}

void frmMain::ShowHelp(int command) {
    const QString folder =
        helpFolder_.isEmpty() ? nv::shell::DataFolder() + QStringLiteral("/help") : helpFolder_;
    const QString file = folder + QStringLiteral("/Narravox_") +
                         (languageBase() == kGerman ? QStringLiteral("de") : QStringLiteral("en")) +
                         QStringLiteral(".chm");
    if (!FileExists(file)) {
        nv::ui::msgBox(text(TextHelpFileMissing), nv::ui::vbCritical, kProgramTitle);
        return;
    }
    // A file that is there but cannot be shown is reported by the viewer itself.
    QString error;
    nv::ui::showHelp(this, file, command, &error);
}

void frmMain::ShowProgramSettings() {
    {
        frmSettings dialog(this);
        dialog.exec();
    }
    LoadProgramSettings();
}

void frmMain::tmrClipboardPaste_Timer() {
    const bool hasText = !QGuiApplication::clipboard()->text().isEmpty();
    commands_->setEnabled(QStringLiteral("EDIT:PASTE"), hasText);
    commands_->setEnabled(QStringLiteral("TOOLBAR:PASTE"), hasText);
}

void frmMain::tmrClipboardSelected_Timer() {
    const bool selected = txtFile_->textCursor().hasSelection();
    for (const char* key : {"EDIT:CUT", "EDIT:COPY", "TOOLBAR:CUT", "TOOLBAR:COPY"})
        commands_->setEnabled(QString::fromLatin1(key), selected);
}

void frmMain::editCut() {
    txtFile_->cut();
}

void frmMain::editCopy() {
    txtFile_->copy();
}

void frmMain::editPaste() {
    // Whatever the clipboard holds now; no text at all removes the selection.
    txtFile_->insertPlainText(QGuiApplication::clipboard()->text());
}

void frmMain::editSelectAll() {
    txtFile_->selectAll();
}

void frmMain::vbalBar_ButtonClick(const QString& key) {
    const auto is = [&key](std::initializer_list<const char*> keys) {
        for (const char* k : keys)
            if (key == QLatin1String(k))
                return true;
        return false;
    };
    if (is({"FILE:NEW", "TOOLBAR:NEW"}))
        NewDocument();
    else if (is({"FILE:OPEN", "TOOLBAR:OPEN"}))
        OpenDocument();
    else if (is({"FILE:SAVE", "TOOLBAR:SAVE"}))
        SaveDocument();
    else if (is({"FILE:SAVEAS"}))
        SaveDocumentAs(QString());
    else if (is({"FILE:READOUT", "TOOLBAR:READOUT"}))
        ReadOutText();
    else if (is({"FILE:STOP", "TOOLBAR:STOP"}))
        StopReading();
    else if (is({"FILE:OPTIONS", "TOOLBAR:OPTIONS"}))
        ShowOptions();
    else if (is({"FILE:PROGRAMSETTINGS", "TOOLBAR:PROGRAMSETTINGS"}))
        ShowProgramSettings();
    else if (recentIndex(key) >= 0)
        OpenRecentFile(recentIndex(key));
    else if (is({"FILE:EXIT"}))
        close();
    else if (is({"EDIT:UNDO"}))
        txtFile_->undo();
    else if (is({"EDIT:REDO"}))
        txtFile_->redo();
    else if (is({"EDIT:CUT", "TOOLBAR:CUT"}))
        editCut();
    else if (is({"EDIT:COPY", "TOOLBAR:COPY"}))
        editCopy();
    else if (is({"EDIT:PASTE", "TOOLBAR:PASTE"}))
        editPaste();
    else if (is({"EDIT:SELECTALL"}))
        editSelectAll();
    else if (is({"HELP:CONTENTS", "TOOLBAR:HELP"}))
        ShowHelp(nv::ui::HelpContents);
    else if (is({"HELP:INDEX"}))
        ShowHelp(nv::ui::HelpIndex);
    else if (is({"HELP:SEARCH"}))
        ShowHelp(nv::ui::HelpSearch);
    else if (is({"HELP:ABOUT"})) {
        if (const nv::com::ComPtr<_Narravox> object = callee())
            checkCall(object->ShowAboutDlg());
    }
}

void frmMain::showEvent(QShowEvent* event) {
    nv::diagnostics::trace(QStringLiteral("dialog"), {objectName()});
    QWidget::showEvent(event);
}

void frmMain::closeEvent(QCloseEvent* event) {
    bool cancel = false;
    Form_Unload(&cancel);
    if (cancel)
        event->ignore();
    else
        event->accept();
}

void frmMain::Form_Unload(bool* cancel) {
    *cancel = AskToSaveChanges(true) == 1;
    ClosingStarted_ = true;
    // The character goes away even when the user keeps the window open.
    if (narravox_) {
        narravox_->StopSpeaking();
        narravox_->UnloadAgent();
    }
    narravox_.reset();
}

} // namespace nv::console
