// The competitions' screens. `competitions-screens`: a leaderboard panel of 50 entries (row
// picture, place, avatar, name and value) scrolling up and down under its clip, with 40 Winner
// Share crowd figures over it, each growing in and out on its own beat, all from the built
// content's pictures and font.
#include "FrameRun.h"

#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Mask.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "engine/text/Font.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"

#include <fmt/format.h>

#include <cmath>

namespace brindle::bench {

namespace {

constexpr int kEntries = 50;
constexpr int kFigures = 40;
constexpr float kRowHeight = 104.f;
constexpr float kPanelHeight = 900.f;
constexpr const char* kFont = "Fonts/Nunito_800ExtraBold.ttf";
constexpr const char* kRow = "Rank/bg_rank_item";
constexpr const char* kRing = "Competitions/figure_ring";

// Scrolls the leaderboard's content over its whole length and back.
class ListScroller final : public Component {
public:
    Node* content = nullptr;
    int frame = 0;
    void Update() override {
        if (!content) return;
        const float travel = kEntries * kRowHeight - kPanelHeight;
        const float t = 0.5f - 0.5f * std::cos(static_cast<float>(++frame) * 0.02f);
        content->SetAnchoredPosition({0.f, t * travel});
    }
};
BRINDLE_REGISTER_COMPONENT(ListScroller, "BenchListScroller", [](FieldList<ListScroller>&) {});

Label& AddLabel(Node& parent, const char* name, Vec2 at, Vec2 size, std::string text, uint32_t colour, FontPtr font) {
    Node& node = parent.AddChild(name);
    node.SetAnchoredPosition(at);
    node.SetSizeDelta(size);
    Label& label = node.AddComponent<Label>();
    label.SetFont(std::move(font));
    label.SetFontSize(30.f);
    label.SetText(std::move(text));
    label.SetColor(Color::FromRgb(colour));
    return label;
}

struct CompetitionsScene {
    Node* camera = nullptr;
    Node* canvas = nullptr;

    bool Build() {
        for (const char* sprite : {kRow, kRing, "PlayerIcon/Icon1"})
            if (!Sprites::Find(sprite)) {
                Log::Error("competitions-screens: the sprite {} is not in the content package {} (build the content first)", sprite,
                           Assets::Instance().PackageRoot());
                return false;
            }
        if (!Assets::Instance().Exists(kFont)) {
            Log::Error("competitions-screens: the built content lacks the font (build the content first)");
            return false;
        }
        FontPtr font = Font::Load(Assets::Instance().Resolve(kFont));
        Scene& scene = World::Instance().Launcher();
        camera = &scene.CreateRoot("CompetitionsCamera");
        camera->SetLocalPosition({0.f, 0.f, 10.f});
        camera->AddComponent<Camera>().backgroundColor = Color::FromRgb(0xFFE3EA);
        canvas = &scene.CreateRoot("CompetitionsCanvas");
        canvas->SetRect(true);
        canvas->AddComponent<Canvas>().SetScaleFactor(float(Screen::Width()) / 750.f);

        // The leaderboard: a clipped panel whose content holds every entry.
        Node& panel = canvas->AddChild("Panel");
        panel.SetSizeDelta({680.f, kPanelHeight});
        panel.SetAnchoredPosition({0.f, -120.f});
        panel.AddComponent<RectMask>();
        Node& content = panel.AddChild("Content");
        content.SetAnchorMin({0.5f, 1.f});
        content.SetAnchorMax({0.5f, 1.f});
        content.SetPivot({0.5f, 1.f});
        content.SetSizeDelta({660.f, kEntries * kRowHeight});
        for (int i = 0; i < kEntries; ++i) {
            Node& row = content.AddChild(fmt::format("Row{}", i));
            row.SetAnchorMin({0.5f, 1.f});
            row.SetAnchorMax({0.5f, 1.f});
            row.SetSizeDelta({660.f, 100.f});
            row.SetAnchoredPosition({0.f, -kRowHeight * (static_cast<float>(i) + 0.5f)});
            row.AddComponent<Image>().SetSprite(Sprites::Find(kRow));
            AddLabel(row, "Rank", {-270.f, 0.f}, {90.f, 56.f}, std::to_string(i + 4), 0x7B4BB7, font);
            Node& avatar = row.AddChild("Avatar");
            avatar.SetAnchoredPosition({-180.f, 0.f});
            avatar.SetSizeDelta({76.f, 76.f});
            avatar.AddComponent<Image>().SetSprite(Sprites::Find(fmt::format("PlayerIcon/Icon{}", 1 + i % 27)));
            AddLabel(row, "Name", {0.f, 0.f}, {260.f, 56.f}, fmt::format("Player {}", i + 1), 0x4A2545, font);
            AddLabel(row, "Value", {230.f, 0.f}, {160.f, 56.f}, std::to_string((kEntries - i) * 37), 0xF25C93, font);
        }
        panel.AddComponent<ListScroller>().content = &content;

        // The Winner Share crowd over it, each figure growing in and out on its own beat.
        for (int i = 0; i < kFigures; ++i) {
            Node& figure = canvas->AddChild(fmt::format("Figure{}", i));
            figure.SetSizeDelta({84.f, 84.f});
            figure.SetAnchoredPosition({-300.f + static_cast<float>(i % 8) * 86.f, 620.f - static_cast<float>(i / 8) * 90.f});
            Image& ring = figure.AddComponent<Image>();
            ring.SetSprite(Sprites::Find(kRing));
            ring.SetColor(Color::FromRgb(i % 2 == 0 ? 0xF25C93 : 0x52B6F2));
            Node& icon = figure.AddChild("Icon");
            icon.SetSizeDelta({66.f, 66.f});
            icon.AddComponent<Image>().SetSprite(Sprites::Find(fmt::format("PlayerIcon/Icon{}", 1 + i % 27)));
            figure.SetLocalScale(Vec3(0.2f));
            Tween::Scale(Ref<Node>(figure), 1.f, 0.6f + 0.01f * static_cast<float>(i))
                .SetEase(Ease::OutBack)
                .SetDelay(0.03f * static_cast<float>(i))
                .SetLoops(-1, LoopType::Yoyo);
        }
        return true;
    }
    void Teardown() {
        if (camera) camera->Destroy();
        if (canvas) canvas->Destroy();
        camera = canvas = nullptr;
    }
};

FrameStats RunCompetitions() {
    CompetitionsScene scene;
    return RunFrameCase("competitions-screens", [&] { return scene.Build(); }, [&] { scene.Teardown(); });
}

const RegisterFrameCase kCompetitions{"competitions-screens", &RunCompetitions, 2};

} // namespace

} // namespace brindle::bench
