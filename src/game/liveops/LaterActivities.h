// The activities of features still to come. Each is registered under its kind so that the
// registry's order and getters stand as they will, and answers "no event running" until its
// feature replaces it with the real class. The store's packs and VIP, already built, are
// included here for the files that reach them through this header.
#pragma once

#include "game/liveops/AbstractActivity.h"
#include "game/store/packs/BundlePackActivity.h"
#include "game/store/packs/NewbieGiftActivity.h"
#include "game/store/packs/RecommendPackActivity.h"
#include "game/store/vip/VIPActivity.h"

#include <memory>
#include <string>
#include <vector>

namespace brindle {

class DRItemIAP;
enum class PuzzleBoosterType;

// The win streak (activity row 8): switched on from a level; the count lives in the match save.
class ContinueWinActivity final : public AbstractActivity {
public:
    static constexpr int kActivityRow = 8;
    using AbstractActivity::AbstractActivity;
    ActivityType Type() const override { return ActivityType::ContinueWin; }
    // Row 8 enabled and the saved current level at or above its floor.
    bool IsEnabled() const override;
    void Initial() override;
    void Activate() override {}
    void Close() override {}
    // Enabled and a saved streak above 0.
    bool HasReward() const;
};

class PiggyBankActivity final : public AbstractActivity {
public:
    using AbstractActivity::AbstractActivity;
    ActivityType Type() const override { return ActivityType::PiggyBank; }
    void Initial() override;
    void Activate() override {}
    void Close() override {}
    // PENDING(store): starts the bank when its row is enabled and it is not running.
    void CheckActivityOnClaimReward() {}
};

class GamePassActivity final : public AbstractActivity {
public:
    using AbstractActivity::AbstractActivity;
    ActivityType Type() const override { return ActivityType::GamePass; }
    void Initial() override;
    void Activate() override {}
    void Close() override {}
    // PENDING(store): whether the running pass started with this run (its guide then takes over).
    bool IsNewPass() const { return false; }
    // PENDING(store): starts the pass's guide when it is due; answers whether it started.
    bool _CheckForGuide() { return false; }
    // PENDING(store): starts the pass's guide when it is due.
    void CheckForGuide() {}
};

// The extra-moves offer of a level out of moves (row 31): the gem price of each try, what each try
// grants (a step booster first, then boosters), the rescue packs and the levels they start from.
// Defined in match3/boosters/AddStepActivity.cpp.
class AddStepActivity final : public AbstractActivity {
public:
    static constexpr int kActivityRow = 31;
    using AbstractActivity::AbstractActivity;
    ActivityType Type() const override { return ActivityType::AddStep; }
    // Row 31 enabled and the saved current level at or above its floor.
    bool IsEnabled() const override;
    void Initial() override;
    void Activate() override {}
    void Close() override {}
    // Credits the rewards of each rescue pack of that product.
    void OnNotifyPurchase(const std::string& productId) override;
    // The gem price and the rewards of the n-th try; past the lists' ends, their last entries.
    int GetGemsCost(int tryAgainTime) const;
    std::vector<PuzzleBoosterType> GetRewards(int tryAgainTime) const;
    // The first pack until one was bought, and the one offered after.
    std::shared_ptr<const DRItemIAP> PurchaseIAP() const;
    std::shared_ptr<const DRItemIAP> PurchaseIAP1_99() const;

    std::vector<int> m_GemsCosts;
    std::vector<std::vector<PuzzleBoosterType>> m_CostsOrAdRewards;
    std::vector<std::shared_ptr<const DRItemIAP>> PurchaseIAPs;
    int UnlockBuyTicketFloor = 0;
    int PurchaseStepUnlockByFloor = 0;
    bool PurchaseLimitedStep = false;   // a pack was bought before; read once at start
};

} // namespace brindle
