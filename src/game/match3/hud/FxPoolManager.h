// The board's effects by pool id: "PuzzlePoolInfo4Fx" names each id's effect (or "None"), and
// "PuzzlePoolGroup4Fx" maps a group and a kind (a candy colour, a blocker, a cover, ...) to an id.
// Copies come from the engine's effect pool, which reuses them, so a cascade makes no new ones.
// Lookups are cached; a missing row or "None" answers no effect.
#pragma once

#include "game/match3/board/BoardTypes.h"
#include "engine/math/Math.h"

#include <map>
#include <optional>
#include <string>

namespace brindle {

class Node;

class FxPoolManager {
public:
    // Groups of "PuzzlePoolGroup4Fx".
    enum Group { Candies = 0, SpecialBlocks = 1, Covers = 2, MovableBlocks = 3, Elements = 4, Droppables = 5 };
    static constexpr int kGarlandPool = 67, kCollectedFxPool = 14, kCoinReachGoalPool = 28;

    // The single manager, made on first use.
    static FxPoolManager& Check();

    // The effect of a pool id; none for a missing row or "None".
    std::optional<std::string> GetObjectPoolById(int poolId);
    // The effect of a group's kind; none when the kind lies beyond the group's list.
    std::optional<std::string> GetObjectPoolGroupByType(int groupType, int typeIdx);
    std::optional<std::string> GetPuzzleExplosionPool(PuzzleColor color) { return GetObjectPoolGroupByType(Candies, int(color)); }
    std::optional<std::string> GetSpecialBlockExplosion(SpecialBlockType type);
    std::optional<std::string> GetCoverExplosion(CoverType type) { return GetObjectPoolGroupByType(Covers, int(type)); }
    std::optional<std::string> GetMovableBlockExplosion(MovableBlockType type) { return GetObjectPoolGroupByType(MovableBlocks, int(type)); }
    std::optional<std::string> GetElementExplosion(ElementType type) { return GetObjectPoolGroupByType(Elements, int(type)); }
    std::optional<std::string> GetDroppableBlockExplosion(DroppableBlockType type) { return GetObjectPoolGroupByType(Droppables, int(type)); }

    // A copy of an effect at a world point under `parent`, tinted; it returns by itself once played.
    static Node* Spawn(const std::optional<std::string>& effect, Node* parent, Vec3 world, Color tint = Color{1.f, 1.f, 1.f, 1.f});
    // Drops the cached answers (after a table reload).
    void OnReloadTable() { m_pools.clear(); }

private:
    std::map<int, std::optional<std::string>> m_pools;
};

} // namespace brindle
