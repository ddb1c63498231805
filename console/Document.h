#pragma once
// The editor's document apart from its window: the file it came from (or the unnamed
// document's name), whether the text was changed since, how the file was read so a save
// writes it back alike, and the questions of reading, writing and keeping changes. The text
// itself lives in the editor; it is passed in and out here.

#include "DocumentFile.h"

#include <QString>

#include <optional>

namespace nv::console {

class Document {
public:
    QString name() const { return name_; }
    void setName(const QString& name) { name_ = name; }
    bool saved() const { return saved_; }
    void setSaved(bool saved) { saved_ = saved; }
    // The document has no file yet: it carries the unnamed name of the current language.
    bool unnamed() const;

    // A fresh document: line breaks, encoding and kind as a new file gets them.
    void startNew();
    // The file's text (line breaks "\n"), taking on how it was written; a file that cannot
    // be read is reported to the user, and the document stays as it was.
    std::optional<QString> load(const QString& path);
    // Writes `body` to `path` in the document's encoding, asking first where the user must
    // decide (an encoding that cannot hold the text, another user's link, other hard
    // links); false when it was not written (the user was told why, or cancelled).
    bool write(const QString& path, const QString& body);
    // After Save As: the document is now the plain text file just written.
    void becameTextFile(const QString& path);

    // Rich Text Format (by name or by content) is written only as plain text, to another
    // file: the save asks for one, proposing this name.
    bool savedOnlyAsText() const;
    QString textFileProposal() const;

    // What the user chose when asked about unsaved changes.
    enum class Answer { Save, Discard, Cancel };
    // Asks when there are unsaved changes (else Discard: nothing to keep); Cancel only when
    // `allowCancel`.
    Answer askToSaveChanges(bool allowCancel) const;

private:
    QString name_;
    bool saved_ = true;
    QString lineBreak_ = QStringLiteral("\n");
    TextEncoding encoding_ = TextEncoding::Utf8;
    bool richText_ = false;
};

// The last part of a path: the file's name.
QString fileTitle(const QString& path);

} // namespace nv::console
