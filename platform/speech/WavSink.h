#pragma once
// Writes samples to a 16-bit mono WAV file as fast as they come. The first utterance of
// the process to use a file starts it afresh; later ones at the same rate append, so a
// read-out of several lines ends up in one file. The header is kept valid after every
// write to the file, so a file cut short by a crash still plays. Samples are gathered and
// written a second or so at a time (and at the end): a write per engine buffer, with the
// header rewritten after each, cost more than the synthesis of long texts.

#include "speech/AudioSink.h"

#include <QFile>
#include <QString>

namespace nv::speech {

class WavSink : public AudioSink {
public:
    explicit WavSink(QString path) : path_(std::move(path)) {}

    void open(int sampleRate) override;
    void write(const QByteArray& pcm) override;
    void endOfData() override { flush(); }
    qint64 playedSamples() const override { return written_; }
    bool realtime() const override { return false; }
    void stop() override;
    ~WavSink() override { WavSink::stop(); }

    // Bytes gathered before they go to the file: about 1.5 s at 22 050 Hz, what a crash
    // may lose at most.
    static constexpr qsizetype kBatchBytes = 64 * 1024;

private:
    void flush();

    QString path_;
    QFile file_;
    QByteArray pending_;
    qint64 written_ = 0;
};

} // namespace nv::speech
