#pragma once
// Who follows a read-out as it is heard: told of each line before it is spoken and of each
// word when it becomes audible, in UTF-16 positions of the text the caller passed.

#include <cstdint>

namespace nv::readout {

class ReadOutFollower {
public:
    virtual ~ReadOutFollower() = default;
    // False while nobody listens: the read-out then works out no positions at all.
    virtual bool following() const = 0;
    // The line numbered from 0 within its pass, and its range in the caller's text.
    virtual void lineStarted(std::int32_t line, std::int32_t start, std::int32_t length) = 0;
    virtual void wordStarted(std::int32_t start, std::int32_t length) = 0;
};

} // namespace nv::readout
