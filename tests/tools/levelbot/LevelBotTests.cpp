// The level bot: the moves it picks on boards drawn as text, the rules of each mode read from
// stage and robot rows, the figures of its table, and the shipped levels it finds and plays.
#include "BotLevels.h"
#include "BotTable.h"
#include "LevelBot.h"

#include "game/match3/board/BoardText.h"
#include "game/match3/board/LevelSource.h"
#include "game/match3/controller/PuzzleGame.h"
#include "game/match3/controller/PuzzleRunner.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace brindle::test {

namespace {
// Falls back to the working directory, so without the variable the tests that load shipped levels
// must be run from the source root.
std::string SourceDir() {
    const char* root = std::getenv("BRINDLE_SOURCE_DIR");
    return root ? root : ".";
}

// Row 0 offers a red line (swap the yellow at 2,0 right), row 1 a yellow one (swap the blue at
// 1,1 left); nothing falls in, so the board holds still after the match.
constexpr const char* kTwoLines = "RRYRG / YBYYG / GBGBO / OGOGB";

// Any goals the drawn board came with are replaced by this single one, so completing it completes
// the level.
PuzzleLevel GoalLevel(const char* board, PuzzleColor colour, int amount) {
    PuzzleLevel level = BoardText::Level(board);
    level.goals = {PuzzleGoal{GoalClass::ColorPuzzle, int(colour), amount}};
    return level;
}

// A game ready to be asked for moves: the level is loaded and then settled before a test looks at
// it. The level is copied into shared ownership, so the caller may pass a temporary, as the tests
// do with GoalLevel.
struct Board {
    PuzzleGame game;
    explicit Board(const PuzzleLevel& level) {
        PuzzleRunSetup setup;
        setup.level = std::make_shared<const PuzzleLevel>(level);
        game.ResetLevelData(setup);
        PuzzleRunner::Settle(game);
    }
};
} // namespace

TEST(LevelBot, PicksTheLineOfTheColourTheGoalWantsAndLooksAheadPastAMisleadingOrder) {
    for (const auto& [colour, letter] : {std::pair{PuzzleColor::Red, "red"}, std::pair{PuzzleColor::Yellow, "yellow"}}) {
        // Two colours by two look-ahead depths make four runs, each on a new board, since making a
        // move changes it.
        for (const int look : {0, 4}) {
            Board board(GoalLevel(kTwoLines, colour, 3));
            const BotRules rules;
            std::vector<PuzzleMove> moves = PuzzleSolver::RankedMoves(board.game);
            // Both lines must be on offer, or the choice below would prove nothing.
            ASSERT_GE(moves.size(), 2u);
            // With the look-ahead the order of the list does not matter: each is played out.
            if (look) std::reverse(moves.begin(), moves.end());
            // For the red goal, swapping columns 2 and 3 of row 0 turns RRYRG into RRRYG. For the
            // yellow one, swapping columns 0 and 1 of row 1 turns YBYYG into BYYYG. The bot has to
            // choose the swap that fits the goal each time.
            const PuzzleMove move = LevelBot(look).Choose(board.game, rules, moves);
            LevelBot::Make(board.game, move);
            PuzzleRunner::Settle(board.game);
            // One line of three pieces against a goal of 3, so this single move must bring the
            // progress to 3 and finish the goal. Taking the other colour's line would leave the
            // goal open.
            EXPECT_EQ(LevelBot::GoalProgress(board.game), 3) << letter << " goal, look-ahead " << look << ": " << BoardText::Draw(board.game);
            EXPECT_TRUE(board.game.goalCompleted) << letter;
        }
    }
}

