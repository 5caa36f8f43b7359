// The guides against the screens they point at: the main overlay on its shipped template hooking a
// picture, a merge step whose item is missing from the board, and a merge overlay that cannot open.
#include "HomeFixture.h"

#include "game/home/tutorial/BoardGuideNodes.h"
#include "game/home/tutorial/TutorialActionNodes.h"
#include "game/home/tutorial/PuzzleTutorialForm.h"
#include "game/home/tutorial/TutorialForm.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/merge/board/MergeGame.h"
#include "game/tables/Constant.h"
#include "game/core/EventManager.h"
#include "game/merge/board/Tiles.h"
#include "game/merge/MergeCellData.h"
#include "game/ui/GuiEventListener.h"

#include "engine/render/Image.h"
#include "engine/ui/Button.h"
#include "engine/scene/World.h"
#include "framework/BehaviourTree.h"

#include <gtest/gtest.h>

namespace brindle::test {

// Runs guide steps and tutorial forms against live nodes, then checks taps, positions, step
// results and what the tutorial manager says it is guiding. The step tests tick their nodes by
// hand with a bare behaviour tree, so the test decides when a step sees a change. Steps are not
// given a form; the test registers one with the manager through SetForms and takes it back at the
// end. The blackboard and the manager are global, so both are thrown away before each test.
class GuideFormTest : public HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        Blackboard::DestroyGlobal();
        TutorialManager::DestroyInstance();
        std::vector<TemplateError> errors;
        // A fatal failure here leaves SetUp early; gtest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(TemplateLibrary::Instance().LoadStyles("ui/kit/Styles", errors));
        // The source name has to match the one passed to FormAssets::Register below, because that
        // string is the link from form id to template.
        TemplateLibrary::Instance().AddSource("home/TutorialForm#10003",
                                              ReadWhole(SourceFile("content/home/templates/TutorialForm#10003.xml")));
        FormAssets::Register(kTutorialFormId, "home/TutorialForm#10003");
        if (!UI().HasUIGroup("Tutorial-0")) UI().AddUIGroup("Tutorial-0", 16);
    }
    void TearDown() override {
        // Repeated here because a test stopped by a failed ASSERT never reaches its own
        // SetForms(nullptr, nullptr).
        TutorialManager::Instance().SetForms(nullptr, nullptr);
        TutorialManager::DestroyInstance();
        HomeTest::TearDown();
    }
};

TEST_F(GuideFormTest, AGuidedPictureKeepsItsOwnTapAfterTheGuideClears) {
    // The old table goes first, then core and home rows are loaded as one text, so forms from both
    // can be opened from a single table.
    DataTables::Main().DestroyDataTable("UIForm");
    LoadRows("UIForm", ReadWhole(SourceFile("content/tables/core/UIForm.txt")) + ReadWhole(SourceFile("content/tables/home/UIForm.txt")));
    UIComponentExtend::OpenUIForm(UI(), kTutorialFormId, UserData{}, true, false);
    Frame();
    // The cast gives null both when the form did not open and when another type answers to the id,
    // so one assertion covers both.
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
    // The listener is asked for its handler again after the guide hooks it; a copy taken earlier
    // would bypass the hook and count only the picture's own tap.
    GuiEventListener::Get(picture).onClick(picture);
    EXPECT_EQ(ownTaps, 1) << "the guided tap reaches the picture";
    EXPECT_EQ(guided, 1) << "and the step";

    // Cleared by someone else while it waits: the picture is its old self again.
    ASSERT_TRUE(form->ExecuteClickBtn(screen, HollowType::Rect, "Picture", [&guided] { ++guided; }, false,
                                      ButtonParentType::FormCanvas, GuideArrowDir::None, false, false, ""));
    form->CleanAll();
    // Checked before the calls below, since a cleanup that left the handler empty would otherwise
    // fail inside the call and not at an assertion.
    ASSERT_TRUE(GuiEventListener::Get(picture).onClick);
    // Two taps on top of the first make 1 + 2 = 3 for the picture, while the step's count has to
    // stay at 1.
    GuiEventListener::Get(picture).onClick(picture);
    GuiEventListener::Get(picture).onClick(picture);
    EXPECT_EQ(ownTaps, 3);
    EXPECT_EQ(guided, 1) << "a cleared guide hears no more taps";
}

