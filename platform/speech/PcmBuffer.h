#pragma once
// The device pulls samples from here as it needs them; writing wakes it.

#include <QByteArray>
#include <QIODevice>

namespace nv::speech {

class PcmBuffer : public QIODevice {
    Q_OBJECT
public:
    using QIODevice::QIODevice;

    void append(const QByteArray& pcm);
    void clear() { data_.clear(); }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return data_.size() + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray data_;
};

} // namespace nv::speech
