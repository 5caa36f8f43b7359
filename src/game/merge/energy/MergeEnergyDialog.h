// The energy shop (form 10609): three offer cells from the "MergeEnergy" table, energy for an
// advert, energy for gems at a price that doubles with every purchase of the day, and minutes of
// unlimited energy for money. The merge board, a level start and the top bar open it with a
// "PlayCB" the dialog calls with false when the player closes it. A player at 0 energy who has
// not had the guided gift gets the gem cell free once.
#pragma once
#include "game/ui/BaseDialog.h"
#include "game/ui/FlyParams.h"

#include "engine/object/Fields.h"
#include "engine/object/Ref.h"

#include <memory>
#include <vector>

namespace brindle {

class Button;
class CasualCurrencyGroup;
class DRMergeEnergy;
class Image;
class Label;
class MergeEnergyDialog;

enum class MergeEnergyType : int { Ad = 1, Diamond = 2, Iap = 3 };

class MergeEnergyCell : public Component {
public:
    BRINDLE_FIELDS(MergeEnergyCell);
    std::string_view TypeName() const override { return "MergeEnergyCell"; }
    Ref<Image> rewardImage;
    Ref<Image> diamondIcon;
    Ref<Label> m_RewardText;
    Ref<Label> m_Count;
    Ref<Button> button;
    MergeEnergyType mergeEnergyType = MergeEnergyType::Ad;

    std::shared_ptr<const DRMergeEnergy> dRMergeEnergy;
    int rewardCount = 0;
    int DiamondCost = 0;
    bool canClick = false;
    Ref<MergeEnergyDialog> mergeEnergyDialog;

    void OnInitMergeEnergyCell(std::shared_ptr<const DRMergeEnergy> row, MergeEnergyDialog& dialog);
    void OnRefreshUI();
    void OnClickButton();
    // The gem price of today's next purchase: the base doubled per purchase, capped.
    static int PriceOf(int baseCost, int boughtToday, int cap);
    // The bought or watched energy's flight: a few icons for the amount, as every reward flies.
    static FlyObject RewardFly(int energy, Ref<Node> from);

protected:
    void OnStart() override;

private:
    void GetReward(bool isnoAdd);
};

class MergeEnergyDialog : public BaseDialogUpdatePerSec {
public:
    static constexpr int FormId = 10609;
    static constexpr int adGoodsID = 5;
    static constexpr int kCurrencyBarAsset = 12004;
    MergeEnergyDialog();
    std::string_view TypeName() const override { return "MergeEnergyDialog"; }

    // A player short of energy who has not had the guided gift yet.
    static bool NeedGuide();
    CasualCurrencyGroup* casualCurrencyGroup() const;
    void RefreshUI();
    void CallPlay(bool played);

    bool noClose = false;

protected:
    void OnInit(const UserData& userData) override;
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    void OnClick_CloseBtn();
    std::vector<Ref<MergeEnergyCell>> mergeEnergyCells;
    GuiParamsDelegate playCB;
    Ref<CasualCurrencyGroup> m_CasualCurrency;
};

} // namespace brindle
