// Swap combos: what a swap of a special piece with a neighbour sets off. `tileB` is the piece
// the player moved; combos centred on it go off in the cell it moved into.
#include "game/match3/controller/PuzzleGame.h"

#include "game/match3/board/Shape.h"
#include "game/services/VibrateManager.h"

#include <algorithm>

namespace brindle {

namespace {
// A merge of two bombs or two fireworks waits for the sum of both times, 0.2 + 0.8 = 1 s, before
// its blast.
constexpr float kMergeMove = 0.2f, kMergeGrow = 0.8f;
constexpr float kLightStart = 0.3f, kLightSpacing = 0.05f, kLightSettle = 0.9f;
constexpr float kTwoRainbowBlast = 2.5f;
constexpr float kReplaceSpacing = 0.05f, kReplaceSettle = 0.4f, kChainSpacing = 0.05f, kChainSettle = 0.1f;

// Skips null and pieces already listed, keeping the order of first arrival. Overlapping blast
// shapes need this so that a shared cell is listed once.
void AddUnique(std::vector<Tile*>& list, Tile* t) {
    if (t && std::find(list.begin(), list.end(), t) == list.end()) list.push_back(t);
}
bool Is(const Tile* t, TileKind k) { return t && t->kind == k; }
} // namespace

// A rainbow-with-special combo turning candies into specials and setting them off in turn.
struct PuzzleGame::RainbowReplace {
    // State passed along the delayed steps by shared_ptr, so it lives until the last step is done.
    // The replacing phase uses all of it, the later chain of blasts only explodeList and color.
    std::vector<TileRef> replaceList, explodeList;
    TileKind partnerKind = TileKind::Rocket;
    bool rug = false;
    PuzzleColor color = PuzzleColor::Blue;
};

void PuzzleGame::FinishCombo(float gravityDelay) {
    ApplyGravity(gravityDelay);
    VibrateManager::Instance().PlayOnce();
}

void PuzzleGame::ResolveCombo(const Combo& combo) {
    Tile* a = combo.tileA.Get();
    Tile* b = combo.tileB.Get();
    switch (combo.kind) {
    case ComboKind::RocketCombo: ResolveRocketCombo(a, b); break;
    case ComboKind::BombCombo: ResolveBombCombo(a, b); break;
    case ComboKind::FireworkCombo: ResolveFireworkCombo(a, b); break;
    case ComboKind::BombWithRocketCombo:
    case ComboKind::FireworkWithBombCombo:
    case ComboKind::FireworkWithRocketCombo: ResolveLineFamily(combo.kind, a, b); break;
    // Every kind not named above is handled as a rainbow combo, so a new ComboKind needs its own
    // case unless a rainbow takes part in it.
    default: ResolveRainbowCombo(combo.kind, a, b); break;
    }
}

void PuzzleGame::ResolveRocketCombo(Tile* a, Tile* b) {
    std::vector<Tile*> list;
    auto column = [&](int x) {
        for (Tile* t : RowOrColumn(false, x))
            if (CanExplodeTile(t)) AddUnique(list, t);
    };
    auto row = [&](int y) {
        for (Tile* t : RowOrColumn(true, y))
            if (CanExplodeTile(t)) list.push_back(t);
    };
    // Two rockets ignore their own directions and clear the full column and row through the cell
    // of b. A single rocket clears just the line it points along, through its own cell.
    if (Is(a, TileKind::Rocket) && Is(b, TileKind::Rocket)) {
        a->canShowExplosionFx = b->canShowExplosionFx = false;
        column(b->x);
        row(b->y);
        PlaySound("mutiplerocket");
    } else if (Tile* rocket = Is(b, TileKind::Rocket) ? b : Is(a, TileKind::Rocket) ? a : nullptr) {
        rocket->needCalcExplode = false;
        if (rocket->direction == RocketDirection::Vertical) column(rocket->x);
        else row(rocket->y);
    }
    ExplodeRocket(list);
    FinishCombo(0.6f);
}

// Around the bomb cells: a diamond of reach 2 for one bomb, 6 (inside a 9 x 9 square) for two.
std::vector<Tile*> PuzzleGame::BombArea(Tile* a, Tile* b) const {
    const bool both = Is(a, TileKind::Bomb) && Is(b, TileKind::Bomb);
    // The limit is exclusive: one bomb reaches |dx| + |dy| <= 2, which is 13 cells; two reach <= 6
    // around each centre, 69 cells each, since the square of 81 loses 3 at every corner. Cells
    // without a piece that can explode are then left out.
    const int r = both ? 4 : 2, limit = 2 * r - 1;
    std::vector<Tile*> list;
    for (Tile* centre : {b, a}) {
        if (!Is(centre, TileKind::Bomb)) continue;
        for (int x = centre->x - r; x <= centre->x + r; ++x)
            for (int y = centre->y - r; y <= centre->y + r; ++y)
                if (std::abs(x - centre->x) + std::abs(y - centre->y) < limit)
                    if (Tile* t = GetTile(x, y); t && CanExplodeTile(t)) AddUnique(list, t);
    }
    return list;
}

void PuzzleGame::ResolveBombCombo(Tile* a, Tile* b) {
    // With one bomb the blast follows at once; only a pair goes through the merge and its delay
    // below.
    if (!(Is(a, TileKind::Bomb) && Is(b, TileKind::Bomb))) {
        // The combo plays the bomb's blast itself: the bomb goes as one cell of its area.
        Tile* bomb = Is(b, TileKind::Bomb) ? b : a;
        bomb->canShowExplosionFx = false;
        PlaySound("bomb");
        ExplodeSpecialCandy(BombArea(a, b));
        FinishCombo(0.6f);
        return;
    }
    a->Accumulate = b->Accumulate = true;
    a->canShowExplosionFx = b->canShowExplosionFx = false;
    a->MoveTo(b->position, kMergeMove);
    TileRef ra(a), rb(b);
    // The area is worked out inside the callback, from the board as it is after the merge and not
    // as it was at the swap. If either bomb has gone by then, there is no blast.
    DoActionDelay(kMergeMove + kMergeGrow, [this, ra, rb] {
        Tile* ta = ra.Get();
        Tile* tb = rb.Get();
        if (!ta || !tb) return;
        PlaySound("bomb");
        ExplodeSpecialCandy(BombArea(ta, tb));
        FinishCombo(0.6f);
    });
}

void PuzzleGame::ResolveFireworkCombo(Tile* a, Tile* b) {
    if (Is(a, TileKind::Firework) && Is(b, TileKind::Firework)) {
        a->canShowExplosionFx = b->canShowExplosionFx = false;
        a->MoveTo(b->position, kMergeMove);
        // Only b is remembered, as it alone is the centre: the blast still happens if a has
        // disappeared during the merge, unlike with two bombs.
        TileRef rb(b);
        DoActionDelay(kMergeMove + kMergeGrow, [this, rb] {
            Tile* centre = rb.Get();
            if (!centre) return;
            PlaySound("bomb");
            std::vector<Tile*> list;
            for (const Offset& o : Shape::BombShape)
                if (Tile* t = GetTile(centre->x + o.dx, centre->y + o.dy); t && CanExplodeTile(t)) AddUnique(list, t);
            ExplodeSpecialCandy(list);
            FinishCombo(0.6f);
        });
        return;
    }
    // A lone firework clears the CrossShape around its own cell, immediately and whichever side of
    // the swap it was on.
    Tile* firework = Is(a, TileKind::Firework) ? a : b;
    if (!firework) return;
    PlaySound("firework", 0.7f);
    std::vector<Tile*> list;
    for (const Offset& o : Shape::CrossShape)
        if (Tile* t = GetTile(firework->x + o.dx, firework->y + o.dy); t && CanExplodeTile(t)) list.push_back(t);
    ExplodeSpecialCandy(list);
    FinishCombo(0.6f);
}

void PuzzleGame::ResolveLineFamily(ComboKind kind, Tile* a, Tile* b) {
    if (!a || !b) return;
    a->canShowExplosionFx = b->canShowExplosionFx = false;
    const int cx = b->x, cy = b->y;
    std::vector<Tile*> list;
    auto row = [&](int y) {
        if (y < 0 || y >= m_height) return;
        for (Tile* t : RowOrColumn(true, y))
            if (CanExplodeTile(t)) list.push_back(t);
    };
    auto column = [&](int x) {
        if (x < 0 || x >= m_width) return;
        for (Tile* t : RowOrColumn(false, x))
            if (CanExplodeTile(t)) AddUnique(list, t);
    };
    if (kind == ComboKind::FireworkWithRocketCombo) {
        column(cx);
        row(cy);
    } else {
        // Three rows and three columns around the cell of b; well inside a 9 x 9 board that is 27
        // + 27 - 9 = 45 cells. At an edge the helpers drop the lines that fall outside, so row 0
        // leaves only rows 0 and 1.
        row(cy - 1), row(cy), row(cy + 1);
        column(cx - 1), column(cx), column(cx + 1);
    }
    PlaySound("mutiplerocket");
    // Read before the blasts, while both swapped pieces are still in place.
    const bool rug = HasRug(a) || HasRug(b);
    std::vector<Tile*> rest;
    for (Tile* t : list) {
        // The swapped pair is exploded piece by piece without recursion; the other pieces are
        // gathered once each and go off together afterwards.
        if (t == a || t == b) ExplodeTilesNonRecursive(ExplosionData{{t}, ExplosionType::Bomb, {}, rug});
        else if (std::find(rest.begin(), rest.end(), t) == rest.end()) rest.push_back(t);
    }
    if (kind == ComboKind::FireworkWithBombCombo) {
        ExplodeSpecialCandy(rest);
        FinishCombo(0.6f);
    } else {
        ExplodeRocket(rest);
        FinishCombo(1.0f);
    }
}

void PuzzleGame::ResolveRainbowCombo(ComboKind kind, Tile* a, Tile* b) {
    Tile* rainbow = Is(a, TileKind::Rainbow) ? a : b;
    if (!rainbow) return;
    const bool rug = HasRug(a) || HasRug(b);

    if (kind == ComboKind::TwoRainbowCombo) {
        Burst(PuzzleConst::kBurstRainbow, int(kind), a->position);
        Burst(PuzzleConst::kBurstRainbow, int(kind), b->position);
        // Switches the rainbow state on for a colour. Each path through this method must end with
        // the matching call with false and the same colour: here in the callback, for a candy
        // partner after its blast, for a special partner at the end of ChainStep.
        KindleRainbow(PuzzleColor::Blue, true);
        a->isExploded = b->isExploded = true;
        PlaySound("Rainbow");
        ExplodeTilesNonRecursive(ExplosionData{{a, b}, ExplosionType::Color, {}, rug});
        DoActionDelay(kTwoRainbowBlast, [this] {
            PlaySound("bomb");
            std::vector<Tile*> all;
            // Gathers the pieces first and explodes them afterwards, so the loop does not walk the
            // grid while the blast changes it. Specials have their own effect muted because one
            // common blast takes them all.
            for (Tile* t : tiles)
                if (t && CanExplodeTile(t)) {
                    if (t->IsBooster()) t->canShowExplosionFx = false;
                    all.push_back(t);
                }
            ExplodeTiles(ExplosionData{all, ExplosionType::Bomb, {}, false});
            ApplyGravity(0.6f);
            KindleRainbow(PuzzleColor::Blue, false);
            VibrateManager::Instance().PlayOnce();
        });
        return;
    }

    // The colour: the partner candy's own, else the board's most common colour not taken.
    PuzzleColor color = PuzzleColor::Blue;
    Tile* candy = a && a->IsPuzzle() ? a : (b && b->IsPuzzle() ? b : nullptr);
    int count = 0;
    // A partner candy that cannot match at the moment does not give its colour; the choice then
    // falls to GetMaxNumColor, as it does with a special partner.
    if (kind == ComboKind::RainbowWithPuzzleCombo && candy && CanHorizontalOrVerticalMatch(*candy)) color = candy->color;
    else color = GetMaxNumColor(count, rainbowStatus);
    KindleRainbow(color, true);
    // Copied by value before the rainbow explodes, since the lights start from here 0.3 s later,
    // when the rainbow may no longer exist.
    const Vec2 from = rainbow->position;
    Burst(PuzzleConst::kBurstRainbow, int(kind), from);
    rainbow->isExploded = true;
    ExplodeTilesNonRecursive(ExplosionData{{rainbow}, ExplosionType::Color, {}, rug});

    const TileKind partnerKind = kind == ComboKind::RainbowWithBombCombo       ? TileKind::Bomb
                                 : kind == ComboKind::RainbowWithFireworkCombo ? TileKind::Firework
                                                                               : TileKind::Rocket;
    Tile* partner = kind == ComboKind::RainbowWithPuzzleCombo ? nullptr : (Is(a, partnerKind) ? a : Is(b, partnerKind) ? b : nullptr);
    TileRef partnerRef(partner);
    // Captured by value and asked anew at each stage, because a candy lit earlier may have changed
    // or gone before the blast.
    auto qualifies = [this, color](const Tile* t) {
        return t && t->IsPuzzle() && t->color == color && CanHorizontalOrVerticalMatch(*t) && !IsTileAllCoverExcludeChain(t->x, t->y);
    };
    // The lights reach the candies of the colour one by one, then the blast follows.
    DoActionDelay(kLightStart, [this, kind, color, rug, partnerRef, partnerKind, qualifies, from] {
        int lit = 0;
        for (const Tile* t : tiles)
            if (qualifies(t)) {
                Burst(PuzzleConst::kBurstLightning, 0, from, t->position, kLightSpacing * float(lit));
                ++lit;
                PlaySound("Rainbow");
            }
        // Light number n starts 0.05 * n after the first. For 10 candies the last starts at 0.45 s
        // and the next stage runs at 0.05 * 10 + 0.9 = 1.4 s, counted from the first light.
        DoActionDelay(kLightSpacing * float(lit) + kLightSettle, [this, kind, color, rug, partnerRef, partnerKind, qualifies] {
            if (kind == ComboKind::RainbowWithPuzzleCombo) {
                std::vector<Tile*> list;
                for (Tile* t : tiles)
                    if (qualifies(t)) list.push_back(t);
                ExplodeTiles(ExplosionData{list, ExplosionType::Color, {}, rug});
                ApplyGravity(0.6f);
                KindleRainbow(color, false);
                return;
            }
            // The candies of the colour turn into the partner's kind one by one, then go off.
            std::vector<TileRef> explodeList;
            // The order of this list is the order of the blasts: the partner first, then covered
            // candies, then the new specials as ReplaceStep appends them.
            if (partnerRef) explodeList.push_back(partnerRef);
            std::vector<TileRef> replaceList;
            for (Tile* t : tiles) {
                if (!qualifies(t)) continue;
                // A covered candy is not turned into a special; it is blown up as it is when its
                // turn comes.
                if (IsCoveredTile(t->x, t->y)) explodeList.push_back(TileRef(t));
                else replaceList.push_back(TileRef(t));
            }
            auto replace = std::make_shared<RainbowReplace>();
            replace->replaceList = std::move(replaceList);
            replace->explodeList = std::move(explodeList);
            replace->partnerKind = partnerKind;
            replace->rug = rug;
            replace->color = color;
            ReplaceStep(replace, 0);
        });
    });
}

// Replaces one candy per call and schedules itself for the next index after 0.05 s. A candy that
// has vanished is skipped in the same call, without a wait.
void PuzzleGame::ReplaceStep(std::shared_ptr<RainbowReplace> st, size_t i) {
    for (; i < st->replaceList.size(); ++i) {
        Tile* candy = st->replaceList[i].Get();
        if (!candy) continue;
        // The cell is noted before the candy is removed, as the special has to be created in the
        // same place.
        const int x = candy->x, y = candy->y;
        TargetActionWithoutAnim(candy);
        ExplodeTilesNonRecursive(ExplosionData{{candy}, ExplosionType::Replace, {}, st->rug});
        // Drawn for bombs and fireworks too, where it is no rocket's direction, so every
        // replacement uses up one random number whatever the partner is.
        const RocketDirection direction = m_random.Range(0, 2) == 1 ? RocketDirection::Vertical : RocketDirection::Horizontal;
        Tile* special = CreateSpecial(st->partnerKind, direction, x, y, false, true);
        st->explodeList.push_back(TileRef(special));
        CheckCollectItemGenerateBooster(special, x, y);
        DoActionDelay(kReplaceSpacing, [this, st, i] { ReplaceStep(st, i + 1); });
        return;
    }
    // Reached when no candy is left, or at once if there were none to replace; the finished
    // specials then stand for 0.4 s before the chain starts.
    DoActionDelay(kReplaceSettle, [this, st] { ExplodeTilesByRainbowCombo(st->explodeList, st->color); });
}

void PuzzleGame::ExplodeTilesByRainbowCombo(std::vector<TileRef> list, PuzzleColor color) {
    auto chain = std::make_shared<RainbowReplace>();
    chain->explodeList = std::move(list);
    chain->color = color;
    ChainStep(chain, 0);
}

void PuzzleGame::ChainStep(std::shared_ptr<RainbowReplace> st, size_t i) {
    // One blast may set off pieces further down the list. Their references then give null, which
    // is why each is looked up only when its turn comes.
    for (; i < st->explodeList.size(); ++i) {
        Tile* tile = st->explodeList[i].Get();
        if (!tile) continue;   // gone meanwhile: passed over without a wait
        ExplodeTiles(ExplosionData{{tile}, ExplosionType::Bomb, {}, false});
        VibrateManager::Instance().PlayOnce();
        DoActionDelay(kChainSpacing, [this, st, i] { ChainStep(st, i + 1); });
        return;
    }
    // The chain asks for gravity once, after its last blast, and not between the steps; the
    // rainbow state switched on in ResolveRainbowCombo ends here as well.
    DoActionDelay(kChainSettle, [this, st] {
        ApplyGravity(0.6f);
        KindleRainbow(st->color, false);
    });
}

} // namespace brindle
