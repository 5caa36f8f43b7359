// The VIP club's screens: the subscription screen (form 10628) with its three lengths and its
// first-time guide, the daily reward dialog (form 10630) and Toffee's introduction (form 10056).
// Every one of them closes at once, without the fade.
#pragma once

#include "game/playerdata/Grants.h"
#include "game/ui/BaseDialog.h"

#include "engine/math/Math.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"

#include <memory>
#include <vector>

namespace brindle {

class DRItemIAP;
class SmallRewardItem;

// What a purchase and a daily claim change, each in one commit with its owe.
namespace VipGrants {
// A new subscriber: the flag, the five bag places and the once-only gift owed together.
GrantId Subscribe();
// Today's reward (the week product's first two rewards) owed and the claim stamped together;
// none when it was claimed today already.
GrantId ClaimDaily();
// A member's claim on the club screen: every reward of the week product, none of it into the
// piggy bank, owed and the claim stamped together; none when claimed today already.
GrantId ClaimFromClub();
// The week product's first two rewards.
std::vector<ItemData> DailyRewards();
} // namespace VipGrants

class VipDialog : public GuiForm {
public:
    static constexpr int FormId = 10628;

    VipDialog();
    std::string_view TypeName() const override { return "VipDialog"; }

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    void UpdateUI();
    void Buy(const std::shared_ptr<const DRItemIAP>& product);
    void OnClick_ClaimBtn();
    void OnClick_GuideMask();
    void _ShowGuideUI();
    Routine Guide(bool show);
    Routine TapToContinue(std::string tag);
    int guideStep = 0;
    bool isGuiding = false;
    RoutineHandle corTapToContinue1, corTapToContinue2;
    std::shared_ptr<const DRItemIAP> m_WeekIAP, m_MonthIAP, m_YearIAP;
    Color m_guideVeil{0.f, 0.f, 0.f, 0.f};   // the guide mask's colour as the template gives it
};

class VipRewardDialog : public BaseDialog {
public:
    static constexpr int FormId = 10630;

    VipRewardDialog();
    std::string_view TypeName() const override { return "VipRewardDialog"; }

protected:
    void OnOpen(const UserData& userData) override;

private:
    void OnClick_ClaimBtn();
    bool isAnimation = false;
};

class VipGuideDialog : public BaseDialog {
public:
    static constexpr int FormId = 10056;

    VipGuideDialog();
    std::string_view TypeName() const override { return "VipGuideDialog"; }

protected:
    void OnOpen(const UserData& userData) override;

private:
    Routine Deliver();
    void OnOpenClub();
};

} // namespace brindle
