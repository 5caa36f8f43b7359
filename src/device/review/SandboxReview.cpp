/*
 * Imitates a review flow with a queue of delayed callbacks and an optional sheet. A request or an
 * ended flow puts a callback in the queue, and Tick, run by a world system, calls it on a later
 * frame. The stored done callback marks the flow as open, so launching sets it and Answer clears
 * it. Sheet buttons and the script action both end in Answer, which lets the flow work when the
 * sheet template is absent.
 */
#include "device/review/SandboxReview.h"

#include "device/drive/DeviceSwitches.h"

#include "engine/render/Sprites.h"
#include "engine/core/Log.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"

#include <utility>

namespace brindle {

namespace {

// Borrowed from the caller of Install, who keeps it alive; null means the sandbox.
ReviewService* s_installed = nullptr;

class SandboxReviewSystem : public System {
public:
    void Update() override { SandboxReview::Instance().Tick(); }
};

} // namespace

ReviewService& ReviewService::Instance() {
    return s_installed ? *s_installed : static_cast<ReviewService&>(SandboxReview::Instance());
}

void ReviewService::Install(ReviewService* service) { s_installed = service; }

SandboxReview& SandboxReview::Instance() {
    static SandboxReview service;
    static SandboxReviewSystem system;
    static bool ticking = false;
    if (!ticking) {
        ticking = true;
        World::Instance().AddSystem(SystemOrder::Network + 40, &system);
    }
    return service;
}

SandboxReview::SandboxReview() {
    auto& knobs = DeviceSwitches::Instance();
    knobs.DeclareSwitch(std::string(kFailSwitch));
    knobs.AddAction("review", {"submit", "dismiss"}, [](const std::string& word) { return Instance().Answer(word); });
}

void SandboxReview::RequestReviewFlow(FlowReady ready) {
    // The switch is read at the request, not at delivery, so flipping it in between does not
    // change this answer.
    const bool fail = DeviceSwitches::Instance().IsOn(kFailSwitch);
    const ReviewFlowInfo info{m_nextFlow++};
    // Stamped with the current frame: a request made on frame 120 is answered by the first Tick on
    // frame 121 or later.
    m_due.push_back({Clock::Instance().FrameCount(), [ready = std::move(ready), fail, info] {
                         if (ready) ready(!fail, info, fail ? "the review service is unavailable" : "");
                     }});
}

void SandboxReview::LaunchReviewFlow(const ReviewFlowInfo& info, FlowDone done) {
    if (m_done) {
        // One flow at a time, as in the store: the second ends at once.
        m_due.push_back({Clock::Instance().FrameCount(), [done = std::move(done)] {
                             if (done) done("a review flow is already open");
                         }});
        return;
    }
    // SheetOpen tests m_done, so a caller without a callback gets one that does nothing; a null
    // here would make the flow look closed.
    m_done = done ? std::move(done) : [](const std::string&) {};
    m_stars = kStars;
    Log::Info("review sandbox: flow {} launched", info.id);
    ShowSheet();
}

// Out-of-range counts and calls with no open flow are ignored. Choosing 3 lights Star1 to Star3
// and greys Star4 and Star5; without a sheet only the number changes.
void SandboxReview::ChooseStars(int stars) {
    if (!SheetOpen() || stars < 1 || stars > kStars) return;
    m_stars = stars;
    if (Node* sheet = m_sheet.TryGet())
        for (int k = 1; k <= kStars; ++k)
            if (Node* star = sheet->Find("Panel/Stars/Star" + std::to_string(k)))
                if (auto* image = star->GetComponent<Image>())
                    image->SetSprite(Sprites::Find(k <= stars ? "General/star_light" : "General/star_gray"));
}

std::string SandboxReview::Answer(const std::string& word) {
    if (!SheetOpen()) return "no review sheet is open";
    const std::string outcome = word == "submit" ? "submitted " + std::to_string(m_stars) + " stars" : "dismissed";
    Log::Info("review sandbox: {}", outcome);
    CloseSheet();
    // Clears m_done at once, so a new flow can be launched before this outcome is delivered.
    FlowDone done = std::exchange(m_done, nullptr);
    m_due.push_back({Clock::Instance().FrameCount(), [done = std::move(done), outcome] { done(outcome); }});
    return {};
}

void SandboxReview::Tick() {
    // Due callbacks are moved out before any is called, since one may request or launch a flow and
    // so add to m_due.
    std::vector<Due> due;
    for (auto it = m_due.begin(); it != m_due.end();) {
        if (Clock::Instance().FrameCount() > it->frame) {
            due.push_back(std::move(*it));
            it = m_due.erase(it);
        } else {
            ++it;
        }
    }
    for (Due& entry : due) entry.deliver();
}

void SandboxReview::ShowSheet() {
    if (!TemplateLibrary::Instance().Exists(kSheetTemplate)) return;   // headless tools: the knobs still answer
    auto prototype = TemplateLibrary::Instance().Load(kSheetTemplate);
    if (!prototype) return;
    Node& sheet = prototype->Instantiate(nullptr);
    // Has to be set before the ChooseStars call at the end, which finds the star images through
    // it.
    m_sheet = Ref<Node>(sheet);
    for (int k = 1; k <= kStars; ++k)
        if (Node* star = sheet.Find("Panel/Stars/Star" + std::to_string(k)))
            if (auto* button = star->GetComponent<Button>()) button->onClick.Add(sheet, [this, k] { ChooseStars(k); });
    auto wire = [&](const char* path, const char* word) {
        if (Node* node = sheet.Find(path))
            if (auto* button = node->GetComponent<Button>()) button->onClick.Add(sheet, [this, word] { Answer(word); });
    };
    wire("Panel/Buttons/Submit", "submit");
    wire("Panel/Buttons/NotNow", "dismiss");
    ChooseStars(kStars);
}

void SandboxReview::CloseSheet() {
    // There may be no sheet, as when the template does not exist; the flow still ends normally.
    if (Node* sheet = m_sheet.TryGet()) sheet->Destroy();
    m_sheet = {};
}

} // namespace brindle
