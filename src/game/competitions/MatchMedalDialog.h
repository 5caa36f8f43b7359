// The match medal dialog (form 10656): presents each newly reached medal of a mode in turn, the
// previous tier beside it, and records it as claimed when the player taps. It has no close
// button; it closes itself after the last claim.
#pragma once

#include "game/competitions/MatchMedalManager.h"
#include "game/ui/BaseDialog.h"

#include "engine/routine/Routine.h"

#include <functional>
#include <vector>

namespace brindle {

class MatchMedalDialog final : public BaseDialog {
public:
    static constexpr int FormId = 10656;

    std::string_view TypeName() const override { return "MatchMedalDialog"; }
    // Opens the dialog when the mode has a medal to claim at that target; otherwise goes on at once.
    static void OpenIfDue(MatchMedalType type, int target, std::function<void()> onDone);

protected:
    void OnOpen(const UserData& userData) override;
    void OnClickMask(Node& obj) override { Claim(); }

private:
    void ResetView();
    Routine Present();
    void Claim();

    MatchMedalType matchType = MatchMedalType::None;
    int target = 0;
    std::vector<MatchMedalGroup> unlockList;
    MatchMedalData curMedal;
    bool canClaim = false;
    bool goNext = false;
    int claimCnt = 0;
};

} // namespace brindle
