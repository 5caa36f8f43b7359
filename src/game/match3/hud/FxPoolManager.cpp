/*
 * Resolves pool ids and group kinds to effect names through the data tables, then spawns tinted
 * copies. Group lookups find an id and pass it to the id lookup, whose cache they share. An empty
 * optional means no effect, and `Spawn` accepts it, so callers can pass a lookup's answer straight
 * on.
 */
#include "game/match3/hud/FxPoolManager.h"

#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRPuzzlePoolGroup4Fx.h"
#include "game/tables/rows/DRPuzzlePoolInfo4Fx.h"
#include "engine/fx/FxPool.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Node.h"

namespace brindle {

namespace {
constexpr std::string_view kNoEffect = "None";
} // namespace

FxPoolManager& FxPoolManager::Check() {
    static FxPoolManager manager;
    return manager;
}

std::optional<std::string> FxPoolManager::GetObjectPoolById(int poolId) {
    if (auto cached = m_pools.find(poolId); cached != m_pools.end()) return cached->second;
    std::optional<std::string> effect;
    if (auto row = DataTables::Main().GetDataRow<DRPuzzlePoolInfo4Fx>(poolId); row && row->Prefab() != kNoEffect && !row->Prefab().empty())
        effect = row->Prefab();
    // "None" and a missing row are cached too, so the table is read once per id.
    m_pools[poolId] = effect;
    return effect;
}

// The first row of the wanted type decides, and `typeIdx` is the position in its pool list. This
// scan runs on every call; only the final id lookup is cached.
std::optional<std::string> FxPoolManager::GetObjectPoolGroupByType(int groupType, int typeIdx) {
    const auto* table = DataTables::Main().GetDataTable<DRPuzzlePoolGroup4Fx>();
    if (!table || typeIdx < 0) return std::nullopt;
    for (const auto& row : table->GetAllDataRows()) {
        if (row->Type() != groupType) continue;
        if (typeIdx >= int(row->Pools().size())) return std::nullopt;
        return GetObjectPoolById(row->Pools()[size_t(typeIdx)]);
    }
    return std::nullopt;
}

std::optional<std::string> FxPoolManager::GetSpecialBlockExplosion(SpecialBlockType type) {
    // The garland has a pool id of its own and bypasses the group table.
    if (type == SpecialBlockType::Garland) return GetObjectPoolById(kGarlandPool);
    return GetObjectPoolGroupByType(SpecialBlocks, int(type));
}

Node* FxPoolManager::Spawn(const std::optional<std::string>& effect, Node* parent, Vec3 world, Color tint) {
    if (!effect) return nullptr;
    Node* copy = FxPool::Instance().Spawn(*effect, parent);
    if (!copy) return nullptr;
    copy->SetWorldPosition(world);
    std::vector<ParticleSystem*> systems;
    copy->GetComponentsInChildren(systems, true);
    // Copies are reused, so the colour is set even for the default white; otherwise a copy could
    // keep its previous tint.
    for (ParticleSystem* system : systems) system->SetColor(tint);
    return copy;
}

} // namespace brindle
