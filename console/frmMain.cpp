/*
 * The editor's main window: a menu bar and a toolbar that share one CommandBarModel, a plain-text
 * editor and a status line. Form_Load must run after construction. It makes the library object
 * lazily through the factory (narravox), asks for a language when none is set, loads settings,
 * fills the bars and starts an empty document. Every bar click becomes a key that is looked up in
 * the static commandTable, whose rows call the window's methods. Loading and saving go through
 * document_. Reading runs a blocking ReadOut with a ReadingFollower attached. Closing runs
 * Form_Unload, which asks about unsaved changes and releases the object.
 */
#include "frmMain.h"

#include "AudioFileDialog.h"
#include "AudioSaving.h"
#include "ConsoleCommands.h"
#include "ConsoleTexts.h"
#include "DialogFilter.h"
#include "Document.h"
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
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShortcut>
#include <QTextCursor>
#include <QVBoxLayout>

namespace nv::console {
namespace {

using nv::com::Bstr;

// Shown by the library's wrapper information dialog.
const QString kHomepage = QStringLiteral("https://narravox.example.org/console");
const QString kCopyright = QStringLiteral("Copyright \u00a9 2026 The Narravox developers");
const QString kCommandBarNotice = QStringLiteral(
    "The menu bar and toolbar are drawn by the Narravox command bar, built on Qt 6.\r\n"
    "Qt is available under the GNU Lesser General Public License version 3.\r\n"
    "The command icons are Narravox's own or those of your desktop theme.");

// "&1 /home/a/notes.txt": the number is the entry's access key; an "&" of the path is shown.
QString recentCaption(int index, const QString& path) {
    // Index 0 gives "&1", so the four recent rows get the access keys 1 to 4; a path "a&b" becomes
    // "a&&b".
    return QStringLiteral("&%1 ").arg(index + 1) +
           QString(path).replace(QLatin1Char('&'), QLatin1String("&&"));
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
    // Two bars, in this order: BuildCommandBars makes vbalBar_[0] the menu bar and vbalBar_[1] the
    // toolbar.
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
    // A stretch of 1 gives the editor all the height that the bars and the status line leave.
    layout->addWidget(txtFile_, 1);
    lblReading_->setObjectName(QStringLiteral("lblReading"));
    lblReading_->setContentsMargins(4, 2, 4, 2);
    // Hidden until a reading reports a line or an export reports its file.
    lblReading_->hide();
    layout->addWidget(lblReading_);
    resize(nv::ui::twipsRect(0, 0, 9810, 6645).size());
    // Centred on the primary screen's free area; without a screen the window keeps the position it
    // was given.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // Menu entries and toolbar buttons arrive here alike, as the key of their row.
    connect(commands_, &nv::ui::CommandBarModel::ButtonClick, this, &frmMain::vbalBar_ButtonClick);
    connect(txtFile_, &QPlainTextEdit::undoAvailable, this, [this](bool on) {
        setEnabling(*commands_, commandTable(), Enabling::UndoAvailable, on);
    });
    connect(txtFile_, &QPlainTextEdit::redoAvailable, this, [this](bool on) {
        setEnabling(*commands_, commandTable(), Enabling::RedoAvailable, on);
    });
    // Where the platform closes a window with a key of its own (Ctrl+W here), it closes
    // the editor; Ctrl+Q is the Exit entry's.
    auto* closeKey = new QShortcut(QKeySequence::Close, this);
    connect(closeKey, &QShortcut::activated, this, &QWidget::close);
    // Every change of the text marks the document unsaved, including the changes made by
    // replaceText; this is why loading and starting a new document call SetSaved(true) afterwards.
    connect(txtFile_, &QPlainTextEdit::textChanged, this, &frmMain::txtFile_Change);
    // Drops land on the editor's viewport; files dropped there are opened, not written
    // into the text as addresses.
    txtFile_->viewport()->installEventFilter(this);
}

frmMain::~frmMain() = default;

// The object is made on first use. When the factory fails or yields nothing, the user is told why
// and null is returned, and the next call tries again because narravox_ is still empty. Each
// object that is made successfully is described once.
_Narravox* frmMain::narravox() {
    if (!narravox_) {
        const HRESULT hr = factory_(narravox_.out());
        if (FAILED(hr) || !narravox_) {
            // A factory that reports success without producing an object is treated as a failure
            // too.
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
        // The current user's store is checked before the machine's, and the first damage found is
        // reported.
        const QString damage = nv::registry::RegStoreDamage(root);
        if (!damage.isEmpty())
            return text(TextDamagedStore).arg(damage);
    }
    return text(TextNoLibrary).arg(QString::fromUtf8(NvComErrorText(hr)));
}

// Each object keeps its own description, so every object made (again after a cancelled
// close) gets it.
void frmMain::describeWrapper(_Narravox* object) {
    // The version read from the object is handed back to it as the wrapper's version.
    Bstr version;
    object->get_Version(version.out());
    // Wraps each value in a Bstr and passes its reference to the given put call.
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

// Null when no object could be made, and narravox() has then already shown the reason.
nv::com::ComPtr<_Narravox> frmMain::callee() {
    narravox();
    return narravox_;
}

// True on success. Otherwise a message is shown, preferring the object's last error text and
// falling back to the text for the code when that is empty.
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
    // Once a close has started, for example after the language dialog was cancelled, the window is
    // not to be shown.
    if (ClosingStarted_)
        return false;
    nv::shell::CreateNamedMutex(QStringLiteral("TS_Narravox_Console"));

    _Narravox* object = narravox();
    if (!object) {
        // The exit code tells the caller that the library could not be reached.
        exitCode_ = 1;
        return false;
    }
    SHORT language = -1;
    object->get_Language(&language);
    // An unset language forces the language dialog. Cancel there unloads the object and stops the
    // load, whereas a failed call to the dialog lets loading continue.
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
    // Read after the dialog, so the texts below use the language just chosen.
    readLanguage();
    LoadProgramSettings();
    BuildCommandBars();
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &frmMain::clipboardChanged);
    connect(txtFile_, &QPlainTextEdit::selectionChanged, this, &frmMain::selectionChanged);
    // The signals only report changes, so the starting state of Paste and Cut/Copy is set once by
    // hand.
    clipboardChanged();
    selectionChanged();
    // NewDocument runs before LocaliseCommandBars, so the unnamed title it sets is already in the
    // current language.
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
    // The Qt texts switch to German only for German; every other language base uses the English
    // ones.
    nv::ui::setQtTextsGerman(languageBase() == kGerman);
}

void frmMain::LoadProgramSettings() {
    const ProgramSettings settings = readProgramSettings();
    // The style is applied to the menu bar only.
    vbalBar_[0]->setStyleNumber(settings.style);
    QFont font = txtFile_->font();
    font.setFamily(settings.fontName);
    font.setPointSizeF(settings.fontSize);
    font.setBold(settings.fontBold);
    font.setItalic(settings.fontItalic);
    txtFile_->setFont(font);
}

void frmMain::BuildCommandBars() {
    buildCommandBars(*commands_, commandTable());
    const QList<QIcon> imlIcons = nv::ui::commandIcons();
    for (nv::ui::CommandBar* element : vbalBar_)
        element->setImageList(imlIcons);
    vbalBar_[0]->setMainMenu(true);
    vbalBar_[0]->setBar(QStringLiteral("MENU"));
    vbalBar_[1]->setBar(QStringLiteral("TOOLBAR"));
    // The bars start in the not-reading state with Undo and Redo disabled, before the editor
    // reports anything.
    setReading(false);
    setEnabling(*commands_, commandTable(), Enabling::UndoAvailable, false);
    setEnabling(*commands_, commandTable(), Enabling::RedoAvailable, false);
    showRecentFiles(readRecentFiles());
}

void frmMain::showRecentFiles(const QStringList& files) {
    // At most kMaxRecentFiles entries are kept.
    recentFiles_ = files.mid(0, kMaxRecentFiles);
    int index = 0;
    // The walk follows the table's order, so the nth RecentFile row shows the nth file. With two
    // files, RECENT1 and RECENT2 are visible, RECENT3 and RECENT4 are hidden and the separator is
    // shown; an empty list hides the separator too.
    for (const Command& row : commandTable()) {
        const QString key = QString::fromLatin1(row.key);
        QAction* action = commands_->action(key);
        // A row without an action does not advance the index, so the files stay matched to the
        // rows that exist.
        if (!action)
            continue;
        if (row.role == CommandRole::RecentFile) {
            action->setVisible(index < recentFiles_.size());
            commands_->setCaption(key, recentCaption(index, recentFiles_.value(index)));
            ++index;
        } else if (row.role == CommandRole::RecentSeparator) {
            // The line under the entries goes with them.
            action->setVisible(!recentFiles_.isEmpty());
        }
    }
}

void frmMain::rememberRecentFile(const QString& path) {
    // Another console may have changed the list meanwhile: start from what is stored.
    const QStringList files = withRecentFile(readRecentFiles(), path);
    writeRecentFiles(files);
    showRecentFiles(files);
}

void frmMain::OpenRecentFile(int index) {
    const QString path = recentFiles_.value(index);
    // An index beyond the list yields an empty path and does nothing.
    if (path.isEmpty())
        return;
    if (!QFileInfo::exists(path)) {
        // A file that has gone is dropped from the stored list before the user is told, so it
        // disappears from the menu either way.
        QStringList files = readRecentFiles();
        files.removeAll(path);
        writeRecentFiles(files);
        showRecentFiles(files);
        nv::ui::msgBox(text(TextRecentMissing).arg(path), nv::ui::vbExclamation, kProgramTitle);
        return;
    }
    // The save question comes only after the file is known to exist.
    if (AskToSaveChanges(true) == 1)
        return;
    LoadDocument(path);
}

void frmMain::setReading(bool reading) {
    // Reading and NotReading are always set opposite to each other.
    setEnabling(*commands_, commandTable(), Enabling::Reading, reading);
    setEnabling(*commands_, commandTable(), Enabling::NotReading, !reading);
}

void frmMain::StopReading() {
    // Does nothing when no object has been made yet; it never creates one.
    if (narravox_)
        narravox_->StopSpeaking();
}

void frmMain::LocaliseCommandBars() {
    localiseCommands(*commands_, commandTable());
    txtFile_->setAccessibleName(text(TextDocument));
    vbalBar_[0]->setBarName(text(TextMenuBarName));
    vbalBar_[1]->setBarName(text(TextToolBarName));
    vbalBar_[1]->setOverflowName(text(TextMoreButtons));
    // A document whose name is still the unnamed text in either language is renamed to the current
    // one, so a language switch retitles it, while a real path is kept.
    if (document_.name() == LoadResString(kEnglish + TextUnnamed) ||
        document_.name() == LoadResString(kGerman + TextUnnamed))
        SetDocumentName(text(TextUnnamed));
}

QString frmMain::FileTitle(const QString& path) {
    return fileTitle(path);
}

bool frmMain::FileExists(const QString& path) {
    // True only when the file can be opened for reading, so a file that exists but cannot be read
    // counts as missing.
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

void frmMain::SetDocumentName(const QString& name) {
    document_.setName(name);
    Bstr version;
    // The version is fetched again on each rename, and it is empty when there is no object.
    if (_Narravox* object = narravox())
        object->get_Version(version.out());
    version_ = version.toQString();
    updateTitle();
}

// A changed document shows "*" before its name, as editors do.
void frmMain::updateTitle() {
    // An unsaved document with the name "notes.txt" gives "*", then FileTitle's result for that
    // name, the fixed program name and the version.
    setWindowTitle((document_.saved() ? QString() : QStringLiteral("*")) +
                   FileTitle(document_.name()) + QStringLiteral(" - Narravox Console ") + version_);
}

void frmMain::SetSaved(bool saved) {
    document_.setSaved(saved);
    // While the name is still empty, as before the first SetDocumentName, the title is left alone.
    if (!document_.name().isEmpty())
        updateTitle();
    // Save is enabled exactly while the document has unsaved changes.
    setEnabling(*commands_, commandTable(), Enabling::DocumentChanged, !saved);
}

void frmMain::txtFile_Change() {
    SetSaved(false);
}

void frmMain::replaceText(const QString& text) {
    // This fires textChanged and so marks the document unsaved; callers must set it saved
    // afterwards.
    txtFile_->setPlainText(text);
}

// Returns 1 when the calling command must stop, and 0 when it may go on and drop the text.
int frmMain::AskToSaveChanges(bool allowCancel) {
    switch (document_.askToSaveChanges(allowCancel)) {
    case Document::Answer::Cancel:
        return 1;
    case Document::Answer::Discard:
        return 0;
    case Document::Answer::Save:
        break;
    }
    SaveDocument();
    // A save that did not happen (dialog cancelled, write failed) keeps the text: the
    // command that asked does not go on to drop it.
    return document_.saved() ? 0 : 1;
}

void frmMain::NewDocument() {
    // The question is asked without a Cancel choice, but a save that fails still returns 1 and
    // keeps the text.
    if (AskToSaveChanges(false) == 1)
        return;
    // Emptying the text marks the document unsaved; SetSaved(true) below undoes that.
    replaceText(QString());
    document_.startNew();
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

bool frmMain::LoadDocument(const QString& path) {
    // A file that cannot be read leaves the editor and the document's name as they were.
    const std::optional<QString> body = document_.load(path);
    if (!body)
        return false;
    // Replacing the text marks the document unsaved; SetSaved(true) below undoes that.
    replaceText(*body);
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
    // Only the first local file is used: a web address followed by a file yields the file, and the
    // other entries are ignored.
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    return QString();
}

} // namespace

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    // Only the editor's viewport is filtered; events for any other object go to the base class.
    if (watched != txtFile_->viewport())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        // Returning false leaves drags without a file to the editor's own handling, such as
        // dropping text.
        if (droppedFile(drag->mimeData()).isEmpty())
            return false;
        // Accepting on both enter and move keeps the drop cursor shown over the whole viewport.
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
    // An unnamed document and one that may only be saved as text both go through the dialog, the
    // latter with the proposal that document_ makes; any other document is written in place under
    // its name.
    if (document_.unnamed())
        SaveDocumentAs(QString());
    else if (document_.savedOnlyAsText())
        SaveDocumentAs(document_.textFileProposal());
    else
        WriteTextFile(document_.name());
}

void frmMain::SaveDocumentAs(const QString& proposed) {
    nv::diagnostics::trace(QStringLiteral("saveas"), {proposed});
    const std::optional<QString> path =
        nv::ui::pickSaveFile(this, QString(), proposed, pickerFilter(text(TextSaveFilter)));
    if (!path)
        return;
    // From now on the document is the file just written: its name, and later Saves.
    if (WriteTextFile(*path)) {
        document_.becameTextFile(*path);
        SetDocumentName(*path);
        rememberRecentFile(*path);
    }
}

bool frmMain::WriteTextFile(const QString& path) {
    // The saved state changes only after a successful write, which AskToSaveChanges relies on.
    if (!document_.write(path, txtFile_->toPlainText()))
        return false;
    SetSaved(true);
    return true;
}

QString frmMain::textToRead() const {
    const QTextCursor cursor = txtFile_->textCursor();
    // A selection is read instead of the whole text; either way its line ends become CR LF.
    return cursor.hasSelection() ? withCrLf(cursor.selectedText())
                                 : withCrLf(txtFile_->toPlainText());
}

void frmMain::ReadOutText() {
    // The cursor is taken before anything else, because the follower needs the selection's start
    // as it was when the reading began.
    const QTextCursor cursor = txtFile_->textCursor();
    const QString textToRead = this->textToRead();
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
            // Emptied at the end, so that no screen reader finds a stale line in it.
            lblReading_->setText(line > 0 ? text(TextReadingLine).arg(line).arg(lines) : QString());
            lblReading_->setVisible(line > 0);
        });
    // A follower that could not be made or connected is dropped, and the reading goes ahead
    // without highlighting or line reports.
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
    // The highlight is removed and the follower disconnected before a possible error message
    // appears.
    if (follower)
        follower->finish();
    checkCall(hr);
}

