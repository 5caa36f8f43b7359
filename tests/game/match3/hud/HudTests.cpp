// The heads-up display over a live board: goal entries counted from the level's counters, the
// lookups the board flies pieces by, flights that redraw their entry only when they land, the
// star arc and the small rules of the normal display and the pop-ups.
#include "game/match3/hud/GameUi.h"
#include "game/match3/hud/GoalUi.h"
#include "game/match3/hud/GuideGoalExp.h"
#include "game/match3/hud/OutlineTile.h"
#include "game/match3/hud/PuzzlePopups.h"
#include "game/match3/hud/PuzzleToastManager.h"
#include "../BoardFixture.h"

#include "engine/io/TemplateLibrary.h"
#include "engine/render/Image.h"
#include "engine/object/Clone.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/text/Label.h"
#include "engine/time/Clock.h"

namespace brindle::test {

namespace {

constexpr const char* kHud = R"(<Node name="Hud">
  <GameUi goalUi="Goals" TargetParent="Targets" goalTemplate="Entry" movesAmountText="Moves" fxRoot="Fx" collectedFx="Burst"
          userProfile="Profile"/>
  <Node name="Goals" pos="0,30"><GoalUi group="Goals/Row"/><Node name="Row"><HorizontalLayout/></Node></Node>
  <Node name="Moves"><Label/></Node>
  <Node name="Entry" active="false">
    <GoalUiElement image="Entry/Icon" amountText="Entry/Count" tickImage="Entry/Tick"/>
    <Node name="Icon"><Image/></Node>
    <Node name="Count"><Label/></Node>
    <Node name="Tick" active="false"><Image/></Node>
  </Node>
  <Node name="Targets"/>
  <Node name="Fx"/>
  <Node name="Burst" active="false"><Image/></Node>
  <Node name="Profile">
    <UserProfile m_Star1="Profile/S1" m_Star2="Profile/S2" m_Star3="Profile/S3"/>
    <Node name="S1"><Image/><Node name="Lit" active="false"><Image/></Node></Node>
    <Node name="S2"><Image/><Node name="Lit" active="false"><Image/></Node></Node>
    <Node name="S3"><Image/><Node name="Lit" active="false"><Image/></Node></Node>
  </Node>
</Node>)";

class HudTest : public BoardTest {
protected:
    Node* root = nullptr;
    GameUi* hud = nullptr;

