/*
 * Draws one curtain and animates it from outside calls. `SetData` lays out the parts, resets the
 * state and must come first, because it stores the rest position the shake returns to and the full
 * body height `Roll` works from. `SetRemain` then starts a shake, which `Update` plays out frame
 * by frame. `Open` only changes the rope, card and hem; the body moves through the caller's `Roll`
 * calls.
 */
#include "game/match3/flow/CurtainLook.h"

#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/rig/RigRenderer.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/time/Clock.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace brindle {

namespace {
constexpr const char* kColourNames[] = {"Blue", "Green", "Orange", "Purple", "Red", "Yellow"};
// The layout in cells (a cell is 1.28 board units): the body a little shorter than its cells,
// side pieces, a rail over the top and a hem under the bottom.
constexpr float kCell = 1.28f, kBodyShort = 0.1f, kSideWidth = 0.63f, kRailHeight = 0.384f, kRailOver = 0.1f, kHemHeight = 0.2304f;
// Offsets from the centre for a curtain of two by two cells, in board units; `SetData` moves them
// outward for larger ones.
constexpr float kRailY = 1.1f, kHemY = -1.15f, kSideX = 0.98f, kRopeX = -1.05f, kRopeY = 0.36f, kTwoCells = 2.56f;
constexpr float kRolledLeft = 0.1f;
// The shake at each landing: four nudges of 0.08 s, then back.
constexpr float kShakeStep = 0.08f, kShakeUnits = 0.6f;
constexpr Vec2 kShake[] = {{1.f, 1.f}, {-1.f, -1.f}, {1.f, -1.f}, {-1.f, 1.f}};

// Also switches the part on, which brings back a hem that `Open` hid.
void Lay(Image* image, Vec2 at, Vec2 size) {
    if (!image) return;
    Node& node = image->GetNode();
    node.SetAnchoredPosition(at);
    node.SetSizeDelta(size);
    node.SetActive(true);
}
} // namespace

void CurtainLook::Describe(FieldList<CurtainLook>& f) {
    f.Add("body", &CurtainLook::body)
        .Add("left", &CurtainLook::left)
        .Add("right", &CurtainLook::right)
        .Add("top", &CurtainLook::top)
        .Add("hem", &CurtainLook::hem)
        .Add("candy", &CurtainLook::candy)
        .Add("count", &CurtainLook::count)
        .Add("rope", &CurtainLook::rope)
        .Add("card", &CurtainLook::card);
}
BRINDLE_REGISTER_COMPONENT(CurtainLook, "CurtainLook");

void CurtainLook::SetData(Vec2 center, int width, int height, float cellUnits, PuzzleColor color, int remain) {
    const float unit = cellUnits / kCell;   // canvas units per board unit
    const float w = float(width) * kCell, h = float(height) * kCell, c = h - kBodyShort;
    // How far each edge lies beyond that of a two-cell curtain. For 3 x 4 cells, w = 3.84 and h =
    // 5.12, so e = 0.64 and d = 1.28: the rail is centred at y = 1.28 + 1.1 = 2.38 and the left
    // side piece at x = -1.62, each then scaled by `unit`.
    const float d = (h - kTwoCells) * 0.5f, e = (w - kTwoCells) * 0.5f;
    m_rest = center;
    GetNode().SetAnchoredPosition(center);
    GetNode().SetSizeDelta(Vec2{w, h} * unit);
    m_bodyHeight = c * unit;
    Lay(body.TryGet(), {0.f, 0.f}, Vec2{w, c} * unit);
    Lay(left.TryGet(), Vec2{-e - kSideX, 0.f} * unit, Vec2{kSideWidth, c} * unit);
    Lay(right.TryGet(), Vec2{e + kSideX, 0.f} * unit, Vec2{kSideWidth, c} * unit);
    Lay(top.TryGet(), Vec2{0.f, d + kRailY} * unit, Vec2{w + kRailOver, kRailHeight} * unit);
    Lay(hem.TryGet(), Vec2{0.f, kHemY - d} * unit, Vec2{w, kHemHeight} * unit);
    if (RigRenderer* r = rope.TryGet()) {
        r->GetNode().SetAnchoredPosition(Vec2{-e + kRopeX, d + kRopeY} * unit);
        r->GetNode().SetActive(true);
        r->Play("Idle", true);
    }
    if (RigRenderer* k = card.TryGet()) {
        k->GetNode().SetActive(true);
        k->Play("Idle", true);
    }
    // A colour outside the table, or one whose sprite does not exist, leaves the sign's picture
    // unchanged.
    if (Image* sign = candy.TryGet(); sign && size_t(color) < std::size(kColourNames)) {
        const std::string sprite = std::string("PuzzleGame/") + kColourNames[size_t(color)];
        if (Sprites::Exists(sprite)) sign->SetSprite(Sprites::Find(sprite));
    }
    m_open = false;
    m_shake = -1.f;
    // With -1 as the last count, `SetRemain` cannot return early for a count of 0 or more, nor
    // take the first count for a landing, so a fresh curtain shows its number without shaking.
    m_remain = -1;
    SetRemain(remain);
    GetNode().SetActive(true);
}

