#pragma once
// A text an engine cannot speak to the output asked for: it ends, from the event loop,
// with stopped() and the reason as its failure, and no sound is made anywhere.

#include "speech/Utterance.h"

namespace nv::speech {

class RefusedUtterance : public Utterance {
    Q_OBJECT
public:
    explicit RefusedUtterance(const QString& reason);

    void start() override;
    void stop() override;

private:
    bool ended_ = false;
};

} // namespace nv::speech