    void SetUp() override {
        TemplateLibrary::Instance().AddSource("hudtest/Hud", kHud);
        auto templ = TemplateLibrary::Instance().Load("hudtest/Hud");
        ASSERT_TRUE(templ);
        root = &Instantiate(templ->Prototype(), &World::Instance().Launcher().CreateRoot("HudTestRoot"));
        hud = root->GetComponent<GameUi>();
        ASSERT_TRUE(hud);
        game.gameUi = Ref<GameUi>(*hud);
        hud->scene = &game;
    }
    void TearDown() override {
        root->Parent()->Destroy();
        WorldFrame(0.f);
    }
    // One frame of the world (tweens) and of the board.
    void WorldFrame(float seconds = 1.f / 60.f) {
        Clock::Instance().Advance(seconds);
        World::Instance().UpdatePhase();
        World::Instance().LateUpdatePhase();
        World::Instance().EndFrame();
    }
    void RunFor(float seconds) {
        for (int i = 0; i < int(seconds * 60.f + 0.5f); ++i) {
            WorldFrame();
            Frame();
        }
    }
    void Goals(const std::vector<PuzzleGoal>& goals) { hud->SetGoals(goals, game.Level().id, false, 0.f, {}); }
    GoalUiElement& Entry(size_t i) { return *game.goalUi()->Elements().at(i); }
    std::string Count(size_t i) { return Entry(i).amountText->Text(); }
    int Plays(const std::string& sound) const { return int(std::count(game.soundLog.begin(), game.soundLog.end(), sound)); }
};

TEST_F(HudTest, ARedGoalCountsDownAndTicksOnce) {
    Open(Diagonals(5, 5));
    Goals({PuzzleGoal{GoalClass::ColorPuzzle, int(PuzzleColor::Red), 12}});
    EXPECT_EQ(Count(0), "12");
    game.gameState.collectedCandies[size_t(PuzzleColor::Red)] = 5;
    game.RefreshGoals();
    EXPECT_EQ(Count(0), "7");
    EXPECT_FALSE(Entry(0).isCompleted);
    for (int collected : {12, 13, 14}) {
        game.gameState.collectedCandies[size_t(PuzzleColor::Red)] = collected;
        game.RefreshGoals();
    }
    EXPECT_TRUE(Entry(0).isCompleted);
    EXPECT_TRUE(Entry(0).tickImage->GetNode().ActiveSelf());
    EXPECT_FALSE(Entry(0).amountText->GetNode().ActiveSelf());
    EXPECT_EQ(Plays("target_complete"), 1);
}

TEST_F(HudTest, CoinsCountUpAndNeverTick) {
    Open(Diagonals(5, 5));
    Goals({PuzzleGoal{GoalClass::Star, 0, 0}});
    EXPECT_EQ(Count(0), "");
    for (int coins : {1, 4, 9}) {
        game.gameState.collectedDroppableBlocks[size_t(DroppableBlockType::Star)] = coins;
        game.RefreshGoals();
        EXPECT_EQ(Count(0), std::to_string(coins));
    }
    EXPECT_FALSE(Entry(0).isCompleted);
    EXPECT_EQ(Plays("target_complete"), 0);
}

TEST_F(HudTest, LookupsFindTheEntryOfEachKind) {
    Open(Diagonals(5, 5));
    Goals({PuzzleGoal{GoalClass::Element, int(ElementType::Board), 5}, PuzzleGoal{GoalClass::SpecialPuzzle, int(SpecialBlockType::Carton2), 3},
           PuzzleGoal{GoalClass::Cloud, 0, 0}, PuzzleGoal{GoalClass::Star, 0, 0}});
    const GoalUi& panel = *game.goalUi();
    // A plank goal takes every layer; a two-layer goal is no plank goal.
    EXPECT_EQ(panel.GetGoalUiElement(ElementType::Board3), &Entry(0));
    EXPECT_EQ(panel.GetGoalUiElement(ElementType::Board2), &Entry(0));
    EXPECT_EQ(panel.GetGoalUiElement(CoverType::Cloud), &Entry(2));
    EXPECT_EQ(panel.GetCollectCoinGoalUiElement(), &Entry(3));
    EXPECT_EQ(panel.GetGoalUiElement(Entry(3)), nullptr);   // coins never match another entry
    EXPECT_EQ(panel.GetGoalUiElement(Entry(1)), &Entry(1));

    struct Case {
        const char* name;
        TileKind kind;
        int type;
        const GoalUiElement* want;
    };
    Tile carton3;
    const Case cases[] = {
        {"a Carton2 goal does not count Carton3", TileKind::SpecialBlock, int(SpecialBlockType::Carton3), nullptr},
        {"a Carton2 goal counts Carton2", TileKind::SpecialBlock, int(SpecialBlockType::Carton2), &Entry(1)},
        {"a coin flies to the coin goal", TileKind::Droppable, int(DroppableBlockType::Star), &Entry(3)},
    };
    for (const Case& c : cases) {
        Tile tile;
        tile.kind = c.kind;
        tile.blockType = c.type;
        EXPECT_EQ(panel.GetGoalUiElement(tile), c.want) << c.name;
    }
    // A box goal of one layer counts every layer.
    Goals({PuzzleGoal{GoalClass::SpecialPuzzle, int(SpecialBlockType::Carton), 3}});
    carton3.kind = TileKind::SpecialBlock;
    carton3.blockType = int(SpecialBlockType::Carton3);
    EXPECT_EQ(game.goalUi()->GetGoalUiElement(carton3), &Entry(0));
}

TEST_F(HudTest, AMatchFliesToItsGoalAndCountsWhenItLands) {
    // A red line of three made by one swap.
    Open("RRBR / BGOB / GOGO", 1, [](PuzzleLevel& level) {
        level.goals = {PuzzleGoal{GoalClass::ColorPuzzle, int(PuzzleColor::Red), 10}};
    });
    Goals(game.Level().goals);
    int checks = 0;
    game.onCheckGameState = [&] {
        if (!game.IsGoalFlying()) ++checks;
    };
    Swap(2, 0, 3, 0);
    RunFor(0.2f);
    ASSERT_TRUE(game.IsGoalFlying());
    EXPECT_EQ(hud->TargetParent->ChildCount(), 3u);
    EXPECT_EQ(Count(0), "10");   // the count waits for its copies
    const int checksInFlight = checks;
    RunFor(4.f);
    EXPECT_FALSE(game.IsGoalFlying());
    EXPECT_EQ(Count(0), "7");
    // Once the last copy is down the level's end is looked at again.
    EXPECT_GT(checks, checksInFlight);
}

TEST_F(HudTest, ALevelSetUpAgainWhileCopiesFlyCountsNoneOfThemAndMatchesAFreshBoard) {
    const std::string board = "RRBR / BGOB / GOGO";
    auto goals = [](PuzzleLevel& level) { level.goals = {PuzzleGoal{GoalClass::ColorPuzzle, int(PuzzleColor::Red), 10}}; };
    Open(board, 1, goals);
    Goals(game.Level().goals);
    Swap(2, 0, 3, 0);
    RunFor(0.2f);
    ASSERT_TRUE(game.IsGoalFlying());
    // The same level again, in place, while the last run's three reds are in the air.
    Open(board, 1, goals);
    Goals(game.Level().goals);
    const std::string fresh = Board();
    EXPECT_FALSE(game.IsGoalFlying());
    RunFor(4.f);
    EXPECT_EQ(Board(), fresh);
    EXPECT_EQ(game.gameState.collectedCandies[size_t(PuzzleColor::Red)], 0);
    EXPECT_EQ(Count(0), "10") << "no copy of the last run lands on the new count";
    EXPECT_FALSE(game.IsGoalFlying());
    PuzzleLevel level = BoardText::Level(board);
    goals(level);
    PuzzleGame other;
    PuzzleRunSetup setup;
    setup.level = std::make_shared<const PuzzleLevel>(level);
    setup.seed = 1;
    other.ResetLevelData(setup);
    EXPECT_EQ(BoardText::Draw(other), fresh);
}

TEST_F(HudTest, StarsLightAtTheirScoresWithOneSoundEach) {
    Open(Diagonals(5, 5));
    UserProfile& profile = *hud->userProfile;
    profile.Reset({100, 200, 300}, 0);
    profile.UpdateProcess(150);
    EXPECT_EQ(Plays("star_01"), 1);
    profile.UpdateProcess(200);
    EXPECT_EQ(Plays("star_02"), 1);
    EXPECT_TRUE(profile.m_Star2->GetNode().Child(0).ActiveSelf());
    EXPECT_FALSE(profile.m_Star3->GetNode().Child(0).ActiveSelf());
    // After a reset the count already announced plays no sound again.
    profile.Reset({100, 200, 300}, 0);
    profile.UpdateProcess(200);
    EXPECT_EQ(Plays("star_02"), 1);
    EXPECT_EQ(Plays("star_01"), 1);
}

TEST_F(HudTest, FiveQuickBouncesRestAtTheEntrysScale) {
    Open(Diagonals(5, 5));
    Goals({PuzzleGoal{GoalClass::ColorPuzzle, int(PuzzleColor::Red), 3}});
    GoalUiElement& entry = Entry(0);
    for (int i = 0; i < 5; ++i) {
        entry.Bounce();
        RunFor(0.05f);
    }
    RunFor(1.f);
    EXPECT_FLOAT_EQ(entry.GetNode().LocalScale().x, entry.initScale);
}

TEST_F(HudTest, MovesAndTimeRead) {
    Open(Diagonals(5, 5));
    hud->UpdateLimitText(0);
    EXPECT_EQ(hud->movesAmountText->Text(), "0");
    // A time level shows minutes and seconds.
    Open(Diagonals(5, 5), 1, [](PuzzleLevel& level) { level.limitType = LimitType::Time; });
    hud->UpdateLimitText(75);
    EXPECT_EQ(hud->movesAmountText->Text(), "01:15");
}

TEST(HudRules, SpacingSlotsAndTimings) {
    struct Spacing {
        int goals;
        float hud, banner;
    };
    for (const Spacing& s : {Spacing{2, 20.f, 50.f}, {3, 10.f, 50.f}, {4, 0.f, 20.f}, {5, -18.f, 10.f}}) {
        EXPECT_EQ(GameUiBase::GetSpace(s.goals), s.hud) << s.goals;
        EXPECT_EQ(GuideGoalExp::GoalSpacing(s.goals), s.banner) << s.goals;
    }
    // A banner of three goals closes 1.3 s after they take off.
    EXPECT_FLOAT_EQ(GuideGoalExp::CloseAfterFlight(3), 1.3f);
    struct Slot {
        PuzzleBoosterType type;
        int slot;
    };
    for (const Slot& s : {Slot{PuzzleBoosterType::Hammer, 2}, {PuzzleBoosterType::HorRocket, 1}, {PuzzleBoosterType::VerRocket, 3},
                          {PuzzleBoosterType::Refresh, 0}, {PuzzleBoosterType::Step5, 0}})
        EXPECT_EQ(GameUi::GetBottomBtnIndex(s.type), s.slot) << int(s.type);
    for (auto [rank, toast] : {std::pair{0, CandyToastType::Rank4}, {1, CandyToastType::Rank1}, {3, CandyToastType::Rank3}, {5, CandyToastType::Rank4}})
        EXPECT_EQ(PuzzleToastManager::RankToast(rank), toast) << rank;
    EXPECT_EQ(EncourgeText::Skins(EncourgeText::EncourgeType::goalAchieved, false, true),
              (std::vector<std::string>{"Zezar01", "Txt/GoalAchieved_es"}));
    EXPECT_EQ(EncourgeText::Skins(EncourgeText::EncourgeType::goalComplete, true, false),
              (std::vector<std::string>{"Zezar02", "Txt/MissionComplete"}));
}

} // namespace
} // namespace brindle::test

