// The celebration of a purchase made within a buy (form 11021): a gift box opens, the paid goods
// pop out at its "gift" event, a hint asks for a tap two seconds later, and the tap flies them to
// the currency bar and pays them. The goods are owed from the moment the claim was asked for, so
// a close before the tap, a quit or a kill pays them exactly once all the same.
#pragma once

#include "game/playerdata/Grants.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/FlyParams.h"

#include "engine/routine/Routine.h"

#include <vector>

namespace brindle {

struct RigNotice;

class ClaimPurchaseDialog : public BaseDialog {
public:
    static constexpr std::string_view kRig = "gift";
    static constexpr std::string_view kStart = "Start";
    static constexpr std::string_view kIdle = "Idle";
    static constexpr float kHintDelay = 2.f;
    static constexpr float kPopSeconds = 0.3f;
    static constexpr float kListStartY = -160.f;
    static constexpr float kListEndY = 60.f;
    static constexpr int kPopSound = 2008;
    static constexpr float kDesignHeight = 1624.f;
    static constexpr int kCashItem = 27;

    bool IsClaimed() const { return isClaimed; }
    bool ShowFinished() const { return showFinished; }
    GrantId Grant() const { return m_grant; }

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;
    void OnClickMask(Node& obj) override;
    virtual void RigEventHandler(const RigNotice& notice);

private:
    void OnGift();
    Routine ShowHint();
    static void FlyDone(Ref<ClaimPurchaseDialog> self, GrantId grant);

    std::vector<ItemData> m_Rewards;
    std::vector<FlyObject> m_RewardGos;
    GrantId m_grant = Grants::kNone;
    bool isClaimed = false;
    bool showFinished = false;
    int m_rigListener = -1;
};

} // namespace brindle
