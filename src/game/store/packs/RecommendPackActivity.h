// The recommended pack (activity row 101): a rotating single-product offer for players whose
// newbie gift is over or bought. Each pack comes from the list of the player's spending tier,
// in one of three looks, lives for the row's duration and ends early when bought; the next one
// follows more than 600 s later, or at once at the next start. Its state is the activity save's
// "IapPack" record.
#pragma once

#include "game/liveops/AbstractActivity.h"

#include <memory>
#include <string>
#include <vector>

namespace brindle {

struct IAPPack;

class RecommendPackActivity final : public AbstractActivity {
public:
    static constexpr int kActivityRow = 101;
    static constexpr int kNextPackGap = 600;
    static constexpr const char* kTierKeys[] = {"R0IAPPack", "R1IAPPack", "R2IAPPack", "R3IAPPack"};

    using AbstractActivity::AbstractActivity;
    ActivityType Type() const override { return ActivityType::IAPPack; }
    bool IsEnabled() const override;
    int RemainTime() const override;
    void Initial() override;
    void Activate() override { ActivateWithRLv(-1); }
    void Close() override {}
    void Update() override;
    void CheckActivity() override;
    // Any purchase reported ends the running pack.
    void OnNotifyPurchase(const std::string& productId) override;

    // The goods of a tier's list; a negative tier means the player's own.
    const std::vector<int>& GetIAPPacks(int defaultLv) const;
    // Starts the next pack of that tier's list in a look other than the last one's.
    void ActivateWithRLv(int defaultRLv);
    // The saved record; none before the first pack.
    std::shared_ptr<IAPPack> PackModel() const;
    void Save(std::shared_ptr<IAPPack> model) const;

    std::vector<int> R0IAPIds, R1IAPIds, R2IAPIds, R3IAPIds;
    std::vector<int> SkinFormId{10661, 10662, 10663};
};

} // namespace brindle
