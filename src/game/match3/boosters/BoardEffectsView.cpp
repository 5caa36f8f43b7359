/*
 * Mirrors the running game's effect list into scene nodes once per frame, after the ordinary
 * updates. Plain effects share a pool of images that are reassigned by position each frame, while
 * a rig keeps its own node, found again by the effect's serial. DrawRig marks each rig it draws as
 * seen, and DropEndedRigs then uses those marks to retire the rest, so it has to run after the
 * drawing loop.
 */
#include "game/match3/boosters/BoardEffectsView.h"

#include "game/match3/flow/PuzzleBoardView.h"

#include "game/match3/hud/BoardAnimations.h"

#include "engine/io/TemplateLibrary.h"
#include "engine/object/Clone.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"

#include <fmt/format.h>

#include <algorithm>

namespace brindle {

namespace {
constexpr float kRigLinger = 0.15f;   // a rig's own ending (the hammer's shake) after its effect
} // namespace

void BoardEffectsView::Describe(FieldList<BoardEffectsView>&) {}
BRINDLE_REGISTER_COMPONENT(BoardEffectsView, "BoardEffectsView");

void BoardEffectsView::LateUpdate() {
    PuzzleBoardView* view = PuzzleBoardView::Current();
    if (!view) return;
    PuzzleGame& game = view->Game();
    // Turns board distances into view units; it is applied to positions and picture sizes.
    const float scale = PuzzleBoardView::kCellUnits / PuzzleConst::tileWidth;
    const float now = game.Now();
    // Counts the pooled images taken this frame. The pool grows only when every image is in use.
    size_t used = 0;
    for (const BoardEffect& effect : game.Effects()) {
        if (!effect.Shown(now)) continue;
        // A rig is drawn from the moment it shows (the hand grips while it holds).
        if (!effect.rig.empty() && DrawRig(game, effect, scale)) continue;
        // Also reached by a rig whose template did not load, which then shows its picture if it
        // has one.
        if (effect.sprite.empty()) continue;
        if (used == m_drawn.size()) {
            Node& node = GetNode().AddChild(fmt::format("Effect{}", used));
            // Anchored at the centre, so positions are offsets from the middle of this node.
            node.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            Image& image = node.AddComponent<Image>();
            image.SetRaycastTarget(false);
            image.preserveAspect = true;
            m_drawn.push_back({Ref<Image>(image), {}});
        }
        Drawn& drawn = m_drawn[used++];
        Image* image = drawn.image.TryGet();
        if (!image) continue;
        // A pooled image may serve a different effect each frame, so the sprite is looked up only
        // when its name changes.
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
    // Images beyond this frame's count are hidden and kept for reuse.
    for (size_t i = used; i < m_drawn.size(); ++i)
        if (Image* image = m_drawn[i].image.TryGet()) image->GetNode().SetActive(false);
    DropEndedRigs(game);
}

// Makes the rig the first time its serial is met, then moves it each frame. False is returned only
// when the template fails to load.
bool BoardEffectsView::DrawRig(PuzzleGame& game, const BoardEffect& effect, float scale) {
    auto found = std::find_if(m_rigs.begin(), m_rigs.end(), [&](const RigDrawn& r) { return r.serial == effect.serial; });
    if (found == m_rigs.end()) {
        auto prototype = TemplateLibrary::Instance().Load(effect.rig);
        if (!prototype) return false;
        Node& node = Instantiate(prototype->Prototype(), &GetNode());
        node.SetName(fmt::format("Rig{}", effect.serial));
        m_rigs.push_back({effect.serial, Ref<Node>(node)});
        // Adding to the vector can move its storage, so the iterator is taken afresh.
        found = std::prev(m_rigs.end());
        // The hand grips the piece before it moves it.
        if (auto* hand = node.GetComponent<AnimSwap>()) hand->Grab(nullptr);
    }
    Node* node = found->node.TryGet();
    // The node was destroyed elsewhere. True keeps the plain picture from standing in, and the
    // entry stays unseen, so it is later dropped.
    if (!node) return true;
    const float now = game.Now();
    node->SetAnchoredPosition(effect.PositionAt(now) * scale);
    // Relative to one tile: an effect as large as the tile width is drawn at its own ScaleAt.
    node->SetLocalScale(Vec3{effect.ScaleAt(now) * effect.size / PuzzleConst::tileWidth});
    // Its rig strikes or lets go where it lands, and lingers while that plays out.
    if (!found->landed && now >= effect.start + effect.hold + effect.flight) {
        found->landed = true;
        if (auto* hammer = node->GetComponent<AnimHammer>()) hammer->Play(game, nullptr);
        if (auto* hand = node->GetComponent<AnimSwap>()) hand->Loosen(nullptr);
    }
    found->seen = true;
    return true;
}

// A rig not seen this frame has lost its effect; it is stamped once with the time to go. The seen
// marks are then cleared for the next frame.
void BoardEffectsView::DropEndedRigs(const PuzzleGame& game) {
    const float now = game.Now();
    for (RigDrawn& r : m_rigs) {
        if (!r.seen && !r.ended) {
            r.ended = true;
            r.gone = now + kRigLinger;
        }
        r.seen = false;
    }
    // A board set up again starts its clock over: what lingered from the last run goes at once.
    std::erase_if(m_rigs, [now](const RigDrawn& r) {
        // A rig that ended at 10 has gone at 10.15 and is kept while the clock reads from 9.85 up
        // to 10.15. A clock set back to 0 falls below that window, so the rig is destroyed.
        if (!r.ended || (now < r.gone && now >= r.gone - 2.f * kRigLinger)) return false;
        if (Node* node = r.node.TryGet()) node->Destroy();
        return true;
    });
}

} // namespace brindle
