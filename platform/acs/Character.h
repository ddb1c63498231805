#pragma once
// A loaded character: the file's contents behind a cheap, shareable handle with the
// look-ups a player needs (animations and states by case-insensitive name, the name for
// a language, the palette with the transparent colour).

#include "acs/CharacterFile.h"

#include <QList>
#include <QRgb>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <memory>
#include <optional>

namespace nv::acs {

class Character {
public:
    explicit Character(CharacterFile file);

    static std::optional<Character> load(const QString& path, QString* error = nullptr);
    static std::optional<Character> fromBytes(const QByteArray& bytes, QString* error = nullptr);

    const CharacterFile& file() const { return *m_data->file; }

    // The entry for langId, else English (1033), else the first; empty when none.
    QString name(std::uint16_t langId = 1033) const;
    QString description(std::uint16_t langId = 1033) const;

    QSize size() const;
    int transparentIndex() const { return file().info.transparentIndex; }
    // 256 ARGB entries; the transparent index has alpha 0, every other alpha 255.
    const QList<QRgb>& palette() const { return m_data->palette; }

    // The TTS mode the file names, null when it names none.
    QUuid ttsModeId() const;
    const std::optional<BalloonInfo>& balloon() const { return file().info.balloon; }

    const Animation* animation(const QString& name) const; // nullptr when unknown
    QStringList animationNames() const;
    QStringList stateNames() const;
    QStringList stateAnimations(const QString& state) const; // empty when unknown

    const CharacterImage* image(std::uint32_t index) const;
    QByteArray sound(int index) const; // a WAVE file, empty when out of range

private:
    struct Data {
        std::shared_ptr<const CharacterFile> file;
        QList<QRgb> palette;
    };
    std::shared_ptr<const Data> m_data;
};

} // namespace nv::acs