namespace brindle::test {
namespace {

// The frame of a cell, as its neighbours leave it: flags left, right, top, bottom, then the
// four diagonals (given only beside a set side), then the gatherer flag.
TEST(BoardOutline, EdgesRunOnCornersRoundAndGathererCellsMarkTheirBottom) {
    using P = OutlineTile::Parts;
    // An isolated cell: four edges of 0.86 with four outer corners.
    const P alone = OutlineTile::Layout(true, true, true, true, true, true, true, true, false);
    for (const OutlineTile::Part* edge : {&alone.outlineTop, &alone.outlineBottom})
        EXPECT_TRUE(edge->shown && edge->size.x == OutlineTile::L && edge->at.x == 0.f);
    for (const OutlineTile::Part* edge : {&alone.outlineLeft, &alone.outlineRight}) EXPECT_FLOAT_EQ(edge->size.y, OutlineTile::L);
    EXPECT_TRUE(alone.cornerLeftTop.shown && alone.cornerRightBottom.shown);
    EXPECT_EQ(alone.cornerLeftTop.sprite, "PuzzleTile/OutlineLeftTop");

    // The middle of a straight top row: one seamless line across the cell, no corners.
    const P row = OutlineTile::Layout(false, false, true, false, true, true, false, false, false);
    EXPECT_FLOAT_EQ(row.outlineTop.size.x, OutlineTile::B);
    EXPECT_NEAR(row.outlineTop.at.x, 0.f, 1e-6f);
    EXPECT_FALSE(row.cornerLeftTop.shown || row.cornerRightTop.shown || row.outlineBottom.shown);

    // An inner corner: the top edge stops short and the mirrored corner with its fill turns it.
    const P inner = OutlineTile::Layout(false, false, true, false, false, true, false, false, false);
    EXPECT_TRUE(inner.cornerLeftTop.shown && inner.cornerFillLeftTop.shown);
    EXPECT_EQ(inner.cornerLeftTop.sprite, "PuzzleTile/OutlineLeftBottom");

    // A gatherer cell's bottom edge shows the two marks in place of the line.
    const P gatherer = OutlineTile::Layout(false, false, false, true, false, false, true, true, true);
    EXPECT_FALSE(gatherer.outlineBottom.shown);
    EXPECT_TRUE(gatherer.gathererOutlineLeft.shown && gatherer.gathererOutlineRight.shown);
}

} // namespace
} // namespace brindle::test

