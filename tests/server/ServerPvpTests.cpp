// The knockout and co-op record exchange: what is kept, what is refused, and what a player about
// to start a stage is given.
#include "ServerProcess.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace brindle::server::testing {
namespace {

// Builds a valid record with one round, holding one move and one emoji. `firstScore` lands in
// rounds[0].moves[0].score, and the tests use it as a tag to tell which record came back.
nlohmann::json Record(int mode, int level, int firstScore) {
    return {{"mode", mode},
            {"level", level},
            {"totalMoves", 20},
            {"boosterType", 11},
            {"boosters", {14}},
            {"duration", 60},
            {"rounds", {{{"roundNum", 1}, {"moves", {{{"step", 1}, {"time", 2}, {"score", firstScore}, {"boosterType1", -1}, {"boosterType2", -1}}}}, {"emojis", {{{"time", 3}, {"emojiId", 2}}}}}}},
            {"playerLevel", level},
            {"rank", 3}};
}

std::string Players(int level, int mode) {
    return "/pvp/players?level=" + std::to_string(level) + "&playerLevel=1&mode=" + std::to_string(mode) + "&failedCount=0";
}

// Every bad request differs from an accepted one in a single spot, and the accepted query and
// record are sent as well. A 400 therefore comes from that spot and not from the device or its
// token.
TEST(ServerPvp, RefusesMalformedQueriesAndRecords) {
    ServerProcess server;
    const Device device = server.NewDevice("phone-1");
    const char* kQueries[] = {"/pvp/players?level=1&playerLevel=1&mode=3&failedCount=0", "/pvp/players?level=x&playerLevel=1&mode=1&failedCount=0",
                              "/pvp/players?level=1&mode=1&failedCount=0", "/pvp/players?level=1&playerLevel=1&mode=1&failedCount=0.5"};
    for (const char* q : kQueries) EXPECT_EQ(server.Get(q, device.token).status, 400) << q;
    EXPECT_EQ(server.Get(Players(1, 1), device.token).status, 200);

    // Applies one edit to a fresh copy of the valid record, so the cases cannot affect each other.
    // The parameter is generic because each lambda has its own type.
    auto bad = [](auto change) {
        nlohmann::json r = Record(1, 1, 10);
        change(r);
        return r;
    };
    const struct {
        const char* name;
        nlohmann::json body;
        const char* mode;
    } kCases[] = {
        {"mode differs from the query", Record(2, 1, 10), "1"},
        {"mode 3", Record(1, 1, 10), "3"},
        {"no rounds", bad([](auto& r) { r.erase("rounds"); }), "1"},
        {"a negative time", bad([](auto& r) { r["rounds"][0]["moves"][0]["time"] = -1; }), "1"},
        {"a negative step", bad([](auto& r) { r["rounds"][0]["moves"][0]["step"] = -2; }), "1"},
        {"a text score", bad([](auto& r) { r["rounds"][0]["moves"][0]["score"] = "9"; }), "1"},
        {"a level as decimal", bad([](auto& r) { r["level"] = 1.5; }), "1"},
        {"emojis missing", bad([](auto& r) { r["rounds"][0].erase("emojis"); }), "1"},
    };
    // The mode in the query is set apart from the mode in the body, which lets the first case make
    // the two disagree.
    for (const auto& c : kCases)
        EXPECT_EQ(server.Post(std::string("/pvp/player-score-history?mode=") + c.mode, c.body, device.token).status, 400) << c.name;
    EXPECT_EQ(server.Post("/pvp/player-score-history?mode=1", Record(1, 1, 10), device.token).status, 200);
}

TEST(ServerPvp, GivesOthersNewestRecordsOfTheStageWithTheirSenders) {
    ServerProcess server;
    const Device me = server.NewDevice("phone-1");
    const Device other = server.NewDevice("phone-2");
    EXPECT_EQ(server.Get(Players(1, 1), me.token).Data(), nlohmann::json::array()) << "[] without records, never null";

    // Scores 1 to 9 follow the order of sending, so a score also tells a record's age; nine is two
    // more than the list may hold.
    for (int i = 1; i <= 9; ++i) ASSERT_EQ(server.Post("/pvp/player-score-history?mode=1", Record(1, 1, i), other.token).status, 200);
    // The next records differ in stage, mode or sender. Their scores lie outside 1 to 9, so one
    // that slipped into the knockout list would fail the score check below.
    ASSERT_EQ(server.Post("/pvp/player-score-history?mode=1", Record(1, 2, 99), other.token).status, 200);
    ASSERT_EQ(server.Post("/pvp/player-score-history?mode=2", Record(2, 1, 50), other.token).status, 200);
    ASSERT_EQ(server.Post("/pvp/player-score-history?mode=2", Record(2, 1, 51), other.token).status, 200);
    ASSERT_EQ(server.Post("/pvp/player-score-history?mode=1", Record(1, 1, 100), me.token).status, 200);

    const auto knockout = server.Get(Players(1, 1), me.token).Data();
    ASSERT_EQ(knockout.size(), 7u) << "at most seven rivals";
    for (size_t i = 0; i < knockout.size(); ++i) {
        // Index 0 must hold score 9 and index 6 score 3; the two oldest, 1 and 2, fall off the
        // end.
        EXPECT_EQ(knockout[i]["rounds"][0]["moves"][0]["score"], 9 - static_cast<int>(i)) << "newest first, own records left out";
        EXPECT_TRUE(knockout[i]["user"].contains("nickname"));
        EXPECT_TRUE(knockout[i]["user"]["avatar"].is_string());
    }
    // Of the two co-op records, 50 and 51, only the later one comes back.
    const auto coop = server.Get(Players(1, 2), me.token).Data();
    ASSERT_EQ(coop.size(), 1u) << "one partner";
    EXPECT_EQ(coop[0]["rounds"][0]["moves"][0]["score"], 51);
    // The other player's nine records on this stage are left out for their own sender, which
    // leaves the single one with score 100.
    EXPECT_EQ(server.Get(Players(1, 1), other.token).Data().size(), 1u) << "the other player meets only mine";
}

TEST(ServerPvp, KeepsTwentyRecordsAModeAndStageDroppingTheOldest) {
    ServerProcess server;
    const Device other = server.NewDevice("phone-2");
    for (int i = 1; i <= 25; ++i) ASSERT_EQ(server.Post("/pvp/player-score-history?mode=1", Record(1, 3, i), other.token).status, 200);
    ASSERT_EQ(server.Post("/pvp/player-score-history?mode=1", Record(1, 4, 7), other.token).status, 200);

    // The rival list shows at most seven records, so the limit of twenty is checked in the
    // database itself. It is opened read-only, while the server is still running.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((server.DataFolder() / "server.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // Returns the first-move scores of one stage's knockout records in id order. Each body is
    // parsed before the next sqlite3_step, because that step invalidates the text pointer.
    auto scores = [db](int level) {
        std::vector<int> out;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT body FROM pvp_records WHERE mode = 1 AND level = ? ORDER BY id", -1, &st, nullptr);
        sqlite3_bind_int(st, 1, level);
        while (sqlite3_step(st) == SQLITE_ROW)
            out.push_back(nlohmann::json::parse(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)))["rounds"][0]["moves"][0]["score"]);
        sqlite3_finalize(st);
        return out;
    };
    // With 25 sent and 20 kept, scores 1 to 5 are gone, so the list runs from 6 to 25.
    const std::vector<int> kept = scores(3);
    ASSERT_EQ(kept.size(), 20u);
    EXPECT_EQ(kept.front(), 6) << "the five oldest dropped";
    EXPECT_EQ(kept.back(), 25);
    EXPECT_EQ(scores(4).size(), 1u) << "another stage keeps its own";
    sqlite3_close(db);
}

} // namespace
} // namespace brindle::server::testing