// The journey's solver plays without looking ahead, so it aims its matches: of the two lines of
// kTwoLines, the yellow one hits the blocker under its middle piece, which a goal wants (a carton
// it breaks, or a guitar or a mailbox that gives a note or a letter for each hit); the plain
// ranking the bot plays sees two equal swaps.
TEST(PuzzleSolver, AimsAMatchBesideAGoalBlockerItHits) {
    const struct {
        const char* goal;
        const char* block;
    } kCases[] = {
        {"Block Carton 1", "Carton"},
        {"Obstacle GuitarNote 1", "Guitar"},
        {"Obstacle Mail 1", "MailBox"},
    };
    for (const auto& c : kCases) {
        // The legend letter a stands at column 2 of row 2. After the yellow swap the match covers
        // columns 1 to 3 of row 1, so its middle piece is right above the block; the red match in
        // row 0 does not touch it.
        const std::string source = std::string("level 4\nmoves 12\ncolors Red Blue Green Yellow Orange\ngoal ") + c.goal +
                                   "\nboard\n  RRYRG\n  YBYYG\n  GBaBO\n  OGOGB\nlegend\n  a ? block " + c.block + "\n";
        PuzzleLevel level;
        std::vector<std::string> errors;
        ASSERT_TRUE(LevelSource::Compile(source, "4.level", level, errors)) << c.block << ": " << errors.front();
        Board board(level);
        const std::vector<PuzzleMove> plain = PuzzleSolver::RankedMoves(board.game);
        const std::vector<PuzzleMove> aimed = PuzzleSolver::AimedMoves(board.game);
        // Exactly two swaps may be possible. A change to the board text that opens a third one
        // breaks the comparison of ranks below.
        ASSERT_EQ(plain.size(), 2u) << c.block << ": " << BoardText::Draw(board.game);
        ASSERT_EQ(aimed.size(), 2u) << c.block;
        // Equal plain ranks show that the difference on the next line comes from the aiming alone.
        EXPECT_EQ(plain[0].rank, plain[1].rank) << c.block;
        // Strictly greater: with a tie, which swap comes first would say nothing about aiming.
        EXPECT_GT(aimed[0].rank, aimed[1].rank) << c.block;
        EXPECT_EQ(aimed[0].y, 1) << c.block << ": the yellow line's swap, on the row over the blocker";
        // Each goal asks for 1, so playing the first aimed move once has to complete it.
        LevelBot::Make(board.game, aimed[0]);
        PuzzleRunner::Settle(board.game);
        EXPECT_TRUE(board.game.goalCompleted) << c.block << ": " << BoardText::Draw(board.game);
    }
}

TEST(LevelBot, ASeedPlaysTheSameRunTwiceAndTheFirstLevelIsWon) {
    std::vector<std::string> errors;
    std::vector<BotLevel> levels = BotLevels::Load(SourceDir() + "/content", errors);
    ASSERT_FALSE(levels.empty());
    const BotLevel& first = levels.front();
    // These two assertions pin down which level comes first in the loaded list. A change in the
    // loading order then fails here and not as a puzzling loss further down.
    ASSERT_EQ(first.rules.mode, "Normal");
    ASSERT_EQ(first.id, 1);
    const LevelBot bot;
    // The same bot object plays both runs, so the first must leave nothing behind that changes the
    // second.
    const BotRun a = bot.Play(first, 7), b = bot.Play(first, 7);
    // std::tie compares the four figures in one go. They are the outcome of the run; the single
    // moves are not compared.
    EXPECT_EQ(std::tie(a.won, a.moves, a.movesLeft, a.goalLeft), std::tie(b.won, b.moves, b.movesLeft, b.goalLeft));
    EXPECT_TRUE(a.won);
    EXPECT_FALSE(a.stuck);
    EXPECT_GT(a.movesLeft, 0);
    // Moves made and moves left together may not exceed the limit, which would happen if a move
    // were played without being taken off the budget.
    EXPECT_LE(a.moves + a.movesLeft, first.level->limit);
}

