/*
 * Works out which combo a swapped pair sets off, and how highly the swap ranks, from the kinds of
 * the two tiles. The tests run from the most specific to the least: pairs with a rainbow, then two
 * other special pieces, then a single special piece. That order matters, because a bomb beside a
 * rocket would also pass the single-bomb test.
 */
#include "game/match3/board/ComboDetector.h"

namespace brindle {

namespace {
bool Is(const Tile* t, TileKind kind) { return t && t->kind == kind; }
bool IsCandy(const Tile* t) { return t && t->IsPuzzle(); }
} // namespace

std::optional<Combo> ComboDetector::GetCombo(Tile* a, Tile* b, SwapPriority& swapPriority) {
    auto make = [&](ComboKind kind, SwapPriority p) {
        swapPriority = p;
        return std::optional<Combo>(Combo{kind, TileRef(a), TileRef(b)});
    };
    // The pair matches in either order, but make keeps the tiles as they were passed, so the
    // special piece may be in either half of the Combo.
    auto pair = [&](TileKind k1, TileKind k2) { return (Is(a, k1) && Is(b, k2)) || (Is(a, k2) && Is(b, k1)); };
    auto either = [&](TileKind k) { return Is(a, k) || Is(b, k); };
    constexpr auto kDouble = SwapPriority::DoubleBoosterSwap, kSingle = SwapPriority::SingleBoosterSwap;

    if (either(TileKind::Rainbow)) {
        if (pair(TileKind::Rainbow, TileKind::Rainbow)) return make(ComboKind::TwoRainbowCombo, kDouble);
        if (pair(TileKind::Rainbow, TileKind::Bomb)) return make(ComboKind::RainbowWithBombCombo, kDouble);
        if (pair(TileKind::Rainbow, TileKind::Rocket)) return make(ComboKind::RainbowWithRocketCombo, kDouble);
        if (pair(TileKind::Rainbow, TileKind::Firework)) return make(ComboKind::RainbowWithFireworkCombo, kDouble);
        // The rainbow pairs are dealt with by now, so the other tile is a candy, something else or
        // null; only a candy gives a combo.
        const Tile* other = Is(a, TileKind::Rainbow) ? b : a;
        if (IsCandy(other)) return make(ComboKind::RainbowWithPuzzleCombo, kSingle);
        swapPriority = SwapPriority::NormalSwap;
        return std::nullopt;
    }
    if (pair(TileKind::Bomb, TileKind::Bomb)) return make(ComboKind::BombCombo, kDouble);
    if (pair(TileKind::Bomb, TileKind::Rocket)) return make(ComboKind::BombWithRocketCombo, kDouble);
    if (pair(TileKind::Bomb, TileKind::Firework)) return make(ComboKind::FireworkWithBombCombo, kDouble);
    if (pair(TileKind::Rocket, TileKind::Rocket)) return make(ComboKind::RocketCombo, kDouble);
    if (pair(TileKind::Rocket, TileKind::Firework)) return make(ComboKind::FireworkWithRocketCombo, kDouble);
    if (pair(TileKind::Firework, TileKind::Firework)) return make(ComboKind::FireworkCombo, kDouble);
    // A lone special piece gets the same combo kind as two of it; besides the tiles, only the
    // priority, 11 against 21, tells them apart.
    if (either(TileKind::Bomb)) return make(ComboKind::BombCombo, kSingle);
    if (either(TileKind::Rocket)) return make(ComboKind::RocketCombo, kSingle);
    if (either(TileKind::Firework)) return make(ComboKind::FireworkCombo, kSingle);
    swapPriority = SwapPriority::NormalSwap;
    return std::nullopt;
}

} // namespace brindle
