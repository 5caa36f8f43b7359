// An orthographic camera. Cameras draw in ascending depth (a float that may change at run
// time; equal depths keep the order they were enabled in), each seeing the layers of its
// culling mask inside its viewport. It looks down its node's -z axis, x right and y up.
#pragma once

#include "engine/object/Fields.h"
#include "engine/object/Ref.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

#include <vector>

namespace brindle {

class RenderTexture;

class Camera : public Component {
public:
    BRINDLE_FIELDS(Camera);
    float Depth() const { return m_depth; }
    void SetDepth(float depth) { m_depth = depth; }

    unsigned cullingMask = Layer::Everything & ~Layer::Mask(Layer::Hide);
    ClearFlags clearFlags = ClearFlags::Color;
    Color backgroundColor = Color::Black();
    Rect viewport{0.f, 0.f, 1.f, 1.f};     // normalised, y up
    float orthographicSize = 5.f;          // half the view's height in world units
    float nearClip = -1000.f;
    float farClip = 1000.f;
    // Draws into this texture instead of the screen (its viewport then spans the texture).
    // Cameras with a target draw before those of the screen, so a screen shows this frame's image.
    Ref<RenderTexture> targetTexture;

    // Draws this camera alone, now, into its target (or the screen's frame), whether or not it
    // is enabled; nothing happens with drawing off.
    void Render();

    // The viewport in pixels of the screen, or of the target texture when there is one.
    Rect PixelRect() const;
    float Aspect() const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;
    Mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }

    // Conversions. Screen points are pixels from the lower left; viewport points run 0..1 over
    // the camera's viewport; a z given to or returned from them is the distance in front of it.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewportPoint) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewportPoint) const;
    bool SeesLayer(int layer) const { return (cullingMask & Layer::Mask(layer)) != 0; }

    // Enabled cameras in drawing order.
    static std::vector<Camera*> AllCameras();
    // The camera tagged "MainCamera", else the first in drawing order; null when none.
    static Camera* Main();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float m_depth = 0.f;
    uint64_t m_enableSequence = 0;
};

} // namespace brindle