TEST(LevelBot, FindsEveryShippedLevelWithItsModesRules) {
    std::vector<std::string> errors;
    const std::vector<BotLevel> levels = BotLevels::Load(SourceDir() + "/content", errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    std::map<std::string, int> byMode;
    for (const BotLevel& l : levels) {
        ++byMode[l.rules.mode];
        EXPECT_GT(l.rules.moves, 0) << l.file;
        // The level has to carry the same budget as its rules. In the modes that budget comes from
        // a stage row, so the level's limit must agree with it.
        EXPECT_EQ(l.level->limit, l.rules.moves) << l.file;
        if (l.rules.win == BotRules::Win::BeatRival || l.rules.win == BotRules::Win::Score)
            EXPECT_GT(l.rules.target, 0) << l.file << ": the rival's record or the score to reach";
    }
    // An exact count: adding or removing a normal level means changing this number.
    EXPECT_EQ(byMode["Normal"], 60);
    // operator[] adds a mode that was not found with a count of 0, so a missing mode fails the
    // check instead of throwing.
    for (const char* mode : {"PVP", "CoOp", "HighScore", "Rush"}) EXPECT_GT(byMode[mode], 0) << mode;
}

TEST(BotLevels, ReadsEachModesBudgetAndRecordFromItsRows) {
    // Each row gives its budget differently. The knockout row has 20 steps in each of 3 rounds, so
    // 60 moves, while the row for two players keeps its 15 steps despite 2 rounds. The last row
    // has no steps but 45 seconds.
    const auto stages = BotLevels::ReadTable(
        "# Remark|Id|Level|Type|BoardConfig|Gems|Round|Time|Steps|ScoreStage|Rewards1\n"
        "ko|1001|1|1|-1|0|3|60|20|-1|3,200\n"
        "coop|2001|1|2|101,102|0|2|60|15|-1|3,180\n"
        "hs|3001|1|3|-1|0|0|0|24|3000,6000,9000|2,5\n"
        "rush|4001|1|4|-1|0|0|45|0|1000,3000|2,5\n");
    // The columns hold a range or a pair of rates, and the rival's figure is taken from their
    // means. The first row would give 3 pieces at 60 %, 1.8 a move and 108 over 60 moves, so the
    // expected 156 tells the two robots apart.
    const auto robots = BotLevels::ReadTable("# Remark|Id|MinScore|MaxScore|MatchRate|BoosterRate|BoosterScore\n"
                                             "b|1|1|5|50,70|10|2,5\n"
                                             "b|2|2|6|55,75|10|2,6\n");
    struct Case {
        const char* mode;
        int level;
        BotRules::Win win;
        int moves, target;
        float seconds;
    };
    // The knockout's rival, the second robot: (2 + 6) / 2 pieces at a 65 % hit rate, 2.6 a move.
    const Case cases[] = {
        {"Normal", 7, BotRules::Win::Goals, 25, 0, 0.f},
        {"PVP", 1, BotRules::Win::BeatRival, 60, 156, 0.f},
        {"CoOp", 102, BotRules::Win::WithPartner, 15, 0, 0.f},
        {"HighScore", 1, BotRules::Win::Score, 24, 3000, 0.f},
        {"Rush", 1, BotRules::Win::Score, 999, 1000, 45.f},
    };
    // PVP expects 60 times 2.6, which is 156. CoOp finds level 102 in the list "101,102" of
    // BoardConfig. The two score modes aim for the first of their score stages, 3000 and 1000, and
    // Rush gets 999 moves because its limit is the time.
    for (const Case& c : cases) {
        PuzzleLevel level;
        level.id = c.level;
        // Every case starts with a limit of 25, but only Normal has no stage row and expects 25
        // back. Any other mode returning 25 would have ignored its row.
        level.limit = 25;
        BotRules rules;
        std::string error;
        ASSERT_TRUE(BotLevels::Rules(c.mode, level, stages, robots, rules, error)) << c.mode << ": " << error;
        EXPECT_EQ(rules.win, c.win) << c.mode;
        EXPECT_EQ(rules.moves, c.moves) << c.mode;
        EXPECT_EQ(rules.target, c.target) << c.mode;
        EXPECT_EQ(rules.seconds, c.seconds) << c.mode;
    }
    PuzzleLevel orphan;
    orphan.id = 9;
    BotRules rules;
    std::string error;
    // No HighScore row leads to level 9, so the rules are refused, and the message has to name the
    // level.
    EXPECT_FALSE(BotLevels::Rules("HighScore", orphan, stages, robots, rules, error));
    EXPECT_NE(error.find("level 9"), std::string::npos) << error;
}

TEST(BotTable, GivesMediansBandsAndNamesTheLevelsNeverWon) {
    // Turns a braced list into a vector, which keeps the rows of tallies short. In the runs below
    // the last two numbers are the moves left and the goal left.
    auto runs = [](std::initializer_list<BotRun> list) { return std::vector<BotRun>(list); };
    const BotRun won3{true, false, 10, 3, 0}, won6{true, false, 10, 6, 0}, lost2{false, false, 20, 0, 2}, lost9{false, false, 20, 0, 9};
    const std::vector<BotTally> tallies = {
        {5, "Normal", "match3/levels/5.level", runs({won3, won6, won6, won3, won3, won6, won3, won6, won3, lost2})},   // 90 %: in 90-100
        {20, "Normal", "match3/levels/20.level", runs({won3, lost2, lost9, lost9})},                                    // 25 %: under 60-90
        {45, "Normal", "match3/levels/45.level", runs({lost2, lost9})},                                                // never won
        {1, "PVP", "knockout/levels/PVP/1.level", runs({lost9})},
    };
    // Nine wins in ten runs is 90 %, the lower edge of the band, so the edge itself counts as
    // inside.
    EXPECT_TRUE(tallies[0].InBand());
    // The nine wins left 3 moves five times and 6 moves four times, so the fifth in order is 3.
    EXPECT_EQ(tallies[0].MedianMovesLeft(), 3.f);
    // The values are passed unsorted: in order they are 3, 3, 6, 9, and the middle two give 4.5.
    EXPECT_EQ(BotTable::Median({6, 3, 9, 3}), 4.5f) << "an even count's median is the mean of the middle two";
    // The median is taken over lost runs. There is one, with 2 left; counting the nine wins at 0
    // would give 0.
    EXPECT_EQ(tallies[0].MedianGoalLeft(), 2.f);
    EXPECT_FALSE(tallies[1].InBand());
    // The losses left 2, 9 and 9, so the middle is 9. With the win's 0 among them it would be 5.5.
    EXPECT_EQ(tallies[1].MedianGoalLeft(), 9.f);
    // Without a win there is no median at all, which must stay different from winning with 0 moves
    // left.
    EXPECT_EQ(tallies[2].MedianMovesLeft(), std::nullopt);
    EXPECT_FALSE(tallies[3].Band()) << "the modes have no band";

    const std::vector<std::string> never = BotTable::NeverWon(tallies);
    // Level 45 and the PVP level. Level 20 was won once in four runs, so it is out of its band but
    // not in this list.
    ASSERT_EQ(never.size(), 2u);
    EXPECT_EQ(never[0], "level 45 (Normal, match3/levels/45.level) was never won");
    EXPECT_NE(never[1].find("PVP"), std::string::npos);

    const std::string text = BotTable::Text(tallies);
    EXPECT_NE(text.find("OUTSIDE"), std::string::npos) << text;
    // The two counts cover different sets: "of 3" is the Normal levels alone, while "2 never won"
    // includes the PVP level.
    EXPECT_NE(text.find("1 of 3 normal levels in their band; 2 never won"), std::string::npos) << text;
    const std::string json = BotTable::Json(tallies, 10);
    EXPECT_NE(json.find("\"medianMovesLeftWon\": 3.0"), std::string::npos) << json;
    // The missing median has to reach the JSON as null and not as 0, so a reader of the file can
    // tell the two cases apart.
    EXPECT_NE(json.find("\"medianMovesLeftWon\": null"), std::string::npos) << "level 45 was never won: " << json;
}

} // namespace brindle::test
