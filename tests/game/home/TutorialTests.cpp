// The guides' pieces that stand without a screen: the board queries of the guided move, the veils'
// holes and hit tests, the painted veil, the opening hole, the merge form's holes, the arrow, the
// placeholder and form-value rules, the board nodes' helpers, and, on a fresh save, the one-shot
// hint bits, the unlock flow and the record nodes.
#include "game/home/HomeEntrance.h"
#include "game/home/UnlockFlowManager.h"
#include "game/home/tutorial/BoardGuideNodes.h"
#include "game/home/tutorial/GuideMask.h"
#include "game/home/tutorial/PuzzleTutorialForm.h"
#include "game/home/tutorial/TutorialActionNodes.h"
#include "game/home/tutorial/TutorialForm.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/liveops/ActivityProxy.h"
#include "game/minigames/endless/EndlessTutorialForm.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/merge/MergeProxy.h"
#include "game/playerdata/PlayerDataFixture.h"
#include "game/playerdata/UserProxy.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "framework/BehaviourTree.h"
#include "framework/BehaviourTreeAsset.h"
#include "framework/BehaviourTreeNodes.h"

#include <gtest/gtest.h>

using namespace brindle;
using namespace brindle::test;

namespace {

class GuidePiecesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::ExpectErrors(0);
        Blackboard::DestroyGlobal();
        TutorialManager::DestroyInstance();
    }
};

TEST_F(GuidePiecesTest, BoardQueriesFollowTheGuidedMoveAndNeverCountTileZero) {
    TutorialManager& manager = TutorialManager::Instance();
    const struct {
        int a, b, idx;
        bool one, two, either, click;
    } cases[] = {
        {12, 12, 12, true, true, true, true},     // a tap step
        {12, 19, 12, true, false, true, false},   // a drag, first cell
        {12, 19, 19, false, true, true, false},   // a drag, second cell
        {0, 19, 19, false, true, false, false},   // no first cell: only the second answers
        {12, 0, 12, true, false, false, false},   // no second cell
        {0, 0, 0, false, false, false, false},    // cell 0 is never guided
        {12, -2, -2, false, true, true, false},   // the bag as the second cell
    };
    for (const auto& c : cases) {
        auto step = std::make_shared<PzTuStepData>();
        step->swapTileIndexA = c.a;
        step->swapTileIndexB = c.b;
        manager.currentStepData = step;
        EXPECT_EQ(manager.IsGuidingTile1(c.idx), c.one) << c.a << "," << c.b << " @" << c.idx;
        EXPECT_EQ(manager.IsGuidingTile2(c.idx), c.two) << c.a << "," << c.b << " @" << c.idx;
        EXPECT_EQ(manager.IsGuidingTile(c.idx), c.either) << c.a << "," << c.b << " @" << c.idx;
        EXPECT_EQ(manager.IsGuidingTileForClick(c.idx), c.click) << c.a << "," << c.b << " @" << c.idx;
    }
    // The move reported: no step, the trigger set, every query false.
    manager.ChessboardHandle();
    EXPECT_TRUE(manager.ChessboardTrigger);
    EXPECT_FALSE(manager.IsGuidingTile1(12));
    // Before the main guide has loaded its graph variables read -1 (0 for the click time) and
    // cannot be written, so a missing guide never holds pop-ups back.
    manager.SetInt_GamePassStep(3);
    EXPECT_EQ(manager.Int_GamePassStep(), -1);
    EXPECT_EQ(manager.Int_PVPPuzzleGuide(), -1);
    EXPECT_EQ(manager.Float_LastClickTime(), 0.f);
    // Without the global blackboard a variable reads -1 and a write is refused, logged.
    EXPECT_EQ(manager.GetIntVariable(BlackboardKey::Int_CommonStep), -1);
}

