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
#include <memory>
#include <sstream>
#include <string_view>
#include <utility>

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

// The puzzle scene from the compiled content package, in an application that builds every frame
// for the renderer (only the rasterising is left out).
class DrawnBoard : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path package = SourceRoot() / "build/content";
        if (!fs::exists(package / "templates/match3/PuzzleScene.xml")) GTEST_SKIP() << "the content is not compiled";
        m_oldPackage = Assets::Instance().PackageRoot();
        Assets::Instance().SetPackageRoot(package.string());
        m_switched = true;
        Sprites::Clear();
        std::vector<TemplateError> styleErrors;
        TemplateLibrary::Instance().LoadStyles("ui/kit/Styles", styleErrors);
        m_oldFont = Font::Default();
        if (!m_oldFont) Font::SetDefault(Font::Load(Assets::Instance().Resolve("Fonts/Nunito_800ExtraBold.ttf")));
        GameFramework::Instance().Attach();
        AppSettings settings;
        settings.drawing = false;
        settings.fixedStep = true;
        settings.showWindow = false;
        m_app = std::make_unique<Application>(settings);
        ASSERT_TRUE(m_app->Open());
    }
    void TearDown() override {
        if (!m_switched) return;
        Font::SetDefault(m_oldFont);
        Assets::Instance().SetPackageRoot(m_oldPackage);
        Sprites::Clear();
        m_app.reset();
    }
    // The scene of that run, adopted by the launcher and through its first frame.
    Node* OpenScene(PuzzleRunSetup run) {
        PuzzleBoardView::SetNextRun(std::move(run));
        auto scene = TemplateLibrary::Instance().Load(PuzzleScene::kTemplate);
        if (!scene) return nullptr;
        auto copy = CloneDetached(scene->Prototype());
        TemplateLibrary::Instance().ResolveTexts(*copy);
        Node& root = *copy;
        World::Instance().Launcher().AdoptRoot(std::move(copy));
        m_app->StepFrame();
        return &root;
    }
    void CloseScene(Node& root) {
        root.Destroy();
        m_app->StepFrame();
    }
    Application& app() { return *m_app; }

private:
    std::unique_ptr<Application> m_app;
    std::string m_oldPackage;
    FontPtr m_oldFont;
    bool m_switched = false;
};

} // namespace

TEST_F(DrawnBoard, PlaysMoveForMoveAsTheBareBoardDoes) {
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

        Node* root = OpenScene(RunOf(run.level, run.seed));
        ASSERT_NE(root, nullptr);
        PuzzleBoardView* view = PuzzleBoardView::Current();
        ASSERT_NE(view, nullptr);
        // The view steps the board in each frame of the scene.
        PuzzleRunner::SetFrame([this](PuzzleGame&) { app().StepFrame(); });
        const std::vector<std::string> drawn = Play(view->Game());
        PuzzleRunner::SetFrame(nullptr);
        CloseScene(*root);

        EXPECT_GE(headless.size(), 4u) << "a few moves at least";
        ASSERT_EQ(drawn.size(), headless.size());
        for (size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(drawn[i], headless[i]) << "after move " << i + 1;
    }
}

namespace {

// The rainbow effects under the board's effect layer: how many, and how many show.
std::pair<int, int> RainbowEffects(const Node& fx, std::string_view name) {
    int made = 0, shown = 0;
    for (const auto& child : fx.Children())
        if (child->Name() == name && !child->IsDestroyed()) {
            ++made;
            shown += child->ActiveSelf() ? 1 : 0;
        }
    return {made, shown};
}

} // namespace

// A rainbow's swirls and bolts are kept under the board's effect layer and used again, one swirl
// ready from the set-up; a swirl ends both at its clip's end and at its longest time, and the
// later of those ends of an earlier burst leaves a newer burst on the same swirl alone.
TEST_F(DrawnBoard, RainbowSwirlsAndBoltsAreKeptAndUsedAgain) {
    Node* root = OpenScene(RunOf(9, 1));
    ASSERT_NE(root, nullptr);
    PuzzleBoardView* view = PuzzleBoardView::Current();
    ASSERT_NE(view, nullptr);
    Node* fx = root->Find("Board/Fx");
    ASSERT_NE(fx, nullptr);
    auto seconds = [this](float s) {
        for (int i = 0; i < int(s * 60.f + 0.5f); ++i) app().StepFrame();
    };
    PuzzleGame& game = view->Game();
    EXPECT_EQ(RainbowEffects(*fx, "RainbowFx"), std::make_pair(1, 0)) << "one swirl is made at the set-up, put away";

    // Two at once: the set-up's swirl and a new one.
    game.Burst(PuzzleConst::kBurstRainbow, 0, Vec2{1.f, 1.f});
    game.Burst(PuzzleConst::kBurstRainbow, 0, Vec2{2.f, 2.f});
    EXPECT_EQ(RainbowEffects(*fx, "RainbowFx"), std::make_pair(2, 2));
    seconds(1.5f);   // their clip (1.2 s) has ended
    EXPECT_EQ(RainbowEffects(*fx, "RainbowFx"), std::make_pair(2, 0));

    // Taken again after its clip ended, before the first burst's longest time (3 s) is up: that
    // late end must not put the new burst away, which lasts until its own clip ends.
    seconds(0.5f);
    game.Burst(PuzzleConst::kBurstRainbow, 0, Vec2{3.f, 3.f});
    EXPECT_EQ(RainbowEffects(*fx, "RainbowFx"), std::make_pair(2, 1)) << "a kept swirl is used, none made";
    seconds(1.1f);   // past the first bursts' 3 s
    EXPECT_EQ(RainbowEffects(*fx, "RainbowFx"), std::make_pair(2, 1)) << "the newer burst still shows";
    seconds(0.3f);
    EXPECT_EQ(RainbowEffects(*fx, "RainbowFx"), std::make_pair(2, 0));

    // Bolts: each shows for its delay and 0.8 s, then is put away and used again.
    for (float delay : {0.f, 0.2f, 0.4f}) game.Burst(PuzzleConst::kBurstLightning, 0, Vec2{1.f, 1.f}, Vec2{4.f, 1.f}, delay);
    EXPECT_EQ(RainbowEffects(*fx, "LightningFx"), std::make_pair(3, 3));
    seconds(0.9f);
    EXPECT_EQ(RainbowEffects(*fx, "LightningFx"), std::make_pair(3, 2));
    seconds(0.4f);
    EXPECT_EQ(RainbowEffects(*fx, "LightningFx"), std::make_pair(3, 0));
    game.Burst(PuzzleConst::kBurstLightning, 0, Vec2{1.f, 1.f}, Vec2{1.f, 4.f});
    EXPECT_EQ(RainbowEffects(*fx, "LightningFx"), std::make_pair(3, 1)) << "a kept bolt is used, none made";

    CloseScene(*root);
}

} // namespace brindle::test
