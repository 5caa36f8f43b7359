// The developer reset of a player's purchases, the token a reset device gets back, the support
// page, and interactions of the game's own cards.
#include "ServerProcess.h"

#include <gtest/gtest.h>

namespace brindle::server::testing {
namespace {

// A failed ASSERT returns from this helper only; the calling test records the failure and runs on.
// The transaction id is what later identifies the purchase in the ledger.
void Buy(const ServerProcess& server, const Device& device, const char* transaction) {
    const Answer answer = server.Post(
        "/shop/buy", {{"itemId", 1008}, {"lang", "English"}, {"activityId", 0}, {"transactionId", transaction}}, device.token);
    ASSERT_EQ(answer.status, 200) << transaction;
}

TEST(ServerReset, BackdoorResetDeletesOnlyTheCallersPurchasesAndRefusesOtherWords) {
    ServerProcess server;
    const Device mine = server.NewDevice("phone-1");
    const Device other = server.NewDevice("phone-2");
    Buy(server, mine, "T-1");
    Buy(server, mine, "T-2");
    Buy(server, other, "T-3");

    // The words must match as a whole: a known word next to an unknown one, a trailing comma and a
    // capital letter are each refused.
    for (const char* refused : {"purchase,coins", "coins", "", "purchase,", "Purchase"})
        EXPECT_EQ(server.Post(std::string("/backdoor/reset?content=") + refused, nlohmann::json::object(), mine.token).status, 400)
            << refused;
    // Two purchases of the caller and one of the other player are all still there, so a partly
    // valid list is not carried out in part either.
    EXPECT_EQ(server.Ledger("purchases").size(), 3u) << "a refused reset deletes nothing";
    EXPECT_EQ(server.Post("/backdoor/reset?content=purchase,gamepass", nlohmann::json::object()).status, 401);

    const Answer reset = server.Post("/backdoor/reset?content=purchase,gamepass", nlohmann::json::object(), mine.token);
    ASSERT_EQ(reset.status, 200);
    EXPECT_EQ(reset.Data(), true);
    // The ledger covers all players, so it shows both that T-1 and T-2 are gone and that T-3
    // survived.
    const auto left = server.Ledger("purchases");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].at("transactionId"), "T-3");
}

// Both reset routes must grant the same exemption. Each gets a new server, because the first pass
// uses up the exemption and replaces the token.
TEST(ServerReset, AResetDeviceActivatesOnceWithoutItsTokenAsTheSamePlayer) {
    for (const char* path : {"/reset", "/backdoor/reset?content=purchase,gamepass"}) {
        ServerProcess server;
        const Device device = server.NewDevice("phone-1");
        EXPECT_EQ(server.Activate("phone-1").status, 401) << "before a reset the token is required";

        ASSERT_EQ(server.Post(path, nlohmann::json::object(), device.token).status, 200) << path;
        // This has to be asked before the next activation, since that is the step that replaces
        // the token and not the reset.
        EXPECT_EQ(server.Get("/universal/server/time", device.token).status, 200) << "the old token works until then";

        // The device id alone is enough this one time. The answer carries a new token for the same
        // player, and the last check shows that a second try gets 401 again.
        const Answer fresh = server.Activate("phone-1");
        ASSERT_EQ(fresh.status, 200) << path;
        const std::string token = fresh.Data().at("token");
        EXPECT_NE(token, device.token);
        EXPECT_EQ(fresh.Data().at("user").at("id"), device.playerId) << "the same server player";
        EXPECT_EQ(server.Get("/universal/server/time", token).status, 200);
        EXPECT_EQ(server.Get("/universal/server/time", device.token).status, 401) << "the old token is replaced";
        EXPECT_EQ(server.Activate("phone-1").status, 401) << "only once";
    }
}

// The exemption can end in two ways: by an activation without a token, or, as here, by one that
// shows it. After the second way the old rule holds at once, and the id alone gets 401.
TEST(ServerReset, ShowingTheTokenAfterAResetEndsTheExemption) {
    ServerProcess server;
    const Device device = server.NewDevice("phone-1");
    ASSERT_EQ(server.Post("/reset", nlohmann::json::object(), device.token).status, 200);
    ASSERT_EQ(server.Activate("phone-1", device.token).status, 200);
    EXPECT_EQ(server.Activate("phone-1").status, 401) << "a device that kept its token needs it again";
}

TEST(ServerReset, TheSupportPageSpeaksThePlayersLanguageAndLinksTheBridge) {
    ServerProcess server;
    // No device is activated and no token is sent, so the page has to open for anyone.
    const Answer english = server.Get("/feedback?lang=English");
    ASSERT_EQ(english.status, 200);
    EXPECT_NE(english.body.find("Help and feedback"), std::string::npos);
    // The links are searched for as plain text in the page, so a change in their spelling or
    // escaping there fails this test.
    for (const char* link : {"bridge:toast?text=", "bridge:event_record?path=feedback_view&dic={}",
                             "bridge:getUserInfo?callbackId=onUser", "bridge:close"})
        EXPECT_NE(english.body.find(link), std::string::npos) << link;
    const Answer spanish = server.Get("/feedback?lang=Spanish");
    ASSERT_EQ(spanish.status, 200);
    EXPECT_NE(spanish.body.find("Ayuda y comentarios"), std::string::npos);
    // Without a language the page falls back to English.
    EXPECT_NE(server.Get("/feedback").body.find("Help and feedback"), std::string::npos);
}

TEST(ServerReset, AnInteractionWithoutAMessageIdIsSkipped) {
    ServerProcess server;
    const Device device = server.NewDevice("phone-1");
    // The first entry has no message id, the second an empty one and the third a real one. The two
    // without an id must not make the whole request fail.
    const nlohmann::json body = {{"interactions",
                                  {{{"interaction", "read"}}, {{"messageId", ""}, {"interaction", "read"}},
                                   {{"messageId", "m-1"}, {"interaction", "read"}}}}};
    const Answer answer = server.Post("/messages/user-interaction", body, device.token);
    ASSERT_EQ(answer.status, 200) << answer.body;
    // "jump" comes with a real message id, so the refusal is due to the interaction word alone.
    EXPECT_EQ(server.Post("/messages/user-interaction", {{"interactions", {{{"messageId", "m-2"}, {"interaction", "jump"}}}}},
                          device.token)
                  .status,
              400)
        << "a real message still needs a known interaction";
}

} // namespace
} // namespace brindle::server::testing
