#pragma once
// One piece of work for a synthesiser: consecutive lines (each spoken as a read-out speaks
// a line: speech tags included) and the samples they give. The wire form between a parent
// and its worker (native byte order: both ends are the same build on the same machine):
//   job:    u32 line count, then per line u32 byte count and UTF-8 bytes
//   answer: u8 status (0 done, 1 failed), u64 byte count and the samples (done) or the
//           reason as UTF-8 (failed)
// The worker starts by sending its sample rate as a u32.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace nv::synthworker {

// The largest line and answer the other side accepts: what a broken or foreign peer
// sends beyond this is refused instead of allocated.
inline constexpr quint64 kMostLineBytes = 256ull << 20;
inline constexpr quint64 kMostAnswerBytes = 2ull << 30;
inline constexpr quint32 kMostLines = 1u << 24;

// Reads and writes whole messages on a stream socket; false when the peer is gone or the
// bytes are not a message (then *error says which).
bool sendAll(int fd, const void* data, size_t size);
bool receiveAll(int fd, void* data, size_t size);

bool sendJob(int fd, const QStringList& lines);
// False at the end of the stream (*error empty) or on a malformed job (*error set).
bool receiveJob(int fd, QStringList* lines, QString* error);

bool sendAnswer(int fd, bool done, const QByteArray& payload);
bool receiveAnswer(int fd, bool* done, QByteArray* payload, QString* error);

} // namespace nv::synthworker
