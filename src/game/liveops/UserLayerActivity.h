// The spending-tier offer ladder: three layers of timed offer rows named by the configuration.
// The ladder moves to the next offer of its layer when one runs out and jumps a layer when the
// player buys; its first layer also carries the daily pack's free gifts and, at index 3, the
// treasure fest. Its state is the player save's `PackModel`; the repairs `Activated` makes to an
// out-of-range index stay in memory until the next save.
#pragma once

#include "game/liveops/AbstractActivity.h"
#include "game/tables/ItemData.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brindle {

struct RecommendPackModel;

class UserLayerActivity final : public AbstractActivity {
public:
    static constexpr int kTreasureIndex = 3;
    static constexpr int kTreasureRow = 34;
    static constexpr int kMaxShowCount = 6;
    static constexpr int kLayers = 3;

    using AbstractActivity::AbstractActivity;
    ActivityType Type() const override { return ActivityType::UserLayer; }
    bool IsEnabled() const override;
    int RemainTime() const override;
    void Initial() override;
    void Activate() override;
    void Close() override {}
    void Update() override;
    void CheckActivity() override;
    void OnNotifyPurchase(const std::string& productId) override;

    // The player save's record (none before the ladder starts).
    RecommendPackModel* PackModel() const;
    void Save() const;
    // The current offer row; without a started ladder, layer 1's first row.
    std::shared_ptr<const DRActivityInfo> Activated() const;
    int GetPurchaseActivityId(const std::string& productId) const;
    bool HasPurchaseInLayer2_3() const;
    void ClearDailyPackData();
    void ClaimDailyPackFree();
    void ClaimDailyPackFreeAD();
    // The treasure-fest tiers shown: a full window of up to six from the current tier.
    std::vector<int> GetTreasures() const;
    void OnGetTreasureReward();
    bool TreasureIsRedPoint() const;
    // The ladder's rows are usable: layer 1 holds at least four known rows, every id known.
    bool HasValidLayers() const { return m_valid; }

    std::vector<std::shared_ptr<const DRActivityInfo>> layer1Activities, layer2Activities, layer3Activities;
    int MaxLayer = 0;
    std::vector<ItemData> freeRewards, freeAdRewards;

private:
    const std::vector<std::shared_ptr<const DRActivityInfo>>& Layer(int layer) const;
    void OnGiftExpire();
    // The home lists the current offer through the activity's row.
    void SyncRow();
    bool m_valid = false;
};

} // namespace brindle
