// The knockout and co-op records: moves merging by step, which records are uploaded, how rivals
// are paired with received records or robots, the robots' pacing, and untrusted answers.
#include "game/playerdata/PlayerDataFixture.h"

#include "game/core/AssetUtility.h"
#include "game/match3/board/BoardText.h"
#include "game/match3/board/PuzzleLevel.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/match3/controller/PuzzleMatchData.h"
#include "game/home/tutorial/TutorialTypes.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/rows/DRRabot.h"

#include "engine/asset/Assets.h"
#include "engine/random/Random.h"

#include <filesystem>
#include <fstream>

namespace brindle::test {
namespace {

// Exercises the life of a match record: moves are recorded into rounds, a finished run is judged
// for upload, received records are parsed and bound to rivals, and robots fill the places left
// over. The fixture supplies the robot, name and stage rows and writes two small boards into a
// temporary package, which the match data then reads through the asset root. Match data, selected
// boosters, scores and the asset root are shared state, so the fixture clears or restores what it
// changes. A received record is told from a robot's by its size: one move a round against twenty.
class MatchRecords : public PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        Http::SetOffline(true);
        LoadRows("Rabot", ReadWhole(SourceFile("content/tables/knockout/Rabot.txt")));
        LoadRows("FakeName", ReadWhole(SourceFile("content/tables/discover/FakeName.txt")));
        LoadRows("ActivityInfo", ReadWhole(SourceFile("content/tables/discover/ActivityInfo.txt")));
        // The extra row refers to board 5001, which is written into the temporary package below.
        LoadRows("DiscoverMatch", ReadWhole(SourceFile("content/tables/discover/DiscoverMatch.txt")) +
                                      "Co-op floor 1|2001|1|2|5001|0|1|60|20|-1|3,100|3,50|3,20\n");
        ProxyManager::Instance().InitProxy();
        // The boards: knockout stage 1 with the column rocket as its default booster, co-op board 5001.
        m_previousRoot = Assets::Instance().PackageRoot();
        Assets::Instance().SetPackageRoot(m_folder.File("package"));
        PuzzleLevel board = BoardText::Level("RGB / GBR / BRG");
        board.extInfos.booster = PuzzleBoosterType::BoardVerticalBomb;
        WriteLevel(1, "PVP", board);
        WriteLevel(5001, "CoOp", board);
        PuzzleMatchData::ReloadRivalTables();
        // Set but empty, which is not the same as reset: the player has chosen no booster, so the
        // stage's default comes first in the final list.
        PuzzleMatchData::SelectedBoostersTemp = std::vector<PuzzleBoosterType>{};
    }
    void TearDown() override {
        PuzzleMatchData::Clear();
        PuzzleMatchData::SelectedBoostersTemp.reset();
        Assets::Instance().SetPackageRoot(m_previousRoot);
        Http::SetOffline(false);
        PlayerDataTest::TearDown();
    }
    // Uses the same path function as the game, so a board lands where a lookup by id and mode
    // finds it. The stream is a temporary and closes at the end of its statement, so the file is
    // complete when this returns.
    void WriteLevel(int id, std::string_view mode, const PuzzleLevel& level) {
        const std::filesystem::path path = std::filesystem::path(m_folder.File("package")) / AssetUtility::PuzzleLevelPath(id, mode);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << PuzzleLevelReader::Write(level);
    }
    // The asset root outlives the test, so the earlier one is kept here for TearDown.
    std::string m_previousRoot;

    // A knockout run of three 60 s rounds of 20 moves.
    static std::shared_ptr<PuzzleMatchData> Knockout() {
        auto data = PuzzleMatchData::CreatePVPMatchData();
        // An ASSERT cannot be used in a function that returns a value, so a failed creation is
        // reported here and null is returned.
        EXPECT_TRUE(data);
        if (data) {
            data->TotalRound = 3;
            data->TotalMoves = 20;
            data->TimesPerRound = 60;
        }
        return data;
    }

