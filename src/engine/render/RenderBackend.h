// The drawing interface under the renderer. The renderer decides everything - what is drawn,
// in which order, with which mesh, material and mask state - and hands the back end finished
// batches. Two back ends exist: GL (OpenGL ES 3.0) and null, which touches nothing, so a frame
// computes the same with drawing on or off.
#pragma once

#include "engine/math/Math.h"
#include "engine/render/Graphic.h"

#include <cstdint>
#include <vector>

namespace brindle {

// Stencil use of one batch. Hard masks take one bit each (nesting), world sprite masks the top bit.
struct StencilState {
    bool test = false;
    uint8_t ref = 0;
    uint8_t readMask = 0;
    bool write = false;        // writes ref & writeMask where the test passes
    uint8_t writeMask = 0;
    bool colorWrite = true;
    bool operator==(const StencilState&) const = default;
};

// One draw: a run of indices into the frame's vertex buffer, all sharing one state.
struct DrawBatch {
    MaterialPtr material;
    TexturePtr texture;
    StencilState stencil;
    bool useClip = false;
    Vec4 clipRect{0.f};            // world min x, min y, max x, max y
    TexturePtr softMask;           // multiplies alpha when set
    Mat4 softMaskMatrix{1.f};      // world position -> mask texture uv
    float alphaClip = -1.f;        // fragments with alpha at or below it are dropped
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

enum class ClearFlags { Color, Depth, None };

// One camera's share of the frame (or the overlay canvases', drawn last in screen pixels), or a
// blit from one picture to another. A pass with a target draws into that render texture.
struct RenderPass {
    TexturePtr target;                 // null: the frame's own surface
    int targetDepthBits = 0;           // depth buffer of the target: 0, 24 or 32 (a stencil always)
    Mat4 viewProjection{1.f};
    int viewport[4] = {0, 0, 0, 0};    // pixels x, y, width, height (y up)
    ClearFlags clear = ClearFlags::None;
    Color clearColor = Color::Black();
    uint32_t firstBatch = 0;
    uint32_t batchCount = 0;
};

// A whole frame, world-space vertices and all: self-contained, so it can be drawn again later.
struct FrameData {
    int width = 0, height = 0;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawBatch> batches;
    std::vector<RenderPass> passes;
};

class RenderBackend {
public:
    // Tells the renderer this back end is gone, so render-now and read-backs stop using it.
    virtual ~RenderBackend();
    virtual bool Draws() const = 0;
    virtual void DrawFrame(const FrameData& frame) = 0;
    // The last drawn frame as RGBA rows from the bottom up; false when nothing can be read.
    virtual bool ReadPixels(int width, int height, std::vector<uint8_t>& rgba) = 0;
    // Waits until the GPU has finished what was submitted.
    virtual void Finish() {}
    // A render texture's pixels as premultiplied RGBA rows from the bottom up; false when the
    // back end keeps no pixels (drawing off) or has never drawn into it.
    virtual bool ReadTarget(const Texture& target, std::vector<uint8_t>& rgba) { (void)target; (void)rgba; return false; }
    // Render textures this back end holds memory for.
    virtual int LiveTargetCount() const { return 0; }
};

class NullBackend : public RenderBackend {
public:
    bool Draws() const override { return false; }
    void DrawFrame(const FrameData&) override {}
    bool ReadPixels(int, int, std::vector<uint8_t>&) override { return false; }
};

} // namespace brindle
