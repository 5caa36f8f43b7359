// The leaderboards: the section and criterion checks, the order, the caller's own entry in place
// or last, the invented players made alike from one seed, and the results activation reports.
#include "ServerProcess.h"

#include <gtest/gtest.h>

namespace brindle::server::testing {
namespace {

// Both parameters are matched by exact case: "US" and "level" pass while "us" and "Level" are
// refused. An empty value is refused too and does not fall back to a default.
TEST(ServerRanks, RefusesUnknownSectionsAndCriteria) {
    ServerProcess server;
    const Device device = server.NewDevice("phone-1");
    const struct {
        const char* query;
        int status;
    } kCases[] = {
        {"section=global&criteria=level", 200}, {"section=US&criteria=pvp", 200},  {"section=us&criteria=pvp", 400},
        {"section=USA&criteria=pvp", 400},      {"section=&criteria=pvp", 400},    {"section=global&criteria=Level", 400},
        {"section=global&criteria=", 400},      {"section=global&criteria=shopaholic", 200},
    };
    for (const auto& c : kCases) EXPECT_EQ(server.Get(std::string("/rank-list?") + c.query, device.token).status, c.status) << c.query;
}

// Covers both places the caller can have: appended after the fifty when ranked below them, or
// inside the fifty when good enough. The list has 51 entries in the first case and 50 in the
// second.
TEST(ServerRanks, ListsFiftyByValueThenIdWithTheCallerAlwaysThere) {
    ServerProcess server;
    const Device device = server.NewDevice("phone-1");
    const auto list = server.Get("/rank-list?section=global&criteria=endless", device.token).Data();
    ASSERT_TRUE(list.is_array());
    ASSERT_EQ(list.size(), 51u) << "fifty places, and the new player after them";
    // `i` runs from 0 to 48, so neighbours are compared up to place 50. The caller's entry at
    // index 50 stays out, as its rank need not follow on from the one before.
    for (size_t i = 0; i + 1 < 50; ++i) {
        const auto& a = list[i];
        const auto& b = list[i + 1];
        EXPECT_EQ(a.at("rank"), static_cast<int>(i) + 1);
        // Higher values come first, and equal values are ordered by the smaller user id. Two
        // neighbours equal in both would fail, so this also catches a repeated entry.
        const bool ordered = a.at("endlessHighest") > b.at("endlessHighest") ||
                             (a.at("endlessHighest") == b.at("endlessHighest") && a.at("userId") < b.at("userId"));
        EXPECT_TRUE(ordered) << "places " << i + 1 << " and " << i + 2;
    }
    const auto& self = list.back();
    EXPECT_TRUE(self.at("isSelf"));
    EXPECT_TRUE(self.at("isOutOfRank"));
    EXPECT_EQ(self.at("userId"), device.playerId);
    // The appended entry carries the caller's real place, not its position in the list.
    EXPECT_GT(self.at("rank").get<int>(), 50);

    // A reported result that beats everyone puts the caller first, in place.
    ASSERT_EQ(server.Activate("phone-1", device.token, {{"endlessHighest", 1000000}}).status, 200);
    const auto top = server.Get("/rank-list?section=global&criteria=endless", device.token).Data();
    ASSERT_EQ(top.size(), 50u);
    EXPECT_EQ(top[0].at("userId"), device.playerId);
    EXPECT_TRUE(top[0].at("isSelf"));
    EXPECT_FALSE(top[0].at("isOutOfRank"));
}

// Wins add up, unlike the results sent with an activation, which keep the highest: reports of 3
// and 2 make 5.
TEST(ServerRanks, AddsFlipWinsToTheCallersTotalAndRefusesNegativeCounts) {
    ServerProcess server;
    const Device device = server.NewDevice("phone-1");
    ASSERT_EQ(server.Post("/shopaholic/win", {{"round", 3}}, device.token).status, 200);
    const auto second = server.Post("/shopaholic/win", {{"round", 2}}, device.token);
    ASSERT_EQ(second.status, 200);
    EXPECT_EQ(second.Data().at("shopaholicWins"), 5) << "the answer is the new sum";
    // Zero is refused along with negative counts, and 101 shows that a single report has an upper
    // bound. The text "7" below is refused although it reads as a number.
    for (int rounds : {-4, 0, 101}) EXPECT_EQ(server.Post("/shopaholic/win", {{"round", rounds}}, device.token).status, 400) << rounds;
    EXPECT_EQ(server.Post("/shopaholic/win", {{"round", "7"}}, device.token).status, 400);
    EXPECT_EQ(server.Post("/shopaholic/win", {{"round", 1}}).status, 401) << "only a signed-in device reports wins";

    // Still 5 after all the refused reports, so none of them was counted.
    const Answer record = server.Activate("phone-1", device.token, {});
    ASSERT_EQ(record.status, 200);
    EXPECT_EQ(record.Data().at("user").at("shopaholicWins"), 5);
    const auto list = server.Get("/rank-list?section=global&criteria=shopaholic", device.token).Data();
    // The caller's place depends on the invented players, so the entry is searched for by id.
    // Without `found`, a list lacking the caller would pass unnoticed.
    bool found = false;
    for (const auto& entry : list) {
        if (entry.at("userId") != device.playerId) continue;
        found = true;
        EXPECT_EQ(entry.at("shopaholicWins"), 5);
    }
    EXPECT_TRUE(found);
}

TEST(ServerRanks, KeepsTheHighestResultsAndShowsThemInRecordsAndProfiles) {
    ServerProcess server;
    const Device device = server.NewDevice("phone-1");
    ASSERT_EQ(server.Activate("phone-1", device.token, {{"matchStage", 12}, {"pvpWins", 3}, {"coopLevel", 4}, {"endlessHighest", 900}}).status, 200);
    // This report lowers two results and omits the other two. Stage 12 against 2 stays 12, and the
    // omitted co-op level and endless result stay at 4 and 900.
    const Answer lower = server.Activate("phone-1", device.token, {{"matchStage", 2}, {"pvpWins", 1}});
    ASSERT_EQ(lower.status, 200);
    const auto user = lower.Data().at("user");
    EXPECT_EQ(user.at("matchStage"), 12) << "a lower report never lowers what was reached";
    EXPECT_EQ(user.at("pvpWins"), 3);
    EXPECT_EQ(user.at("coopLevel"), 4);
    EXPECT_EQ(user.at("endlessHighest"), 900);
    const auto profile = server.Get("/user/profile?userId=" + device.playerId, device.token).Data();
    EXPECT_EQ(profile.at("matchStage"), 12);
    EXPECT_EQ(profile.at("pvpWins"), 3);
}

TEST(ServerRanks, TheSameSeedInventsTheSamePlayersAndTheyHaveProfiles) {
    // Each call starts its own server on a new data folder, so two equal lists can only come from
    // the seed and not from stored data.
    auto names = [](const std::vector<std::string>& arguments) {
        ServerProcess server(true, arguments);
        const Device device = server.NewDevice("phone-1");
        const auto list = server.Get("/rank-list?section=US&criteria=level", device.token).Data();
        std::vector<std::string> out;
        for (const auto& entry : list) {
            // The caller is a real player and not made from the seed, so it is no part of the
            // comparison.
            if (entry.at("isSelf")) continue;
            // Id and name are joined, so a difference in either one makes the lists differ.
            out.push_back(entry.at("userId").get<std::string>() + " " + entry.at("name").get<std::string>());
            EXPECT_EQ(server.Get("/user/profile?userId=" + entry.at("userId").get<std::string>(), device.token).status, 200);
        }
        return out;
    };
    const auto first = names({"--seed", "7"});
    // Two empty lists would be equal and prove nothing about the seed.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, names({"--seed", "7"}));
    EXPECT_NE(first, names({"--seed", "8"}));
}

} // namespace
} // namespace brindle::server::testing