#include "game/match3/hud/FxPoolManager.h"
#include "game/match3/hud/SoundManager.h"
#include "game/tables/io/DataTables.h"

namespace brindle::test {
namespace {

std::span<const std::uint8_t> Bytes(std::string_view text) { return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}; }

TEST(BoardEffects, KindsFindTheirEffectAndNoneOrAMissingRowPlaysNothing) {
    DataTables& tables = DataTables::Main();
    tables.DestroyDataTable("PuzzlePoolInfo4Fx");
    tables.DestroyDataTable("PuzzlePoolGroup4Fx");
    ASSERT_TRUE(tables.LoadDataTable("PuzzlePoolInfo4Fx", "test/PuzzlePoolInfo4Fx.txt",
                                     Bytes("none|1|None\nred|6|match-burst\nbox|17|smoke-puff\ngarland|67|sparkle\n")));
    ASSERT_TRUE(tables.LoadDataTable("PuzzlePoolGroup4Fx", "test/PuzzlePoolGroup4Fx.txt", Bytes("candies|1|0|1,1,1,1,6\nblocks|2|1|17\n")));
    FxPoolManager& fx = FxPoolManager::Check();
    fx.OnReloadTable();
    EXPECT_EQ(fx.GetPuzzleExplosionPool(PuzzleColor::Red), "match-burst");
    EXPECT_EQ(fx.GetPuzzleExplosionPool(PuzzleColor::Blue), std::nullopt);      // "None"
    EXPECT_EQ(fx.GetPuzzleExplosionPool(PuzzleColor::Yellow), std::nullopt);    // beyond the group's list
    EXPECT_EQ(fx.GetSpecialBlockExplosion(SpecialBlockType::Carton), "smoke-puff");
    EXPECT_EQ(fx.GetSpecialBlockExplosion(SpecialBlockType::Garland), "sparkle");   // its own pool, whatever the group says
    EXPECT_EQ(fx.GetObjectPoolById(99), std::nullopt);
    tables.DestroyDataTable("PuzzlePoolInfo4Fx");
    tables.DestroyDataTable("PuzzlePoolGroup4Fx");
    fx.OnReloadTable();
}

TEST(BoardSounds, AtMostTwoPlaysOfOneNameRunAtOnce) {
    SoundManager& sounds = SoundManager::Instance();
    const auto start = sounds.start;
    const auto running = sounds.running;
    const auto muted = sounds.muted;
    std::vector<bool> alive;
    std::vector<std::string> started;
    sounds.start = [&](const std::string& name, float) {
        started.push_back(name);
        alive.push_back(true);
        return int(alive.size()) - 1;
    };
    sounds.running = [&](int serial) { return alive[size_t(serial)]; };
    sounds.muted = [] { return false; };
    EXPECT_TRUE(sounds.PlaySound("match"));
    EXPECT_TRUE(sounds.PlaySound("match"));
    EXPECT_FALSE(sounds.PlaySound("match"));   // the third is dropped
    EXPECT_TRUE(sounds.PlaySound("bomb"));     // other names are counted apart
    alive[0] = false;                          // one ended: the name plays again
    EXPECT_TRUE(sounds.PlaySound("match"));
    EXPECT_EQ(started, (std::vector<std::string>{"match", "match", "bomb", "match"}));
    sounds.muted = [] { return true; };
    std::fill(alive.begin(), alive.end(), false);
    EXPECT_FALSE(sounds.PlaySound("match"));
    sounds.start = start;
    sounds.running = running;
    sounds.muted = muted;
}

} // namespace
} // namespace brindle::test

