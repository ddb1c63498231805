#pragma once
// Writes character files in the layout players expect: data first, the four lists at
// the end, images and regions packed when asked.

#include "acs/CharacterFile.h"

#include <QByteArray>
#include <QString>

namespace nv::acs {

class AcsWriter {
public:
    enum class Images { Compressed, Raw };
    static QByteArray write(const CharacterFile& file, Images images = Images::Compressed);
    // Replaces path atomically; false and a sentence in *error when it cannot.
    static bool writeFile(const QString& path, const CharacterFile& file,
                          Images images = Images::Compressed, QString* error = nullptr);
};

} // namespace nv::acs
