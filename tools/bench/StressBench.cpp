// The stress scene: 500 sprites, 60 labels of rich text, 4 masks and 100 looping tweens on the
// design canvas, drawn every frame. Its sprite is a picture made at start into a temporary
// package root, so the case needs no built content; the font comes from the content packages.
#include "FrameRun.h"

#include "engine/asset/Assets.h"
#include "engine/asset/Picture.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Mask.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprites.h"
#include "engine/scene/World.h"
#include "engine/text/Font.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace brindle::bench {

namespace {

constexpr int kSprites = 500;
constexpr int kLabels = 60;
constexpr int kMasks = 4;
// Tied to kSprites: the tween loop takes tile i * 5, so 100 tweens reach index 495 of 500. More
// tweens need more sprites or a smaller step.
constexpr int kTweens = 100;

// The game's font: BRINDLE_FONT_DIR, else the content packages under the working folder.
std::string FindFont() {
    namespace fs = std::filesystem;
    const char* const file = "Nunito_800ExtraBold.ttf";
    std::vector<fs::path> roots;
    // The variable's folder is tried first, but one that lacks the font does not end the search;
    // the folder below is still looked at.
    if (const char* dir = std::getenv("BRINDLE_FONT_DIR")) roots.emplace_back(dir);
    roots.emplace_back("tools/content-packages/node_modules/@expo-google-fonts/nunito");
    for (const fs::path& root : roots)
        for (const fs::path& candidate : {root / file, root / "800ExtraBold" / file}) {
            // With an error code, exists reports a folder it cannot look into as a missing file
            // instead of throwing.
            std::error_code ec;
            if (fs::exists(candidate, ec)) return candidate.string();
        }
    return {};
}

// A 48 x 48 rounded tile, white with a soft rim, so tints show and edges blend.
Picture TilePicture() {
    Picture p;
    p.width = p.height = 48;
    p.rgba.resize(48 * 48 * 4);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            // How far the pixel's centre lies outside the inner 28 x 28 square, 0 within it.
            // Together with dy this gives the distance to that square, which rounds the corners to
            // a radius of 10.
            const float dx = std::max(0.f, std::abs(x + 0.5f - 24.f) - 14.f);
            const float dy = std::max(0.f, std::abs(y + 0.5f - 24.f) - 14.f);
            const float edge = 10.f - std::sqrt(dx * dx + dy * dy);
            uint8_t* px = p.rgba.data() + (y * 48 + x) * 4;
            px[0] = px[1] = px[2] = edge > 3.f ? 255 : 225;
            // Fades over the last unit before the edge. The middle of the left side has dx 9.5, so
            // edge is 0.5 and alpha 127; in the corner the distance is about 13.4, edge is
            // negative and alpha is 0.
            px[3] = static_cast<uint8_t>(std::clamp(edge, 0.f, 1.f) * 255.f);
        }
    return p;
}

const std::array<uint32_t, 6> kTints{0xF25C93, 0x52B6F2, 0x3CC9A0, 0xFFC23C, 0x7B4BB7, 0xFF6B5E};

struct StressScene {
    TempFolder package;
    // Filled just before the package root is swapped. While it is empty, Teardown leaves the root
    // as it is, which covers a Build that failed earlier.
    std::string previousRoot;
    Node* camera = nullptr;
    Node* canvas = nullptr;

