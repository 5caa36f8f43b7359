/*
 * Turns a makeover change into particle effects on the rig. A row chosen by body type and by start
 * or change leads to a pool prefab, and one copy is spawned for each of the row's anchors found in
 * the folder of the current pose. The PlayParticles overloads chain lookup, spawning and
 * activation, and the ByTable route differs in having no fallback row. A missing row, pool or
 * anchor just means fewer effects or none.
 */
#include "game/makeover/rig/SkinEffectHelper.h"

#include "game/makeover/rig/SkinBaseManager.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRChangeParticles.h"
#include "game/tables/rows/DRSkinInfo.h"
#include "game/tables/rows/DRPuzzlePoolInfo4Fx.h"

#include "engine/fx/FxPool.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Node.h"

namespace brindle {

namespace {
constexpr int kStartType = 0;
constexpr int kChangeType = 1;

// Spaces are kept and empty names count: "a,b" gives two names, "a," gives "a" and an empty one,
// and an empty text gives none.
std::vector<std::string> SplitNames(const std::string& text) {
    std::vector<std::string> names;
    std::string current;
    for (char c : text) {
        if (c == ',') {
            names.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty() || !names.empty()) names.push_back(current);
    return names;
}
} // namespace

std::shared_ptr<const DRChangeParticles> SkinEffectHelper::GetParticleInfo(const std::string& bodyType, bool isStart) {
    const auto* table = DataTables::Main().GetDataTable<DRChangeParticles>();
    if (!table) return nullptr;
    const int type = isStart ? kStartType : kChangeType;
    // The first match in table order wins, so a second row with the same body type and type is
    // never reached.
    for (const auto& row : table->GetAllDataRows())
        if (row->BodyType() == bodyType && row->Type() == type) return row;
    return nullptr;
}

std::vector<Node*> SkinEffectHelper::GetParticle(ZuvodaSkinManager& skinManager, const std::string& bodyType, bool isStart) {
    auto row = GetParticleInfo(bodyType, isStart);
    // The fallback keeps isStart, so a try-on never borrows the Default row of a real change.
    if (!row) row = GetParticleInfo(kDefault, isStart);
    return GetParticle(skinManager, row.get());
}

std::vector<Node*> SkinEffectHelper::GetParticleByTable(ZuvodaSkinManager& skinManager, const std::string& bodyType, bool isStart) {
    return GetParticle(skinManager, GetParticleInfo(bodyType, isStart).get());
}

std::vector<Node*> SkinEffectHelper::GetParticle(ZuvodaSkinManager& skinManager, const DRChangeParticles* info) {
    std::vector<Node*> effects;
    // A pool id below 1 marks a row without an effect.
    if (!info || info->FxPoolId() < 1) return effects;
    const auto pool = DataTables::Main().GetDataRow<DRPuzzlePoolInfo4Fx>(info->FxPoolId());
    if (!pool) return effects;
    // Read per call because the folder follows the pose. The call may also clamp the manager's
    // poseId.
    const std::string folder = skinManager.GetEffectPath();
    for (const std::string& anchorName : SplitNames(info->BodyPos())) {
        Node* anchor = skinManager.GetNode().Find(folder + anchorName);
        if (!anchor) continue;
        // A spawned copy plays at once and goes back to the effect pool once it has played.
        Node* effect = FxPool::Instance().Spawn(pool->Prefab(), &skinManager.GetNode());
        if (!effect) continue;
        UpdateParticleLayerId(*effect, heroLayerId);
        // The anchor's position is copied once, at spawn; nothing here moves the effect along if
        // the anchor moves later.
        effect->SetWorldPosition(anchor->WorldPosition());
        effects.push_back(effect);
    }
    return effects;
}

void SkinEffectHelper::UpdateParticleLayerId(Node& particle, int layerId) { particle.SetLayerRecursively(layerId); }

void SkinEffectHelper::PlayParticles(const std::vector<Node*>& particleList) {
    for (Node* effect : particleList) {
        // Null entries are tolerated, and an effect that is already active is left untouched.
        if (effect && !effect->ActiveSelf()) effect->SetActive(true);
    }
}

void SkinEffectHelper::PlayParticles(ZuvodaSkinManager& skinManager, const DRSkinInfo& skinInfo, bool isStart) {
    PlayParticles(skinManager, skinInfo.BodyType(), isStart);
}

void SkinEffectHelper::PlayParticles(ZuvodaSkinManager& skinManager, const std::string& bodyType, bool isStart) {
    PlayParticles(GetParticle(skinManager, bodyType, isStart));
}

void SkinEffectHelper::PlayParticlesByTable(ZuvodaSkinManager& skinManager, const std::string& bodyType, bool isStart) {
    PlayParticles(GetParticleByTable(skinManager, bodyType, isStart));
}

} // namespace brindle
