// The pack offer for players who watched many adverts and never paid: reaching 500, 1000 or 2000
// adverts in all records a threshold, and the offer opens at the first check of a later day. It
// runs for its row's duration, or a day from its start once something was bought.
#pragma once

#include "game/liveops/AbstractActivity.h"
#include "game/liveops/ActivityModel.h"

#include <memory>

namespace brindle {

class DepthADUserActivity final : public AbstractActivity {
public:
    static constexpr int kActivityRow = 35;
    static constexpr int kAdverts500 = 500, kAdverts1000 = 1000, kAdverts2000 = 2000;
    static constexpr int kBoughtSeconds = 86400;

    using AbstractActivity::AbstractActivity;
    ActivityType Type() const override { return ActivityType::DepthADUser; }
    bool IsEnabled() const override;
    int RemainTime() const override;
    void Initial() override;
    void Activate() override;
    void Close() override;
    void Update() override;
    void CheckActivity() override;
    void OnNotifyPurchase(const std::string& productId) override;

    std::shared_ptr<DepthAdUser> UserModel() const;
    // The pack group of a threshold level: 2 and 3 keep theirs, anything else is 1.
    static int GetStoreGroup(int type) { return type == 2 || type == 3 ? type : 1; }

private:
    void Save(std::shared_ptr<DepthAdUser> model) const;
};

} // namespace brindle
