// Form 10106: presents a newly unlocked match mode. It opens with a bag holding "activityId"; for
// the modes 2, 3 and 4 the discover hub's cell of the mode stands in "Root"; Play follows the
// mode's link and closes. Nothing in the game opens it yet.
#pragma once

#include "game/ui/BaseDialog.h"

#include "engine/object/Ref.h"

#include <memory>

namespace brindle {

class DRActivityInfo;

class GameplayUnlockDialog : public BaseDialog {
public:
    static constexpr int FormId = 10106;
    static constexpr const char* ActivityIdKey = "activityId";

    GameplayUnlockDialog();
    std::string_view TypeName() const override { return "GameplayUnlockDialog"; }

    // The template of the discover cell for the modes 2, 3 and 4, and a second one no mode shows.
    Ref<Node> banner;
    Ref<Node> card;
    std::shared_ptr<const DRActivityInfo> activityInfo;
    // Whether the mode has its discover cell here.
    static bool ShowsBanner(int activityId) { return activityId >= 2 && activityId <= 4; }

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    void OnPlay();
};

} // namespace brindle
