// The chest dialog (form 10625): opens the player's chests of one kind one after another. Each
// chest is spent at its animation's "Effect" event, and what it held is drawn and owed in that
// same commit, so a kill mid-run pays every opened chest once and keeps the rest held. A single
// chest's claim flies and pays its owe; a run of several hands everything drawn, with the owes,
// to the claim dialog through "ClaimCB". An advert gives one more violet chest, which ends the
// run at the next tap.
#pragma once

#include "game/playerdata/Grants.h"
#include "game/tables/ItemData.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/FlyParams.h"

#include "engine/routine/Routine.h"

#include <functional>
#include <string>
#include <vector>

namespace brindle {

struct RigNotice;

class ClaimChestDialog : public BaseDialog {
public:
    // Everything drawn in a run and the comma-separated ids of the owes that pay it.
    using ClaimCallback = std::function<void(const std::vector<ItemData>&, const std::string&)>;

    static constexpr int FormId = 10625;
    static constexpr int kExtraChest = 402;
    static constexpr int kOpenSound = 2008;
    static constexpr float kFirstSoundDelay = 0.6f;
    static constexpr float kNextSoundDelay = 0.1f;
    static constexpr float kSettleSeconds = 0.2f;
    static constexpr std::string_view kAdPlacement = "gm_rv_giftbox_open_one_more_box";

    ClaimChestDialog();
    std::string_view TypeName() const override { return "ClaimChestDialog"; }

    // The chest rig's skin of a chest item.
    static std::string_view SkinOf(int chestId);
    static std::string_view EffectOf(int chestId);

    bool IsOpening() const { return isOpening; }
    bool IsClaimed() const { return isClaimed; }
    bool HasMultiChest() const { return hasMultiChest; }
    const std::vector<ItemData>& RewardsFinal() const { return m_RewardsFinal; }
    const std::vector<GrantId>& Owes() const { return m_grants; }

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;
    void OnClickMask(Node& obj) override;
    virtual void RigEventHandler(const RigNotice& notice);

private:
    Routine OpenChest();
    Routine PlaySoundLater(float delay);
    void OnEffect();
    void OnAdBuy();
    std::string OweIds() const;
    static void FlyDone(Ref<ClaimChestDialog> self, GrantId grant);

    std::vector<ItemData> m_RewardsFinal;
    std::vector<ItemData> m_Rewards;
    std::vector<FlyObject> m_RewardGos;
    std::vector<GrantId> m_grants;
    bool isClaimed = false;
    bool isOpening = false;
    int chestId = 0;
    ClaimCallback claimCB;
    bool isFirstTime = true;
    bool hasMultiChest = false;
    bool isFromAd = false;
    int m_rigListener = -1;
};

} // namespace brindle
