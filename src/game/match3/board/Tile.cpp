/*
 * Implements a piece's drawn movement and the pool that recycles pieces. A piece leaves the pool
 * with default fields and its old generation, and a return raises that generation so earlier
 * TileRefs read as empty. Movement is started by MoveTo and then stepped by AdvanceMotion or cut
 * short by CompleteMove.
 */
#include "game/match3/board/Tile.h"

#include <algorithm>

namespace brindle {

PuzzleBoosterType Tile::GetPuzzleBoosterType() const {
    switch (kind) {
    case TileKind::Rocket:
        return direction == RocketDirection::Horizontal ? PuzzleBoosterType::BoardHorizontalBomb : PuzzleBoosterType::BoardVerticalBomb;
    case TileKind::Bomb: return PuzzleBoosterType::BoardRoundBomb;
    case TileKind::Firework: return PuzzleBoosterType::BoardFirework;
    case TileKind::Rainbow: return PuzzleBoosterType::BoardRainbow;
    default: return PuzzleBoosterType::None;
    }
}

// Copies the direction, so a rocket's direction must be set before this call.
void Tile::Init() {
    holidyGift = HolidayGiftType::None;
    needCalcExplode = true;
    canShowExplosionFx = true;
    initDirection = direction;
}

// A zero or negative time places the piece at once, which also keeps AdvanceMotion from dividing
// by zero.
void Tile::MoveTo(Vec2 to, float seconds) {
    if (seconds <= 0.f) {
        position = to;
        m_motionActive = false;
        return;
    }
    m_motionFrom = position;
    m_motionTo = to;
    m_motionTime = 0.f;
    m_motionDuration = seconds;
    m_motionActive = true;
}

void Tile::CompleteMove() {
    if (!m_motionActive) return;
    position = m_motionTo;
    m_motionActive = false;
}

void Tile::AdvanceMotion(float dt) {
    if (!m_motionActive) return;
    m_motionTime += dt;
    // Capped at 1 so a long frame cannot overshoot: with a duration of 0.2, two steps of 0.15 give
    // 0.75 and then 1.
    const float t = std::min(1.f, m_motionTime / m_motionDuration);
    position = m_motionFrom + (m_motionTo - m_motionFrom) * t;
    if (t >= 1.f) m_motionActive = false;
}

Tile* TilePool::GetObject(TileKind kind) {
    Tile* tile = nullptr;
    if (!m_free.empty()) {
        tile = m_free.back();
        m_free.pop_back();
    } else {
        m_all.push_back(std::make_unique<Tile>());
        tile = m_all.back().get();
    }
    // Saved across the wipe below. If it fell back to 0, a TileRef from an earlier life could
    // match the reused piece.
    const uint32_t generation = tile->m_generation;
    *tile = Tile{};
    tile->m_generation = generation;
    tile->kind = kind;
    tile->m_active = true;
    return tile;
}

void TilePool::ReturnObject(Tile* tile) {
    // A second return stops here; otherwise the piece would be in the free list twice and be
    // handed out to two holders.
    if (!tile || !tile->m_active) return;
    tile->m_active = false;
    ++tile->m_generation;
    tile->hasPath = false;
    tile->newCandyProtected = false;
    tile->fxBgShown = false;
    tile->m_motionActive = false;
    m_free.push_back(tile);
}

void TilePool::Reset() {
    // The free list is taken from its back, so returning in reverse makes the first made of these
    // pieces the next one out.
    for (auto it = m_all.rbegin(); it != m_all.rend(); ++it) ReturnObject(it->get());
}

int TilePool::ActiveCount() const {
    return int(std::count_if(m_all.begin(), m_all.end(), [](const auto& t) { return t->m_active; }));
}

} // namespace brindle
