#pragma once
// Changes the sample rate of a stream of 16-bit mono samples (Catmull-Rom interpolation:
// enough for speech, and cheap). Used where an encoder takes only some rates (Opus).

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace nv::audiofile {

class Resampler {
public:
    Resampler(int fromRate, int toRate);

    // The samples for this input that can be made so far, appended to *out.
    void push(const std::int16_t* samples, qsizetype count, std::vector<std::int16_t>* out);
    // The rest, at the end of the stream. The whole output is round(inputs * to / from) long.
    void finish(std::vector<std::int16_t>* out);

private:
    void produce(std::vector<std::int16_t>* out, bool atEnd);
    double sampleAt(qint64 index) const;

    const int from_;
    const int to_;
    std::vector<std::int16_t> held_; // input from index base_ on
    qint64 base_ = 0;
    qint64 inputs_ = 0;
    qint64 made_ = 0; // output samples so far
};

} // namespace nv::audiofile
