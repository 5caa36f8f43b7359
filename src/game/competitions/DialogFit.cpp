#include "game/competitions/DialogFit.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace brindle::DialogFit {

Fit BelowStrip(float screenHeight, float stripBottom, float y, float height) {
    const float limit = stripBottom + kRibbonOverhang;   // from the screen's top
    const float top = screenHeight * 0.5f - (y + height * 0.5f);
    if (top >= limit || height <= 0.f) return {y, 1.f};
    const float room = screenHeight - limit - kFootMargin;
    const float scale = std::clamp(room / height, 0.f, 1.f);
    return {screenHeight * 0.5f - limit - height * scale * 0.5f, scale};
}

void BelowBar(Node& form) {
    Node* dialog = form.FindChild("Dialog");
    const Node* strip = form.FindChild("Panel");
    // A dialog shrunk at an earlier opening keeps its fit.
    if (!dialog || !strip || dialog->LocalScale().x < 1.f) return;
    // The strip hangs from the top: its lower edge lies its offset plus its height down.
    const float stripBottom = -strip->AnchoredPosition().y + strip->GetRect().height;
    const Vec2 at = dialog->AnchoredPosition();
    const Fit fit = BelowStrip(form.GetRect().height, stripBottom, at.y, dialog->GetRect().height);
    dialog->SetAnchoredPosition({at.x, fit.y});
    dialog->SetLocalScale({fit.scale, fit.scale, 1.f});
}

} // namespace brindle::DialogFit