void frmMain::SaveDocumentAsAudio() {
    const QString body = textToRead();
    // Text that is only white space is refused here, whereas ReadOutText refuses only empty text.
    if (body.trimmed().isEmpty()) {
        nv::ui::msgBox(text(TextNothingToExport), nv::ui::vbExclamation, kProgramTitle);
        return;
    }
    const nv::com::ComPtr<_Narravox> object = callee();
    if (!object)
        return;
    // audioFilter_ is passed by pointer, so the filter chosen is kept for the next export and is
    // used to pick the format.
    const std::optional<QString> path = chooseAudioFile(this, document_.name(), &audioFilter_);
    if (!path)
        return;
    const AudioExportOutcome outcome =
        exportAudio(object.get(), body, *path, audioFormatOf(*path, audioFilter_), this);
    switch (outcome.result) {
    case AudioExportOutcome::Result::Written:
        // Success is reported in the status line rather than in a message box.
        lblReading_->setText(text(TextExportWritten).arg(*path));
        lblReading_->show();
        break;
    case AudioExportOutcome::Result::Cancelled:
        break;
    case AudioExportOutcome::Result::Failed:
        nv::ui::msgBox(text(TextExportFailed).arg(*path, outcome.reason), nv::ui::vbExclamation,
                       kProgramTitle);
        break;
    case AudioExportOutcome::Result::NotOffered:
        nv::ui::msgBox(text(TextNoExport).arg(outcome.reason), nv::ui::vbExclamation,
                       kProgramTitle);
        break;
    }
}

