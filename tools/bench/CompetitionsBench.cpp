// The competitions' screens. `competitions-screens`: the shipped leaderboard list (its template
// and its component) holding 50 entries, scrolled from its top to its end and back, with 40
// Winner Share crowd figures (the shipped figure template, random looks) over it, each growing in
// and out on its own beat. Templates, pictures and the font come from the built content.
#include "FrameRun.h"

#include "game/competitions/SmallPlayerCell.h"
#include "game/competitions/rank/RankViews.h"

#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Screen.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "engine/text/Font.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ScrollRect.h"

#include <fmt/format.h>

#include <cmath>

namespace brindle::bench {

namespace {

constexpr int kEntries = 50;
constexpr int kFigures = 40;
// Length of one full trip, down and back, counted in frames and not in seconds, so each run
// scrolls through the same positions however fast it draws.
constexpr int kSweepFrames = 300;
constexpr float kPanelHeight = 900.f;
constexpr const char* kFont = "Fonts/Nunito_800ExtraBold.ttf";
constexpr const char* kListTemplate = "discover/rank/RankList";
constexpr const char* kFigureTemplate = "competitions/Figure";

// Drags the list from its top to its end and back, once every sweep.
class ListSweeper final : public Component {
public:
    Ref<ScrollRect> scroll;
    void Update() override {
        // If the scroll view is gone the sweep simply stops, and the frame counter stands still
        // with it.
        ScrollRect* s = scroll.TryGet();
        if (!s) return;
        const float phase = static_cast<float>(m_frame++ % kSweepFrames) / kSweepFrames;
        // The cosine starts and ends at the top without a jump: frame 0 gives 1, frame 75 gives
        // 0.5, frame 150 gives 0 (the end of the list), and frame 300 is back at 1. The list moves
        // fastest around the middle and slows down at both ends.
        s->SetVerticalNormalizedPosition(0.5f + 0.5f * std::cos(phase * 6.2831853f));
    }

private:
    int m_frame = 0;
};
BRINDLE_REGISTER_COMPONENT(ListSweeper, "BenchListSweeper", [](FieldList<ListSweeper>&) {});

// Each field is worked out from the index, so the list is the same in each run. Entry 0 has rank
// 4, avatar 1, grade 1 and stage 50 * 37 = 1850; entry 49 has rank 53, avatar 23, grade 20 and
// stage 37. Ranks rise while stages fall, so the entries are already in leaderboard order. Entry
// 17, with rank 21, is the one marked as the player's own.
std::vector<RankItemData> Entries() {
    std::vector<RankItemData> entries;
    for (int i = 0; i < kEntries; ++i) {
        RankItemData e;
        e.userId = fmt::format("bot-{}", i);
        e.rank = i + 4;
        e.avatar = std::to_string(1 + i % 27);
        e.name = fmt::format("Player {}", i + 1);
        e.grade = 1 + i % 30;
        e.matchStage = (kEntries - i) * 37;
        e.rankType = RankType::match3;
        e.isSelf = i == 17;
        entries.push_back(std::move(e));
    }
    return entries;
}

struct CompetitionsScene {
    Node* camera = nullptr;
    Node* canvas = nullptr;

