// Every shipped level, compiled from its source as the content build does, played headless on
// the board's own hints over a few seeds until its goals are done or its moves are spent.
// (build/release/bin/levelcurve prints the win rates over many seeds, to tune the curve by.)
#include "../BoardFixture.h"

#include "game/match3/board/LevelSource.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace brindle::test {

namespace {
// Adding a level means raising this together with adding its file and its table row: it sets the
// range of the parameterised test, and the table test compares it with the last row.
constexpr int kShippedLevels = 60;
constexpr uint64_t kSeeds[] = {1, 2, 3};

// A file that can't be opened gives an empty string and no error; the table test relies on this to
// tell whether a level file exists. Without the environment variable, paths start at the working
// directory.
std::string SourceText(const std::string& path) {
    const char* root = std::getenv("BRINDLE_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
std::string LevelText(int id) { return SourceText("content/match3/levels/" + std::to_string(id) + ".level"); }
} // namespace

// The parameter is the level id, so each level runs and fails as a test of its own.
class ShippedLevel : public BoardTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShippedLevel, PlaysOnItsHintsToItsEndOnEverySeed) {
    const int id = GetParam();
    PuzzleLevel level;
    std::vector<std::string> errors;
    // The message is built only when the assertion fails, so front() is not called on the empty
    // list of a good compile.
    ASSERT_TRUE(LevelSource::Compile(LevelText(id), std::to_string(id) + ".level", level, errors)) << errors.front();
    ASSERT_TRUE(LevelSource::CheckShipped(level, "level", errors)) << errors.front();
    EXPECT_EQ(level.id, id);
    int won = 0;
    for (uint64_t seed : kSeeds) {
        Open(level, seed);
        EXPECT_EQ(game.currentLimit, level.limit);
        const PuzzleRunResult result = PuzzleRunner::PlayOnHints(game);
        EXPECT_FALSE(result.stuck) << "level " << id << " seed " << seed << " after " << result.moves << " moves: " << Board();
        EXPECT_TRUE(result.goalsDone || result.outOfMoves) << "level " << id << " seed " << seed;
        EXPECT_LE(result.moves, level.limit);
        // The bool adds 1 for a win and 0 for a loss.
        won += result.goalsDone;
    }
    // Losing on the hints is no failure; the count is only reported, here and as a property in the
    // test report.
    std::cout << "level " << id << ": won " << won << " of " << std::size(kSeeds) << " runs on the hints\n";
    RecordProperty("won", won);
}

// Range leaves out its end, hence the + 1 to include level 60.
INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, ::testing::Range(1, kShippedLevels + 1));

// The level table and the level files go together: rows 1 to the last without gaps, a file for
// each, the star scores rising.
TEST(LevelInfoRows, NumberEveryShippedLevelOnceWithRisingStarScores) {
    std::istringstream rows(SourceText("content/tables/match3/LevelInfo.txt"));
    int expected = 1;
    for (std::string line; std::getline(rows, line);) {
        if (line.empty() || line.front() == '#') continue;
        std::vector<int> cols;
        // Whatever stands before the first bar is dropped, so "|7|0|1|100|200|300" gives cols[0] =
        // 7 and the star scores in cols[3] to cols[5]. A line without a bar is read from its
        // start, as npos + 1 wraps to 0.
        std::istringstream fields(line.substr(line.find('|') + 1));
        // std::stoi throws on an empty or non-numeric cell, which fails the test.
        for (std::string c; std::getline(fields, c, '|');) cols.push_back(std::stoi(c));
        // An ASSERT, because the checks below index up to cols[5].
        ASSERT_GE(cols.size(), 6u) << line;
        EXPECT_EQ(cols[0], expected) << "rows run 1, 2, 3, ... without gaps";
        EXPECT_FALSE(LevelText(cols[0]).empty()) << "level " << cols[0] << " has a row and no file";
        EXPECT_TRUE(cols[3] < cols[4] && cols[4] < cols[5]) << line;
        // Counting goes on from the row's own id, so a gap is reported once: rows 1, 2, 4, 5 fail
        // at 4 only.
        expected = cols[0] + 1;
    }
    // Also catches a table that could not be read: with no rows, expected - 1 is 0.
    EXPECT_EQ(expected - 1, kShippedLevels);
    EXPECT_TRUE(LevelText(kShippedLevels + 1).empty()) << "a level file without a row";
}

