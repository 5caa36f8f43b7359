// Every shipped level, compiled from its source as the content build does, played headless on
// the board's own hints until its goals are done or its moves are spent.
#include "../BoardFixture.h"

#include "game/match3/board/LevelSource.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace brindle::test {

namespace {
constexpr int kShippedLevels = 30;

std::string LevelText(int id) {
    const char* root = std::getenv("BRINDLE_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/content/match3/levels/" + std::to_string(id) + ".level");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

class ShippedLevel : public BoardTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShippedLevel, PlaysOnItsHintsToItsEnd) {
    const int id = GetParam();
    PuzzleLevel level;
    std::vector<std::string> errors;
    ASSERT_TRUE(LevelSource::Compile(LevelText(id), std::to_string(id) + ".level", level, errors)) << errors.front();
    ASSERT_TRUE(LevelSource::CheckShipped(level, "level", errors)) << errors.front();
    Open(level, uint64_t(id));
    EXPECT_EQ(game.currentLimit, level.limit);
    const PuzzleRunResult result = PuzzleRunner::PlayOnHints(game);
    EXPECT_FALSE(result.stuck) << "level " << id << " after " << result.moves << " moves: " << Board();
    EXPECT_TRUE(result.goalsDone || result.outOfMoves);
    EXPECT_LE(result.moves, level.limit);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, ::testing::Range(1, kShippedLevels + 1));

TEST(LevelSource, CompilesTheNotationAndRefusesWhatTheRulesDoNotAssume) {
    const std::string source = R"(# a test level
level 4
moves 12
colors Red Blue:2 Green
goal Red 10
goal Cover Chain 2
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

    const std::pair<std::string, std::string> refused[] = {
        {"level 1\nmoves 2\ncolors Red Blue\nboard\n??\n", "a limit of 2 moves"},
        {"level 1\nmoves 9\ncolors Red Blue\nboard\n?.\n", "cell (1, 0): every board cell places a piece"},
        {"level 1\nmoves 9\ncolors Red Blue\nboard\n?a\nlegend\na ? block Phonograph notes 0\n", "a phonograph needs notes"},
        {"level 1\nmoves 9\ncolors Red Blue\nboard\n??????????\n", "at most 9 columns"},
        {"level 1\nmoves 9\ncolors Teal\nboard\n??\n", "unknown candy colour 'Teal'"},
    };
    for (const auto& [text, message] : refused) {
        std::vector<std::string> why;
        PuzzleLevel bad;
        const bool ok = LevelSource::Compile(text, "1.level", bad, why) && LevelSource::CheckShipped(bad, "1.level", why);
        EXPECT_FALSE(ok) << message;
        ASSERT_FALSE(why.empty()) << message;
        EXPECT_NE(why.front().find(message), std::string::npos) << why.front();
        EXPECT_EQ(why.front().rfind("1.level", 0), 0u) << why.front();
    }
}

} // namespace brindle::test
