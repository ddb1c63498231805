#include "Cast.h"

namespace nv::makecharacter {

QList<Design> cast() {
    return {olo(), tocca(), wenna()};
}

Design named(const QString& name, const QString& english, const QString& german,
             const QUuid& guid) {
    Design d;
    d.name = name;
    d.texts = {{1033, name, english, {}}, {1031, name, german, {}}};
    d.guid = guid;
    return d;
}

nv::acs::VoiceInfo voice(const QUuid& mode, std::uint32_t speed, std::uint16_t pitch,
                         std::uint16_t gender) {
    nv::acs::VoiceInfo v;
    // Our engines have no ids of their own: the mode id names engine and voice together.
    v.modeId = mode;
    v.speed = speed;
    v.pitch = pitch;
    v.extra = nv::acs::VoiceInfo::Extra{1033, {}, gender, 0, {}};
    return v;
}

} // namespace nv::makecharacter