    // Returns false when something the scene needs is absent. The roots are stored in the members
    // as soon as they are created, so Teardown can also clear a scene that was only partly built.
    bool Build() {
        TemplateLibrary& templates = TemplateLibrary::Instance();
        // Tested before any node is created, so a package without this content leaves nothing
        // behind in the world.
        if (!Assets::Instance().Exists(kFont) || !templates.Exists(kListTemplate) || !templates.Exists(kFigureTemplate)) {
            Log::Error("competitions-screens: the content package {} lacks the font or the list and figure templates (build the content first)",
                       Assets::Instance().PackageRoot());
            return false;
        }
        // The default font is shared by the whole process; one that an earlier case has set is
        // kept.
        if (!Font::Default()) Font::SetDefault(Font::Load(Assets::Instance().Resolve(kFont)));
        std::vector<TemplateError> errors;
        templates.LoadStyles("ui/kit/Styles", errors);
        auto list = templates.Load(kListTemplate);
        auto figure = templates.Load(kFigureTemplate);
        if (!list || !figure) return false;

        Scene& scene = World::Instance().Launcher();
        camera = &scene.CreateRoot("CompetitionsCamera");
        camera->SetLocalPosition({0.f, 0.f, 10.f});
        camera->AddComponent<Camera>().backgroundColor = Color::FromRgb(0xFFE3EA);
        canvas = &scene.CreateRoot("CompetitionsCanvas");
        canvas->SetRect(true);
        // Lays the canvas out for a width of 750 units: a screen 1500 pixels wide gives a scale of
        // 2.
        canvas->AddComponent<Canvas>().SetScaleFactor(float(Screen::Width()) / 750.f);

        // The leaderboard: the list fills a panel of the tab's size.
        Node& panel = canvas->AddChild("Panel");
        panel.SetSizeDelta({680.f, kPanelHeight});
        panel.SetAnchoredPosition({0.f, -120.f});
        Node& listNode = list->Instantiate(&panel);
        RankList* rankList = listNode.GetComponent<RankList>();
        ScrollRect* scroll = listNode.GetComponent<ScrollRect>();
        if (!rankList || !scroll) {
            Log::Error("competitions-screens: the list template has no list or scroll component");
            return false;
        }
        rankList->Init(false);
        rankList->SetData(Entries());
        // A shorter list would still scroll and give figures, but for less work than the case
        // stands for, so a wrong count fails the build of the scene.
        if (rankList->Count() != kEntries) {
            Log::Error("competitions-screens: the list holds {} entries, not {}", rankList->Count(), kEntries);
            return false;
        }
        // The sweeper sits on the panel and reaches the list through a Ref, so it needs nothing
        // from the template beyond its ScrollRect.
        panel.AddComponent<ListSweeper>().scroll = Ref<ScrollRect>(*scroll);

        // The Winner Share crowd over it, each figure growing in and out on its own beat.
        Node& crowd = canvas->AddChild("Crowd");
        crowd.SetSizeDelta({700.f, 500.f});
        crowd.SetAnchoredPosition({0.f, 470.f});
        for (int i = 0; i < kFigures; ++i) {
            Node& one = figure->Instantiate(&crowd);
            // Eight columns and five rows: figure 0 stands at (-300, 150) and figure 39, in column
            // 7 of row 4, at (302, -210).
            one.SetAnchoredPosition({-300.f + static_cast<float>(i % 8) * 86.f, 150.f - static_cast<float>(i / 8) * 90.f});
            if (auto* cell = one.GetComponent<SmallPlayerCell>()) {
                cell->SetData(1 + i % 27, "");
                cell->SetFrame(1 + i % SmallPlayerCell::kFrameLooks);
            }
            // The tween below is given just its end scale of 1, so the small size it grows from is
            // set here first.
            one.SetLocalScale(Vec3(0.2f));
            // Both the duration and the delay grow with the index: figure 0 takes 0.6 s and starts
            // at once, figure 39 takes 0.99 s and starts after 1.17 s. The different durations
            // keep the crowd from falling into step, which spreads the scale changes over the
            // frames. The -1 repeats the tween without end.
            Tween::Scale(Ref<Node>(one), 1.f, 0.6f + 0.01f * static_cast<float>(i))
                .SetEase(Ease::OutBack)
                .SetDelay(0.03f * static_cast<float>(i))
                .SetLoops(-1, LoopType::Yoyo);
        }
        return true;
    }
    void Teardown() {
        if (camera) camera->Destroy();
        if (canvas) canvas->Destroy();
        // Cleared so that a second call finds nothing to destroy.
        camera = canvas = nullptr;
    }
};

FrameStats RunCompetitions() {
    CompetitionsScene scene;
    // The lambdas hold the scene by reference; it lives on this stack frame until RunFrameCase has
    // returned.
    return RunFrameCase("competitions-screens", [&] { return scene.Build(); }, [&] { scene.Teardown(); });
}

// Being a namespace-scope object, it registers the case before main asks for the list. The name is
// what BRINDLE_BENCH_ONLY is compared with, and RunFrameCase above is given the same one.
const RegisterFrameCase kCompetitions{"competitions-screens", &RunCompetitions, 2};

} // namespace

} // namespace brindle::bench
