// The co-op partner search (form 10006): the player's cell and a partner cell that shuffles through
// faces and names while the game server is asked for another player's recorded game of the floor;
// the partner shows after the search has run its course, and the board is entered with the floor's
// tickets. No answer within ten seconds ends in a network notice and back to the floor list.
#pragma once

#include "game/ui/BaseDialog.h"

#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"

#include <memory>

namespace brindle {

class MatchPlayerData;
class PuzzleMatchData;

class CoOpMatchPlayerDialog final : public BaseDialog {
public:
    static constexpr int FormId = 10006;
    static constexpr float MaxWaitTime = 10.f;
    static constexpr float kPlaceholderSeconds = 1.f, kShuffleStep = 0.1f, kRevealPause = 0.5f, kDotsStep = 0.5f;
    static constexpr int kShuffles = 30;
    static constexpr int kSearchKey = 161;
    static constexpr int kTicket = 533;
    static constexpr int kNetworkErrorKey = 50605;

    CoOpMatchPlayerDialog();
    std::string_view TypeName() const override { return "CoOpMatchPlayerDialog"; }
    bool MatchPlayerSuccess() const { return *matchPlayerSuccess; }

protected:
    void OnOpen(const UserData& userData) override;

private:
    void ShowPlayer(const char* cell, const MatchPlayerData& player);
    void ShufflePartner();
    Routine Search();
    Routine Dots();
    std::shared_ptr<PuzzleMatchData> coopData;
    // Shared with the request's callbacks, which may answer after the dialog has gone.
    std::shared_ptr<bool> matchPlayerSuccess = std::make_shared<bool>(false);
    double timeStamp = 0.0;
    std::shared_ptr<MatchPlayerData> PartnerData;
    int matchSource = 0;
};

} // namespace brindle
