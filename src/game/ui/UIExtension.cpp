/*
 * Gathers helpers that change nodes in place, plus two routines that move a value over time. The
 * routines hold Refs and look their target up again after each wait, because it may be destroyed
 * between frames. The snapping helpers work out where a scroll view's content stands in the view's
 * own space and write the result as its anchored position.
 */
#include "game/ui/UIExtension.h"

#include "game/ui/ItemIcons.h"

#include "engine/render/CanvasGroup.h"
#include "engine/render/Graphic.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/time/Clock.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

#include <algorithm>

namespace brindle {

void UIExtension::ChangeLayer(Node& node, int layerId) { node.SetLayerRecursively(layerId); }

Routine UIExtension::FadeToAlpha(Ref<CanvasGroup> canvasGroup, float alpha, float duration) {
    CanvasGroup* group = canvasGroup.TryGet();
    if (!group) co_return;
    const float start = group->alpha;
    float elapsed = 0.f;
    while (elapsed < duration) {
        co_await EndOfFrame();
        group = canvasGroup.TryGet();
        if (!group) co_return;
        elapsed += Clock::Instance().DeltaTime();
        // The step is computed from the start value, not the current one, so errors don't build
        // up. From 1 to 0 over 0.5 seconds, 0.2 elapsed gives 0.6; min stops a long last frame
        // from overshooting.
        group->alpha = start + (alpha - start) * std::min(1.f, elapsed / duration);
    }
    // Also covers a duration of zero or less, where the loop never runs and the target is set
    // without waiting a frame.
    if ((group = canvasGroup.TryGet())) group->alpha = alpha;
}

Routine UIExtension::SmoothValue(Ref<Slider> slider, float value, float duration) {
    Slider* target = slider.TryGet();
    if (!target) co_return;
    const float start = target->Value();
    float elapsed = 0.f;
    while (elapsed < duration) {
        co_await EndOfFrame();
        target = slider.TryGet();
        if (!target) co_return;
        elapsed += Clock::Instance().DeltaTime();
        target->SetValue(start + (value - start) * std::min(1.f, elapsed / duration));
    }
    if ((target = slider.TryGet())) target->SetValue(value);
}

void UIExtension::SetAlpha(Graphic& graphic, float alpha) { graphic.SetAlpha(alpha); }

void UIExtension::SetSprite(Graphic& graphic, const std::string& atlasName, const std::string& iconName) {
    // A graphic that is not an Image is left untouched.
    if (auto* image = dynamic_cast<Image*>(&graphic)) image->SetSprite(Sprites::Find(atlasName + "/" + iconName));
}

void UIExtension::SetItemSprite(Image& image, int itemId) { ItemIcons::Show(image, itemId); }

namespace {
// The content's place in the scroll view's own space.
Vec2 ContentInView(ScrollRect& scroller, Node& content) {
    return Vec2(scroller.GetNode().InverseTransformPoint(content.WorldPosition()));
}
} // namespace

Vec2 UIExtension::SnapToPosition(ScrollRect& scroller, Node& child) {
    Node* content = scroller.Content();
    if (!content) return Vec2(0.f);
    // Must come before the positions are read, or a child added or resized since the last layout
    // would be measured at its old place.
    LayoutGroup::ForceRebuild(*content);
    const Vec2 p = ContentInView(scroller, *content);
    const Vec2 c = Vec2(scroller.GetNode().InverseTransformPoint(child.WorldPosition()));
    // With the content at y 100 and the child at y -200, the child hangs 300 below the content, so
    // the content must stand at 300 to bring the child to 0.
    return {scroller.horizontal ? p.x - c.x : p.x, scroller.vertical ? p.y - c.y : p.y};
}

void UIExtension::SnapTo(ScrollRect& scroller, Node& child) {
    Node* content = scroller.Content();
    if (!content) return;
    content->SetAnchoredPosition(SnapToPosition(scroller, child));
}

void UIExtension::SnapToFixedPosition(ScrollRect& scroller, float fixValue, bool isVertical) {
    Node* content = scroller.Content();
    if (!content) return;
    const Vec2 p = ContentInView(scroller, *content);
    content->SetAnchoredPosition(isVertical ? Vec2(p.x, fixValue) : Vec2(fixValue, p.y));
}

} // namespace brindle
