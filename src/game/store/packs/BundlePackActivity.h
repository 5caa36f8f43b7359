// The bundle pack (activity row 17): would hold one server bundle with its time left, counted
// on the device clock. Nothing feeds it an offer (its refresh is empty), so it stays off: no
// entrance, no pop-up; its dialog is reached only through its route.
#pragma once

#include "game/liveops/AbstractActivity.h"
#include "game/liveops/ServerOfferActivities.h"

#include <memory>
#include <optional>

namespace brindle {

class BundlePackActivity final : public AbstractActivity {
public:
    static constexpr int kActivityRow = 17;

    using AbstractActivity::AbstractActivity;
    ActivityType Type() const override { return ActivityType::BundlePack; }
    // Past row 17's makeover section with an offer the server enables.
    bool IsEnabled() const override;
    int RemainTime() const override;
    void Initial() override;
    void Activate() override {}
    void Close() override {}
    void Update() override;
    void CheckActivity() override {}

    // The offer's row while enabled.
    std::shared_ptr<const DRActivityInfo> Activated() const;
    const std::optional<BundlePack>& DataOP5() const { return m_DataOP5; }
    void SetDataOP5(std::optional<BundlePack> data);
    // The purchase service asks for a refresh after every report; there is no source of offers.
    void UpdateActivityData() {}

private:
    std::optional<BundlePack> m_DataOP5;
    int requestTimeStamp = 0;
};

} // namespace brindle
