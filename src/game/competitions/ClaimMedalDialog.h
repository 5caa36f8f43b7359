// The claim dialog for a skill medal (form 10629): the claim rewards dialog with the medal's
// description under the rewards and medal icons drawn at twice their size.
#pragma once

#include "game/liveops/rewards/ClaimRewardsDialog.h"

namespace brindle {

class ClaimMedalDialog : public ClaimRewardsDialog {
public:
    static constexpr int FormId = 10629;
    static constexpr float kMedalIconScale = 2.f;

protected:
    void OnOpen(const UserData& userData) override;
};

} // namespace brindle
