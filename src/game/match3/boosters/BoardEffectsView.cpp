#include "game/match3/boosters/BoardEffectsView.h"

#include "game/match3/flow/PuzzleBoardView.h"

#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"

#include <fmt/format.h>

namespace brindle {

void BoardEffectsView::Describe(FieldList<BoardEffectsView>&) {}
BRINDLE_REGISTER_COMPONENT(BoardEffectsView, "BoardEffectsView");

void BoardEffectsView::LateUpdate() {
    PuzzleBoardView* view = PuzzleBoardView::Current();
    if (!view) return;
    const PuzzleGame& game = view->Game();
    const float scale = PuzzleBoardView::kCellUnits / PuzzleConst::tileWidth;
    const float now = game.Now();
    size_t used = 0;
    for (const BoardEffect& effect : game.Effects()) {
        if (!effect.Shown(now) || effect.sprite.empty()) continue;
        if (used == m_drawn.size()) {
            Node& node = GetNode().AddChild(fmt::format("Effect{}", used));
            node.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            Image& image = node.AddComponent<Image>();
            image.SetRaycastTarget(false);
            image.preserveAspect = true;
            m_drawn.push_back({Ref<Image>(image), {}});
        }
        Drawn& drawn = m_drawn[used++];
        Image* image = drawn.image.TryGet();
        if (!image) continue;
        if (drawn.sprite != effect.sprite) {
            drawn.sprite = effect.sprite;
            image->SetSprite(Sprites::Find(effect.sprite));
        }
        Node& node = image->GetNode();
        node.SetActive(true);
        node.SetAnchoredPosition(effect.PositionAt(now) * scale);
        node.SetSizeDelta(Vec2{effect.size * scale * effect.ScaleAt(now)});
        node.SetLocalEuler({0.f, 0.f, effect.AngleAt(now)});
    }
    for (size_t i = used; i < m_drawn.size(); ++i)
        if (Image* image = m_drawn[i].image.TryGet()) image->GetNode().SetActive(false);
}

} // namespace brindle
