#pragma once
// Small help files for tests, benchmarks and the fuzz targets: one page whose contents
// lead to it, with whatever contents, page and pictures a case needs, down to the ones
// that hurt a reader (deep contents, pages of bare '&', huge pictures in a few bytes).

#include "ChmWriter.h"

#include <QByteArray>
#include <QList>
#include <QtEndian>

#include <array>

namespace nv::test::chm {

// A contents or index entry in a site map.
inline QByteArray siteMapEntry(const QByteArray& name, const QByteArray& local) {
    return "<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"" + name +
           "\"><param name=\"Local\" value=\"" + local + "\"></object>\n";
}

// Contents of one entry, leading to index.htm.
inline QByteArray simpleContents() {
    return "<ul>\n" + siteMapEntry("Start", "index.htm") + "</ul>\n";
}

// Contents nested `levels` deep, each level one entry inside the one before it.
inline QByteArray nestedContents(int levels) {
    QByteArray contents;
    contents.reserve(qsizetype(levels) * 80);
    for (int level = 0; level < levels; ++level)
        contents +=
            "<ul>" + siteMapEntry("L" + QByteArray::number(level), level == 0 ? "index.htm" : "");
    for (int level = 0; level < levels; ++level)
        contents += "</ul>";
    return contents;
}

// A book whose contents (/toc.hhc) lead to its page /index.htm, with more files beside.
inline QByteArray helpBook(const QByteArray& page, const QByteArray& contents = simpleContents(),
                           const QList<File>& more = {}) {
    QList<File> files = {{"/index.htm", page}, {"/toc.hhc", contents}};
    files += more;
    return storedHelpFile(files);
}

inline quint32 crc32(const QByteArray& bytes) {
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes)
        crc = table[(crc ^ quint8(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// A black PNG of any size in a few kilobytes (one bit a pixel, compressed), written
// without ever holding its pixels.
inline QByteArray blackPng(quint32 width, quint32 height) {
    const auto big = [](quint32 value) {
        QByteArray bytes(4, '\0');
        qToBigEndian(value, bytes.data());
        return bytes;
    };
    const auto pngChunk = [&](const char* type, const QByteArray& data) {
        const QByteArray typed = type + data;
        return big(quint32(data.size())) + typed + big(crc32(typed));
    };
    const QByteArray header = big(width) + big(height) + QByteArray("\x01\x00\x00\x00\x00", 5);
    // Each row: filter byte 0, then (width + 7) / 8 bytes of black.
    const QByteArray rows(qsizetype(height) * (1 + (width + 7) / 8), '\0');
    const QByteArray zlib = qCompress(rows, 9).mid(4); // qCompress puts the length first
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", zlib) +
           pngChunk("IEND", {});
}

} // namespace nv::test::chm
