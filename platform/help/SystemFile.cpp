/*
 * Reads a /#system file: a 4-byte version, then records of a little-endian 16-bit code, a 16-bit
 * length and that many bytes. Codes 0 to 4 fill the contents file, index file, default topic,
 * title and LCID; other codes are skipped, and a later record of the same code overwrites an
 * earlier one.
 */
#include "help/SystemFile.h"

#include <QtEndian>

namespace nv::help {

namespace {

// Record texts are NUL-terminated in a code page the book names; ours are ASCII names.
QString recordText(const QByteArray& data) {
    // Text ends at the first NUL; Latin-1 maps each byte to one character.
    const qsizetype end = data.indexOf('\0');
    const QByteArray text = end < 0 ? data : data.left(end);
    return QString::fromLatin1(text).trimmed();
}

} // namespace

ChmSystem parseChmSystem(const QByteArray& bytes) {
    ChmSystem system;
    qsizetype at = 4; // after the format version
    while (at + 4 <= bytes.size()) {
        const auto* head = reinterpret_cast<const uchar*>(bytes.constData() + at);
        const quint16 code = qFromLittleEndian<quint16>(head);
        const quint16 length = qFromLittleEndian<quint16>(head + 2);
        at += 4;
        // A record longer than the bytes left stops parsing, keeping the fields already read: with
        // 10 bytes, a record header at 4 leaves 2 bytes, so a length of 3 stops.
        if (length > bytes.size() - at)
            break;
        const QByteArray data = bytes.mid(at, length);
        at += length;
        switch (code) {
        case 0:
            system.contentsFile = recordText(data);
            break;
        case 1:
            system.indexFile = recordText(data);
            break;
        case 2:
            system.defaultTopic = recordText(data);
            break;
        case 3:
            system.title = recordText(data);
            break;
        case 4:
            // Shorter LCID data leaves lcid at 0.
            if (data.size() >= 4)
                system.lcid = qFromLittleEndian<quint32>(data.constData());
            break;
        default:
            break;
        }
    }
    return system;
}

} // namespace nv::help
