// The dialog shown when the coins do not cover a price (form 10601): its one way on sends the
// player to the merge board, where orders earn coins, then runs the opener's "PlayCB".
#pragma once
#include "game/ui/BaseDialog.h"

#include "game/tables/rows/DRActivityInfo.h"

#include <functional>
#include <memory>
#include <string_view>

namespace brindle {

class NotEnoughDialog : public BaseDialog {
public:
    static constexpr int FormId = 10601;
    static constexpr std::string_view SelectedModeKey = "PuzzleGamesSelected";
    static constexpr int DefaultSelectedMode = 5;

    NotEnoughDialog();

    std::function<void()> playCB;
    // The match mode last picked on the match-mode button.
    std::shared_ptr<const DRActivityInfo> CurrentInfo;

    static std::shared_ptr<const DRActivityInfo> selectedInfo();

protected:
    void OnOpen(const UserData& userData) override;

private:
    void OnPlay();
    void OnDiscover();
};

} // namespace brindle
