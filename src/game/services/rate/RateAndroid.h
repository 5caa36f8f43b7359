// The store's in-app review on the phone: asks the review service for a flow, launches it with
// what the service answered and logs how it ended. Errors end the review quietly.
#pragma once

#include "game/services/rate/IRate.h"

#include "device/review/ReviewService.h"

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <optional>

namespace brindle {

class RateAndroid final : public Component, public IRate {
public:
    std::string_view TypeName() const override { return "RateAndroid"; }

    void Init() override;
    void Show() override;

    // The review information of the flow under way; none between flows.
    const std::optional<ReviewFlowInfo>& PlayReviewInfo() const { return playReviewInfo; }

private:
    Routine Review();

    ReviewService* reviewManager = nullptr;
    std::optional<ReviewFlowInfo> playReviewInfo;
};

} // namespace brindle
