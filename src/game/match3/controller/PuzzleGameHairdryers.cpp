// Hairdryers: a hairdryer takes the destroyed candies of its colour (after the curtains) until
// it holds ten, and at the next turn end it blows away the line it faces.
#include "game/match3/controller/PuzzleGame.h"

#include <algorithm>

namespace brindle {

namespace {
constexpr int kHairdryerFull = 10;
constexpr float kAttackStart = 0.5f;   // the wait before "Attack"
constexpr float kAttackBlow = 0.3f;    // from the start of "Attack" to its wind
constexpr float kAttackLength = 0.8f;  // the whole "Attack"
constexpr float kCountReset = 0.3f;
enum HairdryerDirection { kLeft = 0, kRight = 1, kTop = 2, kBottom = 3 };

bool IsHairdryer(const Tile* t) { return t && t->IsSpecialBlock() && t->blockType == int(SpecialBlockType::Hairdryer); }
} // namespace

Tile* PuzzleGame::SendToHairdryer(const Tile& candy) {
    for (Tile* t : tiles)
        if (IsHairdryer(t) && t->color == candy.color && t->collectNum < kHairdryerFull) {
            ++t->collectNum;
            return t;
        }
    return nullptr;
}

bool PuzzleGame::HandleHairdryer() {
    for (Tile* t : tiles)
        if (IsHairdryer(t) && t->collectNum >= kHairdryerFull && !t->attacking) StartHairdryerAttack(t);
    return attackingHairdryers > 0;
}

void PuzzleGame::StartHairdryerAttack(Tile* dryer) {
    dryer->attacking = true;
    dryer->collectShown = dryer->collectNum;
    ++attackingHairdryers;
    TileRef ref(dryer);
    DoActionDelay(kAttackStart + kAttackBlow, [this, ref] {
        Tile* d = ref.Get();
        if (!d) return;
        // The wind: the line the hairdryer faces, its own cell included when facing right or down.
        std::vector<Tile*> line;
        auto add = [&](int x, int y) {
            if (Tile* t = GetTile(x, y); t && t != d) line.push_back(t);
            if (Tile* c = GetCachedTile(x, y)) line.push_back(c);
        };
        switch (d->blockFacing) {
        case kRight: for (int x = d->x; x < m_width; ++x) add(x, d->y); break;
        case kLeft: for (int x = 0; x < d->x; ++x) add(x, d->y); break;
        case kTop: for (int y = 0; y < d->y; ++y) add(d->x, y); break;
        default: for (int y = d->y; y < m_height; ++y) add(d->x, y); break;
        }
        ExplodeTiles(ExplosionData{line, ExplosionType::Bomb, {}, false});
        ApplyGravity(0.6f);
        PlaySound("hairdryer");
        DoActionDelay(kCountReset, [ref] {
            if (Tile* t = ref.Get()) t->collectNum = t->collectShown = 0;
        });
    });
    DoActionDelay(kAttackStart + kAttackLength, [this, ref] {
        if (Tile* d = ref.Get()) d->attacking = false;
        if (--attackingHairdryers < 1) {
            attackingHairdryers = 0;
            needCheckFinish = true;
        }
    });
}

} // namespace brindle
