// The story on stage: a phone chat of eight bubbles, their emoji laid over the text, beside the
// outfit-change reveal: Nell's rig drawn by the part's rig camera in her new look and a second
// copy of her rig on a stage of its own in the old one, both breathing, wiped into each other by
// a line sweeping down and starting again. Templates and rigs come from the built content package.
#include "FrameRun.h"

#include "game/makeover/rig/SkinBaseManager.h"
#include "game/story/foregrounds/LegendInherit.h"
#include "game/story/foregrounds/ShowOffEmoji.h"

#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/RawImage.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/effects/EffectShaders.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/text/Font.h"
#include "engine/text/Label.h"
#include "engine/time/Clock.h"

#include <cmath>
#include <memory>

namespace brindle::bench {

namespace {

constexpr const char* kRig = "story/rigs/NellRig";
constexpr int kBubbles = 8;
constexpr float kSweepSeconds = 3.f;
const char* const kBefore[] = {"Face_Base", "Hair_Bun", "Top_Hoodie", "Bottom_Joggers", "Shoes_Trainers", "Brows_Messy"};
const char* const kAfter[] = {"Face_Laugh", "Hair_WavesHoney", "Top_BlouseSky", "Bottom_SkirtRose", "Shoes_Strap", "Acc_Hoops"};

// The parameter is a reference to an array of exactly six names, so a look with one more or one
// fewer does not compile. Names keep their array order in addSkinList, and both looks share the
// same base skin and idle animation, leaving the six added skins as the difference between the two
// pictures.
LegendSkinRequest Look(const char* const (&skins)[6]) {
    LegendSkinRequest request;
    request.baseSkin = "Vodide_BodyPose2";
    for (const char* skin : skins) request.addSkinList.push_back(skin);
    request.skeletonAnim = "Idle";
    request.skeletonAnimIdle = "Idle";
    return request;
}

// Moves the wipe between the two looks down the picture, over and over.
class SweepTicker : public Component {
public:
    std::string_view TypeName() const override { return "SweepTicker"; }
    // Both stay null until BuildReveal makes the materials, which happens after this component is
    // added; Update therefore tests each one.
    MaterialPtr after, before;
    float elapsed = 0.f;

protected:
    void Update() override {
        elapsed += Clock::Instance().DeltaTime();
        // Falls from 1 towards 0 over kSweepSeconds and then jumps back to 1: at 0.75 s it is
        // 0.75, at 2.25 s it is 0.25, at 3 s it is 1 again.
        const float clip = 1.f - std::fmod(elapsed, kSweepSeconds) / kSweepSeconds;
        // The two materials must get the same value in the same frame, or a gap or an overlap
        // would show along the line between the looks.
        for (const MaterialPtr& m : {after, before})
            if (m) m->SetFloat("_UVClip", clip);
    }
};

struct StoryScene {
    Node* canvas = nullptr;
    Ref<LegendInherit> inherit;
    Ref<Node> beforeStage;
    RenderTexturePtr afterTexture, beforeTexture;

    // The content check comes before anything is created, so a run without built content leaves
    // nothing to take down. The font is set before the chat, whose labels may need a default, and
    // the canvas exists before either half adds its nodes to it.
    bool Build() {
        if (!Assets::Instance().Exists(std::string("templates/") + kRig + ".xml")) {
            Log::Error("story: {} is not in the content package {} (build the content first)", kRig, Assets::Instance().PackageRoot());
            return false;
        }
        const std::string font = "Fonts/Nunito_800ExtraBold.ttf";
        // A default font that is already set is kept, and a package without this file is not an
        // error at this point.
        if (!Font::Default() && Assets::Instance().Exists(font)) Font::SetDefault(Font::Load(Assets::Instance().Resolve(font)));
        canvas = &World::Instance().Launcher().CreateRoot("StoryBenchCanvas");
        // Lays the scene out in units of a 750-wide design: a screen 1500 pixels wide gets a scale
        // of 2.
        canvas->AddComponent<Canvas>().SetScaleFactor(float(Screen::Width()) / 750.f);
        return BuildChat() && BuildReveal();
    }

