/*
 * Wraps a parsed character file in shared, immutable data and answers look-ups over it. The
 * constructor builds the ARGB palette once, and load and fromBytes return no value when the reader
 * returns none.
 */
#include "acs/Character.h"

#include "acs/AcsReader.h"

namespace nv::acs {

namespace {

const LocalizedInfo* pick(const QList<LocalizedInfo>& entries, std::uint16_t langId) {
    // When langId is 1033, the second pass repeats the first and only costs time.
    for (std::uint16_t wanted : {langId, std::uint16_t{1033}})
        for (const LocalizedInfo& entry : entries)
            if (entry.langId == wanted)
                return &entry;
    return entries.isEmpty() ? nullptr : &entries.first();
}

} // namespace

Character::Character(CharacterFile file) {
    auto data = std::make_shared<Data>();
    data->file = std::make_shared<const CharacterFile>(std::move(file));
    const CharacterInfo& info = data->file->info;
    // Entries the file's palette does not supply stay opaque black, and entries past 256 are
    // ignored.
    data->palette.resize(256, qRgb(0, 0, 0));
    for (qsizetype i = 0; i < std::min<qsizetype>(256, info.palette.size()); ++i)
        data->palette[i] = 0xff000000 | info.palette[i];
    // transparentIndex is 8-bit, so it always falls within the 256 entries; it is set after the
    // copy so that it overrides that entry's colour.
    data->palette[info.transparentIndex] = qRgba(0, 0, 0, 0);
    // Copies of a Character share this const data, so pointers returned by animation and image
    // stay valid while any copy lives.
    m_data = std::move(data);
}

std::optional<Character> Character::load(const QString& path, QString* error) {
    auto file = AcsReader::readFile(path, error);
    if (!file)
        return std::nullopt;
    return Character(std::move(*file));
}

std::optional<Character> Character::fromBytes(const QByteArray& bytes, QString* error) {
    auto file = AcsReader::read(bytes, error);
    if (!file)
        return std::nullopt;
    return Character(std::move(*file));
}

QString Character::name(std::uint16_t langId) const {
    const LocalizedInfo* entry = pick(file().info.localized, langId);
    return entry ? entry->name : QString();
}

QString Character::description(std::uint16_t langId) const {
    const LocalizedInfo* entry = pick(file().info.localized, langId);
    return entry ? entry->description : QString();
}

QSize Character::size() const {
    return QSize(file().info.width, file().info.height);
}

QUuid Character::ttsModeId() const {
    return file().info.voice ? file().info.voice->modeId : QUuid();
}

const Animation* Character::animation(const QString& name) const {
    // When names repeat, the first case-insensitive match wins.
    for (const Animation& a : file().animations)
        if (a.name.compare(name, Qt::CaseInsensitive) == 0)
            return &a;
    return nullptr;
}

QStringList Character::animationNames() const {
    QStringList names;
    for (const Animation& a : file().animations)
        names.append(a.name);
    return names;
}

QStringList Character::stateNames() const {
    QStringList names;
    for (const CharacterState& s : file().info.states)
        names.append(s.name);
    return names;
}

QStringList Character::stateAnimations(const QString& state) const {
    // As with animations, the first state that matches case-insensitively wins.
    for (const CharacterState& s : file().info.states)
        if (s.name.compare(state, Qt::CaseInsensitive) == 0)
            return s.animations;
    return {};
}

const CharacterImage* Character::image(std::uint32_t index) const {
    if (index >= static_cast<std::uint32_t>(file().images.size()))
        return nullptr;
    return &file().images[index];
}

QByteArray Character::sound(int index) const {
    if (index < 0 || index >= file().sounds.size())
        return {};
    return file().sounds[index];
}

} // namespace nv::acs
