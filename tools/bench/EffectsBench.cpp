// The effects scene: 60 labels under copy effects (eight-way, box and circle outlines, soft
// shadows, round outlines), 20 under material effects (inner bevel, inner outline, texture
// overlay), 20 round avatars, 4 reversed masks, 20 outlined world sprites, a light blur on the
// camera, and 10 labels that change their words every frame under four effects at once.
#include "FrameRun.h"

#include "game/ui/widgets/CircleImage.h"
#include "game/ui/widgets/ColorEffects.h"
#include "game/ui/widgets/RevertMask.h"
#include "game/ui/widgets/ShadowEffects.h"
#include "game/ui/widgets/ShapeEffects.h"
#include "game/ui/widgets/SpriteOutline.h"
#include "game/ui/widgets/TextMaterialEffects.h"

#include "engine/asset/Assets.h"
#include "engine/asset/Picture.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Mask.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/render/effects/PostProcessingBlur.h"
#include "engine/scene/World.h"
#include "engine/text/Font.h"
#include "engine/text/Label.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace brindle::bench {

namespace {

constexpr int kCopyLabels = 60, kMaterialLabels = 20, kAvatars = 20, kRevertPanels = 4, kOutlinedSprites = 20, kTickers = 10;

// Tries the folder from BRINDLE_FONT_DIR first, then the installed package, whose path is relative
// to the working directory. In each, the file may lie directly in the folder or under
// 800ExtraBold. An empty result means it was found in none of them, and Build turns that into an
// error.
std::string FindFont() {
    namespace fs = std::filesystem;
    const char* const file = "Nunito_800ExtraBold.ttf";
    std::vector<fs::path> roots;
    if (const char* dir = std::getenv("BRINDLE_FONT_DIR")) roots.emplace_back(dir);
    roots.emplace_back("tools/content-packages/node_modules/@expo-google-fonts/nunito");
    for (const fs::path& root : roots)
        for (const fs::path& candidate : {root / file, root / "800ExtraBold" / file}) {
            // With an error_code a path that cannot be examined counts as not found instead of
            // throwing.
            std::error_code ec;
            if (fs::exists(candidate, ec)) return candidate.string();
        }
    return {};
}

// A round 64 x 64 face, light at the top left: an avatar, a sprite to outline, a mask's hole.
Picture FacePicture() {
    Picture p;
    p.width = p.height = 64;
    // Four bytes per pixel, row by row, so pixel (x, y) starts at (y * 64 + x) * 4.
    p.rgba.resize(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Adding 0.5 measures from the middle of the pixel to the picture's centre at (32,
            // 32), which keeps the disc symmetrical.
            const float dx = x + 0.5f - 32.f, dy = y + 0.5f - 32.f;
            // Distance inward from a circle of radius 30, negative outside it. Clamped to 0..1 for
            // the alpha below, it gives a rim one pixel soft: 29.5 pixels from the centre the edge
            // is 0.5 and the alpha 127, and from 30 outwards it is 0.
            const float edge = 30.f - std::sqrt(dx * dx + dy * dy);
            // Falls along the diagonal: about 0.99 in the top left corner, 0.6 at the centre and
            // 0.21 in the bottom right corner.
            const float light = std::clamp(1.f - (dx + dy + 64.f) / 160.f, 0.f, 1.f);
            uint8_t* px = p.rgba.data() + (y * 64 + x) * 4;
            // With light at most 1 the channels reach no more than 242, 212 and 227, so the casts
            // to a byte cannot overflow.
            px[0] = static_cast<uint8_t>(242 * (0.7f + 0.3f * light));
            px[1] = static_cast<uint8_t>(92 + 120 * light);
            px[2] = static_cast<uint8_t>(147 + 80 * light);
            px[3] = static_cast<uint8_t>(std::clamp(edge, 0.f, 1.f) * 255.f);
        }
    return p;
}

// Words that change every frame, as a counter or a timer would.
class Ticker : public Component {
public:
    std::string_view TypeName() const override { return "BenchTicker"; }

protected:
    void Update() override {
        // The count goes up before it is used, so the first text is "Bonus x1"; after "Bonus x999"
        // comes "Bonus x0", which keeps the number to three digits. A node without a label is left
        // alone.
        if (auto* label = GetNode().GetComponent<Label>()) label->SetText(fmt::format("Bonus x{}", ++m_count % 1000));
    }

private:
    int m_count = 0;
};

struct EffectsScene {
    TempFolder package;
    // Filled just before Build switches the package root. Teardown restores the root only when
    // this is not empty, so a Build that failed earlier leaves the root as it was.
    std::string previousRoot;
    Node* camera = nullptr;
    Node* canvas = nullptr;
    Node* world = nullptr;

