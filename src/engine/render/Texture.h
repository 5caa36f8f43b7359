// A picture the renderer can sample. Its pixels are premultiplied RGBA, rows from the bottom up
// (so texel y grows upward like the canvas), and can always be read, which lets the GL back end
// be created at any frame - a screenshot taken with drawing off - and upload what it needs then.
// A texture that can make its pixels again (read from a picture file, or packed from files, as a
// rig's atlas) lets go of them once a back end holds them (`ReleasePixels`): they are made again
// only when read after that (a second back end, a texel looked up), so a picture's memory is not
// held twice.
#pragma once

#include "engine/math/Math.h"

#include <cstdint>
#include <functional>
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
    // Makes a texture's pixels again after a release: fills `pixels` (width * height * 4,
    // premultiplied, rows from the bottom up) and answers whether it could.
    using PixelSource = std::function<bool(std::vector<uint8_t>& pixels)>;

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
    // The pixels; a texture that let them go makes them again first.
    const std::vector<uint8_t>& Pixels() const;
    // Premultiplied texel at (x, y), y up; out-of-range reads are clamped to the edge.
    Color TexelAt(int x, int y) const;

    // Replaces the pixels (same size); the back end re-uploads on next use. Its source no longer
    // makes these, so the texture keeps them from then on.
    void SetPixels(std::vector<uint8_t> premultipliedRgba);
    // Where the pixels can be made again; a texture without a source keeps its pixels.
    void SetPixelSource(PixelSource source) { m_source = std::move(source); }
    // Called by a back end that has uploaded this version: a texture with a source drops its
    // pixels (they are made again when read); any other keeps them.
    void ReleasePixels();
    // Whether the pixels are in memory now.
    bool HoldsPixels() const { return !m_pixels.empty(); }
    uint64_t Id() const { return m_id; }
    uint32_t Version() const { return m_version; }

    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Clamp;

private:
    int m_width = 0;
    int m_height = 0;
    mutable std::vector<uint8_t> m_pixels;   // read again from the file after a release
    std::string m_name;
    PixelSource m_source;   // none for a texture made in memory
    uint64_t m_id = 0;
    uint32_t m_version = 1;
};

} // namespace brindle
