// The grade-up dialog (form 10612): the new grade's badge (a league badge or the plain one with
// the number), its rewards and, for a few seconds, an advert that doubles them; then a tap on the
// backdrop flies and credits them. The grade-up owed the rewards when the grade rose, so the
// dialog adopts that owe: the advert's doubling rewrites it, and a close before the claim pays it.
#pragma once

#include "game/playerdata/Grants.h"
#include "game/tables/ItemData.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/FlyParams.h"

#include "engine/routine/Routine.h"

#include <string_view>
#include <vector>

namespace brindle {

class UserUpgradeDialog : public BaseDialog {
public:
    static constexpr int FormId = 10612;
    static constexpr float kClaimLockSeconds = 1.f;
    static constexpr float kAdvertOfferSeconds = 5.f;
    static constexpr int kOpenSound = 2003;
    static constexpr int kLeagueTextKey = 239;
    static constexpr int kLevelTextKey = 7102;
    static constexpr std::string_view kLeagueType = "League";
    static constexpr std::string_view kAdvertPlacement = "rv_get_double_upgrade";

    UserUpgradeDialog();

    bool CanClaim() const { return canClaimNormal && !isClaimed; }
    bool IsClaimed() const { return isClaimed; }
    const std::vector<ItemData>& Rewards() const { return m_Rewards; }
    GrantId Grant() const { return m_grant; }

    // The advert's answers.
    void OnAdvertRewarded();
    void OnAdvertClosed();

    static std::string_view LeagueSkin(int leagueId);
    static std::string_view LeagueEffectLoader(int leagueId);

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;
    void OnClickMask(Node& obj) override;

private:
    void DrawRewards();
    void ShowTapToClaim();
    Routine IShowClaimBtn();
    Routine ReloadAfter(float seconds, std::vector<std::string> loaders);

    std::vector<ItemData> m_Rewards;
    std::vector<FlyObject> m_RewardGos;
    bool isClaimed = false;
    bool canClaimNormal = false;
    GrantId m_grant = Grants::kNone;
    // Counts openings, so a flight of an earlier opening never closes a later one.
    int m_opening = 0;
};

} // namespace brindle