#include "game/match3/hud/BoardDecorations.h"

namespace brindle::test {
namespace {

// The hint line stands on the hinted piece's side that faces its partner.
TEST(BoardHintLine, TheLineFacesThePartner) {
    Node& root = World::Instance().Launcher().CreateRoot("HintLineTest");
    Node& line = root.AddChild("Line");
    auto& hint = root.AddComponent<SuggestedMatchLine>();
    hint.line = Ref<Node>(line);
    struct Case {
        int dx, dy;
        Vec2 at;
        float turn;
    };
    const float h = SuggestedMatchLine::LINE_SIZE_HALF * hint.unitScale;
    for (const Case& c : {Case{1, 0, {h, 0.f}, 90.f}, {-1, 0, {-h, 0.f}, 90.f}, {0, -1, {0.f, h}, 0.f}, {0, 1, {0.f, -h}, 0.f}}) {
        hint.SetPosition(SuggestedMatchLine::Facing(c.dx, c.dy));
        EXPECT_EQ(line.AnchoredPosition(), c.at) << c.dx << "," << c.dy;
        EXPECT_NEAR(line.LocalEuler().z, c.turn, 1e-3f) << c.dx << "," << c.dy;
    }
    root.Destroy();
}

} // namespace
} // namespace brindle::test

