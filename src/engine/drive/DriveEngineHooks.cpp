/*
 * Fills the global DriveHooks functions with readings of the engine's canvases, cameras, labels,
 * controls and stores. Install assigns them, and the driver then calls them while a script runs.
 * Rect nodes are placed through their canvas and plain nodes through the first active camera that
 * sees their layer, and the hidden test follows the same split. Screen rects serve for placement,
 * while masks are compared in world space.
 */
#include "engine/drive/DriveEngineHooks.h"

#include "engine/asset/WorkerPool.h"
#include "engine/drive/DriveHooks.h"
#include "engine/net/Http.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Mask.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/text/Label.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"

#include <fmt/format.h>

namespace brindle::DriveEngineHooks {

namespace {

// The rect's bounds in the space its corners are mapped to.
Rect Bounds(const Vec2 (&points)[4]) {
    // Starts from a real corner, not zero, so rects away from the origin come out right. Corners
    // may be in any order, and a rotated rect gives its enclosing box: (10,20) to (110,60) gives x
    // 10, y 20, width 100, height 40.
    Vec2 lo = points[0], hi = points[0];
    for (const Vec2& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// A rect node's screen rect through the canvas that draws it (its root canvas's camera, or
// none for an overlay, whose world space is screen pixels).
std::optional<Rect> CanvasRect(const Node& node) {
    Canvas* canvas = node.GetComponentInParent<Canvas>();
    if (!canvas) return std::nullopt;
    const Camera* camera = canvas->RootCanvas()->DrawingCamera();
    Vec3 corners[4];
    node.WorldCorners(corners);
    Vec2 screen[4];
    for (int i = 0; i < 4; ++i) screen[i] = Canvas::WorldToScreenPoint(camera, corners[i]);
    return Bounds(screen);
}

// Drops z, so only rects lying in parallel to the world's XY plane keep their true size.
Rect WorldRect(const Node& node) {
    Vec3 corners[4];
    node.WorldCorners(corners);
    const Vec2 flat[4] = {Vec2(corners[0]), Vec2(corners[1]), Vec2(corners[2]), Vec2(corners[3])};
    return Bounds(flat);
}

bool Overlaps(const Rect& a, const Rect& b) {
    // Touching edges count as overlap: a rect from x 0 to 10 overlaps one that starts at 10. Rects
    // without area can therefore still overlap.
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

const Camera* CameraSeeing(int layer) {
    for (const Camera* camera : Camera::AllCameras())
        if (camera->IsActiveAndEnabled() && camera->SeesLayer(layer)) return camera;
    return nullptr;
}

std::optional<Rect> ScreenRect(const Node& node) {
    if (node.IsRect()) return CanvasRect(node);   // outside any canvas: the driver's own reading
    const Camera* camera = CameraSeeing(node.GetLayer());
    if (!camera) return std::nullopt;
    const Vec3 p = camera->WorldToScreenPoint(node.WorldPosition());
    // A plain node has no size of its own, so it is a point with zero width and height.
    return Rect{p.x, p.y, 0.f, 0.f};
}

// Tests run from group to camera to masks and the first reason found is returned; an empty string
// means nothing hides the node.
std::string HiddenReason(const Node& node) {
    if (node.GetComponentInParent<CanvasGroup>() && CanvasGroup::AlphaAt(node) <= 0.f)
        return "faded out by a group (alpha 0)";
    const std::string noCamera = "no camera draws layer " + Layer::LayerToName(node.GetLayer());
    if (!node.IsRect() && !CameraSeeing(node.GetLayer())) return noCamera;
    // An overlay canvas has no drawing camera, so the layer test is skipped for it.
    if (Canvas* canvas = node.IsRect() ? node.GetComponentInParent<Canvas>() : nullptr)
        if (const Camera* camera = canvas->RootCanvas()->DrawingCamera(); camera && !camera->SeesLayer(node.GetLayer()))
            return noCamera;
    // Masks clip to their node's rect; a shaped mask is read by its bounds.
    const Rect own = node.IsRect() ? WorldRect(node) : Rect{};
    // Every ancestor is checked, since masks nest and any one of them can hide the node. A node
    // partly inside a mask still counts as seen. Inverted masks are passed over, because lying
    // outside their rect does not hide anything.
    for (const Node* up = node.Parent(); up && node.IsRect(); up = up->Parent()) {
        const bool masks = up->GetComponent<RectMask>() || (up->GetComponent<Mask>() && !up->GetComponent<Mask>()->inverted);
        if (masks && up->IsRect() && !Overlaps(own, WorldRect(*up))) return "outside the mask of " + up->Path();
    }
    return {};
}

// A design-canvas point on the first root canvas shown, counted from its lower-left corner.
std::optional<Vec2> CanvasToScreen(Vec2 canvasPoint) {
    Canvas* first = nullptr;
    World::Instance().ForEachNode([&](Node& n) {
        // The walk has no early exit here, so later nodes are skipped once a canvas is found.
        if (first || !n.ActiveInHierarchy()) return;
        if (auto* canvas = n.GetComponent<Canvas>(); canvas && canvas->IsActiveAndEnabled() && canvas->IsRootCanvas() &&
                                                    canvas->mode != CanvasMode::World)
            first = canvas;
    });
    if (!first) return std::nullopt;
    const Node& root = first->GetNode();
    // Canvas points count from the lower-left corner but local points from the node's origin. With
    // a rect minimum of (-375, -812), the point (100, 200) becomes local (-275, -612).
    const Vec3 world = root.TransformPoint(Vec3(root.GetRect().Min() + canvasPoint, 0.f));
    return Canvas::WorldToScreenPoint(first->DrawingCamera(), world);
}

std::optional<std::string> PrefText(std::string_view key) {
    const KeyValueStore& store = KeyValueStore::Instance();
    // The getters are tried in turn and the first that answers wins; numbers are turned into text
    // so that `pref` can compare them with the script's word.
    if (auto text = store.GetText(key)) return text;
    if (auto number = store.GetInt(key)) return std::to_string(*number);
    if (auto number = store.GetFloat(key)) return fmt::format("{}", *number);
    return std::nullopt;
}

} // namespace

// Leaves lookupText, textFault, soundPlaying and currentMusic alone, so conditions that need those
// depend on another part setting them.
void Install() {
    DriveHooks::raycastAll = [](Vec2 screen) {
        std::vector<Ref<Node>> nodes;
        for (const RaycastHit& hit : EventSystem::Instance().RaycastAll(screen)) nodes.push_back(hit.node);
        return nodes;
    };
    DriveHooks::textOf = [](const Node& node) -> std::optional<std::string> {
        const Label* label = node.GetComponent<Label>();
        // No active label gives nothing, which differs from an active label whose text is empty.
        if (!label || !label->IsActiveAndEnabled()) return std::nullopt;
        return label->PlainText();
    };
    DriveHooks::screenRect = ScreenRect;
    DriveHooks::hiddenReason = HiddenReason;
    DriveHooks::canvasToScreen = CanvasToScreen;
    DriveHooks::interactable = [](const Node& node) {
        const Selectable* control = node.GetComponent<Selectable>();
        // A node without a control of its own is judged by the groups around it.
        return control ? control->IsInteractable() : CanvasGroup::InteractableAt(node);
    };
    DriveHooks::prefOf = PrefText;
    DriveHooks::settle = [](double maxSeconds) {
        WorkerPool::Instance().WaitForWorkers();
        return Http::WaitForTransfers(maxSeconds);
    };
}

} // namespace brindle::DriveEngineHooks
