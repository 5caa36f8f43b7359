/*
 * Scales reward and cost numbers by the medals the player owns. Each getter maps a scene to a
 * skill type and a medal family, the owned items give a level from 0 to 3, and the matching skill
 * row supplies the factor. Init has to load the rows first; until then no skill is found and
 * numbers pass through unchanged.
 */
#include "game/competitions/SkillManager.h"

#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRItem.h"
#include "game/tables/rows/DRSkillInfo.h"

#include <cmath>

namespace brindle {

namespace {

// Family base ids by what they raise and where.
constexpr int kExpNormal = 201, kGemsNormal = 202, kDiscountPvp = 203, kExpPvp = 204, kDiscountOutfit = 205,
              kExpCoop = 206, kCoinsPvp = 207, kGemsAlbum = 208, kGemsCoop = 209, kCoinsCoop = 210;

// Without a user proxy nothing counts as owned, so no bonus applies.
bool Owns(int itemId) {
    const UserProxy* user = ProxyManager::userProxy();
    return user && user->HasItem(itemId);
}

} // namespace

void SkillManager::Init() {
    // Cleared first so that a missing table leaves an empty list, not old rows.
    _AllSkills.clear();
    if (const auto* table = DataTables::Main().GetDataTable<DRSkillInfo>()) _AllSkills = table->GetAllDataRows();
}

int SkillManager::GetMedalLevel(int medalId) const {
    // Checked from the top down: owning the highest medal counts as level 3 even if the lower ones
    // are absent.
    if (Owns(medalId + 2 * kLevelStep)) return 3;
    if (Owns(medalId + kLevelStep)) return 2;
    if (Owns(medalId)) return 1;
    return 0;
}

int SkillManager::GetMaxMedalId(int medalId) const {
    const int level = GetMedalLevel(medalId);
    // Uses the same id spacing as GetMedalLevel: level 3 gives the base id plus two steps, and 0
    // means no medal is owned.
    return level == 0 ? 0 : medalId + (level - 1) * kLevelStep;
}

std::shared_ptr<const DRSkillInfo> SkillManager::FindSkill(SkillType type, int lv) const {
    for (const auto& row : _AllSkills)
        if (row->SkillType() == static_cast<int>(type) && row->Level() == lv) return row;
    return nullptr;
}

int SkillManager::GetNumBySkill(int num, SkillType type, int lv) const {
    if (lv < 1) return num;
    const auto skill = FindSkill(type, lv);
    if (!skill) return num;
    // Single precision, each step rounded on its own (the build forbids fused operations).
    const float factor = skill->Buff() + 1.f;
    const float product = factor * static_cast<float>(num);
    // Rounds up: a buff of 0.25 turns 10 into 12.5 and then 13. A discount needs a negative buff
    // in its row, as -0.25 turns 10 into 7.5 and then 8.
    return static_cast<int>(std::ceil(product));
}

int SkillManager::Boost(int num, SkillType type, int family) const { return GetNumBySkill(num, type, GetMedalLevel(family)); }

int SkillManager::GetRewardExp(int num, SceneType sceneType) const {
    switch (sceneType) {
    case SceneType::NORMAL_MATCH: return Boost(num, SkillType::EXP, kExpNormal);
    case SceneType::PVP_MATCH: return Boost(num, SkillType::EXP, kExpPvp);
    case SceneType::COOP_MATCH: return Boost(num, SkillType::EXP, kExpCoop);
    default: return num;
    }
}

int SkillManager::GetRewardDiamond(int num, SceneType sceneType) const {
    switch (sceneType) {
    case SceneType::NORMAL_MATCH: return Boost(num, SkillType::DIAMOND_REWARD_MORE, kGemsNormal);
    case SceneType::COOP_MATCH: return Boost(num, SkillType::DIAMOND_REWARD_MORE, kGemsCoop);
    case SceneType::ALBUM: return Boost(num, SkillType::DIAMOND_REWARD_MORE, kGemsAlbum);
    default: return num;
    }
}

int SkillManager::GetRewardStar(int num, SceneType sceneType) const {
    switch (sceneType) {
    case SceneType::PVP_MATCH: return Boost(num, SkillType::STAR_REWARD_MORE, kCoinsPvp);
    case SceneType::COOP_MATCH: return Boost(num, SkillType::STAR_REWARD_MORE, kCoinsCoop);
    // Scenes without a medal family keep the plain number.
    default: return num;
    }
}

int SkillManager::GetCostDiamond(int num, SceneType sceneType) const {
    // Costs take the same path as rewards; only the sign of the row's buff makes them smaller.
    switch (sceneType) {
    case SceneType::PVP_MATCH: return Boost(num, SkillType::DIAMOND_DISCOUNT, kDiscountPvp);
    case SceneType::CHANGE: return Boost(num, SkillType::DIAMOND_DISCOUNT, kDiscountOutfit);
    default: return num;
    }
}

// Reads the tables directly, so it works without Init. An unknown medal gives null.
std::shared_ptr<const DRSkillInfo> SkillManager::SkillOfMedal(int medalId) {
    const auto item = DataTables::Main().GetDataRow<DRItem>(medalId);
    return item ? DataTables::Main().GetDataRow<DRSkillInfo>(item->Skill()) : nullptr;
}

} // namespace brindle