#include "game/match3/hud/BoardAnimations.h"

namespace brindle::test {
namespace {

// A bolt of the default five inner points has seven points and grows in a little under 0.1 s.
TEST(BoardLightning, TheBoltGrowsSlowlyThenAllAtOnce) {
    Flash bolt;
    float total = 0.f;
    for (int i = 1; i <= bolt.pointNumber + 1; ++i) total += Flash::GrowthWait(i, bolt.pointNumber);
    EXPECT_LT(total, 0.1f);
    EXPECT_GT(total, 0.08f);
    EXPECT_GT(Flash::GrowthWait(1, 5), Flash::GrowthWait(6, 5));
}

// A rainbow swapped with a candy swirls once and sends one light to each candy of that colour.
class RainbowLights : public BoardTest {};
TEST_F(RainbowLights, OneLightReachesEachCandyOfTheColour) {
    Open("R@GR / BGOB / GOGR");
    std::vector<PuzzleGame::BoardBurst> bursts;
    game.onBurst = [&](const PuzzleGame::BoardBurst& b) { bursts.push_back(b); };
    Swap(1, 0, 0, 0);
    Step(1.f);
    auto count = [&](int group) { return std::count_if(bursts.begin(), bursts.end(), [group](const auto& b) { return b.group == group; }); };
    EXPECT_EQ(count(PuzzleConst::kBurstRainbow), 1);
    const auto lights = count(PuzzleConst::kBurstLightning);
    EXPECT_EQ(lights, 3);   // the red candies left on the board
    for (const auto& b : bursts)
        if (b.group == PuzzleConst::kBurstLightning) EXPECT_NE(b.to, b.at);
}

} // namespace
} // namespace brindle::test
