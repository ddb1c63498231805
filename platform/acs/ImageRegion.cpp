/*
 * Builds and reads the rectangle list stored as an image's clickable region. fromImage splits each
 * row into opaque spans and grows a band of rectangles downward while consecutive rows have
 * identical spans. It then writes a 32-byte header holding the bounding box, followed by four
 * signed 32-bit values per rectangle. check tests that header against the data's length, and
 * rectangles reads the list back only after check passes.
 */
#include "acs/ImageRegion.h"

#include "acs/AcsInput.h"
#include "acs/AcsOutput.h"

#include <utility>
#include <vector>

namespace nv::acs {

namespace {

// Four u32 fields plus the four i32 bounds.
constexpr std::uint32_t HeaderSize = 32;
constexpr std::uint32_t RectangleType = 1;
using Runs = std::vector<std::pair<int, int>>; // [left, right) spans of one row

// Example: row pixels T, A, A, T, B with T transparent give the runs [1,3) and [4,5).
Runs rowRuns(const CharacterImage& image, int y, std::uint8_t transparent) {
    Runs runs;
    int x = 0;
    while (x < image.width) {
        while (x < image.width && image.pixel(x, y) == transparent)
            ++x;
        const int left = x;
        while (x < image.width && image.pixel(x, y) != transparent)
            ++x;
        if (x > left)
            runs.emplace_back(left, x);
    }
    return runs;
}

} // namespace

QByteArray ImageRegion::fromImage(const CharacterImage& image, std::uint8_t transparentIndex) {
    QList<QRect> rects; // QRect used as left, top, right (excl.), bottom (excl.) below
    Runs previous;
    qsizetype bandFirst = 0;
    for (int y = 0; y < image.height; ++y) {
        const Runs runs = rowRuns(image, y, transparentIndex);
        // Identical nonempty runs extend the current band: each of its rectangles gets bottom y +
        // 1, so two rows opaque at [1,3) yield one rectangle from (1,0) to (3,2). An empty row
        // starts a band with no rectangles, so the runs after it start fresh.
        if (y > 0 && runs == previous && !runs.empty()) {
            for (qsizetype i = bandFirst; i < rects.size(); ++i)
                rects[i].setBottom(y + 1);
            continue;
        }
        bandFirst = rects.size();
        for (const auto& [left, right] : runs)
            rects.append(QRect(QPoint(left, y), QPoint(right, y + 1)));
        previous = runs;
    }
    if (rects.isEmpty())
        return {};
    int left = image.width, top = image.height, right = 0, bottom = 0;
    for (const QRect& r : rects) {
        left = std::min(left, r.left());
        top = std::min(top, r.top());
        right = std::max(right, r.right());
        bottom = std::max(bottom, r.bottom());
    }
    AcsOutput out;
    out.u32(HeaderSize);
    out.u32(RectangleType);
    out.u32(static_cast<std::uint32_t>(rects.size()));
    out.u32(static_cast<std::uint32_t>(rects.size() * 16));
    for (int v : {left, top, right, bottom})
        out.i32(v);
    for (const QRect& r : rects)
        for (int v : {r.left(), r.top(), r.right(), r.bottom()})
            out.i32(v);
    return out.bytes();
}

QString ImageRegion::check(const QByteArray& region) {
    // An empty region counts as well-formed, which is what fromImage gives for a fully transparent
    // image.
    if (region.isEmpty())
        return {};
    AcsInput in(region, 0, static_cast<std::size_t>(region.size()), QStringLiteral("region"));
    const std::uint32_t headerSize = in.u32();
    in.u32(); // type: only rectangles exist
    const std::uint32_t count = in.u32();
    in.u32(); // buffer size, often 0
    for (int i = 0; i < 4; ++i)
        in.i32();
    if (!in.ok())
        return QStringLiteral("shorter than its header (%1 bytes)").arg(region.size());
    if (headerSize < HeaderSize || headerSize > static_cast<std::uint32_t>(region.size()))
        return QStringLiteral("header size %1 does not fit its %2 bytes")
            .arg(headerSize)
            .arg(region.size());
    // Computed in 64 bits so a huge count cannot wrap. Example: a 64-byte region with a 32-byte
    // header holds at most two rectangles.
    if (std::uint64_t{count} * 16 > static_cast<std::uint64_t>(region.size()) - headerSize)
        return QStringLiteral("%1 rectangles do not fit its %2 bytes")
            .arg(count)
            .arg(region.size());
    return {};
}

QList<QRect> ImageRegion::rectangles(const QByteArray& region) {
    QList<QRect> rects;
    if (!check(region).isEmpty() || region.isEmpty())
        return rects;
    AcsInput in(region, 0, static_cast<std::size_t>(region.size()), QStringLiteral("region"));
    const std::uint32_t headerSize = in.u32();
    in.u32();
    const std::uint32_t count = in.u32();
    in = AcsInput(region, headerSize, static_cast<std::size_t>(region.size()),
                  QStringLiteral("region"));
    // Reading restarts at headerSize, skipping any extra header bytes; check has already shown
    // that count * 16 bytes fit after it.
    for (std::uint32_t i = 0; i < count; ++i) {
        const int left = in.i32(), top = in.i32(), right = in.i32(), bottom = in.i32();
        rects.append(QRect(QPoint(left, top), QPoint(right, bottom)));
    }
    return rects;
}

} // namespace nv::acs