    // Sets up what the three groups of labels have in common. Callers go from the returned label
    // to its node to add their effects.
    Label& AddLabel(const FontPtr& font, int i, const std::string& name, Vec2 at) {
        Node& n = canvas->AddChild(name);
        n.SetAnchoredPosition(at);
        n.SetSizeDelta({220.f, 56.f});
        Label& label = n.AddComponent<Label>();
        label.SetFont(font);
        label.SetFontSize(40.f);
        label.SetWrap(false);
        label.SetAlignment(TextAlign::MiddleCenter);
        label.SetColor(Color::FromRgb(0xFFC23C));
        label.SetText(fmt::format("Shine {}", i));
        return label;
    }

    bool Build() {
        const std::string fontPath = FindFont();
        if (fontPath.empty()) {
            Log::Error("ui-effects: the game's font is not installed (tools/content-packages) and BRINDLE_FONT_DIR is unset");
            return false;
        }
        // Loaded by file path, because the temporary package that becomes the root further down
        // holds nothing but the face picture.
        FontPtr font = Font::Load(fontPath);
        std::string error;
        // The folder has to exist before SavePng can write the picture into it.
        std::filesystem::create_directories(package.Path() + "/Art/bench");
        if (!font || !Picture::SavePng(FacePicture(), package.Path() + "/Art/bench/face.png", error)) {
            Log::Error("ui-effects: cannot make the scene's font or picture: {}", error);
            return false;
        }
        previousRoot = Assets::Instance().PackageRoot();
        Assets::Instance().SetPackageRoot(package.Path());
        // The path is looked up under the package root, so this has to follow both the saving of
        // the picture and the switch of the root.
        SpritePtr face = Sprites::Find("Art/bench/face");
        if (!face) return false;

        Scene& scene = World::Instance().Launcher();
        camera = &scene.CreateRoot("EffectsCamera");
        camera->SetLocalPosition({0.f, 0.f, 10.f});
        camera->AddComponent<Camera>().backgroundColor = Color::FromRgb(0xFFD9E4);
        camera->AddComponent<PostProcessingBlur>();
        canvas = &scene.CreateRoot("EffectsCanvas");
        canvas->AddComponent<Canvas>().SetScaleFactor(float(Screen::Width()) / 750.f);

        for (int i = 0; i < kCopyLabels; ++i) {
            // Three columns 240 apart and twenty rows 40 apart, from (-240, 760) down to (240, 0).
            // The labels are 56 high, so neighbouring rows overlap by 16.
            Label& label = AddLabel(font, i, fmt::format("Copy{}", i), {-240.f + (i % 3) * 240.f, 760.f - (i / 3) * 40.f});
            Node& n = label.GetNode();
            // Five effects over 60 labels give twelve labels each. The grid has three columns, so
            // each effect appears in all of them.
            switch (i % 5) {
            case 0: n.AddComponent<Outline8>().effectDistance = {2.f, 2.f}; break;
            case 1: {
                auto& box = n.AddComponent<BoxOutline>();
                box.m_halfSampleCountX = box.m_halfSampleCountY = 2;
                break;
            }
            case 2: {
                auto& circle = n.AddComponent<CircleOutline>();
                circle.m_circleCount = 2;
                break;
            }
            case 3: n.AddComponent<SoftShadow>().m_BlurSpread = 4.f; break;
            default: n.AddComponent<BetterOutline>().effectDistance = {3.f, 3.f}; break;
            }
        }
        for (int i = 0; i < kMaterialLabels; ++i) {
            Node& n = AddLabel(font, i, fmt::format("Material{}", i), {-240.f + (i % 3) * 240.f, -80.f - (i / 3) * 44.f}).GetNode();
            // The same i % 3 picks the column, so each column shows one effect: seven bevels,
            // seven inner outlines and six overlays.
            if (i % 3 == 0) n.AddComponent<InnerBevel>();
            else if (i % 3 == 1) n.AddComponent<InnerOutline>().m_OutlineColor = Color::FromRgb(0xF25C93);
            else n.AddComponent<OverlayTexture>().m_OverlayTexture = face;
        }
        for (int i = 0; i < kAvatars; ++i) {
            Node& n = canvas->AddChild(fmt::format("Avatar{}", i));
            n.SetAnchoredPosition({-330.f + (i % 10) * 72.f, -420.f - (i / 10) * 76.f});
            n.SetSizeDelta({64.f, 64.f});
            auto& avatar = n.AddComponent<CircleImage>();
            avatar.m_Sprite = face;
            avatar.fillPercent = i % 2 ? 100.f : 60.f;
            // Off for avatars 1, 5, 9, 13 and 17. These are all odd, so they are among the ones
            // with fillPercent 100; the even ones have 60.
            avatar.fill = i % 4 != 1;
        }
        for (int i = 0; i < kRevertPanels; ++i) {
            Node& hole = canvas->AddChild(fmt::format("Hole{}", i));
            hole.SetAnchoredPosition({-270.f + i * 180.f, -620.f});
            hole.SetSizeDelta({110.f, 110.f});
            hole.AddComponent<Image>().SetSprite(face);
            // The mask takes its shape from the image on the same node, here the round face, and
            // that image itself is not shown.
            hole.AddComponent<Mask>().showMaskGraphic = false;
            for (int side = 0; side < 2; ++side) {
                Node& picture = hole.AddChild(side ? "Outside" : "Inside");
                // Larger than the 110 x 110 hole, so each picture has parts on both sides of its
                // edge: the plain one shows within the hole, the one with RevertMask around it.
                picture.SetSizeDelta({160.f, 140.f});
                Image& image = picture.AddComponent<Image>();
                image.SetSprite(face);
                image.SetColor(Color::FromRgb(side ? 0x52B6F2 : 0x3CC9A0));
                if (side) picture.AddComponent<RevertMask>();
            }
        }
        world = &scene.CreateRoot("EffectsWorld");
        for (int i = 0; i < kOutlinedSprites; ++i) {
            Node& n = world->AddChild(fmt::format("Sprite{}", i));
            // These sprites hang under a root of their own, outside the canvas, so their positions
            // are in world units: ten to a row, from (-4, -4.2) to (4.1, -4.9).
            n.SetLocalPosition({-4.f + (i % 10) * 0.9f, -4.2f - (i / 10) * 0.7f, 0.f});
            n.AddComponent<SpriteRenderer>().SetSprite(face);
            n.AddComponent<SpriteOutline>().color = Color::FromRgb(0x4A2545);
        }
        for (int i = 0; i < kTickers; ++i) {
            Node& n = AddLabel(font, i, fmt::format("Ticker{}", i), {-240.f + (i % 3) * 240.f, -250.f - (i / 3) * 44.f}).GetNode();
            n.AddComponent<Outline8>();
            n.AddComponent<GradientColor>().m_SecondColor = Color::FromRgb(0xFF6B5E);
            n.AddComponent<SoftShadow>();
            n.AddComponent<SkewEffect>().m_UpperLeftOffset = {6.f, 0.f};
            // Has to be on the label's own node, since that is where Ticker looks for the label.
            // The new text in each frame means the four effects above cannot go on using the
            // previous frame's letters.
            n.AddComponent<Ticker>();
        }
        return true;
    }

    void Teardown() {
        // A Build that stopped early leaves some of these null, and they are skipped.
        for (Node* n : {camera, canvas, world})
            if (n) n->Destroy();
        camera = canvas = world = nullptr;
        // The face sprite came from the temporary package, so the sprites are cleared before the
        // old root returns and the next case looks up its own.
        Sprites::Clear();
        if (!previousRoot.empty()) Assets::Instance().SetPackageRoot(previousRoot);
    }
};

FrameStats RunEffects() {
    // The scene owns the temporary folder, so the folder object lasts through the whole run and
    // goes only after Teardown has put the old root back.
    EffectsScene scene;
    return RunFrameCase("ui-effects", [&] { return scene.Build(); }, [&] { scene.Teardown(); });
}

const RegisterFrameCase kEffects{"ui-effects", &RunEffects, 0};

} // namespace

} // namespace brindle::bench