void frmMain::ShowOptions() {
    const nv::com::ComPtr<_Narravox> object = callee();
    if (!object)
        return;
    ClickButtons result = Cancel;
    checkCall(object->ShowOptionsDlg(&result));
    // The language is read again and the captions relocalised whatever the dialog's result, so a
    // language changed there takes effect at once.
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
        // The dialog is scoped so it is gone before the settings are read back and applied.
        frmSettings dialog(this);
        dialog.exec();
    }
    LoadProgramSettings();
}

void frmMain::clipboardChanged() {
    setEnabling(*commands_, commandTable(), Enabling::ClipboardText,
                !QGuiApplication::clipboard()->text().isEmpty());
}

void frmMain::selectionChanged() {
    setEnabling(*commands_, commandTable(), Enabling::Selection,
                txtFile_->textCursor().hasSelection());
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
    // Unknown keys and rows without a run, such as heads and separators, are ignored.
    if (const Command* command = commandOf(commandTable(), key); command && command->run)
        command->run(*this);
}

// Inside the class, so the rows reach what the window keeps to itself.
CommandTable frmMain::commandTable() {
    using R = CommandRole;
    using E = Enabling;
    constexpr int kF1 = 112;
    constexpr int kF2 = 113;
    constexpr int kEscape = 27;
    // Built once and returned for every call. The order of the rows matters: showRecentFiles pairs
    // the RecentFile rows with files in table order, and each RECENTn row opens entry n-1.
    static const Command table[] = {
        {.key = "FILE", .role = R::Head, .caption = TextFileMenu},
        {.key = "FILE:NEW",
         .caption = TextNew,
         .icon = 0,
         .shortcutKey = 'N',
         .run = [](frmMain& w) { w.NewDocument(); },
         .button = "TOOLBAR:NEW",
         .buttonPlace = 11,
         .tip = TextNewTip},
        {.key = "FILE:OPEN",
         .caption = TextOpen,
         .icon = 1,
         .shortcutKey = 'O',
         .run = [](frmMain& w) { w.OpenDocument(); },
         .button = "TOOLBAR:OPEN",
         .buttonPlace = 12,
         .tip = TextOpenTip},
        {.key = "FILE:SAVE",
         .caption = TextSave,
         .icon = 2,
         .shortcutKey = 'S',
         .run = [](frmMain& w) { w.SaveDocument(); },
         .enabling = E::DocumentChanged,
         .button = "TOOLBAR:SAVE",
         .buttonPlace = 13,
         .tip = TextSaveTip},
        {.key = "FILE:SAVEAS",
         .caption = TextSaveAs,
         .run = [](frmMain& w) { w.SaveDocumentAs(QString()); }},
        {.key = "FILE:SAVEAUDIO",
         .caption = TextSaveAudio,
         .run = [](frmMain& w) { w.SaveDocumentAsAudio(); },
         .enabling = E::NotReading},
        {.key = "FILE:SEPARATOR1", .role = R::Separator},
        {.key = "FILE:READOUT",
         .caption = TextReadOut,
         .icon = 3,
         .shortcutKey = kF2,
         .shortcutModifiers = 0,
         .run = [](frmMain& w) { w.ReadOutText(); },
         .button = "TOOLBAR:READOUT",
         .buttonPlace = 31,
         .tip = TextReadOutTip},
        {.key = "FILE:STOP",
         .caption = TextStop,
         .icon = 10,
         .shortcutKey = kEscape,
         .shortcutModifiers = 0,
         .run = [](frmMain& w) { w.StopReading(); },
         .enabling = E::Reading,
         .button = "TOOLBAR:STOP",
         .buttonPlace = 32,
         .tip = TextStopTip},
        {.key = "FILE:OPTIONS",
         .caption = TextOptions,
         .icon = 4,
         .run = [](frmMain& w) { w.ShowOptions(); },
         .button = "TOOLBAR:OPTIONS",
         .buttonPlace = 33,
         .tip = TextOptionsTip},
        {.key = "FILE:SEPARATOR2", .role = R::Separator},
        {.key = "FILE:PROGRAMSETTINGS",
         .caption = TextProgramSettings,
         .icon = 5,
         .run = [](frmMain& w) { w.ShowProgramSettings(); },
         .button = "TOOLBAR:PROGRAMSETTINGS",
         .buttonPlace = 41,
         .tip = TextProgramSettingsTip},
        {.key = "FILE:SEPARATOR3", .role = R::Separator},
        {.key = "FILE:RECENT1",
         .role = R::RecentFile,
         .run = [](frmMain& w) { w.OpenRecentFile(0); }},
        {.key = "FILE:RECENT2",
         .role = R::RecentFile,
         .run = [](frmMain& w) { w.OpenRecentFile(1); }},
        {.key = "FILE:RECENT3",
         .role = R::RecentFile,
         .run = [](frmMain& w) { w.OpenRecentFile(2); }},
        {.key = "FILE:RECENT4",
         .role = R::RecentFile,
         .run = [](frmMain& w) { w.OpenRecentFile(3); }},
        {.key = "FILE:SEPARATOR4", .role = R::RecentSeparator},
        {.key = "FILE:EXIT",
         .caption = TextExit,
         .shortcutKey = 'Q',
         .run = [](frmMain& w) { w.close(); }},
        {.key = "EDIT", .role = R::Head, .caption = TextEditMenu},
        {.key = "EDIT:UNDO",
         .caption = TextUndo,
         .shortcutKey = 'Z',
         .run = [](frmMain& w) { w.txtFile_->undo(); },
         .enabling = E::UndoAvailable},
        {.key = "EDIT:REDO",
         .caption = TextRedo,
         .shortcutKey = 'Y',
         .run = [](frmMain& w) { w.txtFile_->redo(); },
         .enabling = E::RedoAvailable},
        {.key = "EDIT:SEPARATOR0", .role = R::Separator},
        {.key = "EDIT:CUT",
         .caption = TextCut,
         .icon = 6,
         .shortcutKey = 'X',
         .run = [](frmMain& w) { w.editCut(); },
         .enabling = E::Selection,
         .button = "TOOLBAR:CUT",
         .buttonPlace = 21,
         .tip = TextCutTip},
        {.key = "EDIT:COPY",
         .caption = TextCopy,
         .icon = 7,
         .shortcutKey = 'C',
         .run = [](frmMain& w) { w.editCopy(); },
         .enabling = E::Selection,
         .button = "TOOLBAR:COPY",
         .buttonPlace = 22,
         .tip = TextCopyTip},
        {.key = "EDIT:PASTE",
         .caption = TextPaste,
         .icon = 8,
         .shortcutKey = 'V',
         .run = [](frmMain& w) { w.editPaste(); },
         .enabling = E::ClipboardText,
         .button = "TOOLBAR:PASTE",
         .buttonPlace = 23,
         .tip = TextPasteTip},
        {.key = "EDIT:SEPARATOR1", .role = R::Separator},
        {.key = "EDIT:SELECTALL",
         .caption = TextSelectAll,
         .shortcutKey = 'A',
         .run = [](frmMain& w) { w.editSelectAll(); }},
        {.key = "HELP", .role = R::Head, .caption = TextHelpMenu},
        {.key = "HELP:CONTENTS",
         .caption = TextContents,
         .icon = 9,
         .shortcutKey = kF1,
         .shortcutModifiers = 0,
         .run = [](frmMain& w) { w.ShowHelp(nv::ui::HelpContents); },
         .button = "TOOLBAR:HELP",
         .buttonPlace = 51,
         .tip = TextHelpTip},
        {.key = "HELP:INDEX",
         .caption = TextIndex,
         .run = [](frmMain& w) { w.ShowHelp(nv::ui::HelpIndex); }},
        {.key = "HELP:SEARCH",
         .caption = TextSearch,
         .run = [](frmMain& w) { w.ShowHelp(nv::ui::HelpSearch); }},
        {.key = "HELP:SEPARATOR1", .role = R::Separator},
        {.key = "HELP:ABOUT", .caption = TextAbout, .run = [](frmMain& w) { w.ShowAbout(); }},
    };
    return table;
}

void frmMain::ShowAbout() {
    // Makes the object if needed; without one nothing is shown, since narravox() has already
    // reported the reason.
    if (const nv::com::ComPtr<_Narravox> object = callee())
        checkCall(object->ShowAboutDlg());
}

void frmMain::showEvent(QShowEvent* event) {
    nv::diagnostics::trace(QStringLiteral("dialog"), {objectName()});
    QWidget::showEvent(event);
}

void frmMain::closeEvent(QCloseEvent* event) {
    bool cancel = false;
    Form_Unload(&cancel);
    // A cancelled save question keeps the window open.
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
        // The object is stopped, its agent unloaded and the object released even when the window
        // stays open; the next command makes a new object through narravox().
        narravox_->StopSpeaking();
        narravox_->UnloadAgent();
    }
    narravox_.reset();
}

} // namespace nv::console
