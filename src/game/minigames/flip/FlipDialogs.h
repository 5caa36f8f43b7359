// The card game's dialogs around its board: the banner (form 10061) that gives the first ticket
// free and lets the first game in without one, and the finish dialog (form 10059) that shows
// what the cards paid, offers to multiply the gems for a rewarded advert and credits it all.
#pragma once

#include "game/minigames/common/BuyMiniGameBoosterDialog.h"
#include "game/playerdata/Grants.h"
#include "game/tables/ItemData.h"
#include "game/ui/BaseDialog.h"

#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"

#include <deque>
#include <optional>
#include <vector>

namespace brindle {

class CasualCurrencyGroup;
struct FlyObject;

class UIFlipGameBanner : public GuiForm {
public:
    static constexpr int kFormId = 10061;
    static constexpr int kFreeTicketMask = 1;
    static constexpr int kTicket = 532;
    static constexpr const char* kFreeTicketTag = "ticket.flip";
    UIFlipGameBanner();

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    void OnClickPlay();
    Ref<CasualCurrencyGroup> m_CasualCurrency;
};

enum class LevelFinishState { Tap2Get = 0, SpinDiamond = 1 };

class FlipFinishDialog : public BaseDialog {
public:
    static constexpr int kFormId = 10059;
    static constexpr float kArrowSpan = 236.f, kSweepSeconds = 1.1f, kArrowDelay = 0.5f, kCancelDelay = 3.f;
    static constexpr const char* kAdPlacement = "rv_casual_get_double_gems";
    FlipFinishDialog();

    std::vector<ItemData> m_Rewards;
    std::optional<size_t> rewardDiamondIndex;   // the gems entry of m_Rewards
    float spinOffsetX = -kArrowSpan;
    std::deque<LevelFinishState> m_LevelFlow;
    bool isClaimed = false;

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    void ShowState();
    void NextState();
    void StartArrow();
    void StopArrow();
    void OnClickAd();
    void OnClickGet();
    void ShowGems(int count);

    GrantId m_grant = Grants::kNone;
    std::vector<FlyObject> m_RewardGos;
    SequenceHandle m_arrow;
    bool m_watching = false;
};

// The card boosters' shop (form 10103): the same shop as the endless boosters'.
class BuyFlipBoosterDialog final : public BuyEndlessBoosterDialog {
public:
    std::string_view TypeName() const override { return "BuyFlipBoosterDialog"; }
};

} // namespace brindle
