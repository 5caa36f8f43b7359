// The desktop stand-in for the store's in-app review. A flow request answers on the next frame,
// with an error while the switch `review-fail` is on. Launching shows a sheet marked as a
// sandbox with five stars, "Submit" and "Not now"; the player's answer ends the flow and is
// logged. Scripts answer the open sheet with `device review submit|dismiss`.
#pragma once

#include "device/review/ReviewService.h"

#include "engine/object/Ref.h"

#include <optional>
#include <vector>

namespace brindle {

class Node;

class SandboxReview final : public ReviewService {
public:
    static constexpr std::string_view kSheetTemplate = "services/device/SandboxReviewSheet";
    static constexpr std::string_view kFailSwitch = "review-fail";
    static constexpr int kStars = 5;

    static SandboxReview& Instance();

    void RequestReviewFlow(FlowReady ready) override;
    void LaunchReviewFlow(const ReviewFlowInfo& info, FlowDone done) override;

    bool SheetOpen() const { return m_done != nullptr; }
    int ChosenStars() const { return m_stars; }
    void ChooseStars(int stars);
    // Ends the open flow: "submit" or "dismiss". Empty when done, else why not.
    std::string Answer(const std::string& word);

    // Hands out the answers that are due; the world calls it every frame.
    void Tick();

private:
    SandboxReview();
    void ShowSheet();
    void CloseSheet();

    struct Due {
        uint64_t frame = 0;
        std::function<void()> deliver;
    };
    std::vector<Due> m_due;
    FlowDone m_done;
    int m_nextFlow = 1;
    int m_stars = kStars;
    Ref<Node> m_sheet;
};

} // namespace brindle
