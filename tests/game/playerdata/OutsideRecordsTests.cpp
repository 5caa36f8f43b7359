// The readers of records that come from outside the running game: the saves the store or the
// server's copies hand back, and the server's answers. A record reads back as it was written, a
// damaged one is refused whole, and every input a fuzzer found and kept reads without a fault.
#include "game/competitions/rank/RankTypes.h"
#include "game/core/JsonNumbers.h"
#include "game/liveops/ActivityProxy.h"
#include "game/liveops/ServerOfferActivities.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/merge/MergeProxy.h"
#include "game/playerdata/RequestManager.h"
#include "game/playerdata/SaveJson.h"
#include "game/playerdata/UserModel.h"
#include "game/store/pass/GamePassActivity.h"
#include "game/story/LegendManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <string>

namespace brindle::test {
namespace {

// Reads a record's text with its proxy's reader and writes it again; empty when it is refused.
template <class Proxy, class Model> std::string Reread(std::string_view text) {
    Model model;
    std::string why;
    // The empty string doubles as the mark of a refusal, which the damaged-record test compares
    // against.
    if (!Proxy::ReadModel(text, model, why)) return {};
    return Proxy::WriteModel(model);
}

// Hides the differing proxy and model types behind functions on text, so that one loop can put
// each kind through the same checks.
struct RecordKind {
    const char* name;
    std::function<std::string()> sample;   // a written record with some members set
    std::function<std::string(std::string_view)> reread;
    const char* wrongMember;               // a record with one member of the wrong kind
};

// A kind added to this list is picked up by both stored-record tests. Its sample should set
// members away from their defaults, because a value the reader loses is noticed only when the
// second text differs from the first.
std::vector<RecordKind> Kinds() {
    return {
        {"match-3 progress",
         [] {
             MatchProxy::MatchModel model;
             model.CurrentLevel = 17;
             model.ContinueWinCnt = 2;
             model.historyPVPScore = {3, 1};
             model.LevelInfo["16"].star() = 3;
             // The shared pointers in these samples are filled in so that the nested record is
             // written and read too, not just the members at the top.
             model.RushData = std::make_shared<MatchProxy::HighScoreData>();
             model.RushData->maxStage = 4;
             return MatchProxy::WriteModel(model);
         },
         Reread<MatchProxy, MatchProxy::MatchModel>, R"({"CurrentLevel":17,"LevelInfo":{"16":"three stars"}})"},
        {"activities",
         [] {
             ActivityModel model;
             model.Newbie = std::make_shared<NewbieModel>();
             model.Newbie->PopupNum = 3;
             model.DailyTask = std::make_shared<GameTaskModel>();
             model.DailyTask->Tasks.push_back({.TaskId = 5, .Progress = 2, .Claimed = true});
             model.TotalLogin = 9;
             return ActivityProxy::WriteModel(model);
         },
         Reread<ActivityProxy, ActivityModel>, R"({"TotalLogin":9,"DailyTask":{"Tasks":"none"}})"},
        {"merge board",
         [] {
             MergeModel model;
             model.version = 2;
             // The null entry checks that an empty cell keeps its place in the list when the board
             // is written and read back.
             model.MapData = {std::make_shared<MergeCellData>(), nullptr};
             model.MapData[0]->Id = 10103;
             model.MapLayer = {0, 1};
             model.CurMaxLvMap["101"] = 3;
             model.finishOrderCount = 12;
             return MergeProxy::WriteModel(model);
         },
         Reread<MergeProxy, MergeModel>, R"({"version":2,"MapData":[{"Id":[]}]})"},
    };
}

TEST(OutsideRecords, EachStoredRecordReadsBackAsItWasWritten) {
    for (const RecordKind& kind : Kinds()) {
        const std::string written = kind.sample();
        // Text is compared with text, so the models need no equality operator; a member changed or
        // dropped in reading shows up in the second writing.
        EXPECT_EQ(kind.reread(written), written) << kind.name;
    }
}

TEST(OutsideRecords, ADamagedStoredRecordIsRefusedWhole) {
    // The four texts are nothing at all, a list where an object belongs, an object cut off before
    // its brace, and a well-formed object with one bad member. That last one also holds a good
    // member, which must not save the record.
    for (const RecordKind& kind : Kinds())
        for (const char* text : {"", "[1,2]", R"({"version":1)", kind.wrongMember})
            EXPECT_EQ(kind.reread(text), "") << kind.name << " read " << text;
}

TEST(OutsideRecords, TheInboxAnswerKeepsWhatReadsAndSaysWhenItListsNoMessages) {
    // Bad parts are mixed with good ones at three depths: a level that is text, a message that is
    // the number 7, and a poll result that is a bare string. Each is passed over without losing
    // its neighbours.
    const auto answer = OpR21Activity::ReadAnswer(
        R"({"iapLevel":"high","isCorePlayer":true,"messages":[7,{"id":"m1","type":"POLL","scheduleDateTime":1767225600000,)"
        R"("pollResults":[{"option":"a","percentage":60},"b"]},{"id":"m2","read":true}]})");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->iapLevel, 0);   // unreadable: the stored tier stays
    EXPECT_TRUE(answer->isCorePlayer);
    ASSERT_TRUE(answer->messages);
    // Three entries are listed and two are kept, so "m1" moves up to index 0 once the 7 is
    // dropped.
    ASSERT_EQ(answer->messages->size(), 2u);
    EXPECT_EQ((*answer->messages)[0].id, "m1");
    // This value is far above 2147483647, so the member has to be read at 64 bits.
    EXPECT_EQ((*answer->messages)[0].scheduleDateTime, 1767225600000);
    ASSERT_EQ((*answer->messages)[0].pollResults.size(), 1u);
    EXPECT_EQ((*answer->messages)[0].pollResults[0].percentage, 60);
    EXPECT_TRUE((*answer->messages)[1].read);

