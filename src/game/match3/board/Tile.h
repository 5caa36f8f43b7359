// A board piece: a candy, a special piece or a blocker standing in one cell. Pieces are plain
// records the board controller owns through its pools; the board view draws them. A piece held
// across a wait is held through a TileRef, which reads as empty once the piece went back to its
// pool (every return bumps the piece's generation).
#pragma once

#include "game/match3/board/BoardTypes.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brindle {

class Tile;

enum class TileKind { Candy, Shifting, Rocket, Bomb, Firework, Rainbow, SpecialBlock, MovableBlock, Gatherer, Droppable };

// The timed fall path of one piece: cell positions to visit, each step a little faster.
struct TilePath {
    std::vector<Vec2> path;
    std::vector<MoveDirection> directions;
    float delay = 0.f;
    bool isNewTile = false;
    bool isFinish = false;
    int currentIndex = -1;
    float currentTime = 0.f;
    float currentDuration = 0.f;
    Vec2 stepFrom{0.f};

    void Reset() {
        path.clear();
        directions.clear();
        isNewTile = false;
        isFinish = false;
        currentIndex = -1;
        currentTime = 0.f;
        currentDuration = 0.f;
    }
};

class Tile {
public:
    TileKind kind = TileKind::Candy;
    PuzzleColor color = PuzzleColor::Blue;
    RocketDirection direction = RocketDirection::Horizontal;
    RocketDirection initDirection = RocketDirection::Horizontal;
    int blockType = 0;   // the SpecialBlockType or MovableBlockType of a blocker
    int x = -1, y = -1;

    // Special pieces (Part of every BoosterTile).
    bool newCandyProtected = false;
    bool canShowExplosionFx = true;
    bool needCalcExplode = true;
    bool isExploded = false;          // rainbow: a rainbow combo started on it
    bool generateByBooster = false;   // rainbow: placed directly rather than made by a match
    bool fxBgShown = false;
    bool Accumulate = false;          // busy in a combo; cannot be picked up
    bool destructable = true;
    bool isBreaking = false;          // a blocker took its one hit until the next gravity end
    int blockFacing = 0;              // a hairdryer's facing: left 0, right 1, top 2, bottom 3
    int collectNum = 0;               // candies a hairdryer holds
    int collectShown = 0;             // of those, the ones that have landed in it
    bool attacking = false;
    bool hasEffected = false;         // a ring box opened during this move
    int layer = 0;                    // layers or charge left (phonograph, book box, note)
    bool spawning = false;            // a phonograph or book box is sending its pieces out
    bool triggered = false;           // an emptied book box throws at the next turn end
    int palette = -1, paletteSlot = 0;   // an eye-shadow pan: its case and slot
    int owner = -1;                   // the object over several cells this cell belongs to
    HolidayGiftType holidyGift = HolidayGiftType::None;   // the NPC gift token it carries

    // Drawing.
    Vec2 position{0.f};
    bool visible = true;
    float scale = 1.f;
    int sortingOrder = 10;
    std::string lastTrigger;   // the last animator trigger the board sent ("Pressed", "Falling", ...)
    int hintDirection = 0;

    // Falling.
    bool hasPath = false;
    TilePath path;
    float lastFallAnimTime = -1.f;

    bool IsActive() const { return m_active; }
    uint32_t Generation() const { return m_generation; }

    bool IsPuzzle() const { return kind == TileKind::Candy || kind == TileKind::Shifting; }
    bool IsBooster() const { return kind == TileKind::Rocket || kind == TileKind::Bomb || kind == TileKind::Firework || kind == TileKind::Rainbow; }
    bool IsSpecialBlock() const { return kind == TileKind::SpecialBlock; }
    bool CanClickExplode() const { return kind == TileKind::Rocket || kind == TileKind::Bomb || kind == TileKind::Firework; }
    // A special piece's booster of the same effect.
    PuzzleBoosterType GetPuzzleBoosterType() const;
    // Fresh state each time the piece enters the board.
    void Init();

    // Movement for drawing: straight to `to` over `seconds`.
    void MoveTo(Vec2 to, float seconds);
    void CompleteMove();
    void AdvanceMotion(float dt);
    bool IsMoving() const { return m_motionActive; }

private:
    friend class TilePool;
    bool m_active = false;
    uint32_t m_generation = 0;
    bool m_motionActive = false;
    Vec2 m_motionFrom{0.f}, m_motionTo{0.f};
    float m_motionTime = 0.f, m_motionDuration = 0.f;
};

// A piece held across a wait: empty once the piece went back to its pool.
class TileRef {
public:
    TileRef() = default;
    TileRef(Tile* tile) : m_tile(tile), m_generation(tile ? tile->Generation() : 0) {}
    Tile* Get() const { return m_tile && m_tile->IsActive() && m_tile->Generation() == m_generation ? m_tile : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

private:
    Tile* m_tile = nullptr;
    uint32_t m_generation = 0;
};

// The board's pieces, made once and reused. A return is idempotent.
class TilePool {
public:
    Tile* GetObject(TileKind kind);
    void ReturnObject(Tile* tile);
    // Every active piece back, last made first.
    void Reset();
    int ActiveCount() const;

private:
    std::deque<std::unique_ptr<Tile>> m_all;
    std::vector<Tile*> m_free;
};

} // namespace brindle