    // Builds a record whose rounds, numbered from 1, hold a single move each: step 1 at second 1
    // for 7 points, without boosters. The later tests rely on both the one move and the 7.
    static std::shared_ptr<PuzzleRecord> Received(int rounds, const std::string& nickname = "Rosa", const std::string& avatar = "12") {
        auto record = std::make_shared<PuzzleRecord>(1, 1, 1, 20, 60, 11);
        for (int r = 1; r <= rounds; ++r) {
            RoundInfo round;
            round.roundNum = r;
            round.moves.push_back({1, 1, 7, -1, -1});
            record->rounds.push_back(round);
        }
        record->user = UserInfo{nickname, avatar};
        return record;
    }
};

TEST_F(MatchRecords, TwoRecordingsOfAStepMergeIntoTheFirst) {
    auto data = Knockout();
    data->CreateAndAddRound(1);
    // Fields are step, time, score and two boosters. Step 1 is recorded twice: the time stays 3,
    // the score becomes 10 + 4 = 14 and the empty first booster takes 13. Step 2 already holds 9
    // and 14, so 11 and 12 are ignored while the score still grows to 2 + 1 = 3.
    data->AddStep(1, {1, 3, 10, -1, -1});
    data->AddStep(1, {1, 5, 4, 13, -1});
    data->AddStep(1, {2, 6, 2, 9, 14});
    data->AddStep(1, {2, 7, 1, 11, 12});
    data->AddStep(2, {1, 1, 50, -1, -1});   // a round never started: dropped
    // Round 3 was never started either; the emoji must vanish and not end up in round 1, whose
    // list is checked last.
    data->AddEmoji(3, {4, 1});
    const RoundInfo* round = data->FindRound(1);
    ASSERT_TRUE(round);
    ASSERT_EQ(round->moves.size(), 2u);
    const struct {
        int step, time, score, booster1, booster2;
    } kExpected[] = {{1, 3, 14, 13, -1}, {2, 6, 3, 9, 14}};
    for (const auto& e : kExpected) {
        const MoveInfo* move = round->FindMove(e.step);
        ASSERT_TRUE(move) << "step " << e.step;
        EXPECT_EQ(move->time, e.time) << "the first recording's time stays";
        EXPECT_EQ(move->score, e.score) << "scores add up";
        EXPECT_EQ(move->boosterType1, e.booster1) << "a booster field fills only while it is none";
        EXPECT_EQ(move->boosterType2, e.booster2);
    }
    EXPECT_FALSE(data->FindRound(2));
    EXPECT_TRUE(round->emojis.empty());
}

TEST_F(MatchRecords, AKnockoutLostEarlyWithFewMovesIsNotUploaded) {
    // For a knockout that ended in its first round the line runs between 9 and 10 moves of 20. A
    // second round lifts the condition, even with one move in it, and co-op is not held to it.
    const struct {
        const char* name;
        PuzzleMode mode;
        int rounds, movesInLast;
        bool upload;
    } kCases[] = {
        {"no round", PuzzleMode::PVP, 0, 0, false},
        {"one round, 9 of 20 moves", PuzzleMode::PVP, 1, 9, false},
        {"one round, 10 of 20 moves", PuzzleMode::PVP, 1, 10, true},
        {"two rounds, 1 move in the second", PuzzleMode::PVP, 2, 1, true},
        {"co-op, one round of 1 move", PuzzleMode::CoOp, 1, 1, true},
    };
    for (const auto& c : kCases) {
        auto data = c.mode == PuzzleMode::PVP ? Knockout() : PuzzleMatchData::CreateCoopMatchData();
        ASSERT_TRUE(data) << c.name;
        // Gives the co-op data the same limit of 20 as the knockout, so the cases differ in mode
        // and moves alone.
        data->TotalMoves = 20;
        for (int r = 1; r <= c.rounds; ++r) {
            data->CreateAndAddRound(r);
            // Rounds before the last are played in full, so the move count of a case describes its
            // last round.
            const int moves = r == c.rounds ? c.movesInLast : 20;
            for (int s = 1; s <= moves; ++s) data->AddStep(r, {s, s, 1, -1, -1});
        }
        EXPECT_EQ(data->ShouldUploadRecord(), c.upload) << c.name;
    }
}

