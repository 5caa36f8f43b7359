// The guides against the screens they point at: the main overlay on its shipped template hooking a
// picture, a merge step whose item is missing from the board, and a merge overlay that cannot open.
#include "HomeFixture.h"

#include "game/home/tutorial/BoardGuideNodes.h"
#include "game/home/tutorial/PuzzleTutorialForm.h"
#include "game/home/tutorial/TutorialForm.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/merge/board/MergeGame.h"
#include "game/ui/GuiEventListener.h"

#include "engine/render/Image.h"
#include "engine/scene/World.h"
#include "framework/BehaviourTree.h"

#include <gtest/gtest.h>

namespace brindle::test {

class GuideFormTest : public HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        Blackboard::DestroyGlobal();
        TutorialManager::DestroyInstance();
        std::vector<TemplateError> errors;
        ASSERT_TRUE(TemplateLibrary::Instance().LoadStyles("ui/kit/Styles", errors));
        TemplateLibrary::Instance().AddSource("home/TutorialForm#10003",
                                              ReadWhole(SourceFile("content/home/templates/TutorialForm#10003.xml")));
        FormAssets::Register(kTutorialFormId, "home/TutorialForm#10003");
        if (!UI().HasUIGroup("Tutorial-0")) UI().AddUIGroup("Tutorial-0", 16);
    }
    void TearDown() override {
        TutorialManager::Instance().SetForms(nullptr, nullptr);
        TutorialManager::DestroyInstance();
        HomeTest::TearDown();
    }
};

TEST_F(GuideFormTest, AGuidedPictureKeepsItsOwnTapAfterTheGuideClears) {
    DataTables::Main().DestroyDataTable("UIForm");
    LoadRows("UIForm", ReadWhole(SourceFile("content/tables/core/UIForm.txt")) + ReadWhole(SourceFile("content/tables/home/UIForm.txt")));
    UIComponentExtend::OpenUIForm(UI(), kTutorialFormId, UserData{}, true, false);
    Frame();
    auto* form = dynamic_cast<TutorialForm*>(UIComponentExtend::GetUIForm(UI(), kTutorialFormId));
    ASSERT_NE(form, nullptr) << Log::LastError();

    // A tappable picture of some screen, with a tap of its own.
    Node& screen = m_canvas->AddChild("Screen");
    screen.SetRect(true);
    Node& picture = screen.AddChild("Picture");
    picture.SetRect(true);
    picture.SetSizeDelta({120.f, 120.f});
    picture.AddComponent<Image>();
    int ownTaps = 0, guided = 0;
    GuiEventListener::Get(picture).onClick = [&ownTaps](Node&) { ++ownTaps; };

    ASSERT_TRUE(form->ExecuteClickBtn(screen, HollowType::Rect, "Picture", [&guided] { ++guided; }, false,
                                      ButtonParentType::FormCanvas, GuideArrowDir::None, false, false, ""));
    GuiEventListener::Get(picture).onClick(picture);
    EXPECT_EQ(ownTaps, 1) << "the guided tap reaches the picture";
    EXPECT_EQ(guided, 1) << "and the step";

    // Cleared by someone else while it waits: the picture is its old self again.
    ASSERT_TRUE(form->ExecuteClickBtn(screen, HollowType::Rect, "Picture", [&guided] { ++guided; }, false,
                                      ButtonParentType::FormCanvas, GuideArrowDir::None, false, false, ""));
    form->CleanAll();
    ASSERT_TRUE(GuiEventListener::Get(picture).onClick);
    GuiEventListener::Get(picture).onClick(picture);
    GuiEventListener::Get(picture).onClick(picture);
    EXPECT_EQ(ownTaps, 3);
    EXPECT_EQ(guided, 1) << "a cleared guide hears no more taps";
}

TEST_F(GuideFormTest, AMergeStepWhoseItemIsOffTheBoardEndsInsteadOfMaskingTheBoard) {
    Node& scene = World::Instance().Launcher().CreateRoot("MergeScene");
    MergeGame& game = scene.AddComponent<MergeGame>();
    ASSERT_EQ(MergeGame::Instance(), &game);
    game.tiles.assign(MergeGame::Width() * MergeGame::Height(), nullptr);
    Node overlay("PuzzleTutorialForm");
    TutorialManager& manager = TutorialManager::Instance();
    manager.SetForms(nullptr, &overlay.AddComponent<PuzzleTutorialForm>());
    BehaviourTree tree(nullptr, {}, "test");
    BtContext context{tree};

    // A fixed step waits for its move.
    TileSwapClick fixed;
    fixed.guideStep->swapTileIndexA = fixed.guideStep->swapTileIndexB = 12;
    EXPECT_EQ(fixed.Tick(context), BtStatus::Running);
    EXPECT_TRUE(manager.IsGuidingTileForClick(12));
    fixed.Stop(context, true);
    manager.ChessboardHandle();

    // A dynamic one whose item the board lacks would guide cell -1, which no press passes.
    const struct {
        const char* what;
        int first, second;
    } kCases[] = {{"a tap", 4321, -1}, {"a merge", 4321, 4321}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        TileSwapClick dynamic;
        dynamic.guideStep->isDynPos = true;
        dynamic.guideStep->MergeId1 = c.first;
        dynamic.guideStep->MergeId2 = c.second;
        EXPECT_EQ(dynamic.Tick(context), BtStatus::Success);
        EXPECT_EQ(manager.currentStepData, nullptr) << "no step holds the board";
        EXPECT_FALSE(manager.IsGuidingTile1(-1));
    }
    manager.SetForms(nullptr, nullptr);
    scene.Destroy();
    Frame();
}

TEST_F(GuideFormTest, AMergeOverlayThatCannotOpenLetsTheBoardPlayUnguided) {
    // No row for 10004 here: the overlay cannot open.
    Node& scene = World::Instance().Launcher().CreateRoot("MergeScene");
    MergeGame& game = scene.AddComponent<MergeGame>();
    game.SetTutorial(true);
    TutorialManager::Instance().InitTutorial2Puzzle();
    EXPECT_FALSE(game.IsTutorial());
    EXPECT_EQ(TutorialManager::Instance().pzTutorialForm(), nullptr);
    scene.Destroy();
    Frame();
}

} // namespace brindle::test
