// The grade leaderboard as a dialog (form 10624, the route "act/rank"): one panel of the level
// criterion with its podium and its global and local lists.
#pragma once

#include "game/ui/BaseDialog.h"

namespace brindle {

class RankDialog : public BaseDialog {
public:
    static constexpr int FormId = 10624;

    RankDialog();
    std::string_view TypeName() const override { return "RankDialog"; }

protected:
    void OnOpen(const UserData& userData) override;
};

} // namespace brindle