TEST_F(MatchRecords, ReceivedRecordsGoToTheFirstRivalsAndRobotsPlayTheRest) {
    // Past the guided first match (which names served rivals "Robot N", checked last).
    UserProxy& user = *ProxyManager::userProxy();
    // Added with a bitwise or, which keeps the other guide bits. It must come before the match is
    // created, as IsTutorial is already settled on the new match data.
    user.SetWeakGuideStatus(user.WeakGuideStatus() | static_cast<int>(WeakGuideMask::PVPGudieFinished));
    auto data = Knockout();
    ASSERT_FALSE(data->IsTutorial);
    // Names are generated with the match, so this one has to be read before binding to show that
    // binding leaves it alone.
    const std::string robotName = data->Players[5]->PlayerName;
    // Three records for seven rivals: places 0 to 2 replay them and 3 to 6 get robots. The second
    // has an empty nickname and an avatar that is no number, so both fall back to the generated
    // values while its moves are still replayed.
    data->BindRobat({Received(3), Received(3, "", "not a number"), Received(3, "Lucía", "7")});
    ASSERT_EQ(data->Players.size(), 7u);
    EXPECT_EQ(data->PlayersWithYou.size(), 8u);
    EXPECT_EQ(data->PlayersWithYou.front(), data->You);
    const struct {
        int rival;
        bool replay;
        const char* name;   // null: the generated name stays
        int icon;           // -1: the generated icon stays
    } kCases[] = {{0, true, "Rosa", 12}, {1, true, nullptr, -1}, {2, true, "Lucía", 7}, {3, false, nullptr, -1}, {6, false, nullptr, -1}};
    for (const auto& c : kCases) {
        const MatchPlayerData& rival = *data->Players[static_cast<size_t>(c.rival)];
        ASSERT_TRUE(rival.record) << "rival " << c.rival;
        // A robot's game covers every round with every move; the replayed ones hold one move.
        EXPECT_EQ(rival.record->rounds.size(), 3u);
        // Compares two truths: the round holds exactly one move when, and only when, the rival is
        // a replayed one.
        EXPECT_EQ(rival.record->rounds[0].moves.size() == 1u, c.replay) << "rival " << c.rival;
        if (c.name) EXPECT_EQ(rival.PlayerName, c.name);
        else EXPECT_FALSE(rival.PlayerName.empty());
        if (c.icon >= 0) EXPECT_EQ(rival.IconId, c.icon);
    }
    EXPECT_EQ(data->Players[5]->PlayerName, robotName) << "a robot keeps its generated name";
    EXPECT_EQ(data->Players[0]->record->boosterType, static_cast<int>(PuzzleBoosterType::BoardVerticalBomb))
        << "a received knockout record plays the stage's own default booster";
    EXPECT_EQ(data->SelectedBoostersWithDefault.front(), PuzzleBoosterType::BoardVerticalBomb);

    // Clears just the guide's bit, so that the next match is the guided one.
    user.SetWeakGuideStatus(user.WeakGuideStatus() & ~static_cast<int>(WeakGuideMask::PVPGudieFinished));
    auto guided = Knockout();
    ASSERT_TRUE(guided->IsTutorial);
    const std::string robot = guided->Players[1]->PlayerName;
    // The null entry stands for a record that could not be read; its rival becomes a robot, while
    // the served one shows as "Robot 1" in place of Rosa.
    guided->BindRobat({Received(3), nullptr});
    EXPECT_EQ(guided->Players[0]->PlayerName, "Robot 1");
    EXPECT_EQ(guided->Players[1]->PlayerName, robot) << "a robot keeps its name in the guided match too";
}

TEST_F(MatchRecords, ARecordShortOfRoundsScoresOnlyInItsRounds) {
    auto data = Knockout();
    data->BindRobat({Received(1)});
    MatchPlayerData& rival = *data->Players[0];
    // The one recorded move scores 7 in the first round. The other two rounds have nothing to
    // replay, so the total is carried on unchanged instead of being reset or scored again.
    const int scores[] = {7, 7, 7};
    for (int round = 0; round < 3; ++round) {
        // Rounds are counted from 0 here but from 1 inside the record, so 0 plays the round
        // numbered 1.
        rival.InitRound(20, 60, round);
        // Steps through the seconds one by one, both ends included, so the move at second 1 has
        // its turn.
        for (int t = 0; t <= 60; ++t) rival.Simulation(t);
        EXPECT_EQ(rival.Score, scores[round]) << "after round " << round + 1;
    }
}

