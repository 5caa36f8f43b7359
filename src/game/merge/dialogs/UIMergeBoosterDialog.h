// The booster dialog (11009): two switches for the energy boosters of the merge board. With x2 on
// a maker's tap costs 2 energy and yields one level higher, with x4 on 4 energy and two levels
// higher; the dialog keeps at most one on. The x4 row shows from task section 55. Closing it right
// after the guide taught a booster flies a sparkle to the screen's booster button.
#pragma once

#include "game/ui/BaseDialog.h"

namespace brindle {

class ToggleSlider;

class UIMergeBoosterDialog final : public BaseDialog {
public:
    static constexpr int FormId = 11009;
    static constexpr int kX4Section = 55;
    static constexpr int kFlyEffect = 32101;
    static constexpr int kArrivalEffect = 32102;

    UIMergeBoosterDialog();
    std::string_view TypeName() const override { return "UIMergeBoosterDialog"; }

    void OnToggleX2(bool on);
    void OnToggleX4(bool on);
    void OnToggleChangeDesc();
    // The description key for the booster state and task section.
    static const char* DescKey(bool x2, bool x4, int section);

protected:
    void OnInit(const UserData& userData) override;
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    void OnToggle(bool on, bool isX2);
    void FlyToBoosterButton();

    bool isGuideFirstx2 = false;
    bool isGuideFirstx4 = false;
};

} // namespace brindle
