// The board's rules never lean on its drawing: shipped levels played on the same seed and hinted
// swaps give the same boards, move by move, on a bare controller and inside the puzzle scene from
// the content package, where the view steps the board each frame, pulls its pieces' rigs from the
// pools, flies its copies to the goals and builds every frame for the renderer.
#include "game/match3/board/BoardText.h"
#include "game/match3/board/LevelSource.h"
#include "game/match3/controller/PuzzleGame.h"
#include "game/match3/controller/PuzzleRunner.h"
#include "game/match3/flow/PuzzleBoardView.h"
#include "game/match3/flow/PuzzleScene.h"

#include "engine/app/Application.h"
#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/object/Clone.h"
#include "engine/render/Sprites.h"
#include "engine/scene/World.h"
#include "engine/text/Font.h"
#include "framework/GameFramework.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace brindle::test {

namespace {

namespace fs = std::filesystem;

constexpr int kMoves = 8;

fs::path SourceRoot() {
    const char* root = std::getenv("BRINDLE_SOURCE_DIR");
    return root ? fs::path(root) : fs::path(".");
}

std::shared_ptr<const PuzzleLevel> ShippedLevel(int id) {
    std::ifstream in(SourceRoot() / "content/match3/levels" / (std::to_string(id) + ".level"));
    std::stringstream text;
    text << in.rdbuf();
    auto level = std::make_shared<PuzzleLevel>();
    std::vector<std::string> errors;
    if (!LevelSource::Compile(text.str(), std::to_string(id) + ".level", *level, errors)) {
        ADD_FAILURE() << "level " << id << ": " << (errors.empty() ? "" : errors.front());
        return nullptr;
    }
    return level;
}

// The board after each hinted swap and when the run ends: its text, score, moves and goal counts.
std::vector<std::string> Play(PuzzleGame& game) {
    std::vector<std::string> shots;
    auto shot = [&game] {
        std::string counts;
        for (int n : game.gameState.collectedCandies) counts += " " + std::to_string(n);
        return BoardText::Draw(game) + " | score " + std::to_string(game.gameState.Score) + " moves " +
               std::to_string(game.currentLimit) + " collected" + counts;
    };
    PuzzleRunner::PlayOnHints(game, kMoves, [&](int) { shots.push_back(shot()); });
    shots.push_back(shot());
    return shots;
}

PuzzleRunSetup RunOf(int level, uint64_t seed) {
    PuzzleRunSetup setup;
    setup.level = ShippedLevel(level);
    setup.seed = seed;
    setup.test = true;
    return setup;
}

} // namespace

TEST(DrawnBoard, PlaysMoveForMoveAsTheBareBoardDoes) {
    const fs::path package = SourceRoot() / "build/content";
    if (!fs::exists(package / "templates/match3/PuzzleScene.xml")) GTEST_SKIP() << "the content is not compiled";
    const std::string oldPackage = Assets::Instance().PackageRoot();
    Assets::Instance().SetPackageRoot(package.string());
    Sprites::Clear();
    std::vector<TemplateError> styleErrors;
    TemplateLibrary::Instance().LoadStyles("ui/kit/Styles", styleErrors);
    const FontPtr oldFont = Font::Default();
    if (!oldFont) Font::SetDefault(Font::Load(Assets::Instance().Resolve("Fonts/Nunito_800ExtraBold.ttf")));
    GameFramework::Instance().Attach();

    AppSettings settings;
    settings.drawing = false;   // every frame is built for the renderer; only the rasterising is left out
    settings.fixedStep = true;
    settings.showWindow = false;
    Application app(settings);
    ASSERT_TRUE(app.Open());

    // Levels with portals and specials placed by the file, rigged blockers, covers and curtains.
    const struct {
        int level;
        uint64_t seed;
    } kRuns[] = {{9, 4}, {23, 2}, {28, 7}};
    for (const auto& run : kRuns) {
        SCOPED_TRACE("level " + std::to_string(run.level));
        PuzzleGame bare;
        bare.ResetLevelData(RunOf(run.level, run.seed));
        const std::vector<std::string> headless = Play(bare);

        PuzzleBoardView::SetNextRun(RunOf(run.level, run.seed));
        auto scene = TemplateLibrary::Instance().Load(PuzzleScene::kTemplate);
        ASSERT_TRUE(scene);
        auto copy = CloneDetached(scene->Prototype());
        TemplateLibrary::Instance().ResolveTexts(*copy);
        Node& root = *copy;
        World::Instance().Launcher().AdoptRoot(std::move(copy));
        app.StepFrame();
        PuzzleBoardView* view = PuzzleBoardView::Current();
        ASSERT_NE(view, nullptr);
        // The view steps the board in each frame of the scene.
        PuzzleRunner::SetFrame([&app](PuzzleGame&) { app.StepFrame(); });
        const std::vector<std::string> drawn = Play(view->Game());
        PuzzleRunner::SetFrame(nullptr);
        root.Destroy();
        app.StepFrame();

        EXPECT_GE(headless.size(), 4u) << "a few moves at least";
        ASSERT_EQ(drawn.size(), headless.size());
        for (size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(drawn[i], headless[i]) << "after move " << i + 1;
    }
    Font::SetDefault(oldFont);
    Assets::Instance().SetPackageRoot(oldPackage);
    Sprites::Clear();
}

} // namespace brindle::test
