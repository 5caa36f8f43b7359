/*
 * Tweens the node's scale on press and release, relative to the scale it had at creation.
 */
#include "game/ui/UIButtonScale.h"

#include "engine/object/Fields.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(UIButtonScale, "UIButtonScale",
                           [](FieldList<UIButtonScale>& f) { f.Add("minScaler", &UIButtonScale::minScaler); });

// Taken once, so repeated or interrupted presses do not add up: with a scale of 1 and minScaler
// 0.9, a press always aims for 0.9 and a release for 1.
void UIButtonScale::OnCreate() { initScale = GetNode().LocalScale(); }

void UIButtonScale::OnPointerDown(PointerEventData&) { Tween::Scale(Ref<Node>(GetNode()), initScale * minScaler, 0.05f); }

void UIButtonScale::OnPointerUp(PointerEventData&) { Tween::Scale(Ref<Node>(GetNode()), initScale, 0.05f); }

} // namespace brindle
