#pragma once
// The console's main window: a plain text editor under a menu bar and a toolbar, whose
// text is read aloud through the Narravox object. The window wires the commands (one table,
// ConsoleCommands.h), the document (Document.h) and the library object together. Besides
// the platform's trace lines it traces "saveas <proposed name>" when the Save As dialog
// opens, and the audio export's start and end (AudioSaving.h).

#include "ConsoleCommands.h"
#include "Document.h"

#include "com/ComPtr.h"
#include <narravox/narravox.h>

#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <functional>

class QLabel;
class QPlainTextEdit;

namespace nv::ui {
class CommandBar;
class CommandBarModel;
} // namespace nv::ui

namespace nv::console {

// Creates the library object; the program uses CoCreateInstance, tests a fake.
using NarravoxFactory = std::function<HRESULT(_Narravox** object)>;

class frmMain : public QWidget {
    Q_OBJECT
public:
    explicit frmMain(NarravoxFactory factory, QWidget* parent = nullptr);
    ~frmMain() override;

    // Start-up; false when the program must end (then exitCode() says how).
    bool Form_Load();
    int exitCode() const { return exitCode_; }

    void SetDocumentName(const QString& name);
    void SetSaved(bool saved);
    // 1 when the user chose Cancel, else 0.
    int AskToSaveChanges(bool allowCancel);
    void NewDocument();
    void OpenDocument();
    // Opens the file as the document; a file that cannot be read is reported (text 47)
    // and the document stays as it was. False then.
    bool LoadDocument(const QString& path);
    // Entry `index` (from 0) of the File menu's recent files: a file that is gone is taken
    // off the list with a message; else it is opened after the question Open asks.
    void OpenRecentFile(int index);
    QStringList recentFiles() const { return recentFiles_; }
    // A file dropped on the editor: asked about unsaved text as Open asks, then opened.
    void OpenDroppedFile(const QString& path);
    void SaveDocument();
    void SaveDocumentAs(const QString& proposed);
    bool WriteTextFile(const QString& path);
    void ReadOutText();
    // Writes the selection, or else the whole text, to an audio file the user chooses, as a
    // read-out would speak it.
    void SaveDocumentAsAudio();
    // Ends a reading in progress (File > Stop, Escape).
    void StopReading();
    void ShowOptions();
    void ShowHelp(int command);
    // Where the help files are looked for: the data folder's help unless set otherwise.
    void setHelpFolder(const QString& folder) { helpFolder_ = folder; }
    void ShowProgramSettings();
    void LoadProgramSettings();

    static QString FileTitle(const QString& path);
    static bool FileExists(const QString& path);

    void vbalBar_ButtonClick(const QString& key);
    // The commands of the menus and the toolbar.
    static CommandTable commandTable();

    QString documentName() const { return document_.name(); }
    bool documentSaved() const { return document_.saved(); }
    QPlainTextEdit* editor() const { return txtFile_; }
    nv::ui::CommandBarModel* commands() const { return commands_; }
    nv::ui::CommandBar* bar(int index) const { return vbalBar_.value(index); }
    // The status line under the text ("Reading line N of M" while reading).
    QLabel* readingStatus() const { return lblReading_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString helpFolder_;
    void Form_Unload(bool* cancel);
    void BuildCommandBars();
    // The File menu's recent entries show `files`; unused entries are hidden.
    void showRecentFiles(const QStringList& files);
    // Puts a file just opened or saved first in the stored list and the menu.
    void rememberRecentFile(const QString& path);
    void updateTitle();
    // Stop is offered only while a reading runs, Save as audio only while none does.
    void setReading(bool reading);
    void LocaliseCommandBars();
    // Paste is offered while the clipboard holds text, Cut and Copy while text is selected.
    void clipboardChanged();
    void selectionChanged();
    void ShowAbout();
    void editCut();
    void editCopy();
    void editPaste();
    void editSelectAll();
    void txtFile_Change();
    void readLanguage();
    // The library object, made on first use and again after it was released; nullptr
    // (the user told why) when it cannot be made.
    _Narravox* narravox();
    // A reference of its own for a call that runs the event loop: closing the window
    // meanwhile releases the window's reference, not the object under the running call.
    nv::com::ComPtr<_Narravox> callee();
    // Gives a freshly made object the wrapper's description (About shows it).
    void describeWrapper(_Narravox* object);
    // The reason the object could not be made, as the user is told it.
    static QString noLibraryText(HRESULT hr);
    // Tells the user of a failed library call; true when the call succeeded.
    bool checkCall(HRESULT hr);
    void replaceText(const QString& text);
    // The selection, or else the whole text, with line ends as the object takes them.
    QString textToRead() const;

    NarravoxFactory factory_;
    nv::com::ComPtr<_Narravox> narravox_;
    nv::ui::CommandBarModel* commands_;
    QVector<nv::ui::CommandBar*> vbalBar_;
    QPlainTextEdit* txtFile_;
    QLabel* lblReading_;

    Document document_;
    QStringList recentFiles_;
    QString version_; // the library's, for the title
    bool ClosingStarted_ = false;
    int exitCode_ = 0;
    int audioFilter_ = 0; // the audio format chosen last
};

} // namespace nv::console
