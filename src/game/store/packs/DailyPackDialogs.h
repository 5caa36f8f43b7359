// The ladder's daily offers: the daily pack (form 10015), with a free gift, a gift for watching an
// advert and a product, and the treasure fest (form 10062), a chain of free and paid treasures
// taken strictly in order, six on show, the row sliding on as Toffee pushes it after each one.
#pragma once

#include "game/tables/ItemData.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/widgets/SlotList.h"

#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <functional>
#include <memory>
#include <vector>

namespace brindle {

class DRActivityInfo;
class DRItemIAP;
class DRTreasureFest;
class Image;
class Label;
class RewardItemOne;
class RigRenderer;
class UIEffectLoader;
struct RigNotice;

class DailyPackDialog : public BaseDialog {
public:
    static constexpr int FormId = 10015;
    static constexpr const char* kAdPlacement = "rv_free_daily_pack_R";

    DailyPackDialog();
    std::string_view TypeName() const override { return "DailyPackDialog"; }

protected:
    void OnInit(const UserData& userData) override;
    void OnOpen(const UserData& userData) override;

private:
    void Fill(SlotList<RewardItemOne>& list, const char* layoutTag, std::vector<ItemData> items);
    void RefreshButtons();
    void OnClick_BtnFree();
    void OnClick_BtnFreeAd();
    void OnClick_BtnPurchase();
    std::shared_ptr<const DRActivityInfo> m_ActivityInfo;
    std::shared_ptr<const DRItemIAP> m_ItemIAP;
    SlotList<RewardItemOne> freeList, freeAdList, purchaseList;
};

// One treasure of the fest: its rewards, its button (price or "Free"), the lock over a later one.
class TreasureCell : public Component {
public:
    std::string_view TypeName() const override { return "TreasureCell"; }

    Ref<RigRenderer> m_Rig;
    Ref<Node> m_RewardLayout;
    Ref<Node> m_BtnBuy;
    Ref<Node> LIAN;
    Ref<Label> m_TextFree;
    Ref<RewardItemOne> m_Reward;
    Ref<Image> m_Background;
    Ref<UIEffectLoader> vfx;

    void SetData(int index, std::shared_ptr<const DRTreasureFest> row, std::function<void(std::shared_ptr<const DRTreasureFest>)> onClick,
                 bool forceBlueBg);
    void ShowUnlock(bool show);
    Routine UnlockAnimation();
    void OnClick();
    const std::shared_ptr<const DRTreasureFest>& Treasure() const { return m_Treasure; }

private:
    void initSlot();
    SlotList<RewardItemOne> SlotRewards;
    bool m_slotReady = false;
    std::function<void(std::shared_ptr<const DRTreasureFest>)> m_OnClickCallback;
    int m_Index = 0;
    std::shared_ptr<const DRTreasureFest> m_Treasure;
    std::shared_ptr<const DRItemIAP> m_IAP;
    std::vector<ItemData> m_ItemRewards;
};

class TreasureFestDialog : public BaseDialog {
public:
    static constexpr int FormId = 10062;

    TreasureFestDialog();
    std::string_view TypeName() const override { return "TreasureFestDialog"; }

    bool IsPlayingAni() const { return m_IsPlayingAni; }

protected:
    void OnInit(const UserData& userData) override;
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    void RefreshUI(bool forceBlueBg = false);
    void OnClickTreasure(std::shared_ptr<const DRTreasureFest> row);
    void OnClick_CloseBtn();
    void OnRigEvent(const RigNotice& notice);
    void StartSlide();
    Routine AniReward();
    Routine Countdown();
    SlotList<TreasureCell> m_SlotTreasure;
    // The anchors the shown cards stand on, left to right (the children of "Anchors").
    std::vector<Ref<Node>> m_TempPAnchorPosition;
    std::shared_ptr<const DRActivityInfo> m_ActivityInfo;
    bool m_IsPlayingAni = false;
    bool m_pushed = false;
    int m_rigListener = -1;
};

} // namespace brindle
