// The win dialog of a normal level (form 10622): the heroine cheers with the run's stars, then the
// reward steps run one after another (the gem multiplier an advert pays, the gem medal's bonus,
// a hard level's first-win gems) and the claim flies the rewards to the currency bar and pays
// them, going home or on to the next level as the level row says. What it pays was owed when the
// result was stored; every step that changes the gems rewrites that owe.
#pragma once

#include "game/playerdata/Grants.h"
#include "game/tables/ItemData.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/FlyParams.h"
#include "engine/routine/Routine.h"

#include <deque>
#include <vector>

namespace brindle {

struct RigNotice;

enum class LevelFinishState { Tap2Get = 0, SpinDiamond = 1, Collect = 2, ExtraGems = 3, MedalGems = 4, ZidorSlot = 5 };

class LevelFinishDialog final : public BaseDialog {
public:
    static constexpr int FormId = 10622;
    static constexpr float kArrowReach = 236.f;
    static constexpr float kCancelDelay = 3.f;
    static constexpr float kArrowStartDelay = 0.5f;

    LevelFinishDialog();

    // The multiplier where the arrow stands: 3 at the centre, 1.2 at the edges.
    static float MultiplierAt(float x);
    // The gems a multiplier makes of a count, truncated.
    static int Multiplied(int gems, float multiplier) { return int(float(gems) * multiplier); }
    // The steps of a win, in order: the advert offer from its level on, the first win's bonuses, the claim.
    static std::deque<LevelFinishState> BuildFlow(int level, bool firstWin, bool gemMedal, int extraGems, bool collect, bool slot = false);

    int Gems() const;
    bool IsClaimed() const { return isClaimed; }

    // The tunable names of the cheer: its skins and animations.
    std::string cheerSkin = "Zezar01";
    std::string cheerSkinEvening = "Zezar02";
    std::string showAnim = "Show_happy_New";
    std::string idleAnim = "Idle_happy_New";

protected:
    void OnInit(const UserData& userData) override;
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    void RunNextStep();
    void HideStepParts();
    Routine CollectStep();
    void FlyTaskReward(const ItemData& reward, Node* from);
    void StartSpin();
    Routine SpinCancelLater();
    Routine SpinArrowLater();
    Routine DoubleThenNext();
    Routine BonusStep(std::string badgeTag, int bonus);
    Routine NextAfter(float seconds);
    // The slot ladder filled and shown; with `play` its bar moves on and the next step follows.
    void ShowSlotLadder(bool play);
    void SetGems(int gems);
    void Reamend();
    void OnDoubleAd();
    void OnCheerNotice(const RigNotice& notice);
    void Claim();
    Routine NextLevelClaim(int score);
    Routine NextLevelEnd();
    Routine HomeEnd();
    void StartCheer();
    void ShowStars();

    std::vector<ItemData> m_Rewards;
    std::vector<FlyObject> m_RewardGos;
    std::deque<LevelFinishState> m_LevelFlow;
    int levelId = 0;
    int finalScore = 0;
    int starCount = 0;
    int extraGems = 0;
    bool firstWin = false;
    bool m_slotVariant = false;   // the match event runs its slot ladder
    float spinOffsetX = -kArrowReach;
    float m_spinTime = 0.f;
    bool m_spinning = false;
    float m_multiplier = 1.2f;
    bool isClaimed = false;
    bool m_adShowing = false;
    GrantId m_grant = Grants::kNone;
    GuiParamsDelegate back2MainCB, nextLevelCB;
    int m_cheerListener = -1;
    int m_opening = 0;
};

} // namespace brindle
