// The store's in-app review: the game asks for a review flow, which the store answers on a later
// frame with the information to launch it or with an error, then launches the flow with that
// information; how the player answers stays the store's, and only its end is reported. The
// desktop stand-in is SandboxReview.
#pragma once

#include <functional>
#include <string>

namespace brindle {

struct ReviewFlowInfo {
    int id = 0;
};

class ReviewService {
public:
    using FlowReady = std::function<void(bool ok, const ReviewFlowInfo& info, const std::string& error)>;
    using FlowDone = std::function<void(const std::string& outcome)>;

    virtual ~ReviewService() = default;

    static ReviewService& Instance();
    static void Install(ReviewService* service);

    virtual void RequestReviewFlow(FlowReady ready) = 0;
    virtual void LaunchReviewFlow(const ReviewFlowInfo& info, FlowDone done) = 0;
};

} // namespace brindle
