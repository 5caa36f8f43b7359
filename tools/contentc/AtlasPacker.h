// Packs pictures into one atlas: each trimmed of its transparent margin (unless it is sliced),
// set on shelves, extruded by a few pixels of its own edge and spaced from its neighbours, so that
// filtering at a frame's edge never reads another frame. Writes the PNG (premultiplied) and the
// JSON sidecar the render layer's atlas loader reads (docs/content.md, "Atlases").
#pragma once

#include "Raster.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace brindle {

class AtlasPacker {
public:
    static constexpr int kExtrude = 2;    // edge pixels repeated around each frame
    static constexpr int kSpacing = 2;    // transparent pixels between extruded frames
    static constexpr int kMaxSize = 4096;

    struct Frame {
        std::string name;
        Bitmap picture;                              // premultiplied
        std::optional<std::array<int, 4>> border;    // left, bottom, right, top
    };

    void Add(Frame frame) { m_frames.push_back(std::move(frame)); }
    size_t Count() const { return m_frames.size(); }

    // Packs everything; false with a reason when the frames do not fit in the largest atlas.
    bool Pack(std::string& error);
    const Bitmap& Picture() const { return m_atlas; }
    // The sidecar, naming `textureFile` (relative to the sidecar's folder).
    std::string Json(const std::string& textureFile) const;
    // Where each packed frame's trimmed picture lies, in pixels, y up from the atlas's bottom.
    struct FrameRect {
        std::string name;
        int x = 0, y = 0, width = 0, height = 0;
    };
    std::vector<FrameRect> FrameRects() const;

private:
    struct Placed {
        size_t frame;
        int x = 0, y = 0;                // of the trimmed picture in the atlas, rows from the top
        int trimX = 0, trimY = 0, width = 0, height = 0;   // trimmed rect within the picture
    };
    bool Shelve(int width, std::vector<Placed>& placed, int& height) const;

    std::vector<Frame> m_frames;
    std::vector<Placed> m_placed;
    Bitmap m_atlas;
};

} // namespace brindle
