#include "game/ui/UIExtension.h"

#include "engine/render/CanvasGroup.h"
#include "engine/render/Graphic.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/time/Clock.h"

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
        group->alpha = start + (alpha - start) * std::min(1.f, elapsed / duration);
    }
    if ((group = canvasGroup.TryGet())) group->alpha = alpha;
}

void UIExtension::SetAlpha(Graphic& graphic, float alpha) { graphic.SetAlpha(alpha); }

void UIExtension::SetSprite(Graphic& graphic, const std::string& atlasName, const std::string& iconName) {
    if (auto* image = dynamic_cast<Image*>(&graphic)) image->SetSprite(Sprites::Find(atlasName + "/" + iconName));
}

} // namespace brindle
