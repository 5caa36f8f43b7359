// The offers of single products: the recommended pack's dialog (forms 10661 to 10663, one class
// in three looks) with its product's rewards, time left and price, and the ladder's gift pack
// dialog (form 10014), which opens the chest of the activity's look and lays the rewards out in
// two rows under the ladder's time left.
#pragma once

#include "game/ui/BaseDialog.h"
#include "game/ui/widgets/SlotList.h"

#include "engine/routine/Routine.h"

#include <memory>
#include <string>
#include <vector>

namespace brindle {

class DRActivityInfo;
class DRItemIAP;
class RewardItemOne;
class SmallRewardItem;
struct RigNotice;

class IAPPackDialog : public BaseDialog {
public:
    IAPPackDialog();
    std::string_view TypeName() const override { return "IAPPackDialog"; }

protected:
    void OnInit(const UserData& userData) override;
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    void RefreshTime();
    void OnClick_BuyBtn();
    Routine Countdown();
    std::shared_ptr<const DRItemIAP> m_iap;
    SlotList<SmallRewardItem> m_rewardSlot;
};

// One look of the ladder's gift pack dialog.
struct PackSkin {
    int ActivityId = 0;
    bool topTag = false;
    std::string GiftSkin;
    std::string PeopleSkin;
    std::string StrTitle;
    std::string LocalizationKey;
};

class RecommendedPackDialog : public BaseDialog {
public:
    static constexpr int FormId = 10014;

    RecommendedPackDialog();
    std::string_view TypeName() const override { return "RecommendedPackDialog"; }

    std::vector<PackSkin> m_PackSkins;
    const PackSkin* FindPackSkin(int activityId) const;
    // How many of n rewards stand in the first row.
    static int GetFirstCount(int totalCount);

protected:
    void OnInit(const UserData& userData) override;
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    void DisableAll();
    void RefreshTime();
    void InstanceRewards();
    void OnRigEvent(const RigNotice& notice);
    void OnClick_PlayBtn();
    Routine Countdown();
    std::shared_ptr<const DRActivityInfo> m_ActivityInfo;
    std::shared_ptr<const DRItemIAP> m_ItemIAP;
    const PackSkin* currentPackSkin = nullptr;
    SlotList<RewardItemOne> layout1List, layout2List;
    int m_rigListener = -1;
};

} // namespace brindle
