/*
 * Keeps a hairdryer's badge, fill bar and count in step with the board through one method, `Show`.
 * It compares the facing, colour and collected count with the last ones shown and touches only
 * what changed, so it can be called repeatedly at little cost. It also turns the body node passed
 * in, not just its own.
 */
#include "game/match3/flow/HairdryerLook.h"

#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace brindle {

namespace {
constexpr const char* kColourNames[] = {"Blue", "Green", "Orange", "Purple", "Red", "Yellow"};
// The bar takes the candy colour it collects, a little lighter so the count reads over it.
const Color kBarTints[] = {{0.32f, 0.71f, 0.95f, 1.f}, {0.35f, 0.8f, 0.45f, 1.f}, {1.f, 0.6f, 0.25f, 1.f},
                           {0.62f, 0.42f, 0.86f, 1.f}, {0.95f, 0.36f, 0.5f, 1.f}, {1.f, 0.82f, 0.25f, 1.f}};
// `Show` takes the facing as a plain `int`, so callers must use these numbers.
enum Facing { kLeft = 0, kRight = 1, kTop = 2, kBottom = 3 };
} // namespace

void HairdryerLook::Describe(FieldList<HairdryerLook>& f) {
    f.Add("badge", &HairdryerLook::badge).Add("fill", &HairdryerLook::fill).Add("count", &HairdryerLook::count);
}
BRINDLE_REGISTER_COMPONENT(HairdryerLook, "HairdryerLook");

void HairdryerLook::Show(Node& body, PuzzleColor color, int facing, int collected) {
    if (facing != m_facing) {
        m_facing = facing;
        // Right mirrors the art; up and down turn it a quarter. The look itself stays upright.
        const bool mirrored = facing == kRight;
        const float turn = facing == kTop ? -90.f : facing == kBottom ? 90.f : 0.f;
        body.SetLocalScale(Vec3{mirrored ? -1.f : 1.f, 1.f, 1.f});
        body.SetLocalEuler(Vec3{0.f, 0.f, turn});
        // The same mirror applied twice cancels out, as does the opposite turn: for the top, -90
        // on the body and 90 here add up to 0.
        GetNode().SetLocalScale(Vec3{mirrored ? -1.f : 1.f, 1.f, 1.f});
        GetNode().SetLocalEuler(Vec3{0.f, 0.f, -turn});
    }
    if (color != m_color) {
        m_color = color;
        const size_t c = size_t(color);
        // One check covers both tables, which must keep the same length and colour order. An
        // unlisted colour leaves the badge and bar as they were.
        if (c < std::size(kColourNames)) {
            const std::string sprite = std::string("PuzzleGame/") + kColourNames[c];
            if (Image* b = badge.TryGet(); b && Sprites::Exists(sprite)) b->SetSprite(Sprites::Find(sprite));
            if (Image* bar = fill.TryGet()) bar->SetColor(kBarTints[c]);
        }
    }
    if (collected != m_collected) {
        m_collected = collected;
        // Only the displayed value is limited, so a count above `kFull` shows a full bar and the
        // number `kFull`, and a negative one shows 0. Half of `kFull` fills the bar to 0.5.
        const int shown = std::clamp(collected, 0, kFull);
        if (Image* bar = fill.TryGet()) bar->SetFillAmount(float(shown) / float(kFull));
        if (Label* text = count.TryGet()) text->SetText(std::to_string(shown));
    }
}

} // namespace brindle
