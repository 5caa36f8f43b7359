// The lives dialog: the energy shop's other face on form 10609, shown when its "UIForm" row names
// this template. It shows the unlimited, full or refilling state and refreshes every second; while
// refilling it offers one energy for an advert (the dialog then closes itself as if played), a
// full refill for gems, and the energy product. It reads the same "PlayCB" as the offer cells.
#pragma once

#include "game/ui/BaseDialog.h"
#include "game/ui/GuiParams.h"

#include <memory>

namespace brindle {

class DRItemAd;

class EnergyDialog final : public BaseDialogUpdatePerSec {
public:
    static constexpr int FormId = 10609;
    static constexpr int adGoodsID = 5;
    static constexpr int kProductGoods = 54;
    static constexpr float kAutoPlayDelay = 1.f;

    EnergyDialog();
    std::string_view TypeName() const override { return "EnergyDialog"; }

    enum class State { Unlimited, Refilling, Full };
    static State CurrentState();
    void UpdateUI();
    void AutoPlay();

protected:
    void OnOpen(const UserData& userData) override;
    void UpdatePerSecond() override { UpdateUI(); }

private:
    void OnClick_Close();
    void OnClick_PlayBtn();
    void OnClick_DiamondBtn();
    void OnClick_AdBtn();
    void OnClick_BuyBtnRF();
    bool AdvertAllowed() const;
    bool RefillForGems();
    void CallPlay(bool played);

    GuiParamsDelegate playCB;
    std::shared_ptr<const DRItemAd> adInfo;
};

} // namespace brindle
