// The exchange event's screen (form 10065): the character in the pieces bought so far, the list
// of what her tokens buy with their prices, a bar of pieces worn with its milestone boxes, the
// time left and the token counter. A tap on an affordable piece pays and flies it onto her; the
// last piece grants her outfit, plays the reveal and hands over to the finish dialog.
#pragma once

#include "game/home/CasualCurrencyGroup.h"
#include "game/tables/ItemData.h"
#include "game/ui/GuiForm.h"
#include "game/ui/widgets/SlotList.h"

#include "engine/tween/Tween.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace brindle {

class DRChangeNpcGift;
class DRNPCGift;
class DROp9Info;
class Image;
class NpcGiftMainForm;
class NpcHeroHelper;
class NpcPosHelper;
class NpcRevealHelper;

// One cell of the list: the piece's picture on the event's frame, its price or the worn mark.
class NpcGiftItem : public Component {
public:
    std::string_view TypeName() const override { return "NpcGiftItem"; }
    void AttachParent(NpcGiftMainForm& form, CasualCurrencyGroup* topbar, Node* hero, NpcPosHelper* posHelper,
                      std::shared_ptr<const DRChangeNpcGift> npcInfo);
    // Fills the cell for one row; `exchange` dresses the figure, `updateRightBar` rebuilds the list.
    void SetData(std::shared_ptr<const DRNPCGift> info, std::function<void(const ItemData&)> exchange,
                 std::function<void()> updateRightBar);
    const std::shared_ptr<const DRNPCGift>& Info() const { return m_info; }

private:
    void OnTap();
    void OnExchanged(int type);

    Ref<NpcGiftMainForm> m_Form;
    Ref<CasualCurrencyGroup> m_CasualCurrency;
    Ref<Node> m_HeroTf;
    Ref<NpcPosHelper> m_PosHelper;
    std::shared_ptr<const DRChangeNpcGift> m_NpcInfo;
    std::shared_ptr<const DRNPCGift> m_info;
    std::function<void(const ItemData&)> m_exchange;
    std::function<void()> m_updateRightBar;
    bool m_cannot = false;
};

class NpcGiftMainForm : public GuiForm {
public:
    static constexpr int FormId = 10065;
    static constexpr int kCurrencyPool = 12004;
    static constexpr int kExplainForm = 10068;
    static constexpr int kFinishForm = 10069;
    static constexpr int kNotEnoughForm = 11022;
    static constexpr int kClaimForm = 10613;
    static constexpr float kBarWidth = 483.7f;
    static constexpr float kRevealDelay = 1.f;
    static constexpr float kTopBand = 320.f;      // under the cover's bar: title, tokens, time
    static constexpr float kBottomBand = 560.f;   // the line, the bar and the cards
    static constexpr float kStageHeight = 600.f;
    static constexpr float kMinStageScale = 0.7f;
    static constexpr float kMaxStageScale = 1.35f;

    NpcGiftMainForm();
    std::string_view TypeName() const override { return "NpcGiftMainForm"; }

    bool isExchanging = false;
    int ActivityId() const { return activityId; }
    void UpdateRightBar(int actId);
    void UpdateProcessBar(int actId);
    void RefreshTime();
    // The claimable milestone: the first unclaimed in order whose count is reached.
    void GetCurTaskSlotReward();
    bool CanClaimReward() const { return taskIndex != -1 && curTaskSlotReward.has_value(); }
    void ShowRewardDialog();
    // The cell of a row in the list (scripts and tests point at it).
    NpcGiftItem* CellOf(int itemId) const;

protected:
    void OnInit(const UserData& userData) override;
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    void OnClick_CloseBtn();
    void FitMiddle();
    void UpdateTopBar();
    void UpdateUI();
    void GetTaskSlotReward();
    void Complete();
    Routine IPlayBgm(int bgmId);
    Routine IPlayReveal();
    Routine RefreshEverySecond();

    NpcHeroHelper* heroHelper() const;
    NpcRevealHelper* revealHelper() const;

    Ref<CasualCurrencyGroup> m_CasualCurrency;
    SlotList<NpcGiftItem> m_SlotNpcgift;
    int activityId = 0;
    std::shared_ptr<const DRChangeNpcGift> npcInfo;
    std::shared_ptr<const DROp9Info> op9Info;
    Ref<NpcPosHelper> heroPosHelper;
    int originBgmId = 0;
    std::optional<std::vector<ItemData>> curTaskSlotReward;
    std::map<int, std::vector<ItemData>> taskRewards;
    int taskIndex = -1;
    SequenceHandle sequence;
    TweenHandle nextFillPulse;
    bool m_completing = false;
};

} // namespace brindle