TEST_F(GuidePiecesTest, MultiRectTakesTapsOutsideItsHolesOnly) {
    MultiRect veil;
    veil.AddRect({0.25f, 0.5f, 0.25f, 0.25f});
    veil.AddCircle({0.75f, 0.25f}, 0.1f);
    const Vec2 screen{1080.f, 1920.f};
    const struct {
        Vec2 point;
        bool veiled;
    } cases[] = {
        {{270.f, 1100.f}, false},           // the rectangle's left edge lets the tap through
        {{540.f, 1100.f}, true},            // its right edge is veiled
        {{300.f, 960.f}, false},            // its bottom edge passes
        {{300.f, 1440.f}, true},            // its top edge is veiled
        {{810.f, 480.f + 191.f}, false},    // a circle of radius 0.1 takes 192 px of a 1920-high screen
        {{810.f + 191.f, 480.f}, false},    // in both directions
        {{810.f, 480.f + 192.f}, true},
        {{100.f, 100.f}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(veil.IsRaycastLocationValid(c.point, screen), c.veiled) << c.point.x << "," << c.point.y;
    veil.Clear();
    EXPECT_TRUE(veil.IsRaycastLocationValid({300.f, 1100.f}, screen));
    // A round hole counts its whole rectangle as inside.
    veil.AddRoundRect({0.f, 0.f, 0.5f, 0.5f}, 40.f);
    EXPECT_FALSE(veil.IsRaycastLocationValid({1.f, 1.f}, screen));

    // A camera 10 high at (0,0) on that screen: the world's lower-left corner is (0,0).
    Node cameraNode("Main Camera");
    Camera& camera = cameraNode.AddComponent<Camera>();
    camera.orthographicSize = 5.f;
    const Rect fraction = MultiRect::WorldSpaceRectToMaskRelateveSpace({0.f, 0.f, 2.8125f, 5.f}, camera, screen);
    EXPECT_NEAR(fraction.x, 0.5f, 1e-5f);
    EXPECT_NEAR(fraction.y, 0.5f, 1e-5f);
    EXPECT_NEAR(fraction.width, 0.5f, 1e-5f);
    EXPECT_NEAR(fraction.height, 0.5f, 1e-5f);
}

TEST_F(GuidePiecesTest, MergeFormHolesCoverTheSpannedTilesAndTheBag) {
    // Board positions 0 and 1 a pitch of 100 apart, position 0 at (-300, 400) of a 750 x 1624 form.
    const Vec2 p0{-300.f, 400.f}, p1{-200.f, 400.f}, form{750.f, 1624.f};
    const std::vector<brindle::Rect> holes = PuzzleTutorialForm::TileHoles({8, -2}, p0, p1, {250.f, -700.f}, form, 7);
    ASSERT_EQ(holes.size(), 2u);
    // Tile 8 (column 1, row 1): one pitch right and one down from position 0's corner.
    EXPECT_NEAR(holes[0].x * form.x, (-350.f + 100.f) + 375.f, 0.01f);
    EXPECT_NEAR(holes[0].y * form.y, (350.f - 100.f) + 812.f, 0.01f);
    EXPECT_NEAR(holes[0].width * form.x, 100.f, 0.01f);
    // The bag: 1.2 cells, centred on its button.
    EXPECT_NEAR(holes[1].width * form.x, 120.f, 0.01f);
    EXPECT_NEAR((holes[1].x + holes[1].width / 2.f) * form.x - 375.f, 250.f, 0.01f);
    EXPECT_NEAR((holes[1].y + holes[1].height / 2.f) * form.y - 812.f, -700.f, 0.01f);
    EXPECT_TRUE(PuzzleTutorialForm::TileHoles({}, p0, p1, {}, form, 7).empty());
}

TEST_F(GuidePiecesTest, MaskViewClearsItsHoleAndKeepsTheRoundCorners) {
    const MaskView::Hole box{{50.f, 50.f}, 40, 20, 0.f};
    const MaskView::Hole round{{50.f, 50.f}, 40, 20, 0.2f};   // corner radius 4
    const struct {
        const MaskView::Hole* hole;
        int i, j;
        bool clear;
    } cases[] = {
        {&box, 30, 40, true},  {&box, 70, 60, true},  {&box, 29, 50, false}, {&box, 50, 61, false},
        {&round, 30, 40, false},   // the corner outside its quarter circle
        {&round, 33, 43, true},    // inside the corner's circle
        {&round, 30, 50, true},    // the left edge's middle
        {&round, 50, 40, true},    // the bottom edge's middle
    };
    for (const auto& c : cases) EXPECT_EQ(MaskView::IsClear(*c.hole, c.i, c.j), c.clear) << c.i << "," << c.j;
    const std::vector<uint8_t> pixels = MaskView::Paint(100, 100, box);
    EXPECT_EQ(pixels[(50u * 100u + 50u) * 4u + 3u], 0);     // the hole is transparent
    EXPECT_EQ(pixels[(5u * 100u + 5u) * 4u + 3u], 255);     // the rest is the veil
}

TEST_F(GuidePiecesTest, CircleHoleOpensFromThreeTimesItsSizeAndEndsExactly) {
    Node root("Canvas");
    root.SetRect(true);
    root.SetSizeDelta({750.f, 1624.f});
    Canvas& canvas = root.AddComponent<Canvas>();
    Node& target = root.AddChild("Target");
    target.SetRect(true);
    target.SetSizeDelta({200.f, 100.f});
    Node& mask = root.AddChild("Mask");
    CircleGuide& circle = mask.AddComponent<CircleGuide>();
    circle.Guide(canvas, target, 3.f, 0.15f);
    EXPECT_NEAR(circle.r, 100.f, 1e-3f);   // half the larger side
    EXPECT_NEAR(circle.scaleR, 300.f, 1e-3f);
    circle.Step(0.1f);
    EXPECT_TRUE(circle.isScaling);
    circle.Step(0.05f);
    EXPECT_FALSE(circle.isScaling);
    circle.Clear();
    EXPECT_EQ(circle.r, 0.f);

    RectGuide& rect = mask.AddComponent<RectGuide>();
    rect.Guide(canvas, target);
    EXPECT_NEAR(rect.width, 100.f, 1e-3f);
    EXPECT_NEAR(rect.height, 50.f, 1e-3f);
}

// A side bar's entrance hangs its caption ribbon below its square: the hole takes the ribbon in,
// so a pointer at a pass or the daily tasks never cuts the countdown under the icon.
TEST_F(GuidePiecesTest, AnEntrancesHoleTakesInTheCaptionUnderItsIcon) {
    Node& root = World::Instance().Launcher().CreateRoot("Canvas");   // in the tree: a hidden ribbon counts as hidden
    root.SetRect(true);
    root.SetSizeDelta({750.f, 1624.f});
    Canvas& canvas = root.AddComponent<Canvas>();
    Node& target = root.AddChild("Entrance");
    target.SetRect(true);
    target.SetSizeDelta({120.f, 120.f});
    auto ribbon = [&](const char* name, float y) -> Node& {
        Node& part = target.AddChild(name);
        part.SetRect(true);
        part.SetAnchors(Vec2(0.5f, 0.f), Vec2(0.5f, 0.f));
        part.SetSizeDelta({132.f, 48.f});
        part.SetAnchoredPosition({0.f, y});
        return part;
    };
    HomeEntrance& entrance = target.AddComponent<HomeEntrance>();
    entrance.tbg1 = Ref<Node>(ribbon("Tbg1", 0.f));
    entrance.tbg2 = Ref<Node>(ribbon("Tbg2", 24.f));
    Node& mask = root.AddChild("Mask");
    CircleGuide& circle = mask.AddComponent<CircleGuide>();
    circle.Guide(canvas, target);
    // The square spans -60..60 both ways; the ribbons reach 6 past each side and 24 below it.
    EXPECT_NEAR(circle.center.x, 0.f, 1e-3f);
    EXPECT_NEAR(circle.center.y, -12.f, 1e-3f);
    EXPECT_NEAR(circle.r, 72.f, 1e-3f);

    RectGuide& rect = mask.AddComponent<RectGuide>();
    entrance.tbg1->SetActive(false);   // a hidden ribbon is left out
    rect.Guide(canvas, target);
    EXPECT_NEAR(rect.width, 66.f, 1e-3f);
    EXPECT_NEAR(rect.height, 60.f, 1e-3f);
    root.DestroyImmediate();
}

TEST_F(GuidePiecesTest, ArrowPlaceholderFormValuesAndBoardHelpers) {
    EXPECT_EQ(TutorialForm::ArrowPosition(GuideArrowDir::Right, {0.f, 0.f}, {100.f, 40.f}).x, -30.f);
    EXPECT_EQ(TutorialForm::ArrowPosition(GuideArrowDir::Left, {0.f, 0.f}, {100.f, 40.f}).x, 70.f);
    EXPECT_EQ(TutorialForm::ArrowPosition(GuideArrowDir::Top, {0.f, 0.f}, {100.f, 40.f}).y, -40.f);
    EXPECT_EQ(TutorialForm::ArrowRotation(GuideArrowDir::Right), -90.f);

    Blackboard::CreateGlobal().Add(BlackboardKey::Str_TipPlaceHolder, std::string("Silk Pass"));
    const struct {
        const char* text;
        const char* shown;
    } placeholders[] = {
        {"Try {0} now!", "Try Silk Pass now!"},
        {"No braces here", "No braces here"},
        {"Keep {1} as written", "Keep {1} as written"},
        {"{x} is no digit", "{x} is no digit"},
    };
    for (const auto& p : placeholders) EXPECT_EQ(TutorialForm::FillPlaceholder(p.text), p.shown);

    const struct {
        GuideValueType type;
        const char* text;
        bool ok;
    } values[] = {
        {GuideValueType::Int, "42", true},    {GuideValueType::Int, "4.2", false}, {GuideValueType::Int, "", false},
        {GuideValueType::Float, "0.5", true}, {GuideValueType::Float, "0,5", false}, {GuideValueType::Bool, "True", true},
        {GuideValueType::Bool, "yes", false}, {GuideValueType::Text, "anything", true},
    };
    for (const auto& v : values) {
        std::any out;
        EXPECT_EQ(OpenUIFormNode::ParseValue(v.type, v.text, out), v.ok) << v.text;
    }
    std::any half;
    ASSERT_TRUE(OpenUIFormNode::ParseValue(GuideValueType::Float, "0.5", half));
    EXPECT_EQ(std::any_cast<float>(half), 0.5f);

    const struct {
        std::vector<int> pending;
        int item;
        std::vector<int> after;
    } orders[] = {
        {{3, 5, 7, 5}, 5, {5, 3, 7, 5}},
        {{5, 3}, 5, {5, 3}},   // already first
        {{3, 7}, 5, {3, 7}},   // absent
        {{}, 5, {}},
    };
    for (const auto& o : orders) {
        std::vector<int> pending = o.pending;
        ChangePeddiitemOrder::MoveToFront(pending, o.item);
        EXPECT_EQ(pending, o.after);
    }
    // A booster top-up never pays twice: 3 wanted, 1 held grants 2; 5 held grants none.
    EXPECT_EQ(AddBooster::Missing(3, 1), 2);
    EXPECT_EQ(AddBooster::Missing(3, 5), 0);
    EXPECT_EQ(AddBooster::Missing(3, 0), 3);
}

TEST_F(GuidePiecesTest, AStepWhoseCallbacksAreTakenEndsOnItsNextFrame) {
    // The tutorial form alone, without its template: its callbacks and their count are all a step
    // needs to wait on.
    Node root("TutorialForm");
    TutorialForm& form = root.AddComponent<TutorialForm>();
    TutorialManager::Instance().SetForms(&form, nullptr);
    BehaviourTree tree(nullptr, {}, "test");
    BtContext context{tree};
    const struct {
        const char* what;
        std::function<void()> act;
        bool ends;
    } cases[] = {
        {"nothing happens: the tip waits", [] {}, false},
        {"its Continue is tapped", [&form] { form.OnClick_Continue(); }, true},
        {"someone else cleans the form", [&form] { form.CleanAll(); }, true},
        {"a scene change force-cleans it", [&form] { form.ForceCleanTutorial(); }, true},
        {"another step takes the callback", [&form] { form.SetOnClickTargetBtn([] {}); }, true},
    };
    for (const auto& c : cases) {
        ExecuteShowTips tip;
        tip.hasContinue = true;
        EXPECT_EQ(tip.Tick(context), BtStatus::Running) << c.what;
        c.act();
        const BtStatus next = tip.Tick(context);
        EXPECT_EQ(next, c.ends ? BtStatus::Success : BtStatus::Running) << c.what;
        if (tip.IsRunning()) tip.Stop(context, true);
    }
    TutorialManager::Instance().SetForms(nullptr, nullptr);
}

TEST_F(GuidePiecesTest, AReInitWithTheFormHeldKeepsTheRunningGuideAndAGuideThatCannotLoadIsSkipped) {
    // The three overlays alone, without templates: each holds a guide that is waiting.
    Node mainRoot("TutorialForm"), boardRoot("PuzzleTutorialForm"), endlessRoot("EndlessTutorialForm");
    TutorialForm& main = mainRoot.AddComponent<TutorialForm>();
    PuzzleTutorialForm& board = boardRoot.AddComponent<PuzzleTutorialForm>();
    EndlessTutorialForm& endless = endlessRoot.AddComponent<EndlessTutorialForm>();
    TutorialManager& manager = TutorialManager::Instance();
    manager.SetForms(&main, &board, &endless);
    auto waiting = [] {
        auto wait = std::make_unique<BtWait>();
        wait->seconds = 100.f;
        auto tree = std::make_unique<BehaviourTree>(std::move(wait), std::vector<std::pair<std::string, BtValue>>{}, "waiting");
        tree->Start(Ref<Object>());
        tree->Update(0.1f, 0.1f);
        return tree;
    };
    main.bhTree = waiting();
    board.bhTree = waiting();
    endless.bhTree = waiting();
    const BehaviourTree* running[] = {main.bhTree.get(), board.bhTree.get(), endless.bhTree.get()};
    ASSERT_TRUE(running[0]->IsRunning());
    manager.InitTutorial();
    manager.InitTutorial2Puzzle();
    manager.InitTutorial2Endless();
    EXPECT_EQ(main.bhTree.get(), running[0]) << "the main guide";
    EXPECT_EQ(board.bhTree.get(), running[1]) << "the merge guide";
    EXPECT_EQ(endless.bhTree.get(), running[2]) << "the endless guide";
    EXPECT_TRUE(running[2]->IsRunning());

    // With nothing running and no guide to load (no content here), the boards play unguided: the
    // overlays are let go rather than holding their boards in tutorial mode.
    board.bhTree.reset();
    endless.bhTree.reset();
    manager.InitTutorial2Puzzle();
    manager.InitTutorial2Endless();
    EXPECT_EQ(manager.pzTutorialForm(), nullptr);
    EXPECT_EQ(manager.endTutorialForm(), nullptr);
    manager.SetForms(nullptr, nullptr);
}

TEST_F(GuidePiecesTest, TheMainGuideIsInsideABranchFromItsFirstStepToItsLastAlsoBetweenSteps) {
    // Two tips with a pause between them: after the first tip's Continue no step is on screen,
    // but the branch still runs, and home's pop-ups must keep waiting until it has ended.
    const std::string text = R"(tree Test
var int Go 0
Repeat mode=forever
  Selector
    Sequence
      CompareVariable name=Go value=1
      ExecuteShowTips tips=One hasContinue=true
      Wait seconds=0.5
      ExecuteShowTips tips=Two hasContinue=true
      SetVariable name=Go value=0
)";
    std::vector<std::string> errors;
    const auto asset = BehaviourTreeAsset::Parse(text, "test.tree", [](std::string_view) { return std::nullopt; }, errors);
    ASSERT_NE(asset, nullptr) << (errors.empty() ? "" : errors.front());
    Node root("TutorialForm");
    TutorialForm& form = root.AddComponent<TutorialForm>();
    TutorialManager& manager = TutorialManager::Instance();
    manager.SetForms(&form, nullptr);
    EXPECT_FALSE(manager.IsInGuideBranch()) << "no guide loaded";
    form.bhTree = asset->Instantiate();
    manager.isInited = true;
    form.StartGraph(nullptr);
    auto frame = [&form] { form.bhTree->Update(0.1f, 0.1f); };

    frame();
    EXPECT_FALSE(manager.IsInGuideBranch()) << "no branch starts: only the loop runs";
    form.bhTree->Own().Set("Go", 1);
    frame();
    EXPECT_TRUE(manager.IsUsingTutorial());
    EXPECT_TRUE(manager.IsInGuideBranch());
    form.OnClick_Continue();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(manager.IsUsingTutorial()) << "between the tips no step shows";
        EXPECT_TRUE(manager.IsInGuideBranch()) << "yet the branch goes on";
        frame();
    }
    for (int i = 0; i < 10 && !manager.IsUsingTutorial(); ++i) frame();
    ASSERT_TRUE(manager.IsUsingTutorial()) << "the second tip";
    form.OnClick_Continue();
    frame();
    EXPECT_FALSE(manager.IsInGuideBranch()) << "the branch is over";
    frame();
    EXPECT_FALSE(manager.IsInGuideBranch()) << "and does not start again";
    EXPECT_TRUE(form.bhTree->IsRunning());
    form.bhTree.reset();
    manager.SetForms(nullptr, nullptr);
}

