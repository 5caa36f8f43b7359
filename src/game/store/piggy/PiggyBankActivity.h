// The piggy bank (activity row 22): every gem earned in play, not bought, also drops into the bank
// up to the current gear's full value. A full bank is broken by buying one of its gear's products,
// which moves it to the next gear (after the last, back to the first, a round counted). A full bank
// stays on offer for the row's duration, then waits in its last chance until it is broken or lost.
// The gems in the bank are item 30 of the user save; the record keeps gear, rounds and full time.
#pragma once

#include "game/liveops/AbstractActivity.h"
#include "game/liveops/ActivityModel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brindle {

class DRItemIAP;

class PiggyBankActivity final : public AbstractActivity {
public:
    static constexpr int kActivityRow = 22;
    static constexpr int IAP_COUNT = 2;   // products per gear in the row's product list
    static constexpr int kBankItem = 30;
    static constexpr const char* kFullGemsKey = "PiggyBankFullGems";

    // One step of the ladder: the gems at which the bank is full and the products that break it
    // (the last one is the last chance's). A product id without a row leaves an empty place.
    struct PiggyGear {
        int fullValue = 0;
        std::vector<std::shared_ptr<const DRItemIAP>> iaps;
    };

    using AbstractActivity::AbstractActivity;
    ActivityType Type() const override { return ActivityType::PiggyBank; }
    bool IsEnabled() const override;
    // Seconds left of the full state; only meaningful while Full.
    int RemainTime() const override;
    bool IsLaseChance() const override;
    void Initial() override;
    void Activate() override;
    void Close() override;
    void Update() override;
    void CheckActivity() override;
    // The bank was broken with one of the gear's products: the next gear, an empty bank. The
    // caller grants the product's rewards, as a purchase.
    void OnNotifyPurchase(const std::string& productId) override;
    // The last chance was given up: an empty bank back at the first gear.
    void LostIt() override;

    // Starts the bank without the section test (the unlock item 501 was claimed).
    void CheckActivityOnClaimReward();
    // Drops earned gems into the bank, up to the gear's full value.
    void AddPiggyBank(int count, bool fromPurchase);

    std::shared_ptr<PiggyBankModel> PiggyModel() const;
    // The gear the bank is on; none when not running, without gears or past the ladder.
    const PiggyGear* CurrentGear() const;
    bool Full() const;
    // The bank's content: item 30.
    static int Content();
    const std::optional<std::vector<PiggyGear>>& Gears() const { return m_gears; }
    int FullStateDuration() const { return m_fullStateDuration; }
    void Save(std::shared_ptr<PiggyBankModel> model) const;

    // The gems-shortage handler sent the player to the full bank once in this run.
    static inline bool LockGemsJumped = false;

private:
    std::optional<std::vector<PiggyGear>> m_gears;
    int m_fullStateDuration = 0;
};

} // namespace brindle
