// A picture the renderer can sample. Its pixels stay in memory as premultiplied RGBA, rows
// from the bottom up (so texel y grows upward like the canvas), which lets the GL back end be
// created at any frame - a screenshot taken with drawing off - and upload what it needs then.
#pragma once

#include "engine/math/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace brindle {

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

enum class TextureFilter { Linear, Nearest };
enum class TextureWrap { Clamp, Repeat };

class Texture {
public:
    Texture(int width, int height, std::vector<uint8_t> premultipliedRgba, std::string name);

    // Decodes a PNG or JPEG file; logs an error and answers null when it cannot. Files are
    // straight alpha unless they say otherwise (atlases are written premultiplied).
    static TexturePtr Load(const std::string& path, bool filePremultiplied = false);
    // RGBA rows from the top down, as image files store them.
    static TexturePtr FromStraightRgba(int width, int height, const uint8_t* topDownRgba, std::string name);
    static TexturePtr FromTopDownRgba(int width, int height, const uint8_t* topDownRgba, bool premultiplied, std::string name);
    // One opaque white texel: what an untextured graphic samples.
    static const TexturePtr& White();

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Vec2 Size() const { return {float(m_width), float(m_height)}; }
    const std::string& Name() const { return m_name; }
    const std::vector<uint8_t>& Pixels() const { return m_pixels; }
    // Premultiplied texel at (x, y), y up; out-of-range reads are clamped to the edge.
    Color TexelAt(int x, int y) const;

    // Replaces the pixels (same size); the back end re-uploads on next use.
    void SetPixels(std::vector<uint8_t> premultipliedRgba);
    uint64_t Id() const { return m_id; }
    uint32_t Version() const { return m_version; }

    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Clamp;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_pixels;
    std::string m_name;
    uint64_t m_id = 0;
    uint32_t m_version = 1;
};

} // namespace brindle
