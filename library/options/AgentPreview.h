#pragma once
// What the Agent list shows about a character beyond its file name: the character's own
// name and description and a small picture of its rest pose, read from the file on first
// request. A file that cannot be read gives a plain picture and no name; it never fails.

#include <QPixmap>
#include <QString>

namespace nv::options {

struct AgentPreview {
    QString name;        // "" when the file could not be read
    QString description; // ""
    QPixmap picture;     // the rest pose fitted into size x size, or the plain picture
};

// langId chooses the name's language (1033 English, 1031 German), falling back as the
// character does.
AgentPreview readAgentPreview(const QString& path, int size, int langId);

// The plain picture: used for every item until its file was read, and for damaged files.
QPixmap plainAgentPicture(int size);

} // namespace nv::options
