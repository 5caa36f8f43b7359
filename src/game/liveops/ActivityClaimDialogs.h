// Three small reward dialogs of the live-ops layer: the invitation to the core-player group
// (form 10633), the claim of an activity-unlocking item, in practice the piggy bank's (10631),
// and the returning player's daily gift (11020).
#pragma once

#include "game/playerdata/Grants.h"
#include "game/tables/ItemData.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/FlyParams.h"

#include <functional>
#include <vector>

namespace brindle {

class WeWantUDialog : public BaseDialog {
public:
    static constexpr int FormId = 10633;
    WeWantUDialog();
    std::string_view TypeName() const override { return "WeWantUDialog"; }

protected:
    void OnOpen(const UserData& userData) override;
};

class ClaimActDialog : public BaseDialog {
public:
    static constexpr int FormId = 10631;
    static constexpr int kPiggyItem = 501;
    static constexpr int kPiggyActivity = 22;
    static constexpr int kFlyEffect = 31005;
    static constexpr float kFlySeconds = 0.45f;
    static constexpr float kAfterFly = 0.3f;
    static constexpr int kClaimSound = 2001;
    std::string_view TypeName() const override { return "ClaimActDialog"; }

protected:
    void OnOpen(const UserData& userData) override;
    void OnClickMask(Node& obj) override;

private:
    std::vector<ItemData> m_Rewards;
    std::vector<FlyObject> m_RewardGos;
    FlyObject m_RewardAct;
    bool isClaimed = false;
};

// One gift of the welcome back: its icon and count.
class WelcomeBackItem : public Component {
public:
    std::string_view TypeName() const override { return "WelcomeBackItem"; }
    void SetData(const ItemData& data);
    ItemData data;
};

class WelcomeBackDialog : public BaseDialog {
public:
    static constexpr int FormId = 11020;
    static constexpr std::string_view WelcomeBackReward1 = "WelcomeBackReward1";
    static constexpr std::string_view WelcomeBackReward2 = "WelcomeBackReward2";
    static constexpr float kFewSpacing = 14.f;
    static constexpr float kManySpacing = 6.f;
    static constexpr float kManyScale = 0.91f;
    WelcomeBackDialog();
    std::string_view TypeName() const override { return "WelcomeBackDialog"; }
    const std::vector<ItemData>& Rewards() const { return rewardList; }

protected:
    void OnOpen(const UserData& userData) override;

private:
    void OnClick_ClaimBtn();
    std::string rewardStr;
    std::vector<ItemData> rewardList;
    std::vector<Ref<WelcomeBackItem>> itemList;
    bool isAnimation = false;
};

} // namespace brindle
