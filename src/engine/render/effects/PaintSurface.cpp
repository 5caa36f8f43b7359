/*
 * Lets strokes pile up in a texture that the picture's erase material reads. Setup has to succeed
 * first; until then painting does nothing and coverage is 0. PaintTo queues segments on the brush
 * in the node's local space, the stroke camera draws them into the texture, and OnEndOfFrame drops
 * them, leaving the texture as the only record. LateUpdate keeps the material's matrix in step
 * with the camera.
 */
#include "engine/render/effects/PaintSurface.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/effects/EffectShaders.h"
#include "engine/render/effects/StrokeBrush.h"
#include "engine/scene/Node.h"

#include <glm/gtc/matrix_transform.hpp>

namespace brindle {

namespace {

constexpr float kCameraDistance = 10.f;

// The picture's area in its node's local units: lower left and size.
Rect LocalArea(const Sprite& sprite) {
    const float ppu = sprite.pixelsPerUnit > 0.f ? sprite.pixelsPerUnit : 100.f;
    const Vec4 pad = sprite.padding;
    const Vec2 full(sprite.pixelRect.width + pad.x + pad.z, sprite.pixelRect.height + pad.y + pad.w);
    // The pivot is a fraction of the padded size, while the area covers only the stored pixels.
    // With 100 pixels across, 20 of padding on the left, pivot 0.5 and 100 pixels per unit, the
    // left edge is (-60 + 20) / 100 = -0.4.
    const Vec2 lo = (-sprite.pivot * full + Vec2(pad.x, pad.y)) / ppu;
    return {lo.x, lo.y, sprite.pixelRect.width / ppu, sprite.pixelRect.height / ppu};
}

} // namespace

bool PaintSurface::Setup(float brushWidth, int brushLayer, const MaterialPtr& eraseMaterial) {
    m_picture = GetNode().GetComponent<SpriteRenderer>();
    const Sprite* sprite = m_picture ? m_picture->GetSprite().get() : nullptr;
    if (!sprite || !sprite->texture) {
        Log::Error("A paint surface at {} has no picture to paint", GetNode().Path());
        return false;
    }
    // One stroke texel per picture pixel; Coverage compares the two one to one.
    const int w = static_cast<int>(sprite->pixelRect.width), h = static_cast<int>(sprite->pixelRect.height);
    m_strokes = RenderTexture::Create(w, h, RenderTexture::kNoDepth, GetNode().Name() + " strokes");

    const Rect area = LocalArea(*sprite);
    const Vec3 scale = GetNode().LocalScale();
    Node& cameraNode = GetNode().AddChild("StrokeCamera");
    cameraNode.SetLocalPosition({area.x + area.width * 0.5f, area.y + area.height * 0.5f, kCameraDistance});
    m_camera = &cameraNode.AddComponent<Camera>();
    m_camera->targetTexture = m_strokes.get();
    m_camera->cullingMask = Layer::Mask(brushLayer);
    m_camera->clearFlags = ClearFlags::None;   // strokes build up until wiped
    // Half the picture's height, with the node's own scale applied; the absolute value keeps it
    // positive when the node is flipped.
    m_camera->orthographicSize = area.height * 0.5f * std::abs(scale.y);
    m_camera->SetDepth(-100.f);

    Node& brushNode = GetNode().AddChild("Brush");
    brushNode.SetLayer(brushLayer);
    m_brush = &brushNode.AddComponent<StrokeBrush>();
    m_brush->width = brushWidth;

    EffectShaders::Register();
    const MaterialPtr& base = eraseMaterial ? eraseMaterial : m_picture->GetMaterial();
    // A template with any other shader is passed over for a new erase material. Copying keeps this
    // surface's stroke texture and matrix out of the shared template.
    m_material = base && base->GetShader() && base->GetShader()->Name() == EffectShaders::kErase ? base->Copy()
                                                                                                : Material::Create(EffectShaders::kErase);
    m_material->SetTexture("_StrokeTex", m_strokes->GetTexture());
    m_material->SetFloat("_HasStroke", 1.f);
    m_picture->SetMaterial(m_material);
    return true;
}

// Points are kept in local space, so a stroke stays attached to the picture if the node moves
// between calls. Without a last point the segment starts and ends at the same place, which the
// brush draws as a single disc.
void PaintSurface::PaintTo(Vec3 world) {
    if (!m_brush) return;
    const Vec2 local(glm::inverse(GetNode().WorldMatrix()) * Vec4(world, 1.f));
    m_brush->AddSegment(m_last.value_or(local), local);
    m_last = local;
}

// Queued segments go too, or they would be drawn into the texture just cleared. Forgetting the
// last point keeps the next stroke from joining the old one.
void PaintSurface::Wipe() {
    if (m_brush) m_brush->ClearSegments();
    m_last.reset();
    if (m_strokes) m_strokes->Clear();
}

void PaintSurface::LateUpdate() {
    // World position -> stroke texture coordinates, through the stroke camera's view.
    if (!m_camera || !m_material) return;
    // Scales first, then shifts: clip coordinates -1 to 1 become -0.5 to 0.5, then 0 to 1.
    const Mat4 toUv = glm::translate(Mat4(1.f), Vec3(0.5f, 0.5f, 0.f)) * glm::scale(Mat4(1.f), Vec3(0.5f, 0.5f, 1.f));
    m_material->SetMatrix("_StrokeMatrix", toUv * m_camera->ViewProjection());
}

void PaintSurface::OnEndOfFrame() {
    // The frame drew the new segments into the stroke texture; they need not be drawn again.
    if (m_brush) m_brush->ClearSegments();
}

// The camera lets go of the texture before this surface gives up its own hold on it.
void PaintSurface::OnDestroy() {
    if (m_camera) m_camera->targetTexture.Reset();
    m_strokes.reset();
}

float PaintSurface::Coverage() {
    if (!m_strokes || !m_picture || !m_picture->GetSprite() || !m_strokes->ReadBackPixels()) return 0.f;
    const Sprite& sprite = *m_picture->GetSprite();
    const std::vector<uint8_t> strokes = m_strokes->AlphaCopy();
    const int w = m_strokes->Width(), h = m_strokes->Height();
    const int x0 = static_cast<int>(sprite.pixelRect.x), y0 = static_cast<int>(sprite.pixelRect.y);
    int opaque = 0, covered = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Texel alpha is a fraction, so it is scaled to bytes before the test: 0.5 gives 127.5
            // and is left out. Stroke texels count from 0, picture texels from the sprite's corner
            // in its texture.
            if (sprite.texture->TexelAt(x0 + x, y0 + y).a * 255.f < kOpaque) continue;
            ++opaque;
            if (strokes[static_cast<size_t>(y) * w + x] >= kOpaque) ++covered;
        }
    // A picture without opaque texels reports 0 instead of dividing by zero. Otherwise 50 covered
    // out of 200 opaque gives 0.25.
    return opaque > 0 ? float(covered) / float(opaque) : 0.f;
}

} // namespace brindle