void CurtainLook::SetRemain(int remain) {
    if (remain == m_remain) return;
    // Only a falling count is a landing: 5 to 4 jolts the card, while 4 to 6 just changes the
    // text.
    const bool landed = m_remain > remain;
    m_remain = remain;
    if (Label* text = count.TryGet()) text->SetText(std::to_string(std::max(0, remain)));
    if (!landed) return;
    // A shake already running goes on instead of restarting, so quick landings cannot hold it at
    // its first nudge. The card's jolt does restart each time.
    if (m_shake < 0.f) m_shake = 0.f;
    if (RigRenderer* k = card.TryGet()) {
        k->Play("Eliminate", false);
        k->Queue("Idle", true);
    }
}

void CurtainLook::Open() {
    // Repeated calls do not replay the rope's animation; `SetData` clears the flag.
    if (m_open) return;
    m_open = true;
    if (RigRenderer* r = rope.TryGet()) r->Play("Eliminate", false);
    if (RigRenderer* k = card.TryGet()) k->GetNode().SetActive(false);
    if (Image* h = hem.TryGet()) h->GetNode().SetActive(false);
}

void CurtainLook::Roll(float progress) {
    if (progress >= 1.f) {
        GetNode().SetActive(false);
        return;
    }
    // The bottom rises while the top stays under the rail.
    const float height = m_bodyHeight * (1.f - (1.f - kRolledLeft) * std::clamp(progress, 0.f, 1.f));
    // Raising the centre by half the lost height keeps the top edge still. At progress 0.5 the
    // height is 0.55 of the full one and the centre rises by 0.225, so the top stays at 0.225 +
    // 0.275 = 0.5. Both values come from the full height, so calls do not add up.
    const float y = (m_bodyHeight - height) * 0.5f;
    for (Image* part : {body.TryGet(), left.TryGet(), right.TryGet()}) {
        if (!part) continue;
        Node& node = part->GetNode();
        node.SetSizeDelta({node.SizeDelta().x, height});
        node.SetAnchoredPosition({node.AnchoredPosition().x, y});
    }
}

void CurtainLook::Update() {
    if (m_shake < 0.f) return;
    m_shake += Clock::Instance().DeltaTime();
    // At 0.1 s this is step 1, the nudge to (-0.6, -0.6); from 0.32 s the shake is over. Each
    // nudge is taken from `m_rest`, so the curtain cannot drift, and a long frame merely skips
    // some.
    const int step = int(m_shake / kShakeStep);
    if (step >= int(std::size(kShake))) {
        m_shake = -1.f;
        GetNode().SetAnchoredPosition(m_rest);
        return;
    }
    GetNode().SetAnchoredPosition(m_rest + kShake[size_t(step)] * kShakeUnits);
}

} // namespace brindle