    bool BuildChat() {
        auto other = TemplateLibrary::Instance().Load("story/prefabs/LegendMsgOther");
        auto mine = TemplateLibrary::Instance().Load("story/prefabs/LegendMsgMine");
        if (!other || !mine) return false;
        // Even bubbles come from the other side's template at x -120, odd ones from the player's
        // at x 120. Each sits 110 units below the last, from y 700 for the first to -70 for the
        // eighth.
        for (int i = 0; i < kBubbles; ++i) {
            Node& bubble = (i % 2 ? mine : other)->Instantiate(canvas);
            bubble.SetActive(true);
            bubble.SetAnchoredPosition({i % 2 ? 120.f : -120.f, 700.f - 110.f * static_cast<float>(i)});
            Label* text = bubble.GetComponentInChildren<Label>(true);
            if (!text) continue;
            text->GetNode().SetActive(true);
            // The backslashes are doubled, so the component receives the escapes as plain
            // characters and has to turn them into emoji itself. A label without the component
            // gets plain words, since the escapes would mean nothing there.
            if (ShowOffEmoji* emoji = text->GetNode().GetComponent<ShowOffEmoji>())
                emoji->SetText("Opening day! \\u0001f389\\u00002728 See you \\u0001f44b\\u0001f3fd");
            else
                text->SetText("Opening day!");
        }
        return true;
    }

    // Builds the new look first, through LegendInherit and its camera, then the old look on a
    // stage of its own, and last the two images that show their textures. Both textures have to
    // exist before a camera is pointed at them.
    bool BuildReveal() {
        auto hero = std::make_shared<LegendHero>();
        // The id serves to find this one hero again in the calls below; any other value would do
        // as long as all of them use the same.
        hero->heroID = 101;
        hero->inheritPrefab = kRig;
        Node& holder = canvas->AddChild("Inherit");
        LegendInherit& rigs = holder.AddComponent<LegendInherit>();
        inherit = Ref<LegendInherit>(rigs);
        rigs.Init({hero});
        rigs.ShowByHeroId(hero->heroID);
        if (SkinBaseManager* composer = rigs.ComposerOf(hero->heroID)) LegendChangeHelper::Dress(*composer, nullptr, Look(kAfter), true);
        // 900 x 1200 has the 3:4 shape of the 450 x 600 rect the images are shown in, so the rigs
        // are not stretched.
        afterTexture = RenderTexture::Create(900, 1200, RenderTexture::kDepth24, "StoryBenchAfter");
        beforeTexture = RenderTexture::Create(900, 1200, RenderTexture::kDepth24, "StoryBenchBefore");
        if (Camera* camera = rigs.InheritCamera.TryGet()) {
            camera->targetTexture = Ref<RenderTexture>(*afterTexture);
            // The same size is passed to MakeStage below. With different sizes the two rigs would
            // be drawn at different scales and would not meet at the wipe line.
            camera->orthographicSize = 720.f;
        }
        Node* stage = LegendChangeHelper::MakeStage(kRig, LegendInherit::kSecondRigLayer, *beforeTexture, 720.f);
        if (!stage) return false;
        // Kept at once, so that Teardown can destroy the stage even if a later step stops; it is
        // not added under the canvas here.
        beforeStage = Ref<Node>(*stage);
        if (SkinBaseManager* composer = stage->GetComponentInChildren<SkinBaseManager>(true))
            LegendChangeHelper::Dress(*composer, nullptr, Look(kBefore), true);
        auto& sweep = canvas->AddComponent<SweepTicker>();
        // The two images lie in the same rect, one over the other. Only _UVClipBelow differs, 0
        // for the new look and 1 for the old, so each shows its own side of the shared line.
        for (const auto& [texture, below] : {std::pair{afterTexture.get(), 0.f}, std::pair{beforeTexture.get(), 1.f}}) {
            Node& node = canvas->AddChild(below > 0.5f ? "Before" : "After");
            node.SetRect(true);
            node.SetAnchors(Vec2(0.5f), Vec2(0.5f));
            node.SetSizeDelta({450.f, 600.f});
            node.SetAnchoredPosition({0.f, -380.f});
            RawImage& image = node.AddComponent<RawImage>();
            image.texture = texture->GetTexture();
            // One material for each image: a shared one could hold only a single _UVClipBelow.
            MaterialPtr material = Material::Create(EffectShaders::kUVClip);
            material->SetFloat("_UVClipBelow", below);
            image.SetMaterial(material);
            (below > 0.5f ? sweep.before : sweep.after) = material;
        }
        return true;
    }

    // Copes with a Build that stopped halfway, as the stage and the canvas are each tested first.
    // The textures are let go last, after the nodes that draw into them or show them.
    void Teardown() {
        if (Node* stage = beforeStage.TryGet()) stage->Destroy();
        if (canvas) canvas->Destroy();
        canvas = nullptr;
        afterTexture.reset();
        beforeTexture.reset();
    }
};

// Both lambdas hold the scene by reference, so it has to live until RunFrameCase returns.
FrameStats RunStory() {
    StoryScene scene;
    return RunFrameCase("story-chat-reveal", [&] { return scene.Build(); }, [&] { scene.Teardown(); });
}

const RegisterFrameCase kStory{"story-chat-reveal", &RunStory, 2};

} // namespace

} // namespace brindle::bench