    // Font and picture are prepared before any node is made. The font is loaded by its own file
    // path, so it does not depend on the package root that is swapped afterwards.
    bool Build() {
        const std::string fontPath = FindFont();
        if (fontPath.empty()) {
            Log::Error("stress: the game's font is not installed (tools/content-packages) and BRINDLE_FONT_DIR is unset");
            return false;
        }
        FontPtr font = Font::Load(fontPath);
        std::string error;
        std::filesystem::create_directories(package.Path() + "/Art/bench");
        if (!font || !Picture::SavePng(TilePicture(), package.Path() + "/Art/bench/tile.png", error)) {
            Log::Error("stress: cannot make the scene's font or picture: {}", error);
            return false;
        }
        previousRoot = Assets::Instance().PackageRoot();
        // Has to come before Sprites::Find, which is given the path within the package without the
        // .png of the file written above.
        Assets::Instance().SetPackageRoot(package.Path());
        SpritePtr tile = Sprites::Find("Art/bench/tile");
        if (!tile) return false;

        Scene& scene = World::Instance().Launcher();
        camera = &scene.CreateRoot("StressCamera");
        camera->SetLocalPosition({0.f, 0.f, 10.f});
        camera->AddComponent<Camera>().backgroundColor = Color::FromRgb(0xFFF1E6);
        canvas = &scene.CreateRoot("StressCanvas");
        canvas->AddComponent<Canvas>().SetScaleFactor(float(Screen::Width()) / 750.f);

        // Four masked panels of 50 tiles each; the other 300 tiles in a free grid around them.
        std::vector<Node*> tiles;
        for (int m = 0; m < kMasks; ++m) {
            Node& panel = canvas->AddChild(fmt::format("Panel{}", m));
            // Panels 0 and 1 stand at y 420, 2 and 3 at -420; even ones are on the left, odd ones
            // on the right.
            panel.SetAnchoredPosition({m % 2 == 0 ? -180.f : 180.f, m < 2 ? 420.f : -420.f});
            panel.SetSizeDelta({320.f, 260.f});
            Image& back = panel.AddComponent<Image>();
            back.SetSprite(tile);
            back.SetColor(Color::FromRgb(0xFFFFFF));
            panel.AddComponent<Mask>().showMaskGraphic = true;
            // 500 * 2 / 5 / 4 gives 50 tiles a panel, so the masked tiles take indices 0 to 199
            // and the free ones begin at 200.
            for (int i = 0; i < kSprites * 2 / 5 / kMasks; ++i) tiles.push_back(&panel.AddChild(fmt::format("T{}", i)));
        }
        while (static_cast<int>(tiles.size()) < kSprites) tiles.push_back(&canvas->AddChild(fmt::format("Tile{}", tiles.size())));
        for (size_t i = 0; i < tiles.size(); ++i) {
            Node& n = *tiles[i];
            const bool masked = n.Parent() != canvas;
            // The index runs on through all tiles, and the modulo on the row starts each grid
            // afresh. A panel is 10 x 5, so tile 50 is back at column 0, row 0. The free grid is
            // 15 x 20: its 300 indices in a row fill every cell once, beginning at column 5, row
            // 13 for tile 200.
            const int col = static_cast<int>(i % (masked ? 10 : 15)), row = static_cast<int>(i / (masked ? 10 : 15)) % (masked ? 5 : 20);
            // Masked columns run from -165 to 168; with the tiles' own 44 units they span 377 in a
            // panel 320 wide, so some tiles overhang and the mask has something to cut.
            n.SetAnchoredPosition(masked ? Vec2(-165.f + col * 37.f, -110.f + row * 55.f) : Vec2(-350.f + col * 50.f, -780.f + row * 80.f));
            n.SetSizeDelta({44.f, 44.f});
            Image& image = n.AddComponent<Image>();
            image.SetSprite(tile);
            image.SetColor(Color::FromRgb(kTints[i % kTints.size()]));
        }

        // Labels of rich text over the tiles, each with bold, colour and size runs.
        for (int i = 0; i < kLabels; ++i) {
            Node& n = canvas->AddChild(fmt::format("Label{}", i));
            // The division by 2 is a whole-number one, so labels pair up in rows: 0 and 1 at y
            // 760, 58 and 59 at -748.
            n.SetAnchoredPosition({i % 2 == 0 ? -170.f : 170.f, 760.f - (i / 2) * 52.f});
            n.SetSizeDelta({330.f, 48.f});
            Label& label = n.AddComponent<Label>();
            label.SetFont(font);
            label.SetFontSize(26.f);
            // Every label has a text of its own, from "Level 1" with +25 to "Level 60" with +1500.
            label.SetText(fmt::format("<b>Level {}</b> <color=#F25C93>+{}</color> <size=20>coins</size>", i + 1, (i + 1) * 25));
            label.SetColor(Color::FromRgb(0x4A2545));
        }

        // Looping tweens: moves, scales and turns, spread over the tiles.
        for (int i = 0; i < kTweens; ++i) {
            // Every fifth tile gets one tween, so no tile carries two, and both masked and free
            // tiles move.
            Node& n = *tiles[static_cast<size_t>(i * 5)];
            TweenHandle t;
            switch (i % 3) {
            // The target is counted from the tile's present position, so the grid must be laid out
            // before this loop. Durations grow by 0.01 s with i, which keeps the tweens from all
            // turning round in the same frame.
            case 0: t = Tween::MoveAnchored(Ref<Node>(n), n.AnchoredPosition() + Vec2(0.f, 20.f), 0.8f + 0.01f * i); break;
            case 1: t = Tween::Scale(Ref<Node>(n), 1.25f, 0.6f + 0.01f * i); break;
            default: t = Tween::Rotate(Ref<Node>(n), {0.f, 0.f, 180.f}, 1.f + 0.01f * i); break;
            }
            t.SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
        }
        return true;
    }

    void Teardown() {
        // Read before the canvas goes, while the nodes the tweens move are still there.
        if (canvas) Log::Info("stress: {} tweens running at the end", TweenSystem::Instance().ActiveCount());
        if (camera) camera->Destroy();
        if (canvas) canvas->Destroy();
        camera = canvas = nullptr;
        // Cleared while the temporary root is still set, so that the bench tile is not left among
        // the sprites when the earlier root returns.
        Sprites::Clear();
        if (!previousRoot.empty()) Assets::Instance().SetPackageRoot(previousRoot);
    }
};

FrameStats RunStress() {
    // The scene owns the temporary folder, which must outlast every frame that may read from it.
    StressScene scene;
    return RunFrameCase("stress", [&] { return scene.Build(); }, [&] { scene.Teardown(); });
}

const RegisterFrameCase kStress{"stress", &RunStress, 0};

} // namespace

} // namespace brindle::bench
