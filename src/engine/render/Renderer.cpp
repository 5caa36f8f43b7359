#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Mask.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

namespace brindle {

namespace {

constexpr float kOverlayDepth = 10000.f;

Vec4 Intersect(Vec4 a, Vec4 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

// The world-space box around a rect node's rect (placed by `m`), shrunk by padding.
Vec4 WorldBox(Rect r, const Mat4& m, Vec4 padding) {
    r.x += padding.x;
    r.y += padding.y;
    r.width -= padding.x + padding.z;
    r.height -= padding.y + padding.w;
    Vec4 box(1e30f, 1e30f, -1e30f, -1e30f);
    for (Vec2 corner : {r.Min(), Vec2(r.x, r.y + r.height), r.Max(), Vec2(r.x + r.width, r.y)}) {
        const Vec3 p = Vec3(m * Vec4(corner, 0.f, 1.f));
        box = {std::min(box.x, p.x), std::min(box.y, p.y), std::max(box.z, p.x), std::max(box.w, p.y)};
    }
    return box;
}

// World position -> texture coordinates of a sprite stretched over a rect node's rect `r`,
// the node placed by `world`.
Mat4 SoftMaskMatrix(const Rect& r, const Mat4& world, const Sprite* sprite) {
    Vec2 uvLo(0.f), uvHi(1.f);
    if (sprite && sprite->texture) {
        uvLo = sprite->pixelRect.Min() / sprite->texture->Size();
        uvHi = sprite->pixelRect.Max() / sprite->texture->Size();
    }
    const Vec2 size(r.width != 0.f ? r.width : 1.f, r.height != 0.f ? r.height : 1.f);
    Mat4 toUnit = glm::scale(Mat4(1.f), Vec3(1.f / size.x, 1.f / size.y, 1.f)) *
                  glm::translate(Mat4(1.f), Vec3(-r.x, -r.y, 0.f));
    Mat4 toUv = glm::translate(Mat4(1.f), Vec3(uvLo, 0.f)) * glm::scale(Mat4(1.f), Vec3(uvHi - uvLo, 1.f));
    return toUv * toUnit * glm::inverse(world);
}

// Whether screen x and y follow from world x and y alone, with no perspective: then shapes
// whose world boxes do not overlap cover no pixel in common.
bool KeepsPlanesApart(const Mat4& m) {
    return m[2][0] == 0.f && m[2][1] == 0.f && m[0][3] == 0.f && m[1][3] == 0.f && m[2][3] == 0.f && m[3][3] == 1.f;
}

// Two materials draw alike when they are one, or copies of one shader whose parameters are
// equal: labels styled the same way each keep a copy of their own.
bool SameMaterial(const MaterialPtr& a, const MaterialPtr& b) {
    return a == b || (a && b && a->GetShader() == b->GetShader() && a->Properties() == b->Properties());
}

bool SameState(const DrawBatch& a, const DrawBatch& b) {
    return SameMaterial(a.material, b.material) && a.texture == b.texture && a.stencil == b.stencil && a.useClip == b.useClip &&
           (!a.useClip || a.clipRect == b.clipRect) && a.softMask == b.softMask &&
           (!a.softMask || a.softMaskMatrix == b.softMaskMatrix) && a.alphaClip == b.alphaClip;
}

} // namespace

Renderer& Renderer::Instance() {
    static Renderer renderer;
    return renderer;
}

int Renderer::NewGroup(int layer, int order, Target target, Camera* camera) {
    if (m_groupCount == m_groups.size()) m_groups.emplace_back();
    Group& g = m_groups[m_groupCount];
    g.sortingLayer = layer;
    g.sortingOrder = order;
    g.target = target;
    g.camera = camera;
    g.ops.clear();
    return static_cast<int>(m_groupCount++);
}

void Renderer::AddGraphicOps(Graphic& graphic, const State& state, bool inCanvas, const Mat4& world) {
    Op op;
    op.graphic = &graphic;
    op.world = world;
    op.alpha = state.alpha;
    op.clip = state.clip;
    op.clipRect = state.clipRect;
    op.softMask = state.softMask;
    op.softMaskMatrix = state.softMaskMatrix;
    op.inCanvas = inCanvas;
    if (inCanvas) {
        if (state.maskBits) {
            uint8_t expected = state.expected;
            // The reverse of the innermost mask: its bit's test turned round for this batch only.
            if (graphic.drawOutsideMask && state.maskDepth > 0) expected ^= static_cast<uint8_t>(1u << (state.maskDepth - 1));
            op.stencil = {true, expected, state.maskBits, false, 0, true};
        }
        m_groups[static_cast<size_t>(state.group)].ops.push_back(std::move(op));
        return;
    }
    // A world renderer takes its own place in the sort order.
    if (auto* sprite = dynamic_cast<SpriteRenderer*>(&graphic)) {
        if (sprite->maskInteraction == MaskInteraction::VisibleInside)
            op.stencil = {true, kSpriteMaskBit, kSpriteMaskBit, false, 0, true};
        else if (sprite->maskInteraction == MaskInteraction::VisibleOutside)
            op.stencil = {true, 0, kSpriteMaskBit, false, 0, true};
    }
    const int group = NewGroup(graphic.sortingLayer, graphic.sortingOrder, Target::World, nullptr);
    m_groups[static_cast<size_t>(group)].ops.push_back(std::move(op));
}

namespace {
// The parts of a node the walk reads, found in one pass over its components. Canvas, canvas
// group and the masks derive from Component alone and are told apart by their exact type; only a
// graphic needs a cast, made once per class (AsGraphic). (A failed dynamic_cast walks the
// source's bases comparing type names, and this runs over every node each frame.)
struct NodeParts {
    Canvas* canvas = nullptr;
    Mask* mask = nullptr;
    RectMask* rectMask = nullptr;
    SoftMask* softMask = nullptr;
    SpriteMask* spriteMask = nullptr;
    bool hasGroup = false;
    bool hasGraphic = false;
};

// Every program of the build links the engine statically, so the linker keeps one type_info
// object per class: the same object is the same type, and no type names are compared.
template <class T> bool Is(const std::type_info& type) { return &type == &typeid(T); }

// Whether a component is a graphic, asked once per class: the answer never changes for a type,
// and a failed cast is the expensive one, paid by every other component each frame.
Graphic* AsGraphic(Component& c) {
    static std::unordered_map<const std::type_info*, bool> graphicTypes;
    auto [known, fresh] = graphicTypes.try_emplace(&typeid(c), false);
    if (fresh) known->second = dynamic_cast<Graphic*>(&c) != nullptr;
    return known->second ? static_cast<Graphic*>(&c) : nullptr;
}

NodeParts ReadParts(const Node& node) {
    NodeParts parts;
    for (size_t i = 0; i < node.ComponentCount(); ++i) {
        Component& c = node.ComponentAt(i);
        if (c.IsDestroyed()) continue;
        const std::type_info& type = typeid(c);
        // The first of each kind, enabled or not, as GetComponent gives it.
        if (Is<Canvas>(type)) { if (!parts.canvas) parts.canvas = static_cast<Canvas*>(&c); }
        else if (Is<CanvasGroup>(type)) parts.hasGroup = true;
        else if (Is<Mask>(type)) { if (!parts.mask) parts.mask = static_cast<Mask*>(&c); }
        else if (Is<RectMask>(type)) { if (!parts.rectMask) parts.rectMask = static_cast<RectMask*>(&c); }
        else if (Is<SoftMask>(type)) { if (!parts.softMask) parts.softMask = static_cast<SoftMask*>(&c); }
        else if (Is<SpriteMask>(type)) { if (!parts.spriteMask) parts.spriteMask = static_cast<SpriteMask*>(&c); }
        else if (AsGraphic(c)) parts.hasGraphic = true;
    }
    return parts;
}
} // namespace

void Renderer::Walk(Node& node, State state) {
    if (!node.ActiveInHierarchy()) return;
    const NodeParts parts = ReadParts(node);

    if (auto* canvas = parts.canvas; canvas && canvas->Enabled()) {
        const bool root = state.group < 0;
        if (root) canvas->UpdatePlacement();
        if (root || canvas->overrideSorting) {
            Target target = Target::Overlay;
            Camera* camera = nullptr;
            if (root) {
                if (canvas->mode == CanvasMode::World) target = Target::World;
                else if (canvas->mode == CanvasMode::Camera && canvas->worldCamera.TryGet()) {
                    target = Target::Camera;
                    camera = canvas->worldCamera.TryGet();
                }
            } else {
                target = m_groups[static_cast<size_t>(state.group)].target;
                camera = m_groups[static_cast<size_t>(state.group)].camera;
            }
            state.group = NewGroup(canvas->sortingLayer, canvas->sortingOrder, target, camera);
            // Stencil state belongs to the draw order of one group; a group drawn elsewhere starts clean.
            state.maskDepth = 0;
            state.maskBits = state.expected = 0;
        }
    }
    const bool inCanvas = state.group >= 0;
    // After the canvas has placed itself: a root canvas fits its node to the screen above.
    const Mat4 world = state.hasParent ? state.parentWorld * node.LocalMatrixIn(state.parentRect) : node.LocalMatrixIn(state.parentRect);
    const Rect rect = node.IsRect() ? node.GetRectIn(state.parentRect) : Rect{};

    // Components are read in place: no list is built per node, as this runs over every node each frame.
    Graphic* shape = nullptr;
    if (parts.hasGroup || parts.hasGraphic)
        for (size_t i = 0; i < node.ComponentCount(); ++i) {
            Component& c = node.ComponentAt(i);
            if (c.IsDestroyed() || !c.Enabled()) continue;
            if (Is<CanvasGroup>(typeid(c))) {
                auto* g = static_cast<CanvasGroup*>(&c);
                state.alpha = g->ignoreParentGroups ? g->alpha : state.alpha * g->alpha;
            } else if (auto* graphic = parts.hasGraphic ? AsGraphic(c) : nullptr; graphic && !shape) {
                shape = graphic;
            }
        }

    // A hard mask writes its bit where its shape lies, draws its children against it, then
    // takes the bit back so later siblings are not masked.
    Mask* mask = parts.mask;
    bool masking = false;
    State children = state;
    Op maskOp;
    if (mask && mask->Enabled() && shape && inCanvas) {
        if (state.maskDepth >= kMaxMaskDepth) {
            Log::Warning("Masks nest deeper than {} at {}; the inner one is ignored", kMaxMaskDepth, node.Path());
        } else {
            masking = true;
            const uint8_t bit = static_cast<uint8_t>(1u << state.maskDepth);
            maskOp.kind = OpKind::MaskWrite;
            maskOp.graphic = shape;
            maskOp.alpha = state.alpha;
            maskOp.clip = state.clip;
            maskOp.clipRect = state.clipRect;
            maskOp.alphaCutoff = mask->alphaCutoff;
            maskOp.inCanvas = true;
            maskOp.world = world;
            maskOp.stencil = {state.maskBits != 0, static_cast<uint8_t>(state.expected | bit), state.maskBits, true, bit,
                              mask->showMaskGraphic};
            m_groups[static_cast<size_t>(state.group)].ops.push_back(maskOp);
            children.maskDepth = state.maskDepth + 1;
            children.maskBits = static_cast<uint8_t>(state.maskBits | bit);
            children.expected = static_cast<uint8_t>(mask->inverted ? state.expected : state.expected | bit);
        }
    }
    if (parts.hasGraphic)
        for (size_t i = 0; i < node.ComponentCount(); ++i) {
            Component& c = node.ComponentAt(i);
            if (c.IsDestroyed() || !c.Enabled()) continue;
            if (auto* g = AsGraphic(c); g && !(masking && g == shape)) AddGraphicOps(*g, state, inCanvas, world);
        }

    if (auto* rectMask = parts.rectMask; rectMask && rectMask->Enabled() && node.IsRect()) {
        const Vec4 box = WorldBox(rect, world, rectMask->padding);
        children.clipRect = children.clip ? Intersect(children.clipRect, box) : box;
        children.clip = true;
    }
    if (auto* soft = parts.softMask; soft && soft->Enabled() && node.IsRect()) {
        const Sprite* picture = soft->sprite.get();
        if (!picture)
            if (auto* image = node.GetComponent<Image>()) picture = image->GetSprite().get();
        if (picture && picture->texture) {
            children.softMask = picture->texture;
            children.softMaskMatrix = SoftMaskMatrix(rect, world, picture);
        }
    }
    if (auto* spriteMask = parts.spriteMask; spriteMask && spriteMask->Enabled() && spriteMask->sprite)
        m_spriteMasks.push_back(spriteMask);

    children.hasParent = true;
    children.parentWorld = world;
    children.parentRect = rect;
    for (const auto& child : node.Children()) Walk(*child, children);

    if (masking) {
        maskOp.kind = OpKind::MaskClear;
        maskOp.stencil.ref = state.expected;   // the bit back to clear
        maskOp.stencil.colorWrite = false;
        m_groups[static_cast<size_t>(state.group)].ops.push_back(maskOp);
    }
}

void Renderer::CollectGroups() {
    m_spriteMasks.clear();
    m_groupCount = 0;
    World& world = World::Instance();
    for (size_t s = 0; s < world.SceneCount(); ++s)
        for (const auto& root : world.SceneAt(s).Roots()) Walk(*root, State{});
    if (Scene& persistent = world.Persistent(); true) {
        bool listed = false;
        for (size_t s = 0; s < world.SceneCount(); ++s) listed = listed || &world.SceneAt(s) == &persistent;
        if (!listed)
            for (const auto& root : persistent.Roots()) Walk(*root, State{});
    }

    m_order.resize(m_groupCount);
    for (size_t i = 0; i < m_groupCount; ++i) m_order[i] = i;
    std::stable_sort(m_order.begin(), m_order.end(), [&](size_t a, size_t b) {
        const Group& ga = m_groups[a];
        const Group& gb = m_groups[b];
        if (ga.sortingLayer != gb.sortingLayer) return ga.sortingLayer < gb.sortingLayer;
        return ga.sortingOrder < gb.sortingOrder;
    });
}

const FrameData& Renderer::BuildFrame(int width, int height) {
    const double start = RenderStats::ThreadCpuSeconds();
    m_frame.width = width;
    m_frame.height = height;
    m_frame.vertices.clear();
    m_frame.indices.clear();
    m_frame.batches.clear();
    m_frame.passes.clear();
    m_records.clear();
    m_pendingCount = m_pendingRecords = 0;
    m_building = true;
    CollectGroups();

    // Cameras with a target first, so what they draw is this frame's when the screen shows it.
    const std::vector<Camera*> cameras = Camera::AllCameras();
    bool screenCamera = false;
    for (Camera* camera : cameras)
        if (camera->IsActiveAndEnabled() && camera->targetTexture) EmitCamera(*camera);
    for (Camera* camera : cameras)
        if (camera->IsActiveAndEnabled() && !camera->targetTexture) {
            EmitCamera(*camera);
            screenCamera = true;
        }
    EmitPass({nullptr, !screenCamera, nullptr, false});
    m_building = false;
    RenderTexturePool::Instance().EndFrame();

    m_stats = {};
    m_stats.drawCalls = static_cast<int>(m_frame.batches.size());
    m_stats.vertices = static_cast<int>(m_frame.vertices.size());
    m_stats.passes = static_cast<int>(m_frame.passes.size());
    m_stats.graphics = static_cast<int>(m_records.size());
    m_stats.buildCpuSeconds = RenderStats::ThreadCpuSeconds() - start;
    return m_frame;
}

void Renderer::EmitCamera(Camera& camera) {
    RenderTexture* destination = camera.targetTexture.TryGet();
    std::vector<ImageEffect*> effects;
    for (size_t i = 0; i < camera.GetNode().ComponentCount(); ++i) {
        Component& c = camera.GetNode().ComponentAt(i);
        if (auto* effect = dynamic_cast<ImageEffect*>(&c); effect && !c.IsDestroyed() && c.Enabled()) effects.push_back(effect);
    }
    if (effects.empty()) {
        EmitPass({&camera, false, destination, false});
        return;
    }
    // The camera draws into a temporary image; the hooks carry it to the destination.
    const Rect r = camera.PixelRect();
    const int w = std::max(1, static_cast<int>(r.width)), h = std::max(1, static_cast<int>(r.height));
    RenderTexturePool& pool = RenderTexturePool::Instance();
    RenderTexture* current = &pool.Get(w, h, destination ? destination->DepthBits() : RenderTexture::kNoDepth);
    EmitPass({&camera, false, current, true});
    const int saved[4] = {m_hookViewport[0], m_hookViewport[1], m_hookViewport[2], m_hookViewport[3]};
    m_hookViewport[0] = static_cast<int>(r.x);
    m_hookViewport[1] = static_cast<int>(r.y);
    m_hookViewport[2] = w;
    m_hookViewport[3] = h;
    for (size_t i = 0; i < effects.size(); ++i) {
        const bool last = i + 1 == effects.size();
        RenderTexture* out = last ? destination : &pool.Get(w, h);
        ImageEffect* effect = effects[i];
        Guarded("image hook of a camera", [&] { effect->OnRenderImage(*current, out); });
        pool.Release(*current);
        current = out;
    }
    std::copy_n(saved, 4, m_hookViewport);
}

void Renderer::ForgetBackend(const RenderBackend& backend) {
    if (m_backend == &backend) m_backend = nullptr;
}

void Renderer::DrawNow(const std::function<void()>& fill) {
    if (!m_backend || !m_backend->Draws()) return;
    FlushPending();   // empty between passes; whatever is there belongs to the frame being built
    const size_t pendingRecords = m_pendingRecords;
    m_pendingRecords = 0;
    std::swap(m_frame, m_nowFrame);
    std::swap(m_records, m_nowRecords);
    m_frame.width = m_nowFrame.width > 0 ? m_nowFrame.width : Screen::Width();
    m_frame.height = m_nowFrame.height > 0 ? m_nowFrame.height : Screen::Height();
    m_frame.vertices.clear();
    m_frame.indices.clear();
    m_frame.batches.clear();
    m_frame.passes.clear();
    m_records.clear();
    const bool wasBuilding = m_building;
    m_building = true;
    fill();
    m_building = wasBuilding;
    m_backend->DrawFrame(m_frame);
    std::swap(m_frame, m_nowFrame);
    std::swap(m_records, m_nowRecords);
    m_pendingRecords = pendingRecords;
}

void Renderer::RenderNow(Camera& camera) {
    if (!m_backend || !m_backend->Draws()) {
        Log::Warning("Camera {} cannot draw now: drawing is off", camera.GetNode().Path());
        return;
    }
    DrawNow([&] {
        CollectGroups();
        EmitCamera(camera);
    });
}

void Renderer::Blit(const RenderTexture& source, RenderTexture* destination, const MaterialPtr& material, int passNumber) {
    if (!m_building) {
        DrawNow([&] { Blit(source, destination, material, passNumber); });
        return;
    }
    RenderPass pass;
    if (destination) {
        pass.target = destination->GetTexture();
        pass.targetDepthBits = destination->DepthBits();
        pass.viewport[2] = destination->Width();
        pass.viewport[3] = destination->Height();
        pass.clear = ClearFlags::Color;
        pass.clearColor = Color(0.f, 0.f, 0.f, 0.f);
    } else {
        std::copy_n(m_hookViewport, 4, pass.viewport);
        if (pass.viewport[2] <= 0) {
            pass.viewport[2] = m_frame.width;
            pass.viewport[3] = m_frame.height;
        }
    }
    pass.viewProjection = glm::ortho(0.f, 1.f, 0.f, 1.f, -1.f, 1.f);
    FlushPending();
    pass.firstBatch = static_cast<uint32_t>(m_frame.batches.size());

    DrawBatch shape;
    if (material) {
        // Each blit keeps its pass number even when one material serves several in a frame.
        shape.material = material->Copy();
        shape.material->SetFloat("_Pass", static_cast<float>(passNumber));
    } else {
        shape.material = Material::DefaultUI();
    }
    shape.texture = source.GetTexture();
    const Color white = Color::White();
    m_scratchVertices = {{Vec3(0.f, 0.f, 0.f), Vec2(0.f, 0.f), white, Vec4(0.f)},
                         {Vec3(0.f, 1.f, 0.f), Vec2(0.f, 1.f), white, Vec4(0.f)},
                         {Vec3(1.f, 1.f, 0.f), Vec2(1.f, 1.f), white, Vec4(0.f)},
                         {Vec3(1.f, 0.f, 0.f), Vec2(1.f, 0.f), white, Vec4(0.f)}};
    static const std::vector<uint32_t> kQuad = {0, 1, 2, 2, 3, 0};
    AppendBatch(shape, m_scratchVertices, kQuad, false);
    pass.batchCount = static_cast<uint32_t>(m_frame.batches.size()) - pass.firstBatch;
    m_frame.passes.push_back(pass);
}

void Renderer::ClearNow(RenderTexture& target, Color color) {
    DrawNow([&] {
        RenderPass pass;
        pass.target = target.GetTexture();
        pass.targetDepthBits = target.DepthBits();
        pass.viewport[2] = target.Width();
        pass.viewport[3] = target.Height();
        pass.clear = ClearFlags::Color;
        pass.clearColor = color;
        m_frame.passes.push_back(pass);
    });
}

void Renderer::EmitPass(const PassSetup& setup) {
    Camera* camera = setup.camera;
    const bool clearWhenNoCamera = setup.clearWhenNoCamera;
    RenderPass pass;
    if (setup.target) {
        pass.target = setup.target->GetTexture();
        pass.targetDepthBits = setup.target->DepthBits();
    }
    if (camera) {
        const Rect r = camera->PixelRect();
        pass.viewport[0] = static_cast<int>(r.x);
        pass.viewport[1] = static_cast<int>(r.y);
        pass.viewport[2] = static_cast<int>(r.width);
        pass.viewport[3] = static_cast<int>(r.height);
        pass.viewProjection = camera->ViewProjection();
        pass.clear = camera->clearFlags;
        pass.clearColor = camera->backgroundColor;
        if (setup.wholeTarget) {
            // An image hook's source starts clean whatever the camera clears: a pooled
            // target still holds its last user's picture.
            pass.viewport[0] = pass.viewport[1] = 0;
            if (pass.clear != ClearFlags::Color) pass.clearColor = Color(0.f, 0.f, 0.f, 0.f);
            pass.clear = ClearFlags::Color;
        }
    } else {
        pass.viewport[2] = m_frame.width;
        pass.viewport[3] = m_frame.height;
        pass.viewProjection = glm::ortho(0.f, float(m_frame.width), 0.f, float(m_frame.height), -kOverlayDepth, kOverlayDepth);
        pass.clear = clearWhenNoCamera ? ClearFlags::Color : ClearFlags::None;
    }
    FlushPending();
    pass.firstBatch = static_cast<uint32_t>(m_frame.batches.size());
    const uint32_t passIndex = static_cast<uint32_t>(m_frame.passes.size());
    m_reorder = KeepsPlanesApart(pass.viewProjection);

    if (camera) EmitSpriteMasks(*camera);
    for (size_t index : m_order) {
        const Group& group = m_groups[index];
        const bool wanted = camera ? (group.target == Target::World || (group.target == Target::Camera && group.camera == camera))
                                   : group.target == Target::Overlay;
        if (!wanted) continue;
        for (const Op& op : group.ops) {
            if (op.kind == OpKind::Draw) {
                const int layer = op.graphic->GetNode().GetLayer();
                if (camera ? !camera->SeesLayer(layer) : layer == Layer::Hide) continue;
            }
            EmitOp(op, passIndex);
        }
    }
    FlushPending();
    m_reorder = false;
    pass.batchCount = static_cast<uint32_t>(m_frame.batches.size()) - pass.firstBatch;
    m_frame.passes.push_back(pass);
}

void Renderer::EmitSpriteMasks(const Camera& camera) {
    MeshBuffer mesh;
    for (SpriteMask* mask : m_spriteMasks) {
        if (!camera.SeesLayer(mask->GetNode().GetLayer())) continue;
        mesh.Clear();
        mask->BuildMesh(mesh);
        const Mat4 world = mask->GetNode().WorldMatrix();
        m_scratchVertices.clear();
        for (Vertex v : mesh.vertices) {
            v.position = Vec3(world * Vec4(v.position, 1.f));
            m_scratchVertices.push_back(v);
        }
        DrawBatch shape;
        shape.material = Material::DefaultSprite();
        shape.texture = mask->sprite->texture;
        shape.stencil = {false, kSpriteMaskBit, 0, true, kSpriteMaskBit, false};
        shape.alphaClip = mask->alphaCutoff;
        AppendBatch(shape, m_scratchVertices, mesh.indices, true);
    }
}

void Renderer::EmitOp(const Op& op, uint32_t passIndex) {
    if (op.kind == OpKind::Draw && op.alpha <= 0.f) return;   // a faded-out group costs nothing
    // Filling a mesh runs vertex hooks of game code: one that throws loses its graphic for the
    // frame, logged, and the frame goes on.
    const MeshBuffer* filled = nullptr;
    Guarded("mesh of a graphic", [&] { filled = &op.graphic->Mesh(); });
    if (!filled || filled->indices.empty()) return;
    const MeshBuffer& mesh = *filled;
    const Mat4& world = op.world;

    // Placed straight into the frame, so each vertex is copied once; a shape that turns out not
    // to be drawn takes its vertices back.
    const uint32_t firstVertex = static_cast<uint32_t>(m_frame.vertices.size());
    Vec4 box(1e30f, 1e30f, -1e30f, -1e30f);
    const bool hiddenShape = op.kind != OpKind::Draw && !op.stencil.colorWrite;
    bool clear = true;   // every vertex wholly transparent
    for (Vertex v : mesh.vertices) {
        v.position = Vec3(world * Vec4(v.position, 1.f));
        // An unseen mask shape is cut by its picture's alpha alone, whatever its colour.
        if (hiddenShape) v.color.a = 1.f;
        else v.color.a *= op.alpha;
        clear = clear && v.color.a == 0.f;
        box = {std::min(box.x, v.position.x), std::min(box.y, v.position.y), std::max(box.z, v.position.x),
               std::max(box.w, v.position.y)};
        m_frame.vertices.push_back(v);
    }
    auto takeBack = [&] { m_frame.vertices.resize(firstVertex); };
    if (op.clip && op.kind == OpKind::Draw &&
        (box.z < op.clipRect.x || box.x > op.clipRect.z || box.w < op.clipRect.y || box.y > op.clipRect.w)) {
        takeBack();
        return;   // wholly outside its rect mask
    }

    DrawBatch shape;
    const MaterialPtr& own = op.graphic->GetMaterial();
    shape.material = own ? own : (op.inCanvas ? Material::DefaultUI() : Material::DefaultSprite());
    // The plain shaders premultiply by the vertex alpha, so a wholly transparent picture (a
    // backdrop faded out, an invisible hit area) leaves every pixel as it was: not drawn at all.
    if (op.kind == OpKind::Draw && clear && op.graphic->SubMeshes().empty() &&
        (shape.material->GetShader() == Material::DefaultUI()->GetShader() ||
         shape.material->GetShader() == Material::DefaultSprite()->GetShader())) {
        takeBack();
        return;
    }
    shape.texture = op.graphic->MainTexture();
    if (!shape.texture) shape.texture = Texture::White();
    shape.stencil = op.stencil;
    shape.useClip = op.clip;
    shape.clipRect = op.clipRect;
    shape.softMask = op.softMask;
    shape.softMaskMatrix = op.softMaskMatrix;
    shape.alphaClip = op.kind == OpKind::Draw ? -1.f : op.alphaCutoff;

    if (op.kind == OpKind::Draw) {
        DrawRecord record;
        record.nodeId = op.graphic->GetNode().InstanceId();
        record.graphic = op.graphic;
        record.pass = passIndex;
        record.firstVertex = firstVertex;
        record.vertexCount = static_cast<uint32_t>(mesh.vertices.size());
        record.batch = AppendBatch(shape, firstVertex, box, mesh.indices, true);
        m_records.push_back(record);
        // Pieces with textures of their own (a label's inline pictures) follow their graphic.
        for (const SubMesh& sub : op.graphic->SubMeshes()) {
            if (sub.mesh.indices.empty()) continue;
            const uint32_t subFirst = static_cast<uint32_t>(m_frame.vertices.size());
            Vec4 subBox(1e30f, 1e30f, -1e30f, -1e30f);
            for (Vertex v : sub.mesh.vertices) {
                v.position = Vec3(world * Vec4(v.position, 1.f));
                v.color.a *= op.alpha;
                subBox = {std::min(subBox.x, v.position.x), std::min(subBox.y, v.position.y), std::max(subBox.z, v.position.x),
                          std::max(subBox.w, v.position.y)};
                m_frame.vertices.push_back(v);
            }
            DrawBatch piece = shape;
            piece.material = op.inCanvas ? Material::DefaultUI() : Material::DefaultSprite();
            piece.texture = sub.texture ? sub.texture : Texture::White();
            AppendBatch(piece, subFirst, subBox, sub.mesh.indices, true);
        }
    } else {
        AppendBatch(shape, firstVertex, box, mesh.indices, false);
    }
}

uint32_t Renderer::AppendBatch(const DrawBatch& shape, const std::vector<Vertex>& worldVertices,
                               const std::vector<uint32_t>& indices, bool mergeable) {
    const uint32_t base = static_cast<uint32_t>(m_frame.vertices.size());
    m_frame.vertices.insert(m_frame.vertices.end(), worldVertices.begin(), worldVertices.end());
    Vec4 box(1e30f, 1e30f, -1e30f, -1e30f);
    for (const Vertex& v : worldVertices)
        box = {std::min(box.x, v.position.x), std::min(box.y, v.position.y), std::max(box.z, v.position.x), std::max(box.w, v.position.y)};
    return AppendBatch(shape, base, box, indices, mergeable);
}

uint32_t Renderer::AppendBatch(const DrawBatch& shape, uint32_t base, const Vec4& box, const std::vector<uint32_t>& indices,
                               bool mergeable) {
    if (!mergeable) {
        // A mask's shape or a blit keeps its place between what comes before and after it.
        FlushPending();
        DrawBatch batch = shape;
        batch.firstIndex = static_cast<uint32_t>(m_frame.indices.size());
        batch.indexCount = static_cast<uint32_t>(indices.size());
        for (uint32_t i : indices) m_frame.indices.push_back(base + i);
        m_frame.batches.push_back(std::move(batch));
        return static_cast<uint32_t>(m_frame.batches.size() - 1);
    }

    // The latest batch of the same state that nothing since overlaps; without reordering only
    // the last batch can take it. Batches that write the stencil are never passed over.
    constexpr size_t kLookBack = 64;
    size_t target = m_pendingCount;
    for (size_t j = m_pendingCount, looked = 0; j-- > 0 && looked < kLookBack; ++looked) {
        const PendingBatch& p = m_pending[j];
        if (SameState(p.batch, shape)) {
            target = j;
            break;
        }
        // Boxes that only touch share no pixel; a box that is not a number overlaps everything.
        const bool overlaps = !(p.box.z <= box.x || box.z <= p.box.x || p.box.w <= box.y || box.w <= p.box.y);
        if (!m_reorder || overlaps || p.batch.stencil.write || !p.batch.stencil.colorWrite) break;
    }
    if (target == m_pendingCount) {
        if (m_pendingCount == m_pending.size()) m_pending.emplace_back();
        PendingBatch& fresh = m_pending[m_pendingCount++];
        fresh.batch = shape;
        fresh.indices.clear();
        fresh.box = box;
    }
    PendingBatch& into = m_pending[target];
    for (uint32_t i : indices) into.indices.push_back(base + i);
    into.box = {std::min(into.box.x, box.x), std::min(into.box.y, box.y), std::max(into.box.z, box.z), std::max(into.box.w, box.w)};
    return static_cast<uint32_t>(target);
}

void Renderer::FlushPending() {
    const uint32_t first = static_cast<uint32_t>(m_frame.batches.size());
    for (size_t r = m_pendingRecords; r < m_records.size(); ++r) m_records[r].batch += first;
    m_pendingRecords = m_records.size();
    for (size_t j = 0; j < m_pendingCount; ++j) {
        PendingBatch& p = m_pending[j];
        DrawBatch batch = p.batch;
        batch.firstIndex = static_cast<uint32_t>(m_frame.indices.size());
        batch.indexCount = static_cast<uint32_t>(p.indices.size());
        m_frame.indices.insert(m_frame.indices.end(), p.indices.begin(), p.indices.end());
        m_frame.batches.push_back(std::move(batch));
        p.batch = DrawBatch{};   // lets go of its textures and material
    }
    m_pendingCount = 0;
}

void Renderer::Submit(RenderBackend& backend) {
    m_backend = &backend;
    const double start = RenderStats::ThreadCpuSeconds();
    backend.DrawFrame(m_frame);
    m_stats.drawCpuSeconds = RenderStats::ThreadCpuSeconds() - start;
}

} // namespace brindle
