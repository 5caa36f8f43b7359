// A guided merge step: the merge guide's veil with the move's holes drawn through an inverted mask,
// Toffee's paw looping its tap, the step's description, and the main guide's tree (the shipped
// 20001, read from the built content with the game's node types) asking its questions every frame.
#include "FrameRun.h"

#include "game/home/tutorial/GuideAssets.h"
#include "game/home/tutorial/GuideMask.h"

#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "engine/io/FileIo.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Mask.h"
#include "engine/render/Screen.h"
#include "engine/rig/RigLibrary.h"
#include "engine/rig/RigRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "engine/text/Font.h"
#include "engine/text/Label.h"
#include "engine/time/Clock.h"
#include "framework/BehaviourTree.h"

#include <fmt/format.h>

namespace brindle::bench {

namespace {

constexpr const char* kPaw = "rigs/guide-paw/guide-paw.rig";
constexpr const char* kMainGuide = "Guides/home/MainGuide#20001.txt";

// Ticks a tree every frame, as the guide forms do.
class TreeTicker : public Component {
public:
    // Owned here, so the tree lasts as long as the component. It is null until Build sets it, and
    // Update then does nothing.
    std::unique_ptr<BehaviourTree> tree;
    void Update() override {
        if (tree) tree->Update(Clock::Instance().DeltaTime(), Clock::Instance().UnscaledDeltaTime());
    }
};

struct GuideScene {
    Node* canvas = nullptr;

    bool Build() {
        const std::string root = Assets::Instance().PackageRoot();
        // Both files are checked before anything is created, so a failure here leaves no canvas
        // behind.
        const std::optional<std::string> text = FileIo::Read(root + "/" + kMainGuide);
        if (!text || !Assets::Instance().Exists(kPaw)) {
            Log::Error("guided-merge-step: {} or {} is not in the content package {} (build the content first)", kMainGuide, kPaw, root);
            return false;
        }
        std::vector<std::string> errors;
        // Parse calls back for each branch the main guide names. Names are taken relative to the
        // Guides folder; a branch that cannot be read is answered with nullopt, and what went
        // wrong is collected in `errors` for the log below.
        auto asset = GuideAssets::Parse(*text, kMainGuide, [&root](std::string_view name) -> std::optional<BehaviourTreeAsset::Source> {
            auto branch = FileIo::Read(root + "/Guides/" + std::string(name));
            if (!branch) return std::nullopt;
            return BehaviourTreeAsset::Source{*branch, std::string(name)};
        }, errors);
        if (!asset) {
            for (const std::string& e : errors) Log::Error("guided-merge-step: {}", e);
            return false;
        }
        // The global blackboard and its five keys are made before the tree is instantiated and
        // started, so its questions find a value from the first frame. Each key starts at -1.
        Blackboard& global = Blackboard::CreateGlobal();
        for (const char* key : {"CommonStep", "MergeStep", "LipstickStep", "DailyTask", "MergeElementId"}) global.Add(key, -1);

        canvas = &World::Instance().Launcher().CreateRoot("GuideCanvas");
        canvas->AddComponent<Canvas>().SetScaleFactor(float(Screen::Width()) / 750.f);
        auto& ticker = canvas->AddComponent<TreeTicker>();
        ticker.tree = asset->Instantiate();
        ticker.tree->Start(nullptr);

        // A board of 63 cells under the veil, so the holes have something to show.
        Node& board = canvas->AddChild("Board");
        // Seven columns by nine rows, counted from the top left: cell 0 sits at (-312, 420) and
        // cell 62, in column 6 and row 8, at (312, -412). The step of 104 leaves a gap of 8
        // between cells of 96.
        for (int i = 0; i < 63; ++i) {
            Node& cell = board.AddChild(fmt::format("Cell{}", i));
            cell.SetRect(true);
            cell.SetSizeDelta({96.f, 96.f});
            // i / 7 has to stay an integer division, or each cell would slip down a little from
            // its left neighbour.
            cell.SetAnchoredPosition({-312.f + (i % 7) * 104.f, 420.f - (i / 7) * 104.f});
            // Seven is odd, so the parity of i alone gives a chequerboard: cells 0 and 7, one
            // above the other, differ.
            cell.AddComponent<Image>().SetColor(Color::FromRgb(i % 2 ? 0xFFD9E4 : 0xFFF6EC));
        }
        // The veil: the holes' mesh masks the dim inside out.
        Node& holes = canvas->AddChild("MultiRect");
        holes.SetRect(true);
        holes.SetAnchors({0.f, 0.f}, {1.f, 1.f});
        auto& veil = holes.AddComponent<MultiRect>();
        auto& mask = holes.AddComponent<Mask>();
        // Inverted, the mask lets the dim through everywhere but in the holes. With its graphic
        // off, the holes' own mesh only cuts and is not painted.
        mask.inverted = true;
        mask.showMaskGraphic = false;
        // Rectangles are fractions of the veil's size, indexed by column and row like the cells.
        // Indices 30 to 33 are columns 2 to 5 of row 4: the first starts at x = 0.2904, y = 0.421,
        // and as the step equals the width, the four touch and form one strip ending at x =
        // 0.8452.
        for (int t : {30, 31, 32, 33}) veil.AddRect({(t % 7) * 0.1387f + 0.013f, 0.677f - (t / 7) * 0.064f, 0.1387f, 0.064f});
        // A child of the node with the mask, since the mask must apply to it.
        Node& dim = holes.AddChild("RevertMask");
        dim.SetRect(true);
        dim.SetAnchors({0.f, 0.f}, {1.f, 1.f});
        dim.AddComponent<Image>().SetColor(Color(0.227f, 0.110f, 0.267f, 0.9f));

        Node& paw = canvas->AddChild("Finger");
        // x = -104 is the centre of column 2, the column of the first hole.
        paw.SetAnchoredPosition({-104.f, -78.f});
        auto& rig = paw.AddComponent<RigRenderer>();
        rig.SetData(RigLibrary::Get(kPaw));
        rig.Play("Click_Loop", true);

        Node& description = canvas->AddChild("Description");
        description.SetRect(true);
        description.SetSizeDelta({560.f, 150.f});
        description.SetAnchoredPosition({0.f, -420.f});
        description.AddComponent<Image>().SetColor(Color::FromRgb(0xFFF6EC));
        Node& tips = description.AddChild("Tips");
        tips.SetRect(true);
        tips.SetSizeDelta({500.f, 110.f});
        auto& label = tips.AddComponent<Label>();
        // The font is not among the files checked at the top: if it does not load, the label keeps
        // the font it had and the build goes on.
        if (FontPtr font = Font::Load(root + "/Fonts/Nunito_800ExtraBold.ttf")) label.SetFont(font);
        label.SetFontSize(30.f);
        label.SetColor(Color::FromRgb(0x4A2545));
        label.SetText("Drag one slip onto the other. Two alike make something better!");
        return true;
    }

    // Also runs after a failed Build, when canvas may still be null. The canvas, which carries the
    // ticker and the paw, is destroyed ahead of the blackboard and the rig library they draw on.
    void Teardown() {
        if (canvas) canvas->Destroy();
        canvas = nullptr;
        Blackboard::DestroyGlobal();
        RigLibrary::Clear();
    }
};

FrameStats RunGuide() {
    GuideScene scene;
    return RunFrameCase("guided-merge-step", [&] { return scene.Build(); }, [&] { scene.Teardown(); });
}

// Order 1 runs it before game-pass-scroll, which has 2.
const RegisterFrameCase kGuide{"guided-merge-step", &RunGuide, 1};

} // namespace

} // namespace brindle::bench
