// The medal skills. Owning a skill medal (items 201 to 230: ten families of three levels) raises
// the experience, gems or coins a game pays in one kind of scene, or lowers a gem price there.
// The features that pay or charge ask here and apply the answer themselves. Ownership is read at
// every call, so a medal gained or spent counts at once.
#pragma once

#include "game/core/Singleton.h"
#include "game/ui/RouterManger.h"

#include <memory>
#include <vector>

namespace brindle {

class DRSkillInfo;

enum class SkillType : int { EXP = 1, DIAMOND_DISCOUNT = 2, DIAMOND_REWARD_MORE = 3, STAR_REWARD_MORE = 4 };

class SkillManager : public Singleton<SkillManager> {
public:
    static constexpr int kFirstMedal = 201;
    static constexpr int kLastMedal = 230;
    static constexpr int kLevelStep = 10;

    static bool IsSkillMedal(int itemId) { return itemId >= kFirstMedal && itemId <= kLastMedal; }

    // Takes the skill table from the loaded design data (after every table load).
    void Init();

    // 0 to 3: the highest level of the family the player owns (the family's base id, 201-210).
    int GetMedalLevel(int medalId) const;
    // The item id of that highest level, or 0 when the player owns none.
    int GetMaxMedalId(int medalId) const;
    // ceil((Buff + 1) x num) in single precision with the first skill row of that type and level;
    // num itself below level 1, or when the table has no such row.
    int GetNumBySkill(int num, SkillType type, int lv) const;

    int GetRewardExp(int num, SceneType sceneType) const;
    int GetRewardDiamond(int num, SceneType sceneType) const;
    int GetRewardStar(int num, SceneType sceneType) const;
    int GetCostDiamond(int num, SceneType sceneType) const;

    // The skill row a medal's item row names, or none.
    static std::shared_ptr<const DRSkillInfo> SkillOfMedal(int medalId);

private:
    std::shared_ptr<const DRSkillInfo> FindSkill(SkillType type, int lv) const;
    int Boost(int num, SkillType type, int family) const;

    std::vector<std::shared_ptr<const DRSkillInfo>> _AllSkills;
};

} // namespace brindle