// ---- On a fresh save ----------------------------------------------------------------------------

class GuideSaveTest : public PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        Http::SetOffline(true);
        ProxyManager::Instance().InitProxy();
        Blackboard::DestroyGlobal();
        TutorialManager::DestroyInstance();
        UnlockFlowManager::DestroyInstance();
        ListenTo<409, 429>(true);
    }
    void TearDown() override {
        ListenTo<409, 429>(false);
        PlayerDataTest::TearDown();
    }
    static void Run(BtNode& node) {
        BehaviourTree tree(nullptr, {}, "test");
        BtContext context{tree};
        node.Tick(context);
    }
};

TEST_F(GuideSaveTest, HintBitsAreUnsignedAndTheKnockoutBitUnlocksItsMode) {
    TutorialManager& manager = TutorialManager::Instance();
    manager.SetWeakGuideStatus(static_cast<unsigned>(WeakGuideMask::GuideBubble));
    SetWeakMask shop;
    shop.puzzleStatus = WeakGuideMask::GuideShop;
    Run(shop);
    EXPECT_EQ(manager.WeakGuideStatus(), 20u);
    // Bit 31 is kept whole.
    manager.SetWeakGuideStatus(manager.WeakGuideStatus() | static_cast<unsigned>(WeakGuideMask::EndlessMatchFinish));
    EXPECT_EQ(manager.WeakGuideStatus(), 0x80000014u);
    EXPECT_TRUE(UnlockFlowManager::Instance().HasEnable(4));
    EXPECT_FALSE(ProxyManager::activity()->Model().PVPUnlocked);
    manager.SetWeakGuideStatus(manager.WeakGuideStatus() | static_cast<unsigned>(WeakGuideMask::PVPGudieFinished));
    EXPECT_TRUE(ProxyManager::activity()->Model().PVPUnlocked);
}

