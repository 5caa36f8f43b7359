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
#include <functional>
#include <vector>

namespace brindle {

class Camera;
class Graphic;
class Node;
class RenderTexture;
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

    // The back end the last frame went to; null before the first frame and once it is gone.
    RenderBackend* Backend() const { return m_backend; }
    void ForgetBackend(const RenderBackend& backend);

    // Draws one camera alone into its target, now (render-now); inert with drawing off.
    void RenderNow(Camera& camera);
    // Copies `source` into `destination` through one pass of the material (null: a plain copy;
    // the pass number reaches the shader as the float _Pass). A null destination is the screen
    // area of the camera whose image hook is running. Inside an image hook the blit joins the
    // frame being built; anywhere else it is drawn at once.
    void Blit(const RenderTexture& source, RenderTexture* destination, const MaterialPtr& material = nullptr, int pass = 0);
    // Fills a render texture with one colour, now.
    void ClearNow(RenderTexture& target, Color color);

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
        // The parent's placement, so each node's world matrix and rect are found from its
        // parent's on the way down instead of climbing to the root for every graphic.
        bool hasParent = false;
        Mat4 parentWorld{1.f};
        Rect parentRect;           // empty when the parent is not a rect node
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
        Mat4 world{1.f};           // the graphic's node, as placed when the tree was walked
    };
    enum class Target { Overlay, Camera, World };
    struct Group {
        int sortingLayer = 0;
        int sortingOrder = 0;
        Target target = Target::World;
        Camera* camera = nullptr;
        std::vector<Op> ops;
    };

    struct PassSetup {
        Camera* camera = nullptr;
        bool clearWhenNoCamera = false;
        const RenderTexture* target = nullptr;   // null: the frame's surface
        bool wholeTarget = false;                // viewport = the whole target (an image hook's source)
    };

    void CollectGroups();
    void EmitCamera(Camera& camera);
    void DrawNow(const std::function<void()>& fill);
    void Walk(Node& node, State state);
    void AddGraphicOps(Graphic& graphic, const State& state, bool inCanvas, const Mat4& world);
    int NewGroup(int layer, int order, Target target, Camera* camera);
    void EmitPass(const PassSetup& setup);
    void EmitSpriteMasks(const Camera& camera);
    void EmitOp(const Op& op, uint32_t passIndex);
    // Adds a shape to the pass being emitted and answers the index of the pending batch it
    // joined (see m_pending); a shape that cannot merge ends the pending ones first. Its world
    // vertices are the frame's from `firstVertex` on, lying within `box`.
    uint32_t AppendBatch(const DrawBatch& shape, uint32_t firstVertex, const Vec4& box, const std::vector<uint32_t>& indices,
                         bool mergeable);
    // The same for world vertices not in the frame yet: they are added first.
    uint32_t AppendBatch(const DrawBatch& shape, const std::vector<Vertex>& worldVertices,
                         const std::vector<uint32_t>& indices, bool mergeable);
    // Writes the pending batches to the frame in their order.
    void FlushPending();

    FrameData m_frame;
    RenderStats m_stats;
    std::vector<DrawRecord> m_records;
    std::vector<Group> m_groups;
    size_t m_groupCount = 0;
    std::vector<size_t> m_order;
    std::vector<SpriteMask*> m_spriteMasks;
    std::vector<Vertex> m_scratchVertices;

    // The batches of the pass being emitted, not yet written to the frame. A shape joins the
    // latest batch of its state if nothing drawn since that batch overlaps it: drawn earlier,
    // it covers the same pixels in the same order relative to everything it overlaps, so the
    // picture is the same with fewer draws (rows of a list alternating between a few atlases
    // become a batch per atlas). Only in passes whose projection keeps x and y apart from z.
    struct PendingBatch {
        DrawBatch batch;
        std::vector<uint32_t> indices;
        Vec4 box{0.f};   // world min x, min y, max x, max y of everything in it
    };
    std::vector<PendingBatch> m_pending;   // the first m_pendingCount are in use
    size_t m_pendingCount = 0;
    size_t m_pendingRecords = 0;           // the first record whose batch is a pending index
    bool m_reorder = false;                // the pass being emitted may draw shapes earlier

    RenderBackend* m_backend = nullptr;
    bool m_building = false;               // a frame is being built: blits join it
    int m_hookViewport[4] = {0, 0, 0, 0};   // the screen area of the camera whose image hook runs
    FrameData m_nowFrame;                   // swapped in while drawing something at once
    std::vector<DrawRecord> m_nowRecords;
};

} // namespace brindle
