// The rating layer of the SDK, reached as LumoSDK::Rate(): starts the store review through its
// rater, a component on an object of its own that outlives scene changes.
#pragma once

#include "game/services/rate/IRate.h"

#include "engine/object/Ref.h"

#include <string>

namespace brindle {

class RateAndroid;

class RateManager {
public:
    static constexpr std::string_view kNodeName = "LumoRateManager";
    static constexpr std::string_view kMarketLink = "market://details?id=";

    static RateManager& Instance();

    void Show();
    // Opens the store's page of the package through the market link.
    void JumpToReview(const std::string& args);
    bool enable(bool doSet) { return true; }

    // The rater; none once its object is gone.
    IRate* Rater() const;

private:
    RateManager();
    Ref<RateAndroid> rater;
};

} // namespace brindle
