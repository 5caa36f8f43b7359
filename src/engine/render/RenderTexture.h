// A picture the renderer draws into: a camera's target, a blur's working image, a paint stroke
// layer. It is owned by whoever made it; releasing it frees its GPU memory on the next frame,
// and LiveCount() shows any that are never released. Its texture can be shown and sampled like
// any other; its CPU pixels are the last read-back (transparent until one), which is what code
// measures (paint coverage) and what a capture encodes. With drawing off nothing is ever drawn:
// read-backs answer an empty picture, with a warning.
#pragma once

#include "engine/asset/Picture.h"
#include "engine/math/Math.h"
#include "engine/object/Ref.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brindle {

class RenderTexture;
using RenderTexturePtr = std::unique_ptr<RenderTexture>;

class RenderTexture : public Object {
public:
    static constexpr int kNoDepth = 0;
    static constexpr int kDepth24 = 24;
    static constexpr int kDepth32 = 32;

    // A target of that size (clamped to at least 1 x 1) with a depth buffer of 0, 24 or 32 bits.
    static RenderTexturePtr Create(int width, int height, int depthBits = kNoDepth, std::string name = {});
    ~RenderTexture() override;

    int Width() const { return m_texture->Width(); }
    int Height() const { return m_texture->Height(); }
    int DepthBits() const { return m_depthBits; }
    const std::string& Name() const { return m_texture->Name(); }
    // What materials and raw images sample.
    const TexturePtr& GetTexture() const { return m_texture; }

    // Fills it with one colour now (a stroke layer's wipe).
    void Clear(Color color = Color(0.f, 0.f, 0.f, 0.f));

    // Reads the drawn pixels back into the CPU copy and answers them as a picture (straight
    // alpha, rows from the top). Empty, with a warning, when drawing is off.
    Picture ReadBack();
    // Reads the drawn pixels back into the CPU copy only; false (with a warning) with drawing off.
    bool ReadBackPixels();
    // Alpha of the CPU copy, rows from the bottom.
    std::vector<uint8_t> AlphaCopy() const;

    // Reads back now (the GPU copy must be taken on the main thread), then turns the pixels into
    // a PNG file on a worker, so a full-screen capture does not stall a frame. `done` runs on
    // the main thread with the outcome; with drawing off it is told of failure, a frame later.
    void SavePngAsync(std::string path, std::function<void(bool ok, const std::string& error)> done);

    // Render textures alive now, pooled ones included.
    static int LiveCount();
    // Ids of textures released since the last call: the back end frees their memory.
    static std::vector<uint64_t> TakeReleased();

private:
    RenderTexture(int width, int height, int depthBits, std::string name);

    TexturePtr m_texture;
    int m_depthBits = 0;
};

// Short-lived targets for image effects, reused by size from frame to frame; one not asked for
// in a few frames is released.
class RenderTexturePool {
public:
    static RenderTexturePool& Instance();

    RenderTexture& Get(int width, int height, int depthBits = RenderTexture::kNoDepth);
    void Release(RenderTexture& texture);
    // Frees targets idle for more than kIdleFrames; the renderer calls it once a frame.
    void EndFrame();
    // Frees every target not in use.
    void Clear();
    int Count() const { return static_cast<int>(m_entries.size()); }

    static constexpr int kIdleFrames = 3;

private:
    struct Entry {
        RenderTexturePtr texture;
        bool inUse = false;
        int idleFrames = 0;
    };
    std::vector<Entry> m_entries;
};

} // namespace brindle
