// A decoded picture: RGBA bytes, 8 bits a channel, straight alpha, rows from top to bottom.
// Turning one into a texture is the renderer's business (Assets::SetTextureMaker).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;   // width * height * 4

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    uint32_t PixelAt(int x, int y) const;   // 0xRRGGBBAA

    // PNG and JPEG (and whatever else the image library reads). False with a reason on failure.
    static bool Decode(std::string_view bytes, Picture& out, std::string& error);
    // Writes a PNG through a temporary file and a rename; safe to call on a worker thread.
    static bool SavePng(const Picture& picture, const std::string& path, std::string& error);
};

} // namespace brindle
