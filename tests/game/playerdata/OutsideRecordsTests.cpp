// The readers of records that come from outside the running game: the saves the store or the
// server's copies hand back, and the server's answers. A record reads back as it was written, a
// damaged one is refused whole, and every input a fuzzer found and kept reads without a fault.
#include "game/competitions/rank/RankTypes.h"
#include "game/liveops/ActivityProxy.h"
#include "game/liveops/ServerOfferActivities.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/merge/MergeProxy.h"
#include "game/store/pass/GamePassActivity.h"
#include "game/story/LegendManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace brindle::test {
namespace {

// Reads a record's text with its proxy's reader and writes it again; empty when it is refused.
template <class Proxy, class Model> std::string Reread(std::string_view text) {
    Model model;
    std::string why;
    if (!Proxy::ReadModel(text, model, why)) return {};
    return Proxy::WriteModel(model);
}

struct RecordKind {
    const char* name;
    std::function<std::string()> sample;   // a written record with some members set
    std::function<std::string(std::string_view)> reread;
    const char* wrongMember;               // a record with one member of the wrong kind
};

std::vector<RecordKind> Kinds() {
    return {
        {"match-3 progress",
         [] {
             MatchProxy::MatchModel model;
             model.CurrentLevel = 17;
             model.ContinueWinCnt = 2;
             model.historyPVPScore = {3, 1};
             model.LevelInfo["16"].star() = 3;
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
        EXPECT_EQ(kind.reread(written), written) << kind.name;
    }
}

TEST(OutsideRecords, ADamagedStoredRecordIsRefusedWhole) {
    for (const RecordKind& kind : Kinds())
        for (const char* text : {"", "[1,2]", R"({"version":1)", kind.wrongMember})
            EXPECT_EQ(kind.reread(text), "") << kind.name << " read " << text;
}

TEST(OutsideRecords, TheInboxAnswerKeepsWhatReadsAndSaysWhenItListsNoMessages) {
    const auto answer = OpR21Activity::ReadAnswer(
        R"({"iapLevel":"high","isCorePlayer":true,"messages":[7,{"id":"m1","type":"POLL","scheduleDateTime":1767225600000,)"
        R"("pollResults":[{"option":"a","percentage":60},"b"]},{"id":"m2","read":true}]})");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->iapLevel, 0);   // unreadable: the stored tier stays
    EXPECT_TRUE(answer->isCorePlayer);
    ASSERT_TRUE(answer->messages);
    ASSERT_EQ(answer->messages->size(), 2u);
    EXPECT_EQ((*answer->messages)[0].id, "m1");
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
    EXPECT_FLOAT_EQ(ratings[0].GetScore(), 4.5f);
    for (const char* bad : {R"([{"episode":"two"}])", "", "[1,"}) {
        EXPECT_FALSE(LegendManager::ReadRatings(bad, ratings, why)) << bad;
        EXPECT_EQ(ratings.size(), 1u) << "a refused answer keeps the last ratings";
    }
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
    (void)OpR21Activity::ReadAnswer(text);
    (void)OperatingGiftActivity::ReadBundles(text);
    for (int type = 0; type < kRankTypeCount; ++type) (void)ParseRankList(text, static_cast<RankType>(type));
    std::vector<LegendRatingsData> ratings;
    std::string why;
    (void)LegendManager::ReadRatings(text, ratings, why);
    (void)GamePassActivity::ReadOngoingId(text);
    (void)GamePassActivity::ReadStatusAnswerId(text);
}

TEST(OutsideRecords, TheFuzzersKeptFindsReadWithoutAFault) {
    const char* root = std::getenv("BRINDLE_SOURCE_DIR");
    ASSERT_NE(root, nullptr);
    const struct {
        const char* folder;
        void (*read)(std::string_view);
    } targets[] = {{"saves", ReadEverySave}, {"server_answers", ReadEveryAnswer}};
    for (const auto& target : targets) {
        const auto folder = std::filesystem::path(root) / "tests/fuzz/cases" / target.folder;
        if (!std::filesystem::is_directory(folder)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::ifstream file(entry.path(), std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            EXPECT_NO_THROW(target.read(text)) << entry.path();
        }
    }
}

} // namespace
} // namespace brindle::test