TEST_F(GuideSaveTest, TheStepRecordSavesAndAnnouncesIt) {
    SetTutIndex record;
    record.tuIndex = 7;
    Run(record);
    EXPECT_EQ(ProxyManager::Merge()->TutorialStep(), 7);
    EXPECT_EQ(events, std::vector<int>{409 * 1000 + 7});
}

TEST_F(GuideSaveTest, UnlockFlowTakesTheHeadAndOnlyAnnouncesWhenNothingElseTakesOver) {
    UnlockFlowManager& flow = UnlockFlowManager::Instance();
    // An empty queue: nothing changes, nothing is posted.
    flow.OnLegendEndUnlockFunction();
    EXPECT_TRUE(events.empty());
    // An id above 999 that is neither special one leaves the queue and only posts 429.
    ActivityProxy* activities = ProxyManager::activity();
    activities->UnlockActivity(1500);
    activities->UnlockActivity(3);
    flow.OnLegendEndUnlockFunction();
    EXPECT_EQ(activities->Model().unlockedAcQue, std::vector<int>{3});
    EXPECT_EQ(events, std::vector<int>{429});

    const struct {
        int id;
        std::function<void()> turnOn;
    } features[] = {
        {2, [] { ProxyManager::matchProxy()->SetCurrentCoOpLevel(2); }},
        {3, [] { ProxyManager::activity()->SetFlipGuide(); }},
        {5, [] { ProxyManager::matchProxy()->SetCurrentPVPLevel(2); }},
        {21, [] { ProxyManager::userProxy()->Model().isVip = true; }},
    };
    for (const auto& f : features) {
        EXPECT_FALSE(flow.HasEnable(f.id)) << f.id;
        f.turnOn();
        EXPECT_TRUE(flow.HasEnable(f.id)) << f.id;
    }
    // The newbie gift's id asks about the NPC gift's saved model, as 51 does.
    EXPECT_EQ(flow.HasEnable(7), flow.HasEnable(51));
    EXPECT_FALSE(flow.HasEnable(99));
}

} // namespace