TEST_F(MatchRecords, ARobotMakesOneMoveASlotOfThreeSeconds) {
    const auto rabot = DataTables::Main().GetDataRow<DRRabot>(5);
    ASSERT_TRUE(rabot);
    // A fixed seed repeats the same draws on each run; the fifty trials share the stream and so
    // see different records.
    RandomStream draws(7);
    for (int trial = 0; trial < 50; ++trial) {
        const auto record = PuzzleRecord::CreateRobatRecord(4, 2, 20, 60, 0, *rabot, draws);
        ASSERT_EQ(record->rounds.size(), 2u);
        EXPECT_EQ(record->level, 4);
        EXPECT_EQ(record->playerLevel, 4);
        for (const RoundInfo& round : record->rounds) {
            ASSERT_EQ(round.moves.size(), 20u);
            EXPECT_TRUE(round.emojis.empty());
            for (int j = 1; j <= 20; ++j) {
                const MoveInfo& move = round.moves[static_cast<size_t>(j - 1)];
                EXPECT_EQ(move.step, j);
                // 60 seconds over 20 moves give slots of 3 seconds, and a move falls on the first
                // or second after its slot begins. Move 1 comes at 1 or 2 and move 20 at 58 or 59,
                // so the times rise strictly and stay inside the round.
                EXPECT_TRUE(move.time == 3 * j - 2 || move.time == 3 * j - 1) << "move " << j << " at " << move.time;
                EXPECT_GE(move.score, 0);
                // The upper bound is exclusive and taken from the row itself, so it follows the
                // table when the row's scores change.
                EXPECT_LT(move.score, rabot->MaxScore() + rabot->BoosterScore()[1]);
                EXPECT_EQ(move.boosterType1, -1);
            }
        }
    }
}

TEST_F(MatchRecords, RobotsSuitTheRecentScoresAndBeginnersMeetRowsOneAndTwo) {
    // With no saved knockout score only rows 1 and 2 qualify: their moves never score above 5.
    auto data = Knockout();
    data->BindRobat({});
    // The limit of 11 leaves room for 6 points on top of a plain move's 5.
    for (const auto& rival : data->Players)
        for (const MoveInfo& move : rival->record->rounds[0].moves) EXPECT_LE(move.score, 5 + 6) << "rows 1 and 2 only";

    // A strong player (an average of 200) is matched with rows expecting 180 to 400 a round.
    MatchProxy* match = ProxyManager::matchProxy();
    // Three equal scores make the average 200 however many of them are counted. They must be
    // recorded before the next match is bound, as the robots are picked by them.
    for (int i = 0; i < 3; ++i) match->RecoredPVPScore(200);
    auto strong = Knockout();
    strong->BindRobat({});
    int total = 0;
    for (const auto& rival : strong->Players)
        for (const MoveInfo& move : rival->record->rounds[0].moves) total += move.score;
    // Whole-number division, so the seven first rounds must total at least 1057 (151 each). The
    // limit is kept under the rows' lowest expectation of 180 to leave room for the spread of the
    // draws.
    EXPECT_GT(total / 7, 150) << "each robot scores like rows 8 and 9";
}

