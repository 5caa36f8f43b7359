// The knockout's banner (form 10305): the rewards of each final place for the stage to play, and
// Play. After a rewarded match it opens on the stage just played and claims the place: the cell
// lights, its rewards fly to the counters, and the owe the match end made is settled when they
// land; then the banner shows the next stage.
#pragma once

#include "game/playerdata/Grants.h"
#include "game/ui/BaseDialog.h"

#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace brindle {

class CasualCurrencyGroup;
class DRDiscoverMatch;
class Image;
class Label;
class ItemData;

// One final place of the banner: its title, badge and crown, and the slots of what it pays.
class PVPRewardCell : public Component {
public:
    std::string_view TypeName() const override { return "PVPRewardCell"; }

    static constexpr int kTitleKeys[] = {174, 175, 176, 176};

    Ref<Label> Title;
    Ref<Image> Win;
    Ref<Node> Crown, Medal;
    Ref<Node> diamondRwd, starRwd, tokenRwd, treasureRwd;
    Ref<Label> diamondNum, starNum, tokenNum, treasureNum;
    Ref<Image> treasureIcon, tokenIcon;
    int tokenId = 0;   // the NPC gift token the place shows, 0 when none
    std::vector<ItemData> rewardsData;

    void Refresh(int index, const std::vector<ItemData>& items, bool rewardPending);
    void DoLight();
    // The slots shown, in fly order (gems, coins, token, treasure).
    std::vector<Ref<Node>> GetActiviteReward() const;
};

class PVPBannerDialog : public BaseDialog {
public:
    static constexpr int FormId = 10305;
    static constexpr int kCurrencyBar = 12004;
    static constexpr int kFirstTicketBit = 3;
    static constexpr int kTicket = 531;
    static constexpr int kGems = 2;
    static constexpr int kCoins = 3;
    static constexpr float kStepSeconds = 1.f;
    static constexpr float kFollowUpSeconds = 1.2f;
    static constexpr int kRatingStage = 3;
    static constexpr int kStageKey = 14091;
    static constexpr int kPvpGuideFinished = 0x40000000;
    // The knockout guide's steps ("PVPPuzzleGuide") that the banner starts.
    static constexpr int kGuideBanner = 0;
    static constexpr int kGuideRewardClaimed = 12;

    PVPBannerDialog();
    std::string_view TypeName() const override { return "PVPBannerDialog"; }
    bool Claiming() const { return m_claiming; }

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    void GrantFirstTicket();
    void FillCells(const DRDiscoverMatch* stage, bool rewardPending);
    void ShowButtons(bool show);
    Routine Claim(int place, std::shared_ptr<const DRDiscoverMatch> stage);
    static void Claimed(Ref<PVPBannerDialog> self, std::vector<GrantId> owes);
    Routine FollowUp();
    void ReturnBar();

    int m_rank = -1;
    bool m_claiming = false;
    std::shared_ptr<const DRDiscoverMatch> m_DRMatch;
    std::vector<Ref<PVPRewardCell>> m_cells;
    Ref<CasualCurrencyGroup> m_CasualCurrency;
};

} // namespace brindle
