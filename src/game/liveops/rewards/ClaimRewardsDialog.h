// The dialog through which nearly every free reward is shown, flown and credited (form 10613):
// the reward list under a ribbon, an optional medal bonus flying into the gem or coin count, then
// one tap on the backdrop flies the icons to the dialog's own currency bar, credits the items once
// and closes. What it pays is owed before anything flies: an opener that already owes names its
// owes in "Grant" and the dialog adopts them (a close before the tap pays them too); without one
// the tap itself owes the list, so a kill mid-flight still pays it once.
#pragma once

#include "game/playerdata/Grants.h"
#include "game/tables/ItemData.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/FlyParams.h"

#include "engine/routine/Routine.h"

#include <functional>
#include <optional>
#include <vector>

namespace brindle {

class HomeTopBar;
class RewardItemOne;
class RewardListPanel;
class RigRenderer;
class UIEffectLoader;
struct RigNotice;

class ClaimRewardsDialog : public BaseDialog {
public:
    static constexpr int FormId = 10613;
    static constexpr int kClaimSound = 2001;
    static constexpr int kRibbonSound = 2036;
    static constexpr int kBonusSound = 2008;
    static constexpr int kCashItem = 27;
    static constexpr float kIconSecondsToClose = 0.1f;
    static constexpr int kFireworksAtLeast = 3;
    // The panel's room around its list: the ribbon above it, the margins below.
    static constexpr float kPanelAroundList = 240.f;

    ClaimRewardsDialog();

    bool IsClaimed() const { return isClaimed; }
    bool ShowFinished() const { return showFinished; }
    const std::vector<ItemData>& Rewards() const { return m_Rewards; }
    const std::vector<FlyObject>& RewardGos() const { return m_RewardGos; }
    const std::vector<GrantId>& AdoptedGrants() const { return m_adopted; }
    // Seconds from the tap to the close: a tenth of a second per coin or energy icon.
    static float CloseDelayOf(const std::vector<FlyObject>& flies);
    // What is left of that delay once the credit lands `sinceTap` seconds after the tap: the
    // flight already spent part of it, so a long swarm never leaves an empty panel behind.
    static float CloseWaitAfterCredit(float delay, float sinceTap);

    // The owes a bag names under "Grant": a comma-separated text, one id or a list of ids.
    static std::vector<GrantId> GrantsOfBag(const GuiParams& bag);

protected:
    void OnInit(const UserData& userData) override;
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;
    void OnClickMask(Node& obj) override;
    // Every opening sets its rewards, cells, titles, ribbon and state again, so the dialog keeps
    // its tree for the next claim (not the medal dialog built on it, which has state of its own).
    bool OpensFreshInItsTree() const override;
    virtual void RigEventHandler(const RigNotice& notice);

    std::vector<ItemData> m_Rewards;
    std::vector<FlyObject> m_RewardGos;

private:
    struct Bonus {
        int amount = 0;
        int medal = 0;
        int item = 0;   // 2 gems, 3 coins
    };
    // Where a shown reward came from when the dialog adopted owes.
    struct Origin {
        GrantId grant = Grants::kNone;
        size_t index = 0;
    };

    void ReadRewards(const GuiParams* bag);
    void StartRibbon();
    void FitPanel();
    std::vector<Bonus> ComputeBonus(int sceneType) const;
    Routine BonusRoutine(std::vector<Bonus> steps);
    Routine MedalFly(Ref<RewardItemOne> cell, Bonus step);
    void AddBonus(int item, int amount);
    Routine Fireworks();
    Routine CloseAfterCredit(float delay);
    RewardItemOne* CellOf(int item) const;

    std::optional<ItemData> rewardDiamondData;
    std::optional<ItemData> rewardStarData;
    bool isClaimed = false;
    bool showFinished = true;
    bool hasCashReward = false;
    std::function<void()> claimCB;
    std::vector<Ref<UIEffectLoader>> fireworkVfxArr;

    bool m_adopting = false;
    std::vector<GrantId> m_adopted;
    std::vector<Origin> m_origins;
    int m_ribbonListener = -1;
    // Counts openings, so a flight of an earlier opening never closes a later one.
    int m_opening = 0;
    float m_panelHeight = 0.f;   // as the layout made it
    bool m_builtForce130 = false;   // the list's own setting, before an opening's item size
};

} // namespace brindle