TEST_F(MatchRecords, AnswersAreCheckedEntryByEntry) {
    // Made by the game's own writer, so the good entries follow the wire format if it changes.
    const auto good = Received(2)->ToJson();
    const struct {
        const char* name;
        std::string answer;
        bool list;          // the answer is read as a list at all
        size_t records;     // entries read, null ones included
        // Counts two things at once: the problems reported and the null entries left in the list.
        // A bad entry keeps its place as null, so the records after it stay with their rivals.
        size_t bad;
    } kCases[] = {
        {"an empty list", "[]", true, 0, 0},
        {"one good record", "[" + good + "]", true, 1, 0},
        {"no list", R"({"data":1})", false, 0, 0},
        {"not JSON", "[{", false, 0, 0},
        {"a record without rounds", R"([{"mode":1,"level":1,"totalMoves":20,"boosterType":11,"duration":60,"playerLevel":1,"rank":1}])", true, 1, 1},
        {"a negative time", "[" + good + "," + [&] { auto r = Received(1); r->rounds[0].moves[0].time = -3; return r->ToJson(); }() + "]", true, 2, 1},
        {"a text score", R"([{"mode":1,"level":1,"totalMoves":20,"boosterType":11,"duration":60,"playerLevel":1,"rank":1,"rounds":[{"roundNum":1,"moves":[{"step":1,"time":1,"score":"7","boosterType1":-1,"boosterType2":-1}],"emojis":[]}]}])", true, 1, 1},
        {"no user is fine", R"([{"mode":1,"level":1,"totalMoves":20,"boosterType":11,"duration":60,"playerLevel":1,"rank":1,"rounds":[]}])", true, 1, 0},
        {"a user of the wrong type", R"([{"mode":1,"level":1,"totalMoves":20,"boosterType":11,"duration":60,"playerLevel":1,"rank":1,"rounds":[],"user":{"nickname":5}}])", true, 1, 1},
    };
    for (const auto& c : kCases) {
        std::vector<std::string> problems;
        const auto list = PuzzleRecord::ListFromJson(c.answer, problems);
        // No value means the answer as a whole could not be read as a list, reported as a single
        // problem; an empty list is a valid answer with nothing in it.
        ASSERT_EQ(list.has_value(), c.list) << c.name;
        if (!list) {
            EXPECT_EQ(problems.size(), 1u) << c.name;
            // The checks below read the list, which does not exist in these cases.
            continue;
        }
        EXPECT_EQ(list->size(), c.records) << c.name;
        EXPECT_EQ(problems.size(), c.bad) << c.name;
        EXPECT_EQ(static_cast<size_t>(std::count(list->begin(), list->end(), nullptr)), c.bad) << c.name;
    }

    // A bad entry's rival plays a robot; the good one beside it is replayed.
    std::vector<std::string> problems;
    // The second entry fails on its mode, so the list holds a record and a null, in that order.
    const auto list = PuzzleRecord::ListFromJson("[" + Received(3)->ToJson() + R"(,{"mode":"x"}])", problems);
    ASSERT_TRUE(list);
    auto data = Knockout();
    data->BindRobat(*list);
    // One move shows the replay in first place, twenty the robot in second.
    EXPECT_EQ(data->Players[0]->record->rounds[0].moves.size(), 1u);
    EXPECT_EQ(data->Players[1]->record->rounds[0].moves.size(), 20u);
}

TEST_F(MatchRecords, ARecordTravelsByItsWireKeys) {
    auto record = Received(1);
    // Filled here because Received leaves the boosters, emojis and rank alone, and a field lost on
    // the way would otherwise go unnoticed.
    record->boosters = std::vector<int>{14, 9};
    record->rounds[0].emojis.push_back({5, 3});
    record->rank = 2;
    std::vector<std::string> problems;
    const auto back = PuzzleRecord::ListFromJson("[" + record->ToJson() + "]", problems);
    // Stops the test before the entry is read, as a failed parse would leave a null in its place.
    ASSERT_TRUE(back && back->size() == 1 && back->front());
    const PuzzleRecord& r = *back->front();
    EXPECT_EQ(r.mode, 1);
    EXPECT_EQ(r.boosterType, 11);
    EXPECT_EQ(r.boosters, (std::vector<int>{14, 9}));
    EXPECT_EQ(r.rank, 2);
    ASSERT_EQ(r.rounds.size(), 1u);
    EXPECT_EQ(r.rounds[0].emojis.size(), 1u);
    EXPECT_EQ(r.user->nickname, "Rosa");
    // An empty booster slot is written out as -1 and not left off, under the same key the
    // hand-written answers above use.
    EXPECT_NE(record->ToJson().find(R"("boosterType1":-1)"), std::string::npos);
}

} // namespace
} // namespace brindle::test
