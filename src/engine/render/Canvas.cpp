/*
 * Finds which canvas and camera govern a UI tree, fits root canvases to their view, and casts
 * screen points onto rect nodes. UpdatePlacement gives the node a size in canvas units and a scale
 * that turns them into pixels or world units. The two point conversions take the camera as an
 * argument, null meaning that world coordinates are already screen pixels, which is how
 * DrawingCamera reports an overlay.
 */
#include "engine/render/Canvas.h"
#include "engine/object/Fields.h"

#include "engine/render/Screen.h"
#include "engine/scene/Node.h"

#include <glm/gtc/matrix_transform.hpp>

namespace brindle {

void Canvas::OnCreate() { GetNode().SetRect(true); }

Canvas* Canvas::ParentCanvas() const {
    // Starts at the parent so a canvas does not find itself; disabled canvases are passed over and
    // the climb goes on.
    for (Node* n = GetNode().Parent(); n; n = n->Parent())
        if (auto* c = n->GetComponent<Canvas>(); c && c->Enabled()) return c;
    return nullptr;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    while (Canvas* parent = root->ParentCanvas()) root = parent;
    return root;
}

Camera* Canvas::DrawingCamera() const {
    const Canvas* root = this;
    while (Canvas* parent = root->ParentCanvas()) root = parent;
    // The root's mode decides; a nested canvas's own mode and camera are not read.
    switch (root->mode) {
    case CanvasMode::Overlay: return nullptr;
    case CanvasMode::Camera: return root->worldCamera.TryGet();
    case CanvasMode::World: return root->worldCamera.TryGet() ? root->worldCamera.TryGet() : Camera::Main();
    }
    return nullptr;
}

void Canvas::UpdatePlacement() {
    if (!IsRootCanvas() || mode == CanvasMode::World) return;
    Node& node = GetNode();
    node.SetAnchors(Vec2(0.5f), Vec2(0.5f));
    node.SetPivot(Vec2(0.5f));
    // Camera mode without a camera takes the overlay placement below, matching the null from
    // DrawingCamera.
    Camera* camera = mode == CanvasMode::Camera ? worldCamera.TryGet() : nullptr;
    if (!camera) {
        // Canvas units times the scale factor are screen pixels, origin at the lower left.
        const Vec2 screen = Screen::Size();
        // A 1920x1080 screen at factor 2 gives 960x540 units, scaled back up by 2.
        node.SetSizeDelta(screen / m_scaleFactor);
        node.SetLocalRotation(Quat(1.f, 0.f, 0.f, 0.f));
        node.SetLocalScale(Vec3(m_scaleFactor, m_scaleFactor, 1.f));
        node.SetWorldPosition(Vec3(screen * 0.5f, 0.f));
        return;
    }
    const Rect pixels = camera->PixelRect();
    // An orthographicSize of 5 over 1000 pixels gives 0.01 world units per pixel.
    const float worldPerPixel = pixels.height > 0.f ? camera->orthographicSize * 2.f / pixels.height : 1.f;
    const Mat4 cameraWorld = glm::inverse(camera->ViewMatrix());
    const Vec3 centre = Vec3(cameraWorld * Vec4(0.f, 0.f, -planeDistance, 1.f));
    node.SetSizeDelta(pixels.Size() / m_scaleFactor);
    const float scale = worldPerPixel * m_scaleFactor;
    node.SetLocalScale(Vec3(scale, scale, scale));
    node.SetLocalRotation(glm::quat_cast(Mat4(glm::mat3(cameraWorld))));
    node.SetWorldPosition(centre);
}

bool Canvas::ScreenPointToLocalPoint(const Node& rect, Vec2 screen, const Camera* camera, Vec2& local) {
    const Mat4 toLocal = glm::inverse(rect.WorldMatrix());
    if (!camera) {
        // Overlay canvases live in screen pixels: the ray runs straight along z.
        const Vec3 a = Vec3(toLocal * Vec4(screen, 0.f, 1.f));
        const Vec3 b = Vec3(toLocal * Vec4(screen, 1.f, 1.f));
        // The plane is edge-on to the ray, so only a start lying in it counts as a hit.
        if (glm::abs(b.z - a.z) < 1e-12f) {
            local = Vec2(a);
            return glm::abs(a.z) < 1e-4f;
        }
        const float t = -a.z / (b.z - a.z);
        local = Vec2(a + (b - a) * t);
        return true;
    }
    // Distances 0 and 1 just fix two points on the ray; they are not the clip planes.
    const Vec3 near = camera->ScreenToWorldPoint(Vec3(screen, 0.f));
    const Vec3 far = camera->ScreenToWorldPoint(Vec3(screen, 1.f));
    const Vec3 a = Vec3(toLocal * Vec4(near, 1.f));
    const Vec3 b = Vec3(toLocal * Vec4(far, 1.f));
    if (glm::abs(b.z - a.z) < 1e-12f) return false;
    // Local z is linear along the ray: going from -1 to 3 it reaches 0 at t = 1 / 4. t is not
    // limited to 0..1.
    const float t = -a.z / (b.z - a.z);
    local = Vec2(a + (b - a) * t);
    return true;
}

Vec2 Canvas::WorldToScreenPoint(const Camera* camera, Vec3 world) {
    if (!camera) return Vec2(world);
    return Vec2(camera->WorldToScreenPoint(world));
}


namespace {
constexpr EnumName kModeNames[] = {{"Overlay", 0}, {"Camera", 1}, {"World", 2}};
} // namespace

BRINDLE_REGISTER_COMPONENT(Canvas, "Canvas", [](FieldList<Canvas>& f) {
    f.Add("mode", &Canvas::mode, kModeNames)
        .Add("worldCamera", &Canvas::worldCamera)
        .Add("planeDistance", &Canvas::planeDistance)
        .Add("overrideSorting", &Canvas::overrideSorting)
        .Add("sortingLayer", &Canvas::sortingLayer)
        .Add("sortingOrder", &Canvas::sortingOrder);
});

} // namespace brindle
