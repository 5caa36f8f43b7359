/*
 * Packs pictures into one atlas and describes where each landed. Pack trims the pictures, tries
 * Shelve at several widths, keeps the smallest area and copies the pixels. It leaves its layout in
 * m_placed, sorted by name, which FrameRects and Json then read together with m_frames; both
 * therefore need a Pack that succeeded, and the frames must not change in between.
 */
#include "AtlasPacker.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>

namespace brindle {

namespace {

// The smallest rect holding every pixel with some alpha; a wholly clear picture keeps one pixel.
void Trim(const Bitmap& picture, int& x0, int& y0, int& w, int& h) {
    // Starts with an inside-out box, so the first visible pixel sets all four sides; a maxX still
    // at -1 means that none was found.
    int minX = picture.width, minY = picture.height, maxX = -1, maxY = -1;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.At(x, y)[3] != 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    if (maxX < 0) {
        x0 = y0 = 0;
        w = h = 1;
        return;
    }
    x0 = minX;
    y0 = minY;
    w = maxX - minX + 1;
    h = maxY - minY + 1;
}

// What a cell adds to its picture in each direction: the repeated edge on both sides and one gap
// to the next cell.
constexpr int kMargin = AtlasPacker::kExtrude * 2 + AtlasPacker::kSpacing;

} // namespace

// Fills rows from left to right and opens a new one when the next cell would cross the width; each
// row is as tall as its tallest cell. Fails when a single picture is too wide or the rows grow
// past kMaxSize. The order of placed decides the layout, so callers sort first.
bool AtlasPacker::Shelve(int width, std::vector<Placed>& placed, int& height) const {
    int x = kSpacing, y = kSpacing, shelf = 0;
    for (Placed& p : placed) {
        const int cellW = p.width + kMargin, cellH = p.height + kMargin;
        if (cellW + kSpacing > width) return false;
        if (x + cellW > width) {
            x = kSpacing;
            y += shelf;
            shelf = 0;
        }
        // Points at the picture itself, leaving room for the repeated edge to its left and above.
        p.x = x + kExtrude;
        p.y = y + kExtrude;
        x += cellW;
        shelf = std::max(shelf, cellH);
    }
    height = y + shelf;
    return height <= kMaxSize;
}

bool AtlasPacker::Pack(std::string& error) {
    std::vector<Placed> placed;
    for (size_t i = 0; i < m_frames.size(); ++i) {
        Placed p{i};
        const Bitmap& picture = m_frames[i].picture;
        // A bordered picture is not trimmed, since its border is measured from the full picture's
        // sides.
        if (m_frames[i].border) {
            p.width = picture.width;
            p.height = picture.height;
        } else {
            Trim(picture, p.trimX, p.trimY, p.width, p.height);
        }
        placed.push_back(p);
    }
    // Tallest first on the shelves; names break ties so that the layout is the same every run.
    std::stable_sort(placed.begin(), placed.end(), [&](const Placed& a, const Placed& b) {
        if (a.height != b.height) return a.height > b.height;
        return m_frames[a.frame].name < m_frames[b.frame].name;
    });
    int bestWidth = 0, bestHeight = 0;
    // Doubles the width from 32 on and skips those that do not fit. Equal areas keep the narrower
    // atlas, as only a smaller one replaces it.
    for (int width = 32; width <= kMaxSize; width *= 2) {
        std::vector<Placed> trial = placed;
        int height = 0;
        if (!Shelve(width, trial, height)) continue;
        // Rounds up to a multiple of 4: 101 becomes 104, 100 stays 100.
        height = (height + 3) / 4 * 4;
        if (bestWidth == 0 || static_cast<long>(width) * height < static_cast<long>(bestWidth) * bestHeight) {
            bestWidth = width;
            bestHeight = height;
        }
    }
    if (bestWidth == 0) {
        error = fmt::format("the {} pictures do not fit in a {} x {} atlas", m_frames.size(), kMaxSize, kMaxSize);
        return false;
    }
    int height = 0;
    // The trials worked on copies, so the winning width is laid out once more, now in placed
    // itself. The same order gives the same rows; the height is left aside because bestHeight
    // holds the rounded one.
    Shelve(bestWidth, placed, height);
    m_atlas = Bitmap(bestWidth, std::max(bestHeight, 4), true);
    for (const Placed& p : placed) {
        const Bitmap& picture = m_frames[p.frame].picture;
        // Copy with the edge repeated kExtrude pixels outwards on every side.
        for (int dy = -kExtrude; dy < p.height + kExtrude; ++dy)
            for (int dx = -kExtrude; dx < p.width + kExtrude; ++dx) {
                // Clamping repeats the rim of the trimmed part: dx -1 reads its first column, dx
                // equal to the width its last.
                const int sx = p.trimX + std::clamp(dx, 0, p.width - 1);
                const int sy = p.trimY + std::clamp(dy, 0, p.height - 1);
                std::memcpy(m_atlas.At(p.x + dx, p.y + dy), picture.At(sx, sy), 4);
            }
    }
    std::sort(placed.begin(), placed.end(), [&](const Placed& a, const Placed& b) {
        return m_frames[a.frame].name < m_frames[b.frame].name;
    });
    m_placed = std::move(placed);
    return true;
}

std::vector<AtlasPacker::FrameRect> AtlasPacker::FrameRects() const {
    std::vector<FrameRect> rects;
    // Here y counts from the bottom: in an atlas 256 high, a picture 20 high placed at y 10 from
    // the top gets 226. Json keeps y from the top.
    for (const Placed& p : m_placed)
        rects.push_back({m_frames[p.frame].name, p.x, m_atlas.height - p.y - p.height, p.width, p.height});
    return rects;
}

std::string AtlasPacker::Json(const std::string& textureFile) const {
    nlohmann::json frames = nlohmann::json::array();
    for (const Placed& p : m_placed) {
        const Frame& frame = m_frames[p.frame];
        // Padding is [left, bottom, right, top]; rows of the picture count from the top.
        const int left = p.trimX, top = p.trimY;
        // What trimming took off the far side: a picture 20 wide, trimmed by 3 on the left to a
        // width of 12, has 5 on the right.
        const int right = frame.picture.width - p.trimX - p.width;
        const int bottom = frame.picture.height - p.trimY - p.height;
        nlohmann::json entry = {{"name", frame.name},
                                {"rect", {p.x, p.y, p.width, p.height}},
                                {"pivot", {0.5, 0.5}}};
        if (frame.border) entry["border"] = *frame.border;
        // Left out when nothing was trimmed, as for every bordered frame.
        if (left || bottom || right || top) entry["padding"] = {left, bottom, right, top};
        frames.push_back(std::move(entry));
    }
    const nlohmann::json doc = {{"texture", textureFile}, {"premultiplied", true}, {"pixelsPerUnit", 100}, {"frames", frames}};
    return doc.dump(1) + "\n";
}

} // namespace brindle