TEST_F(GuideFormTest, ATipAnchoredToAControlStandsAtItsOffsetFromItWhereverTheControlIs) {
    DataTables::Main().DestroyDataTable("UIForm");
    LoadRows("UIForm", ReadWhole(SourceFile("content/tables/core/UIForm.txt")) + ReadWhole(SourceFile("content/tables/home/UIForm.txt")));
    UIComponentExtend::OpenUIForm(UI(), kTutorialFormId, UserData{}, true, false);
    Frame();
    auto* form = dynamic_cast<TutorialForm*>(UIComponentExtend::GetUIForm(UI(), kTutorialFormId));
    ASSERT_NE(form, nullptr) << Log::LastError();
    Node* box = form->GetRef("Description");
    ASSERT_NE(box, nullptr);
    Node& control = m_canvas->AddChild("Control");
    control.SetRect(true);
    control.SetSizeDelta({120.f, 120.f});
    // Box and control hang under different parents, so their anchored positions can't be compared.
    // Both are taken through world space into the form's local space first.
    auto inForm = [form](const Node& node) { return Vec2(form->GetNode().InverseTransformPoint(node.WorldPosition())); };
    const Vec2 offset{170.f, 210.f};
    // A control pinned to the bottom edge stands lower on a taller screen: the tip follows it.
    for (const Vec2 at : {Vec2{-277.f, -383.f}, Vec2{-277.f, -591.f}, Vec2{200.f, 500.f}}) {
        SCOPED_TRACE(at.y);
        control.SetAnchoredPosition(at);
        form->ExecuteShowTips("Tap here", offset, false, 414.f, &control);
        // Only the gap is compared. When the control drops from -383 to -591, the box has to drop
        // by the same 208 for the gap to remain 210.
        const Vec2 gap = inForm(*box) - inForm(control);
        EXPECT_NEAR(gap.x, offset.x, 0.5f);
        EXPECT_NEAR(gap.y, offset.y, 0.5f);
        form->CleanAll();
    }
    // Without an anchor the position is the box's own.
    form->ExecuteShowTips("Tap here", offset, false, 414.f);
    EXPECT_NEAR(box->AnchoredPosition().x, offset.x, 0.01f);
    EXPECT_NEAR(box->AnchoredPosition().y, offset.y, 0.01f);
    control.Destroy();
    Frame();
}

