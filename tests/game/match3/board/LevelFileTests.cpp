/*
 * Checks how a level document becomes a PuzzleLevel, which documents are refused, and how goals
 * and weighted colour draws are worked out from plain values. None of it opens a board: documents
 * are built as JSON text round one fixed header, and the goal checks feed a PuzzleGameState by
 * hand. A refused document must give back nothing and leave a message that starts with the file
 * name, so the tests look at the result and the error string together.
 */
#include "../BoardFixture.h"

#include "game/match3/board/PuzzleGameState.h"

namespace brindle::test {

namespace {

// The tiles and ext arguments are spliced in as raw JSON, so they must be complete values. With
// the default 2 x 2 size the array needs four entries, read row by row: entry 2 is cell (0, 1).
std::string Document(const std::string& tiles, int width = 2, int height = 2, const std::string& ext = "{}") {
    return R"({"id":7,"width":)" + std::to_string(width) + R"(,"height":)" + std::to_string(height) +
           R"(,"limitType":"Moves","limit":20,"goals":[{"$type":"Brindle.Common.ColorPuzzleGoal","puzzleType":"Red","amount":12}],)"
           R"("colorInfos":[{"color":"Red","weight":1},{"color":"Blue","weight":2}],"extInfos":)" + ext + R"(,"tiles":)" + tiles + "}";
}

struct Refusal {
    const char* name;
    std::string document;
    const char* message;   // part of the refusal, which names the file first
};

} // namespace

TEST(LevelFile, ReadsTheDocumentAndWritesItBack) {
    std::string error;
    auto level = PuzzleLevelReader::Parse(
        Document(R"([null,{"$type":"Brindle.Common.PuzzleTile","type":"Red","coverType":"Chain","borderMask":3},)"
                 R"({"puzzleTypeMask":4,"genInfos":[{"type":"Random","weight":1,"special":false}]},{"$type":"Brindle.Common.EmptyTile"}])"),
        "7.json", error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->width, 2);
    ASSERT_EQ(level->tiles.size(), 4u);
    EXPECT_FALSE(level->tiles[0]);
    EXPECT_EQ(level->tiles[1]->recordClass, LevelTileClass::Puzzle);
    EXPECT_EQ(level->tiles[1]->type, int(PuzzleType::Red));
    // A borderMask of 3 holds both the top and the bottom bit, so one number sets two walls.
    EXPECT_TRUE(level->tiles[1]->topBorder() && level->tiles[1]->bottomBorder());
    // This cell has no "$type"; its genInfos are what it has to show to be taken as a generator.
    EXPECT_TRUE(level->tiles[2]->isGenerator());
    EXPECT_EQ(level->goals[0].GetTypeString(), "Red");
    // The only goal asks for 12, and that amount is the whole target score.
    EXPECT_EQ(level->GetTargetScore(), 12);
    EXPECT_TRUE(level->extInfos.collectableGen) << "a missing key keeps the default";
    EXPECT_EQ(level->extInfos.booster, PuzzleBoosterType::BoardHorizontalBomb);

    // The two written texts are compared instead of the two levels. A field that is written but
    // not read back would fall to its default and change the second text; a field that is never
    // written would go unnoticed here.
    auto again = PuzzleLevelReader::Parse(PuzzleLevelReader::Write(*level), "7.json", error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(PuzzleLevelReader::Write(*again), PuzzleLevelReader::Write(*level));
}

TEST(LevelFile, RefusesWhatTheBoardCannotPlayNamingFileAndCell) {
    // The generator is entry 2 of a board 2 wide, so the refusal has to name cell (2 % 2, 2 / 2) =
    // (0, 1).
    const std::string generatorOnlySpecial =
        R"([null,null,{"puzzleTypeMask":4,"genInfos":[{"type":"Bomb","weight":1,"special":true}]},null])";
    const Refusal cases[] = {
        {"short tiles", Document("[null,null,null]"), "'tiles' holds 3 cells, the board 2 x 2 needs 4"},
        // 65536 x 65536 cells would wrap the cell count to 0 and pass an empty array.
        {"a board too large to count", Document("[]", 65536, 65536), "the board is 65536 x 65536"},
        {"unknown $type", Document(R"([null,{"$type":"Brindle.Common.Teapot"},null,null])"), "cell (1, 0): unknown cell \"$type\" 'Brindle.Common.Teapot'"},
        {"unknown kind", Document(R"([null,{"$type":"Brindle.Common.PuzzleTile","type":"Teal"},null,null])"), "unknown name 'Teal'"},
        {"number for a kind", Document(R"([null,{"$type":"Brindle.Common.PuzzleTile","type":4},null,null])"), "written by name"},
        {"portal off the board", Document(R"([{"portalType":"PortalFrom","portalIdx":9},null,null,null])"), "cell (0, 0): portal index 9 is off the board"},
        {"portal loop",
         Document(R"([{"portalType":"PortalFromAndTo","portalIdx":3,"portal2Idx":3},null,null,{"portalType":"PortalFromAndTo","portalIdx":0,"portal2Idx":0}])"),
         "cell (0, 0): the portals from here run in a loop"},
        {"classless block", Document(R"([null,null,null,{"$type":"Brindle.Common.SpecialBlockTile","type":"WineCooler"}])"), "cell (1, 1)"},
        {"object cell without its record", Document(R"([{"$type":"Brindle.Common.SpecialBlockTile","type":"SafeBox"},null,null,null])"),
         "cell (0, 0): a 'SafeBox' cell without its object record"},
        {"curtain off the board", Document("[null,null,null,null]", 2, 2, R"({"drapes":[{"targetColor":"Red","targetNum":3,"tileIndex":[0,4]}]})"),
         "curtain 0 names cell index 4"},
        {"generator with only special entries", Document(generatorOnlySpecial), "cell (0, 1): a generator with only special entries"},
        {"not JSON", "{", "not valid JSON"},
    };
    // The error string is declared inside the loop, so a message left by an earlier case cannot
    // satisfy a later one.
    for (const Refusal& c : cases) {
        std::string error;
        EXPECT_FALSE(PuzzleLevelReader::Parse(c.document, "levels/7.json", error)) << c.name;
        // Searching backwards from position 0 can only match at the start, which makes this a test
        // for the prefix.
        EXPECT_EQ(error.rfind("levels/7.json: ", 0), 0u) << c.name << ": " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
}

TEST(LevelFile, GoalsReadTheCounters) {
    PuzzleGameState state;
    state.Reset(false, 20);
    PuzzleGoal red{GoalClass::ColorPuzzle, int(PuzzleColor::Red), 10};
    PuzzleGoal flowers{GoalClass::MovablePuzzle, int(MovableBlockType::Flower), 3};
    PuzzleGoal coins{GoalClass::Star};
    for (int i = 0; i < 12; ++i) state.AddCandy(PuzzleColor::Red);
    for (int i = 0; i < 3; ++i) state.AddMovableBlock(MovableBlockType::Flower);
    EXPECT_TRUE(red.IsComplete(state));
    // Twelve reds against a goal of 10 leave 0, not -2: the amount left stops at zero.
    EXPECT_EQ(red.GetLeftAmountString(state), "\"Red\":0");
    EXPECT_FALSE(flowers.IsComplete(state)) << "a flower counts when its second stage goes";
    for (int i = 0; i < 3; ++i) state.AddMovableBlock(MovableBlockType::Flower2);
    EXPECT_TRUE(flowers.IsComplete(state));
    // The twelve candies and six blocker counts do nothing for a Star goal; it turns complete
    // below once consumeAllMoves is set.
    EXPECT_FALSE(coins.IsComplete(state));
    state.consumeAllMoves = true;
    EXPECT_TRUE(coins.IsComplete(state));
    EXPECT_EQ(coins.GetTypeString(), "");

    PuzzleGameState won;
    won.Reset(true, 20);
    won.AddExtraDiamond(50);
    EXPECT_EQ(won.GetExtraDiamond(), 20) << "a level won before caps its diamonds";
    // A level without goals has nothing left to meet, so it counts as complete whatever the state
    // holds.
    PuzzleLevel empty;
    EXPECT_TRUE(empty.GoalComplete(state));
}

TEST(LevelFile, AWeightedDrawNeverTakesAZeroWeight) {
    // The weights add up to 4, so r = 0.26 stands for 1.04, just past Blue's share of 1. Green
    // adds nothing there and must be stepped over. At r = 1 the draw stands at the full 4 and
    // still has to return an entry, because the result is dereferenced.
    const std::vector<PuzzleColorInfo> list = {{PuzzleColor::Blue, 1.f}, {PuzzleColor::Green, 0.f}, {PuzzleColor::Red, 3.f}};
    for (float r : {0.f, 0.1f, 0.25f, 0.26f, 0.5f, 1.f}) EXPECT_NE(PuzzleColorInfoUtils::Random(list, r)->color, PuzzleColor::Green) << r;
    EXPECT_EQ(PuzzleColorInfoUtils::Random(list, 0.25f)->color, PuzzleColor::Blue) << "r = 1 of 4 is not above the first weight";
}

} // namespace brindle::test
