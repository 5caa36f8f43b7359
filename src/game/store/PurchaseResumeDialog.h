// Shows and pays a purchase that completed outside a buy and is resumed on return home (form
// 10057): the goods at once, and a claim button that flies and pays them. Like the purchase
// claim it pays what was owed when it was asked for, so a close before the tap pays too.
#pragma once

#include "game/playerdata/Grants.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/FlyParams.h"

#include "engine/routine/Routine.h"

#include <vector>

namespace brindle {

class PurchaseResumeDialog : public BaseDialog {
public:
    static constexpr float kContentWidth = 596.f;
    static constexpr float kContentPadding = 66.f;
    static constexpr int kSmallItemSize = 130;

    PurchaseResumeDialog();

    bool IsClaimed() const { return isClaimed; }
    GrantId Grant() const { return m_grant; }

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    void OnClick_ClaimBtn();
    void FitContent();
    Routine FitContentNextFrame();
    static void FlyDone(Ref<PurchaseResumeDialog> self, GrantId grant);

    std::vector<ItemData> m_Rewards;
    std::vector<FlyObject> m_RewardGos;
    GrantId m_grant = Grants::kNone;
    bool isClaimed = false;
    bool showFinished = false;
};

} // namespace brindle
