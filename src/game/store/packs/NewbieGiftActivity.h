// The newbie gift (activity row 36): a one-time starter offer. Once the story passes the row's
// makeover section it is offered for a day; bought, it pays one bundle on each of three days
// within the bought period; left unbought past its day, it waits in a last chance until the
// player buys it or gives it up. Its state is the activity save's "Newbie" record.
#pragma once

#include "game/liveops/AbstractActivity.h"
#include "game/playerdata/Grants.h"

#include <memory>
#include <string>
#include <vector>

namespace brindle {

class DRItemIAP;
struct NewbieModel;

class NewbieGiftActivity final : public AbstractActivity {
public:
    static constexpr int kActivityRow = 36;
    static constexpr int kDays = 3;
    static constexpr int kDaySeconds = 86400;
    static constexpr std::string_view kClaimSource = "iap_pack";

    using AbstractActivity::AbstractActivity;
    ActivityType Type() const override { return ActivityType::Newbie; }
    // The row's Enable and the record's.
    bool IsEnabled() const override;
    // Seconds left of the offer day, or of the bought period once bought.
    int RemainTime() const override;
    bool IsLaseChance() const override;
    void Initial() override;
    void Activate() override;
    void Close() override;
    void Update() override;
    void CheckActivity() override;
    bool CheckEndActivity() override;
    void OnNotifyPurchase(const std::string& productId) override;
    bool HasPurchase() const override;
    void LostIt() override { Close(); }

    // The saved "Newbie" record (the offer ladder reads whether it started or was bought).
    std::shared_ptr<NewbieModel> NewbieModel() const;
    // The products in the row's order: entry 0 is sold and pays day 1, entry d pays day d + 1.
    const std::vector<std::shared_ptr<const DRItemIAP>>& NewBieRewards() const { return m_ItemIAPs; }
    int NewbieDuration = 0;
    int NonePurchasedDuration = kDaySeconds;
    // Whole days since activation, 0 to 2.
    int Days() const;
    // Some day up to today is unclaimed (bought or not).
    bool HasReward() const;
    // When the offer day or the bought period ends; -1 without a record.
    int EndTime() const;
    bool Popup() const;
    void SetPopup(bool shown);
    void AddPopupNum();
    // Marks the day claimed and owes its rewards in the same commit, so a kill after the tap
    // neither loses nor repeats the day; the claim dialog settles the owe. The gift closes once
    // every day is claimed. Answers the owe (none for a day that cannot be claimed).
    GrantId ClaimReward(int day);
    // Whether a day may be claimed now: bought, reached and not yet claimed.
    bool CanClaimDay(int day) const;

private:
    void Save(std::shared_ptr<struct NewbieModel> model) const;
    std::vector<std::shared_ptr<const DRItemIAP>> m_ItemIAPs;
};

} // namespace brindle
