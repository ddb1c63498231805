#pragma once
// Writing a file whole or not at all (a temporary file beside it, then a rename), with the
// care a shared folder needs: a symbolic link is followed only when it and its target are
// the user's own or the link lies in a folder only the user can write, and an existing
// file keeps its owner, group and permission bits (special bits included) as far as the
// user may set them.

#include <QByteArray>
#include <QString>

namespace nv::console {

// What a save needs the user's word on before it writes.
enum class SaveQuestion {
    None,
    LinkOfOtherUser, // the name is a link that someone else planted or that leads to
                     // someone else's file
    OtherHardLinks,  // the file has other names, which a rename leaves with the old text
};

// The answers given so far.
struct SaveConsent {
    bool replaceLink = false;      // write at the link's own name; its target stays as it is
    bool separateHardLink = false; // replace the file under this name only
};

struct SaveResult {
    bool ok = false;
    QString error; // why it failed, when no question is asked
    SaveQuestion question = SaveQuestion::None;
    QString linkTarget;    // the link's target, for LinkOfOtherUser
    qint64 otherLinks = 0; // the number of other names, for OtherHardLinks
};

// Nothing is written while a question is open or anything fails: the old file stays.
SaveResult saveFile(const QString& path, const QByteArray& bytes, const SaveConsent& consent = {});

} // namespace nv::console
