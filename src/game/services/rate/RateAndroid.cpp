/*
 * Init fetches the service and Show starts a routine, so the caller gets control back at once; the
 * routine waits on flags that the service's callbacks set, first for the request and then for the
 * launch.
 */
#include "game/services/rate/RateAndroid.h"

#include "game/services/LumoLog.h"

#include <memory>

namespace brindle {

namespace {
constexpr std::string_view kTag = "RateAndroid";
}

void RateAndroid::Init() { reviewManager = &ReviewService::Instance(); }

void RateAndroid::Show() { StartRoutine(Review()); }

Routine RateAndroid::Review() {
    // Show before Init ends here without a review.
    if (!reviewManager) co_return;
    // The answers land in shared slots, so a routine stopped mid-wait leaves nothing dangling.
    struct Flow {
        bool answered = false, ok = false, ended = false;
        ReviewFlowInfo info;
        std::string text;
    };
    auto flow = std::make_shared<Flow>();
    reviewManager->RequestReviewFlow([flow](bool ok, const ReviewFlowInfo& info, const std::string& error) {
        flow->answered = true, flow->ok = ok, flow->info = info, flow->text = error;
    });
    co_await Until([flow] { return flow->answered; });
    if (!flow->ok) {
        LumoLog::Log(kTag, "review flow request failed: " + flow->text);
        co_return;
    }
    // Held only from launch to end; a failed request returns earlier and never sets it.
    playReviewInfo = flow->info;
    reviewManager->LaunchReviewFlow(flow->info, [flow](const std::string& outcome) {
        flow->ended = true;
        // The slot that held the request's error now carries the outcome for the log.
        flow->text = outcome;
    });
    co_await Until([flow] { return flow->ended; });
    playReviewInfo.reset();
    LumoLog::Log(kTag, "review flow ended: " + flow->text);
}

} // namespace brindle
