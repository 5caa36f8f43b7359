// The stakes reminder (form 10012): before a level is really given up it names, one at a time,
// what quitting would lose (the win streak's gift, the items collected for an event, a running
// Winner Share round or slot ladder) and offers the try once more. Opened from the quit dialog it
// offers only to keep playing.
#pragma once

#include "game/liveops/ActivityType.h"
#include "game/match3/board/BoardTypes.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/GuiParams.h"

#include <memory>
#include <optional>
#include <vector>

namespace brindle {

class DRItemIAP;

class StayContinueDialog final : public BaseDialog {
public:
    static constexpr int FormId = 10012;

    StayContinueDialog();
    std::string_view TypeName() const override { return "StayContinueDialog"; }

    std::vector<ActivityType> activityTypes;   // the stakes not shown yet
    int m_ShouldCostGems = 0;
    std::shared_ptr<const DRItemIAP> m_PurchaseIAP;

protected:
    void OnOpen(const UserData& userData) override;

private:
    void ShowNextStake();
    void OnClick_CloseBtn();
    void OnClick_PlayBtn();
    void OnClick_AdBtn();
    void OnClick_GemsBtn();
    void OnClick_PurchaseBtn();
    // The try was paid: the opener continues and the dialog closes.
    void Continue();
    std::optional<std::vector<PuzzleBoosterType>> m_Boosters;
    GuiParamsDelegate m_OnAdGame, m_OnQuitGame;
    bool m_Paying = false;
};

} // namespace brindle
