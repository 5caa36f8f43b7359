// Match-3 cascades: the puzzle scene on a full 9 x 10 board of the level art whose generators
// drop rainbows and bombs among the candies, with a player (BoardPlayer.h) that always makes the
// best swap the board offers as soon as it rests, so rainbow and bomb combos chain into cascades
// while the board, its covers and the top bar are drawn. Pictures and the scene come from the
// built content package, as the game loads them.
#include "BoardPlayer.h"
#include "FrameRun.h"

#include "game/match3/board/BoardText.h"
#include "game/match3/controller/PuzzleRunner.h"
#include "game/match3/flow/PuzzleBoardView.h"
#include "game/match3/flow/PuzzleScene.h"
#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "engine/io/Template.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/object/Clone.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/text/Font.h"

#include <fmt/format.h>

namespace brindle::bench {

namespace {

constexpr int kWidth = 9, kHeight = 10;

PuzzleLevel CascadeLevel() {
    std::string text(kWidth, 'v');
    for (int y = 0; y < kHeight; ++y) text += " / " + std::string(kWidth, y % 3 == 1 ? '*' : '?');
    PuzzleLevel level = BoardText::Level(text);
    level.colorInfos.resize(4);
    level.limit = 99;
    // A goal out of reach, so the run never counts as won and the player keeps swapping.
    level.goals.push_back(PuzzleGoal{GoalClass::ColorPuzzle, int(PuzzleColor::Red), 1000000});
    for (int x = 0; x < kWidth; ++x)
        level.tiles[size_t(x)]->genInfos = {{GeneratorType::Random, 8.f, false}, {GeneratorType::Rainbow, 1.f, false}, {GeneratorType::Bomb, 1.f, false}};
    // Floors and covers on part of the board, so every layer of the board is drawn.
    for (int i = 2 * kWidth; i < 4 * kWidth; ++i) level.tiles[size_t(i)]->elementType = ElementType::Board2;
    for (int i = 7 * kWidth; i < 8 * kWidth; i += 2) level.tiles[size_t(i)]->coverType = CoverType::Chain;
    return level;
}

struct CascadeScene {
    Node* root = nullptr;
    BoardPlayer* player = nullptr;

    bool Build() {
        if (!Assets::Instance().Exists("templates/match3/PuzzleScene.xml")) {
            Log::Error("match3-cascade: the puzzle scene is not in the content package {} (build the content first)", Assets::Instance().PackageRoot());
            return false;
        }
        const std::string font = "Fonts/Nunito_800ExtraBold.ttf";
        if (!Font::Default() && Assets::Instance().Exists(font)) Font::SetDefault(Font::Load(Assets::Instance().Resolve(font)));
        PuzzleRunSetup setup;
        setup.level = std::make_shared<const PuzzleLevel>(CascadeLevel());
        setup.seed = 5;
        PuzzleBoardView::SetNextRun(setup);
        // The scene's booster overlay is built from the kit's styled buttons.
        std::vector<TemplateError> errors;
        TemplateLibrary::Instance().LoadStyles("ui/kit/Styles", errors);
        auto scene = TemplateLibrary::Instance().Load(PuzzleScene::kTemplate);
        if (!scene) return false;
        auto copy = CloneDetached(scene->Prototype());
        TemplateLibrary::Instance().ResolveTexts(*copy);
        root = copy.get();
        World::Instance().Launcher().AdoptRoot(std::move(copy));
        player = &root->AddComponent<BoardPlayer>();
        player->endless = true;
        return true;
    }
    void Teardown() {
        if (player)
            fmt::print("match3-cascade: {} swaps (digest {:x}), {} searched inside a frame\n", player->swaps, player->Digest(),
                       player->searchesInFrame);
        if (root) root->Destroy();
        root = nullptr;
    }
};

FrameStats RunCascade() {
    CascadeScene scene;
    FrameRunOptions options;
    options.beforeFrame = [&scene] {
        if (scene.player) scene.player->Choose();
    };
    options.caseOwnMs = [&scene] { return scene.player ? scene.player->TakeSearchMs() : 0.0; };
    return RunFrameCase("match3-cascade", [&] { return scene.Build(); }, [&] { scene.Teardown(); }, options);
}

const RegisterFrameCase kCascade{"match3-cascade", &RunCascade, 7};

} // namespace

} // namespace brindle::bench
