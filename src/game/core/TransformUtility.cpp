/*
 * Turns a world position into a point local to an interface rectangle in two steps: one camera
 * projects it to the screen, then a camera maps that screen point into the rectangle. The shorter
 * overloads fill in the main canvas or a single camera and end in the two-camera form.
 */
#include "game/core/TransformUtility.h"

#include "framework/GameFramework.h"
#include "framework/UIComponent.h"

#include "engine/io/Hash.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Node.h"

namespace brindle {

namespace {
const Canvas* MainCanvas() {
    Node* canvas = GameFramework::Instance().UI().MainCanvas();
    return canvas ? canvas->GetComponent<Canvas>() : nullptr;
}
} // namespace

// Null also when there is no main canvas, so null alone does not prove an overlay.
const Camera* TransformUtility::UICamera() {
    const Canvas* canvas = MainCanvas();
    return canvas ? canvas->worldCamera.TryGet() : nullptr;
}

Vec2 TransformUtility::WorldToScreenPoints(Vec3 world) {
    const Canvas* canvas = MainCanvas();
    return canvas ? WorldToScreenPoints(*canvas, world) : Vec2(0.f);
}

Vec2 TransformUtility::WorldToScreenPoints(const Camera* camera, const Node& otherRect, Vec3 world) {
    return WorldToScreenPointsDiffrentCamera(camera, camera, otherRect, world);
}

Vec2 TransformUtility::WorldToScreenPoints(const Canvas& canvas, Vec3 world) {
    return WorldToScreenPoints(canvas.worldCamera.TryGet(), canvas.GetNode(), world);
}

// A failed mapping answers zero, which a caller cannot tell from a target at the rectangle's local
// origin.
Vec2 TransformUtility::WorldToScreenPointsDiffrentCamera(const Camera* camera, const Camera* toCamera, const Node& otherRect, Vec3 world) {
    const Vec2 screen = Canvas::WorldToScreenPoint(camera, world);
    Vec2 local(0.f);
    if (!Canvas::ScreenPointToLocalPoint(otherRect, screen, toCamera, local)) return Vec2(0.f);
    return local;
}

std::string CryptoUtils::Sha1(std::string_view bytesOrText) { return Hash::Sha1(bytesOrText); }

} // namespace brindle
