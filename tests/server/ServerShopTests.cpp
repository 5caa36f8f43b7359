// The purchase ledger, spending tiers, purchase counts, VIP members and advert counts.
#include "ServerProcess.h"

#include <gtest/gtest.h>

namespace brindle::server::testing {
namespace {

// Reports purchases to /shop/buy and checks what the server derives from them: spending level,
// counts per item and VIP membership. The transaction id identifies a purchase, so repeating one
// must change nothing, while the same item under a new id is a new purchase. The steps in each
// test build on one another, since totals and highest counts carry over from one request to the
// next.
TEST(ServerShop, BooksEachTransactionOnceAndTiersByTotalSpend) {
    ServerProcess server;
    const Device device = server.NewDevice("phone-1");
    // Prices from the defaults: 1008 0.99, 1011 19.99, 1013 99.99 USD.
    const struct {
        int itemId;
        const char* transactionId;
        int level;
        bool core;
    } kBuys[] = {
        {1008, "T-1", 1, false}, // 0.99
        {1008, "T-1", 1, false}, // reported again: not booked twice
        {1011, "T-2", 2, true},  // 20.98
        {1013, "T-3", 3, true},  // 120.97
        {1013, "T-3", 3, true},
    };
    for (const auto& buy : kBuys) {
        const Answer answer = server.Post(
            "/shop/buy", {{"itemId", buy.itemId}, {"lang", "English"}, {"activityId", 0}, {"transactionId", buy.transactionId}},
            device.token);
        ASSERT_EQ(answer.status, 200) << buy.transactionId;
        EXPECT_EQ(answer.Data(), nlohmann::json({{"iapLevel", buy.level}, {"isCorePlayer", buy.core}, {"isLegendPlayer", false}}))
            << buy.transactionId;
    }
    // Five reports leave three rows. The levels alone could hide a double booking, so the rows are
    // counted too.
    EXPECT_EQ(server.Ledger("purchases").size(), 3u);
    EXPECT_EQ(server.Post("/shop/buy", {{"itemId", 1008}, {"transactionId", ""}}, device.token).status, 400);

    // Reads the player's record through a separate call, which shows that the level is kept and
    // not just computed for the purchase's answer.
    const auto record = server.Activate("phone-1", device.token).Data().at("user");
    EXPECT_EQ(record.at("iapLevel"), 3);
    EXPECT_EQ(record.at("isCorePlayer"), true);

    // Item 1008 was reported twice under one transaction and counts once. An item never bought is
    // listed with 0 instead of being left out.
    EXPECT_EQ(server.Get("/user/purchases?itemIds=1008,1041", device.token).Data(),
              nlohmann::json::parse(R"([{"itemId":1008,"purchasedNum":1},{"itemId":1041,"purchasedNum":0}])"));
    // One entry that is not a number refuses the whole list.
    EXPECT_EQ(server.Get("/user/purchases?itemIds=1008,x", device.token).status, 400);
}

TEST(ServerShop, CountsVipMembersOnceAndKeepsTheHighestAdvertCount) {
    ServerProcess server;
    const Device first = server.NewDevice("phone-1");
    const Device second = server.NewDevice("phone-2");
    EXPECT_EQ(server.Get("/vip/count", first.token).Data(), 0) << "0 is an answer";
    // Two transactions by one player are two purchases but one member. The second player then buys
    // a different item and does not raise the count.
    for (const char* transaction : {"V-1", "V-2"})
        ASSERT_EQ(server.Post("/shop/buy", {{"itemId", 1027}, {"transactionId", transaction}}, first.token).status, 200);
    ASSERT_EQ(server.Post("/shop/buy", {{"itemId", 1008}, {"transactionId", "G-1"}}, second.token).status, 200);
    EXPECT_EQ(server.Get("/vip/count", second.token).Data(), 1);

    // The order matters: 3 arrives after 5 and must not lower it, and 8 then raises it.
    for (const auto& [sent, kept] : std::vector<std::pair<int, int>>{{5, 5}, {3, 5}, {8, 8}})
        EXPECT_EQ(server.Post("/user/ads/count?count=" + std::to_string(sent), nlohmann::json::object(), first.token).Data().at("count"), kept);
    EXPECT_EQ(server.Post("/user/ads/count?count=-1", nlohmann::json::object(), first.token).status, 400);
}

} // namespace
} // namespace brindle::server::testing