TEST_F(GuideFormTest, AClickStepFollowsAnEntranceItsBarRebuiltAndEndsWhenItIsGone) {
    // The daily-task hint points at an entrance of home's left bar; an event starting rebuilds the
    // bars from their pool while the step waits for its tap.
    static constexpr int kGuided = 40, kEvent = 41, kEventType = 3;
    m_links->activities[kEventType] = HomeActivityState{};
    // The event's id is listed ahead of the guided one, so switching it on later puts a new
    // entrance before the guided entrance and shifts it.
    Activities(ActivityRow(kEvent, kEventType, 0, 0) + ActivityRow(kGuided, kRunning, 0, 0), {kEvent, kGuided}, {});
    DataTables::Main().DestroyDataTable("UIForm");
    LoadRows("UIForm", ReadWhole(SourceFile("content/tables/core/UIForm.txt")) + ReadWhole(SourceFile("content/tables/home/UIForm.txt")));
    UIHomeForm& home = OpenHome();
    UIComponentExtend::OpenUIForm(UI(), kTutorialFormId, UserData{}, true, false);
    Frame();
    auto* form = dynamic_cast<TutorialForm*>(UIComponentExtend::GetUIForm(UI(), kTutorialFormId));
    ASSERT_NE(form, nullptr) << Log::LastError();
    TutorialManager::Instance().SetForms(form, nullptr);
    const std::string path = "LeftBar/Act" + std::to_string(kGuided);
    // The tree has no nodes to run; it exists because the context needs one. Steps are ticked
    // directly.
    BehaviourTree tree(nullptr, {}, "test");
    BtContext context{tree};

    // Each rebuild only flips flags; the bar event sent after it makes the bars act on them. stays
    // tells whether the guided entrance is still there afterwards.
    const struct {
        const char* what;
        std::function<void()> rebuild;
        bool stays;
    } kCases[] = {
        {"the bar refilled as it was (the same piece handed out again)", [] {}, true},
        {"an event's entrance comes in above it", [this] { m_links->activities[kEventType].enabled = true; }, true},
        {"its row leaves the bar", [this] { m_links->activities[kRunning].enabled = false; }, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        // Both flags are put back for every case, because the second leaves the event on. The bar
        // has to be refilled before the step starts looking for its control.
        m_links->activities[kRunning].enabled = true;
        m_links->activities[kEventType].enabled = false;
        EventManager::Instance().NotifyEvent(Constant::Event::HomePageLeftAndRightBarUpdate);
        ExecuteTutorial step;
        step.formType = UIHomeForm::kFormId;
        step.useTagFindPath = false;
        step.btnPath = path;
        step.hollowType = HollowType::Circle;
        // The frame runs before the tick, so the step judges the screen as it stands after the
        // update.
        auto tick = [&] {
            Frame();
            return step.Tick(context);
        };
        for (int i = 0; i < 3; ++i) ASSERT_EQ(tick(), BtStatus::Running);
        // Kept for comparison after the rebuild. It is read again then, which relies on the pool
        // holding on to a released piece.
        HomeEntrance* before = home.GetHomeEntrance(kGuided);
        ASSERT_NE(before, nullptr);
        ASSERT_TRUE(form->IsTargetCurrent(TutorialForm::FindTarget(UIHomeForm::kFormId, path, false))) << "the step points at it";

        c.rebuild();
        EventManager::Instance().NotifyEvent(Constant::Event::HomePageLeftAndRightBarUpdate);
        if (!c.stays) {
            EXPECT_EQ(tick(), BtStatus::Success) << "nothing to point at: the step ends";
            EXPECT_FALSE(form->IsMasking()) << "and takes its veil away";
            continue;
        }
        // Resolved afresh after the event, since the same path may now lead to a different node.
        Node* now = TutorialForm::FindTarget(UIHomeForm::kFormId, path, false);
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(tick(), BtStatus::Running) << "it lets go of the old control";
        EXPECT_EQ(tick(), BtStatus::Running) << "and a frame later points at the new one";
        EXPECT_TRUE(form->IsMasking());
        EXPECT_TRUE(form->IsTargetCurrent(now));
        HomeEntrance* after = home.GetHomeEntrance(kGuided);
        ASSERT_NE(after, nullptr);
        Button* button = after->btn.TryGet();
        ASSERT_NE(button, nullptr);
        // The pool may hand the same piece back, and then there is no old control to tap. Only a
        // different piece can show that a stale tap is ignored.
        if (before != after) {
            ASSERT_NE(before->btn.TryGet(), nullptr);
            before->btn.TryGet()->Click();
            EXPECT_EQ(tick(), BtStatus::Running) << "the old control's tap is not the step's";
        }
        button->Click();
        EXPECT_EQ(tick(), BtStatus::Success) << "the tap on the new entrance ends the step";
    }
    TutorialManager::Instance().SetForms(nullptr, nullptr);
}

TEST_F(GuideFormTest, AMergeStepWhoseItemIsOffTheBoardEndsInsteadOfMaskingTheBoard) {
    Node& scene = World::Instance().Launcher().CreateRoot("MergeScene");
    MergeGame& game = scene.AddComponent<MergeGame>();
    ASSERT_EQ(MergeGame::Instance(), &game);
    // One slot per cell, all null: an empty board of full size, so any cell index used below is in
    // range.
    game.tiles.assign(MergeGame::Width() * MergeGame::Height(), nullptr);
    Node overlay("PuzzleTutorialForm");
    TutorialManager& manager = TutorialManager::Instance();
    manager.SetForms(nullptr, &overlay.AddComponent<PuzzleTutorialForm>());
    BehaviourTree tree(nullptr, {}, "test");
    BtContext context{tree};

    // A fixed step waits for its move.
    TileSwapClick fixed;
    // The same cell in both fields means a tap, not a merge. The board is empty, yet the step
    // runs, because a fixed cell is taken as given without looking for an item.
    fixed.guideStep->swapTileIndexA = fixed.guideStep->swapTileIndexB = 12;
    EXPECT_EQ(fixed.Tick(context), BtStatus::Running);
    EXPECT_TRUE(manager.IsGuidingTileForClick(12));
    // Both calls clear up after a step that was left running; the next cases expect the manager to
    // hold no step data.
    fixed.Stop(context, true);
    manager.ChessboardHandle();

    // A dynamic one whose item the board lacks would guide cell -1, which no press passes.
    const struct {
        const char* what;
        int first, second;
    } kCases[] = {{"a tap", 4321, -1}, {"a merge", 4321, 4321}};
    // A second id of -1 asks for a tap on one item; two equal ids ask for a merge of two copies.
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

    // The board's gate reads cell 0 as "no cell": an item there is guided by a copy elsewhere
    // (a bubble by a bubble), else the step ends as above.
    Blackboard::CreateGlobal().Add(BlackboardKey::Int_MergeElementId, -1);
    struct Tile {
        int cell, id;
        bool bubble;
    };
    // With first at -1, the item comes from the cell number in element. A guidedA of -1 means the
    // step ends; a tap expects the same cell twice. With copies in 0, 9 and 17 a merge gets 9 and
    // 17, but with only 0 and 9 one usable copy is left and it ends. In the bubble row, cell 30
    // has the right id but is no bubble, so 31 is chosen. The bag rows keep their -2 as second
    // cell.
    const struct {
        const char* what;
        std::vector<Tile> board;
        int first, second, element, guidedA, guidedB;
    } kCellZero[] = {
        {"a tap on an item in cell 0 alone", {{0, 4321, false}}, 4321, -1, -1, -1, -1},
        {"a tap on an item in cells 0 and 9", {{0, 4321, false}, {9, 4321, false}}, 4321, -1, -1, 9, 9},
        {"a merge with one copy in cell 0", {{0, 4321, false}, {9, 4321, false}, {17, 4321, false}}, 4321, 4321, -1, 9, 17},
        {"a merge whose other copy is in cell 0", {{0, 4321, false}, {9, 4321, false}}, 4321, 4321, -1, -1, -1},
        {"the bubble hint on cell 0 alone", {{0, 4321, true}, {9, 4321, false}}, -1, -1, 0, -1, -1},
        {"the bubble hint on cell 0, a like bubble in 31", {{0, 4321, true}, {30, 4321, false}, {31, 4321, true}}, -1, -1, 0, 31, 31},
        {"the bag hint on cell 0, a copy in 12", {{0, 4321, false}, {12, 4321, false}}, -1, -2, 0, 12, -2},
        {"the bag hint on cell 5", {{5, 4321, false}}, -1, -2, 5, 5, -2},
    };
    for (const auto& c : kCellZero) {
        SCOPED_TRACE(c.what);
        game.tiles.assign(MergeGame::Width() * MergeGame::Height(), nullptr);
        std::vector<Node*> made;
        for (const Tile& t : c.board) {
            Node& node = scene.AddChild("Tile" + std::to_string(t.cell));
            TileMovable& tile = node.AddComponent<TileMovable>();
            auto data = std::make_shared<MergeCellData>(t.id);
            data->SetBubble(t.bubble);
            tile.SetMergeData(data);
            tile.SetMaskLayer(0);
            game.tiles[static_cast<size_t>(t.cell)] = &tile;
            made.push_back(&node);
        }
        // Overwrites the -1 stored before the loop, and has to happen before the tick that reads
        // it.
        manager.SetVariableValue(BlackboardKey::Int_MergeElementId, c.element);
        TileSwapClick dynamic;
        dynamic.guideStep->isDynPos = true;
        dynamic.guideStep->MergeId1 = c.first;
        dynamic.guideStep->MergeId2 = c.second;
        const BtStatus status = dynamic.Tick(context);
        if (c.guidedA < 0) {
            EXPECT_EQ(status, BtStatus::Success);
            EXPECT_EQ(manager.currentStepData, nullptr) << "no step holds the board";
        } else {
            EXPECT_EQ(status, BtStatus::Running);
            EXPECT_TRUE(manager.IsGuidingTile1(c.guidedA));
            EXPECT_TRUE(manager.IsGuidingTile2(c.guidedB));
            dynamic.Stop(context, true);
            manager.ChessboardHandle();
        }
        // The board holds plain pointers to tiles owned by their nodes, so the slots are emptied
        // before the nodes are destroyed.
        game.tiles.assign(MergeGame::Width() * MergeGame::Height(), nullptr);
        for (Node* node : made) node->Destroy();
    }
    // The overlay is a local node, so the manager has to let go of its form before this function
    // returns.
    manager.SetForms(nullptr, nullptr);
    scene.Destroy();
    Frame();
}

TEST_F(GuideFormTest, AMergeOverlayThatCannotOpenLetsTheBoardPlayUnguided) {
    // No row for 10004 here: the overlay cannot open.
    Node& scene = World::Instance().Launcher().CreateRoot("MergeScene");
    MergeGame& game = scene.AddComponent<MergeGame>();
    // Switched on first, so that finding it off afterwards shows that the failed opening cleared
    // it.
    game.SetTutorial(true);
    TutorialManager::Instance().InitTutorial2Puzzle();
    EXPECT_FALSE(game.IsTutorial());
    EXPECT_EQ(TutorialManager::Instance().pzTutorialForm(), nullptr);
    scene.Destroy();
    Frame();
}

} // namespace brindle::test
