// The collect event's count on the board: on a first try at a normal level the candies of its
// colour a blast takes count (not those under a closed curtain), the specials of its kind a match
// makes count one each, and a test run, a level won before or another mode counts nothing.
#include "MatchDataFixture.h"

#include "game/liveops/CollectActivity.h"
#include "game/match3/controller/PuzzleGame.h"

namespace brindle::test {

class CollectCount : public MatchDataTest {
protected:
    void SetUp() override {
        MatchDataTest::SetUp();
        DataTables::Main().DestroyDataTable("ActivityInfo");
        LoadRows("ActivityInfo", "r|9|1|Collect|Collect|0|Collect|0|||0||0|0|1|0|0|False|False|False|259200||True||||0|0|||False\n");
        LoadRows("CollectionTask", "r|1|1|10|3,100\nr|11|2|10|3,100\n");
        registry().Initial();
        ASSERT_TRUE(collect().IsEnabled());
    }
    static CollectActivity& collect() { return *ActivityManager::CollectActivity(); }
    static MatchProxy::CollectionData& saved() { return *match().Model().Collection; }

    // A run of level 5 on a board whose wanted colour is red, a curtain over the last cell.
    std::shared_ptr<PuzzleMatchData> OpenBoard(int wins = 0, bool test = false, PuzzleMode mode = PuzzleMode::Normal) {
        auto run = Run(0, wins, test);
        run->CandyMode = mode;
        PuzzleLevel level = BoardText::Level("RRG / GBR / BGR");
        level.extInfos.drapes.push_back(DrapeData{PuzzleColor::Blue, 2, 0, {8}});
        level.tiles[8]->topCoverType = TopCoverType::Drape;
        run->puzzleLevel = std::make_shared<const PuzzleLevel>(level);
        PuzzleRunSetup setup;
        setup.level = run->puzzleLevel;
        setup.matchData = run;
        game.ResetLevelData(setup);
        game.onCollectRise = [this](Vec2, PuzzleGame::CollectRise kind) { rises.push_back(kind); };
        return run;
    }
    void Blast(std::initializer_list<std::pair<int, int>> cells) {
        PuzzleGame::ExplosionData data;
        for (auto [x, y] : cells) data.tiles.push_back(game.GetTile(x, y));
        data.explosionType = ExplosionType::Bomb;
        game.ExplodeTilesNonRecursive(data);
    }
    PuzzleGame game;
    std::vector<PuzzleGame::CollectRise> rises;
};

TEST_F(CollectCount, ABlastCountsTheWantedCandiesButNotOnesUnderACurtain) {
    saved().PuzzleColor = int(PuzzleColor::Red);
    auto run = OpenBoard();
    Blast({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}});   // red, red, green, red, red under the curtain
    EXPECT_EQ(run->CollectItemNum, 3);
    EXPECT_EQ(rises.size(), 3u);
}

TEST_F(CollectCount, NothingCountsOutsideAFirstNormalTry) {
    saved().PuzzleColor = int(PuzzleColor::Red);
    const struct {
        const char* name;
        int wins;
        bool test;
        PuzzleMode mode;
    } kCases[] = {{"won before", 1, false, PuzzleMode::Normal}, {"test run", 0, true, PuzzleMode::Normal}, {"knockout", 0, false, PuzzleMode::PVP}};
    for (const auto& c : kCases) {
        rises.clear();
        auto run = OpenBoard(c.wins, c.test, c.mode);
        Blast({{0, 0}, {1, 0}});
        EXPECT_EQ(run->CollectItemNum, 0) << c.name;
        EXPECT_TRUE(rises.empty()) << c.name;
    }
    auto run = OpenBoard();
    game.SetFlag(PuzzleConst::BIT_AwardingBooster, true);
    Blast({{0, 0}});
    EXPECT_EQ(run->CollectItemNum, 0) << "bonus time";
}

TEST_F(CollectCount, AMatchMadeSpecialOfTheWantedKindCountsOne) {
    saved().CollectType = int(CollectType::Booster);
    saved().BoosterType = int(PuzzleBoosterType::BoardRoundBomb);
    auto run = OpenBoard();
    game.CreateSpecial(TileKind::Bomb, {}, 1, 1, true, true);
    game.CreateSpecial(TileKind::Rocket, RocketDirection::Vertical, 0, 1, true, true);
    EXPECT_EQ(run->CollectItemNum, 1);
    ASSERT_EQ(rises.size(), 1u);
    EXPECT_EQ(rises[0], PuzzleGame::CollectRise::Booster);
    Blast({{0, 0}});
    EXPECT_EQ(run->CollectItemNum, 1) << "candies do not count for a booster run";
}

} // namespace brindle::test