    const auto quiet = OpR21Activity::ReadAnswer(R"({"iapLevel":3,"messages":[]})");
    ASSERT_TRUE(quiet);
    EXPECT_EQ(quiet->iapLevel, 3);
    EXPECT_FALSE(quiet->messages);   // the messages shown stay
    EXPECT_FALSE(OpR21Activity::ReadAnswer("[]"));
}

TEST(OutsideRecords, TheGamePassAnswersNameAPassOnlyByAWholeNumber) {
    // Each text goes to both readers. One looks for the id at the top level and the other inside
    // "data", so the first two cases also show that neither accepts the other's place.
    const struct {
        const char* data;
        std::optional<int> ongoing;
        std::optional<int> status;
    } cases[] = {
        {R"({"ongoingActivityID":1201})", 1201, std::nullopt},
        {R"({"data":{"ongoingActivityID":1202}})", std::nullopt, 1202},
        {R"({"ongoingActivityID":"1201"})", std::nullopt, std::nullopt},
        {R"({"ongoingActivityID":12.5,"data":[1]})", std::nullopt, std::nullopt},
        {"not json", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GamePassActivity::ReadOngoingId(c.data), c.ongoing) << c.data;
        EXPECT_EQ(GamePassActivity::ReadStatusAnswerId(c.data), c.status) << c.data;
    }
}

TEST(OutsideRecords, TheEpisodeRatingsAreAListOrNothing) {
    std::vector<LegendRatingsData> ratings;
    std::string why;
    ASSERT_TRUE(LegendManager::ReadRatings(R"([{"episode":2,"ratedUser":40,"score":45}])", ratings, why)) << why;
    ASSERT_EQ(ratings.size(), 1u);
    EXPECT_EQ(ratings[0].episode, 2);
    // The answer carries the score in tenths: 45 reads as 4.5.
    EXPECT_FLOAT_EQ(ratings[0].GetScore(), 4.5f);
    // The same vector is passed in again for each bad text, so a reader that cleared or partly
    // filled it before failing would change the size from 1.
    for (const char* bad : {R"([{"episode":"two"}])", "", "[1,"}) {
        EXPECT_FALSE(LegendManager::ReadRatings(bad, ratings, why)) << bad;
        EXPECT_EQ(ratings.size(), 1u) << "a refused answer keeps the last ratings";
    }
}

// A number where a whole number belongs is taken only when it is one and fits: the JSON library
// would cast 1e300 into an int (undefined; it read -2147483648) and cut 2.5 to 2. A save refuses
// such a member as it refuses one of the wrong kind, at the top or deep in a list; an answer's
// member falls back and the rest of the answer reads.
TEST(OutsideRecords, AWholeNumberMemberTakesOnlyAWholeNumberInItsRange) {
    // The cases sit on both sides of each limit: 2147483647 reads and 2147483648 does not, with or
    // without ".0". Being written with a fraction is no bar in itself, since 3.0 reads as 3 while
    // 2.5 is refused.
    const struct {
        const char* number;
        std::optional<int> read;
    } cases[] = {
        {"42", 42},
        {"-7", -7},
        {"3.0", 3},
        {"-0.0", 0},
        {"2147483647", std::numeric_limits<int>::max()},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"1e300", std::nullopt},
        {"-1e300", std::nullopt},
        {"2.5", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"2147483648.0", std::nullopt},
        {"18446744073709551615", std::nullopt},
        {"\"5\"", std::nullopt},
        {"true", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::string number = c.number;
        EXPECT_EQ(WholeNumber<int>(SaveJson::Json::parse(number)), c.read) << number;

        UserModel user;
        std::string why;
        // The expected result is whether the number reads at all, so one table serves the bare
        // conversion, the save and the answers alike.
        EXPECT_EQ(user.FromJson(R"({"version":2,"Exp":)" + number + "}", why), c.read.has_value()) << number;
        if (c.read) EXPECT_EQ(user.Exp, *c.read) << number;
        // Here the number stands inside a map and again in a list behind a valid 1, so a check of
        // top-level members alone would not pass.
        EXPECT_EQ(user.FromJson(R"({"Items":{"3":)" + number + R"(},"PaidTaskIDs":[1,)" + number + "]}", why),
                  c.read.has_value())
            << number;

        const auto answer = OpR21Activity::ReadAnswer(R"({"isCorePlayer":true,"iapLevel":)" + number + "}");
        ASSERT_TRUE(answer) << number;
        // The inbox answer survives a bad level: 2.5 gives 0 here, and isCorePlayer is still true.
        EXPECT_EQ(answer->iapLevel, c.read.value_or(0)) << number;
        EXPECT_TRUE(answer->isCorePlayer) << number;

        ReqActive player;
        // This record, unlike the inbox answer, is refused as a whole when its level does not
        // read.
        EXPECT_EQ(player.FromJson(R"({"nickname":"Ana","iapLevel":)" + number + "}"), c.read.has_value()) << number;
        if (c.read) EXPECT_EQ(player.iapLevel, *c.read) << number;
    }

    // What no JSON text holds, and the edges of other widths.
    EXPECT_FALSE(WholeNumber<int>(SaveJson::Json(std::nan(""))));
    EXPECT_FALSE(WholeNumber<int>(SaveJson::Json(HUGE_VAL)));
    // 1e400 is beyond the range of a double, so the parser itself rejects it and no number reaches
    // WholeNumber.
    EXPECT_TRUE(SaveJson::Json::parse("1e400", nullptr, false).is_discarded());
    EXPECT_EQ(WholeNumber<int64_t>(SaveJson::Json::parse("9223372036854775807")), std::numeric_limits<int64_t>::max());
    // One above the int64_t maximum still parses, as an unsigned 64-bit number, so the range check
    // has to compare across signedness.
    EXPECT_FALSE(WholeNumber<int64_t>(SaveJson::Json::parse("9223372036854775808")));
    EXPECT_FALSE(WholeNumber<int64_t>(SaveJson::Json::parse("9.3e18")));
    EXPECT_EQ(WholeNumber<uint8_t>(SaveJson::Json::parse("255")), 255);
    EXPECT_FALSE(WholeNumber<uint8_t>(SaveJson::Json::parse("256")));
    EXPECT_FALSE(WholeNumber<uint32_t>(SaveJson::Json::parse("-1")));
}

// What each fuzz program of these readers feeds its input to, for its kept finds.
void ReadEverySave(std::string_view text) {
    (void)Reread<MatchProxy, MatchProxy::MatchModel>(text);
    (void)Reread<ActivityProxy, ActivityModel>(text);
    (void)Reread<MergeProxy, MergeModel>(text);
    std::string why;
    (void)MergeProxy::ReadTemplate(text, why);
}

void ReadEveryAnswer(std::string_view text) {
    // Writing is tried only on a record that was accepted, which also runs ToJson on values taken
    // from the input.
    if (ReqActive player; player.FromJson(text)) (void)player.ToJson();
    (void)OpR21Activity::ReadAnswer(text);
    (void)OperatingGiftActivity::ReadBundles(text);
    // The cast relies on the rank types being numbered from 0 without gaps up to kRankTypeCount.
    for (int type = 0; type < kRankTypeCount; ++type) (void)ParseRankList(text, static_cast<RankType>(type));
    std::vector<LegendRatingsData> ratings;
    std::string why;
    (void)LegendManager::ReadRatings(text, ratings, why);
    (void)GamePassActivity::ReadOngoingId(text);
    (void)GamePassActivity::ReadStatusAnswerId(text);
}

TEST(OutsideRecords, TheFuzzersKeptFindsReadWithoutAFault) {
    const char* root = std::getenv("BRINDLE_SOURCE_DIR");
    // Checked before use, because a path cannot be built from a null pointer.
    ASSERT_NE(root, nullptr);
    const struct {
        const char* folder;
        void (*read)(std::string_view);
    } targets[] = {{"saves", ReadEverySave}, {"server_answers", ReadEveryAnswer}};
    for (const auto& target : targets) {
        const auto folder = std::filesystem::path(root) / "tests/fuzz/cases" / target.folder;
        // A folder that does not exist is skipped, so the test passes when no finds are kept for
        // that target.
        if (!std::filesystem::is_directory(folder)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::ifstream file(entry.path(), std::ios::binary);
            // The extra parentheses around the first argument keep this from being parsed as a
            // function declaration.
            const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            EXPECT_NO_THROW(target.read(text)) << entry.path();
        }
    }
}

} // namespace
} // namespace brindle::test
