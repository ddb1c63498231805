#pragma once
// Reads character files. Every length, count, offset and index is checked against the
// file, so a damaged or hostile file gives a sentence naming what is wrong instead of a
// crash, a hang or a huge allocation.

#include "acs/CharacterFile.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace nv::acs {

class AcsReader {
public:
    static std::optional<CharacterFile> read(const QByteArray& bytes, QString* error = nullptr);
    static std::optional<CharacterFile> readFile(const QString& path, QString* error = nullptr);
};

} // namespace nv::acs