TEST(LevelSource, CompilesTheNotationAndRefusesWhatTheRulesDoNotAssume) {
    // Covers the notation in one small board: the row of v marks above the cells, a colour weight,
    // a hole, and legend letters standing for a cell with extras.
    const std::string source = R"(# a test level
level 4
moves 12
colors Red Blue:2 Green
goal Red 10
goal Cover Chain 1
board
  vv_
  ?a#
  X?b
legend
  a ? cover Chain
  b R wall top,left portal-to 0,0
)";
    PuzzleLevel level;
    std::vector<std::string> errors;
    ASSERT_TRUE(LevelSource::Compile(source, "4.level", level, errors)) << errors.front();
    EXPECT_EQ(level.width, 3);
    // The v row is not counted as a board row. Tiles are numbered row by row from the top left, so
    // the b in the second row's third column is tile 1 * 3 + 2 = 5.
    EXPECT_EQ(level.height, 2);
    EXPECT_EQ(level.colorInfos[1].weight, 2.f);
    EXPECT_TRUE(level.tiles[0]->isGenerator());
    EXPECT_FALSE(level.tiles[2]->isGenerator());
    EXPECT_EQ(level.tiles[1]->coverType, CoverType::Chain);
    EXPECT_EQ(level.tiles[2]->type, int(SpecialBlockType::UnbreakableHole));
    EXPECT_EQ(level.tiles[5]->borderMask, BorderMask::Top | BorderMask::Left);
    EXPECT_EQ(level.tiles[5]->portalType, PortalType::PortalTo);
    EXPECT_EQ(level.goals[1].goalClass, GoalClass::Cover);
    EXPECT_TRUE(LevelSource::CheckShipped(level, "4.level", errors));

    // A board row may start with a hole; a lone '#' starts a comment.
    PuzzleLevel holes;
    ASSERT_TRUE(LevelSource::Compile("level 2\nmoves 9\ncolors Red Blue\nboard\n  #??#\n  # the bottom row\n  ????  # full\n", "2.level", holes, errors)) << errors.front();
    // Neither the comment line between the rows nor the comment after the second row counts as
    // part of the board.
    EXPECT_EQ(holes.height, 2);
    EXPECT_EQ(holes.tiles[0]->type, int(SpecialBlockType::UnbreakableHole));
    EXPECT_EQ(holes.tiles[3]->type, int(SpecialBlockType::UnbreakableHole));

    // A bonus level keeps its kind and award through the shipped document.
    PuzzleLevel bonus;
    ASSERT_TRUE(LevelSource::Compile("level 5\nmoves 9\nbonus Bomb\ncolors Red Blue Green\ngoal Red 4\nboard\n???\n", "5.level", bonus, errors)) << errors.front();
    std::string why;
    const auto shipped = PuzzleLevelReader::Parse(PuzzleLevelReader::Write(bonus), "5.json", why);
    // An ASSERT, since the result is dereferenced next.
    ASSERT_TRUE(shipped) << why;
    EXPECT_EQ(shipped->levelType, LevelType::Bonus);
    EXPECT_EQ(shipped->extInfos.awardPuzzleType, AwardedSpecialPuzzleType::Bomb);

    // Each source is paired with a part of the error it must give. In the goal cases, covers count
    // by layer, so Chain and Chain2 make 1 + 2 = 3, short of 4, while a single Carton3 block
    // counts as 1, short of 2.
    const std::pair<std::string, std::string> refused[] = {
        {"level 1\nmoves 2\ncolors Red Blue\nboard\n??\n", "a limit of 2 moves"},
        {"level 1\nmoves 9\ncolors Red Blue\nboard\n?.\n", "cell (1, 0): every board cell places a piece"},
        {"level 1\nmoves 9\ncolors Red Blue\nboard\n?a\nlegend\na ? block Phonograph notes 0\n", "a phonograph needs notes"},
        {"level 1\nmoves 9\ncolors Red Blue\nboard\n??????????\n", "at most 9 columns"},
        {"level 1\nmoves 9\ncolors Teal\nboard\n??\n", "unknown candy colour 'Teal'"},
        {"level 1\nmoves 9\ncolors Red Blue\ngoal Cover Chain 4\nboard\nab\nlegend\na ? cover Chain\nb ? cover Chain2\n", "the goal of 4 Chain asks for more than the 3"},
        {"level 1\nmoves 9\ncolors Red Blue\ngoal Block Carton 2\nboard\na?\nlegend\na ? block Carton3\n", "the goal of 2 Carton asks for more than the 1"},
        {"level 1\nmoves 9\nbonus Rainbow\ncolors Red Blue\nboard\n??\n", "a bonus level is \"bonus Rocket\" or \"bonus Bomb\""},
    };
    for (const auto& [text, message] : refused) {
        std::vector<std::string> why;
        PuzzleLevel bad;
        // Either stage may refuse the source; the shipping check runs only on a level that
        // compiled.
        const bool ok = LevelSource::Compile(text, "1.level", bad, why) && LevelSource::CheckShipped(bad, "1.level", why);
        EXPECT_FALSE(ok) << message;
        ASSERT_FALSE(why.empty()) << message;
        EXPECT_NE(why.front().find(message), std::string::npos) << why.front();
        // rfind with position 0 matches only at the start, so this asks that the error begin with
        // the file's name.
        EXPECT_EQ(why.front().rfind("1.level", 0), 0u) << why.front();
    }
}

} // namespace brindle::test
