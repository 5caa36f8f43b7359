/*
 * Keeps the list of enabled cameras and does the arithmetic between world, viewport and screen
 * points for an orthographic view. Enabling and disabling edit one shared list, from which
 * AllCameras makes a sorted copy and Main picks. Point conversions go in two steps that meet in
 * viewport space: the view matrix and half extents on the world side, PixelRect on the pixel side.
 * The matrices and rectangles are worked out afresh at each call.
 */
#include "engine/render/Camera.h"
#include "engine/object/Fields.h"

#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace brindle {

namespace {
std::vector<Camera*>& Registered() {
    static std::vector<Camera*> cameras;
    return cameras;
}
uint64_t g_enableSequence = 0;
} // namespace

// A new number is taken at each enabling, so a camera switched off and on again moves behind
// others of equal depth.
void Camera::OnEnable() {
    m_enableSequence = ++g_enableSequence;
    Registered().push_back(this);
}

void Camera::OnDisable() { std::erase(Registered(), this); }

std::vector<Camera*> Camera::AllCameras() {
    // Depths can change at any time, so each call sorts again, on a copy that leaves the shared
    // list alone.
    std::vector<Camera*> cameras = Registered();
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        if (a->m_depth != b->m_depth) return a->m_depth < b->m_depth;
        return a->m_enableSequence < b->m_enableSequence;
    });
    return cameras;
}

Camera* Camera::Main() {
    const std::vector<Camera*> cameras = AllCameras();
    for (Camera* c : cameras)
        if (c->GetNode().Tag() == "MainCamera") return c;
    return cameras.empty() ? nullptr : cameras.front();
}

void Camera::Render() { Renderer::Instance().RenderNow(*this); }

// The viewport's fractions scale the target's size: {0.5, 0, 0.5, 1} on 800x600 gives {400, 0,
// 400, 600}.
Rect Camera::PixelRect() const {
    const RenderTexture* target = targetTexture.TryGet();
    const Vec2 screen = target ? Vec2(float(target->Width()), float(target->Height())) : Screen::Size();
    return {viewport.x * screen.x, viewport.y * screen.y, viewport.width * screen.x, viewport.height * screen.y};
}

float Camera::Aspect() const {
    const Rect r = PixelRect();
    return r.height > 0.f ? r.width / r.height : 1.f;
}

Mat4 Camera::ViewMatrix() const {
    // Scale is dropped: a camera's view is set by its size, not by its node's scale.
    const Mat4 world = GetNode().WorldMatrix();
    Mat4 rigid(1.f);
    for (int axis = 0; axis < 3; ++axis) {
        const Vec3 column(world[axis]);
        // With a node at x 3 scaled by 2, world x 5 becomes view x 2, not 1.
        const float length = glm::length(column);
        rigid[axis] = Vec4(length > 0.f ? column / length : column, 0.f);
    }
    rigid[3] = world[3];
    return glm::inverse(rigid);
}

Mat4 Camera::ProjectionMatrix() const {
    const float halfHeight = orthographicSize;
    const float halfWidth = halfHeight * Aspect();
    return glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClip, farClip);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec4 view = ViewMatrix() * Vec4(world, 1.f);
    const Vec4 clip = ProjectionMatrix() * view;
    // The z comes from view space, where in front is negative, so it is a distance and not a clip
    // depth.
    return {(clip.x / clip.w + 1.f) * 0.5f, (clip.y / clip.w + 1.f) * 0.5f, -view.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 p) const {
    const float halfHeight = orthographicSize;
    const float halfWidth = halfHeight * Aspect();
    // Undoes ProjectionMatrix by hand, so the half extents must stay the same in both. With size 5
    // and aspect 2, x 0.75 becomes (1.5 - 1) * 10 = 5.
    const Vec4 view((p.x * 2.f - 1.f) * halfWidth, (p.y * 2.f - 1.f) * halfHeight, -p.z, 1.f);
    return Vec3(glm::inverse(ViewMatrix()) * view);
}

Vec3 Camera::ViewportToScreenPoint(Vec3 p) const {
    const Rect r = PixelRect();
    return {r.x + p.x * r.width, r.y + p.y * r.height, p.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
    const Rect r = PixelRect();
    // An empty rectangle gives 0 instead of a division by zero.
    return {r.width > 0.f ? (s.x - r.x) / r.width : 0.f, r.height > 0.f ? (s.y - r.y) / r.height : 0.f, s.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }


namespace {
constexpr EnumName kClearNames[] = {{"Color", 0}, {"Depth", 1}, {"None", 2}};
} // namespace

void Camera::Describe(FieldList<Camera>& f) {
    f.Add("depth", &Camera::m_depth)
        .Add("cullingMask", &Camera::cullingMask)
        .Add("clearFlags", &Camera::clearFlags, kClearNames)
        .Add("backgroundColor", &Camera::backgroundColor)
        .Add("orthographicSize", &Camera::orthographicSize)
        .Add("nearClip", &Camera::nearClip)
        .Add("farClip", &Camera::farClip);
}
BRINDLE_REGISTER_COMPONENT(Camera, "Camera");

} // namespace brindle
