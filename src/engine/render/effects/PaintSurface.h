// A picture the player rubs away (or paints over) with a wide brush. It sits beside the
// SpriteRenderer that shows the picture and owns three things: a stroke texture the size of the
// picture, which is never cleared (only wiped on request); a stroke camera over the picture that
// sees nothing but this surface's brush; and its own copy of the erase material, so two
// surfaces never show each other's strokes. Coverage is measured on the CPU from a read-back
// of the stroke texture's alpha against the picture's own alpha; with drawing off it is 0.
#pragma once

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"

#include <optional>

namespace brindle {

class Camera;
class SpriteRenderer;
class StrokeBrush;

class PaintSurface : public Component {
public:
    // Builds the stroke texture, camera and brush for the picture beside it. `brushLayer` is a
    // layer that only stroke cameras see; `eraseMaterial` is the template to copy (null: the
    // engine's erase shader). False, with an error, when there is no picture to paint.
    bool Setup(float brushWidth, int brushLayer, const MaterialPtr& eraseMaterial = nullptr);

    // Paints from the last point to this one (world space); the first point of a stroke stamps a dot.
    void PaintTo(Vec3 world);
    void EndStroke() { m_last.reset(); }
    // Wipes every stroke.
    void Wipe();

    // The share (0..1) of the picture's opaque texels that strokes cover, from a fresh read-back.
    float Coverage();

    RenderTexture* Strokes() const { return m_strokes.get(); }
    Camera* StrokeCamera() const { return m_camera; }
    const MaterialPtr& EraseMaterial() const { return m_material; }

    static constexpr uint8_t kOpaque = 128;   // alpha at which a texel counts, in both pictures

protected:
    void LateUpdate() override;
    void OnEndOfFrame() override;
    void OnDestroy() override;

private:
    SpriteRenderer* m_picture = nullptr;
    RenderTexturePtr m_strokes;
    Camera* m_camera = nullptr;
    StrokeBrush* m_brush = nullptr;
    MaterialPtr m_material;
    std::optional<Vec2> m_last;   // local space
};

} // namespace brindle
