// The player's grade and the experience towards the next one: match-3 scores add experience, and
// when it reaches what the next grade asks for, the grade rises by one and that grade's rewards
// are owed to the player in the same commit, so that the grade-up dialog, a quit or the next
// start pays them exactly once. The last grade of the table is never passed.
#pragma once

#include "game/core/Singleton.h"
#include "game/playerdata/Grants.h"

#include <functional>
#include <memory>
#include <string>

namespace brindle {

class DRGradeInfo;

// Where experience was earned; the medal skills raise some of them.
enum class ExpSceneType : int { OTHER = 0, NORMAL_MATCH = 1, COOP_MATCH = 2, PVP_MATCH = 3, HighScore = 4, Rush60 = 5 };

class GradeManager : public Singleton<GradeManager> {
public:
    static constexpr float kBarAnimationSeconds = 1.2f;
    static constexpr std::string_view kRoute = "dlg/user/upgrade";
    static constexpr std::string_view kNormalType = "Normal";
    static constexpr std::string_view kGrantSource = "user_upgrade";

    static std::shared_ptr<const DRGradeInfo> GetGradeInfo(int grade);
    std::shared_ptr<const DRGradeInfo> GetCurGradeInfo() const;
    std::shared_ptr<const DRGradeInfo> GetNextGradeInfo() const;
    bool WillUpgrade(int finalScore) const;
    void AddExp(int expNum, ExpSceneType sceneType, bool anim);
    void AddExpAndCheckUpgrade(int expNum, ExpSceneType sceneType, bool anim, std::function<void()> complete, int medalId);
    // Raises the grade by one when the experience allows; true when it did.
    bool CheckAndUpgrade(std::function<void()> onUpgradeCompleted);

    // The tag of the owe a grade-up makes, which the grade-up dialog adopts by its "To" grade.
    static std::string GrantTag(int grade) { return "grade." + std::to_string(grade); }
    // The route of the grade-up dialog, naming the owe it pays.
    static std::string GetDlgUserUpgradeURL(std::string_view type, int fromGrade, int toGrade, GrantId grant);
};

} // namespace brindle
