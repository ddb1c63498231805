#pragma once
// One piece of work for a synthesiser: consecutive lines (each spoken as a read-out speaks
// a line: speech tags included) and the samples they give. The wire form between a parent
// and its worker (native byte order: both ends are the same build on the same machine):
//   job:    u32 line count, then per line u32 byte count and UTF-8 bytes
//   answer: frames of u8 kind, u64 byte count and the bytes: any number of samples frames
//           (kind 0) as the samples come, then one done frame (kind 2, no bytes) or one
//           failed frame (kind 1, the reason as UTF-8)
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

// The worker's side of an answer: samples as they come, then done or failed.
bool sendSamples(int fd, const void* samples, size_t bytes);
bool sendDone(int fd);
bool sendFailure(int fd, const QByteArray& reason);
// The samples of a whole answer in *payload (done), or the reason (failed). *payload keeps
// its allocation from an earlier answer: a buffer used again costs no new pages.
bool receiveAnswer(int fd, bool* done, QByteArray* payload, QString* error);

} // namespace nv::synthworker
