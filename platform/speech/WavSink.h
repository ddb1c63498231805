#pragma once
// Writes samples to a 16-bit mono WAV file as fast as they come. The first utterance of
// the process to use a file starts it afresh; later ones at the same rate append, so a
// read-out of several lines ends up in one file. The header is kept valid after every
// write, so a file cut short by a crash still plays.

#include "speech/AudioSink.h"

#include <QFile>
#include <QString>

namespace nv::speech {

class WavSink : public AudioSink {
public:
    explicit WavSink(QString path) : path_(std::move(path)) {}

    void open(int sampleRate) override;
    void write(const QByteArray& pcm) override;
    qint64 playedSamples() const override { return written_; }
    bool realtime() const override { return false; }
    void stop() override { file_.close(); }

private:
    void updateHeader();

    QString path_;
    QFile file_;
    qint64 written_ = 0;
};

} // namespace nv::speech
