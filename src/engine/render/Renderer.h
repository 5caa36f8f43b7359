// Turns the scene into a frame. Every frame, drawing on or off, it fits the screen canvases,
// walks the tree in order collecting the graphics each camera sees, sorts them into the one
// order shared by canvases, sprites and particles (sorting layer, then order, then tree order;
// a canvas keeps its graphics together in tree order), applies group alpha and masks, moves
// vertices to world space and merges neighbours that share a material, texture and mask state
// into batches. Only handing the finished frame to a back end depends on drawing being on.
#pragma once

#include "engine/render/RenderBackend.h"
#include "engine/render/RenderStats.h"

#include <cstdint>
#include <vector>

namespace brindle {

class Camera;
class Graphic;
class Node;
class SpriteMask;

// One graphic as drawn this frame. The graphic pointer is for comparison within the frame only.
struct DrawRecord {
    uint64_t nodeId = 0;
    const Graphic* graphic = nullptr;
    uint32_t pass = 0;
    uint32_t batch = 0;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
};

class Renderer {
public:
    static Renderer& Instance();

    // Builds the frame for a surface of that many pixels.
    const FrameData& BuildFrame(int width, int height);
    void Submit(RenderBackend& backend);

    const FrameData& Frame() const { return m_frame; }
    const std::vector<DrawRecord>& Records() const { return m_records; }
    const RenderStats& Stats() const { return m_stats; }

    static constexpr int kMaxMaskDepth = 7;               // hard masks use stencil bits 0..6
    static constexpr uint8_t kSpriteMaskBit = 0x80;       // world sprite masks use the top bit

private:
    struct State {
        float alpha = 1.f;
        int maskDepth = 0;
        uint8_t maskBits = 0;      // bits of the enclosing hard masks
        uint8_t expected = 0;      // their values inside (set) or outside (clear, inverted)
        bool clip = false;
        Vec4 clipRect{0.f};
        TexturePtr softMask;
        Mat4 softMaskMatrix{1.f};
        int group = -1;            // the canvas sort group being filled; -1 outside canvases
    };
    enum class OpKind { Draw, MaskWrite, MaskClear };
    struct Op {
        OpKind kind = OpKind::Draw;
        Graphic* graphic = nullptr;
        float alpha = 1.f;
        StencilState stencil;
        bool clip = false;
        Vec4 clipRect{0.f};
        TexturePtr softMask;
        Mat4 softMaskMatrix{1.f};
        float alphaCutoff = -1.f;
        bool inCanvas = false;
    };
    enum class Target { Overlay, Camera, World };
    struct Group {
        int sortingLayer = 0;
        int sortingOrder = 0;
        Target target = Target::World;
        Camera* camera = nullptr;
        std::vector<Op> ops;
    };

    void Walk(Node& node, State state);
    void AddGraphicOps(Graphic& graphic, const State& state, bool inCanvas);
    int NewGroup(int layer, int order, Target target, Camera* camera);
    void EmitPass(Camera* camera, bool clearWhenNoCamera);
    void EmitSpriteMasks(const Camera& camera);
    void EmitOp(const Op& op, uint32_t passIndex);
    void AppendBatch(const DrawBatch& shape, const std::vector<Vertex>& worldVertices,
                     const std::vector<uint32_t>& indices, bool mergeable);

    FrameData m_frame;
    RenderStats m_stats;
    std::vector<DrawRecord> m_records;
    std::vector<Group> m_groups;
    size_t m_groupCount = 0;
    std::vector<size_t> m_order;
    std::vector<SpriteMask*> m_spriteMasks;
    std::vector<Vertex> m_scratchVertices;
    bool m_lastMergeable = false;
};

} // namespace brindle
