// Activation tokens, the token check on every call, and platform sign-in across devices.
#include "ServerProcess.h"

#include <gtest/gtest.h>

namespace brindle::server::testing {
namespace {

// Starts a server for each test and plays the part of several devices calling it. Activation gives
// a device a token and a player, later game calls carry that token, and signing in to a platform
// account can move the device to another player. Device names such as phone-1 recur, so each test
// counts on a server that does not know them yet. Many steps build on earlier ones, so their order
// within a test matters.
TEST(ServerAccounts, ActivationIssuesATokenOnceAndOnlyItsHolderKeepsTheDevice) {
    ServerProcess server;
    const Answer first = server.Activate("phone-1", {}, {{"nickname", "Ann"}, {"lang", "English"}});
    ASSERT_EQ(first.status, 200);
    const auto data = first.Data();
    const std::string token = data.at("token");
    EXPECT_EQ(token.size(), 64u);
    EXPECT_EQ(data.at("user").at("nickname"), "Ann");
    EXPECT_EQ(data.at("user").at("deviceId"), "phone-1");

    const Answer again = server.Activate("phone-1", token);
    ASSERT_EQ(again.status, 200);
    EXPECT_EQ(again.Data().at("token"), token);
    EXPECT_EQ(again.Data().at("user").at("id"), data.at("user").at("id"));
    EXPECT_EQ(again.Data().at("user").at("nickname"), "Ann") << "a name that is not sent stays";

    // Knowing a device's id is not enough to take it over.
    EXPECT_EQ(server.Activate("phone-1").status, 401);
    // Dropping the first character and adding one at the end keeps the length at 64, so the token
    // is refused for its value and not for its size.
    EXPECT_EQ(server.Activate("phone-1", token.substr(1) + "0").status, 401);

    const Answer other = server.Activate("phone-2");
    ASSERT_EQ(other.status, 200);
    EXPECT_NE(other.Data().at("token"), token);
    EXPECT_NE(other.Data().at("user").at("id"), data.at("user").at("id")) << "a new device is a new player";
    EXPECT_EQ(server.Put("/activation", nlohmann::json::object()).status, 400) << "a device id is required";
}

TEST(ServerAccounts, EveryGameCallNeedsTheExactToken) {
    ServerProcess server;
    const Device device = server.NewDevice("phone-1");
    std::string upper = device.token;
    // The cast to unsigned char is needed because std::toupper is undefined for negative values,
    // which a plain char may hold.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string changed = device.token;
    // Picks 1 when the last character is already 0, so the changed token differs whatever the real
    // one ends in.
    changed.back() = changed.back() == '0' ? '1' : '0';

    const struct {
        const char* name;
        std::string token;
    } kRefused[] = {
        {"none", ""},
        {"with a scheme word", "Bearer " + device.token},
        {"last character changed", changed},
        {"other letter case", upper},
        {"shortened", device.token.substr(0, device.token.size() - 1)},
        {"lengthened", device.token + "0"},
    };
    for (const auto& refused : kRefused)
        EXPECT_EQ(server.Get("/universal/server/time", refused.token).status, 401) << refused.name;
    // No token is passed here, and the empty ledger below shows that the refusal comes before
    // anything is stored.
    EXPECT_EQ(server.Post("/client-custom-data", {{"key", "UserProxy"}, {"value", "{}"}}).status, 401);
    EXPECT_TRUE(server.Ledger("saves").empty()) << "a refused call writes nothing";

    const Answer time = server.Get("/universal/server/time", device.token);
    ASSERT_EQ(time.status, 200);
    const auto envelope = time.Envelope();
    EXPECT_EQ(envelope.at("code"), 0);
    EXPECT_TRUE(envelope.at("time_unix").is_number_integer());
    EXPECT_GT(envelope.at("data").at("timestamp").get<std::int64_t>(), 0);

    // These need no token.
    EXPECT_EQ(server.Get("/hot-update/versions?gameVersion=10&pkgName=x").status, 200);
    EXPECT_EQ(server.Get("/privacy").status, 200);
    EXPECT_EQ(server.Get("/terms").status, 200);
}

TEST(ServerAccounts, SignInMovesTheDeviceToTheAccountAndSignsOutItsOtherDevices) {
    ServerProcess server;
    const Device first = server.NewDevice("phone-1");
    const Answer bound = server.SignIn(first, "FACEBOOK", "fb-sandbox-ada");
    ASSERT_EQ(bound.status, 200);
    EXPECT_FALSE(bound.Data().at("dataChanged")) << "a new account binds to the caller's player";
    EXPECT_EQ(bound.Data().at("user").at("id"), first.playerId);
    // The save travels as a string that happens to hold JSON. Its Grade of 7 and PartID of 3 come
    // back at the end of the test as the profile's grade and episode.
    const std::string progress = R"({"Grade":7,"LegendData":{"PartID":3}})";
    ASSERT_EQ(server.Post("/client-custom-data", {{"key", "UserProxy"}, {"value", progress}}, first.token).status, 200);

    const Device second = server.NewDevice("tablet-1");
    const Answer moved = server.SignIn(second, "FACEBOOK", "fb-sandbox-ada");
    ASSERT_EQ(moved.status, 200);
    const auto data = moved.Data();
    // The tablet had a player of its own from activation. Signing in to an account that already
    // has one swaps it for the account's player, and the flag comes with the saves that now apply.
    EXPECT_TRUE(data.at("dataChanged"));
    EXPECT_EQ(data.at("user").at("id"), first.playerId);
    // Dumping the string as JSON quotes and escapes it, so the expected value is a string with
    // JSON text inside and not a nested object.
    EXPECT_EQ(data.at("clientCustomData"), nlohmann::json::parse(R"([{"key":"UserProxy","value":)" + nlohmann::json(progress).dump() + "}]"));
    EXPECT_EQ(server.Get("/client-custom-data?keys=UserProxy", second.token).Data().at(0).at("value"), progress);

    // The first device was told, keeps a working token, and no longer reaches the account's saves.
    const Answer events = server.Get("/events", first.token);
    ASSERT_EQ(events.status, 200);
    ASSERT_EQ(events.Data().size(), 1u);
    EXPECT_EQ(events.Data().at(0).at("type"), "LOGGED_OUT");
    EXPECT_FALSE(events.Data().at(0).at("acked"));
    // The call still succeeds, but the phone's token now leads to a different player, who has no
    // such save; the activation below shows the changed id.
    EXPECT_EQ(server.Get("/client-custom-data?keys=UserProxy", first.token).Data(), nlohmann::json::array());
    EXPECT_NE(server.Activate("phone-1", first.token).Data().at("user").at("id"), first.playerId);
    EXPECT_TRUE(server.Get("/events", second.token).Data().empty());

    const std::string eventId = events.Data().at(0).at("id");
    // Acknowledging another device's event answers false and does not use the event up: the
    // owner's call below still gets true.
    EXPECT_EQ(server.Post("/events/ack?id=" + eventId, nlohmann::json::object(), second.token).Data(), false)
        << "a device acknowledges only its own events";
    EXPECT_EQ(server.Post("/events/ack?id=" + eventId, nlohmann::json::object(), first.token).Data(), true);
    // An acknowledged event stays in the list with its flag turned on.
    EXPECT_TRUE(server.Get("/events", first.token).Data().at(0).at("acked"));

    // The public profile reads the account's user save.
    const auto profile = server.Get("/user/profile?userId=" + first.playerId, second.token).Data();
    EXPECT_EQ(profile.at("grade"), 7);
    EXPECT_EQ(profile.at("episode"), 3);
    // The caller is signed in to this very account, and the profile still leaves the address out.
    EXPECT_FALSE(profile.contains("email"));
}

TEST(ServerAccounts, PlatformTokensAreGoodOnceAndForTheirOwnPlatform) {
    ServerProcess server;
    const Device device = server.NewDevice("phone-1");
    const std::string token = server.PlatformToken("FACEBOOK", "fb-sandbox-ben");
    // This successful login uses the token up, so the identical request after it is refused.
    ASSERT_EQ(server.Post("/login", {{"platform", "FACEBOOK"}, {"token", token}}, device.token).status, 200);
    EXPECT_EQ(server.Post("/login", {{"platform", "FACEBOOK"}, {"token", token}}, device.token).status, 403) << "used twice";

    const std::string apple = server.PlatformToken("APPLE", "apple-sandbox-cleo");
    EXPECT_EQ(server.Post("/login", {{"platform", "FACEBOOK"}, {"token", apple}}, device.token).status, 403);
    // The platform matches here, but the user identifier sent along must also belong to the
    // token's account.
    EXPECT_EQ(server.Post("/login", {{"platform", "APPLE"}, {"token", apple}, {"userIdentifier", "someone-else"}}, device.token).status, 403);
    EXPECT_EQ(server.Post("/login", {{"platform", "APPLE"}, {"token", "made-up"}}, device.token).status, 403);
    // Accounts are looked up within one platform, so a Facebook account asked for under APPLE is
    // not found.
    EXPECT_EQ(server.Post("/sandbox/identity/tokens", {{"platform", "APPLE"}, {"account", "fb-sandbox-ben"}}).status, 404);

    const auto accounts = server.Get("/sandbox/identity/accounts").Data();
    EXPECT_EQ(accounts.at("FACEBOOK").size(), 2u);
    EXPECT_EQ(accounts.at("APPLE").size(), 2u);
}

} // namespace
} // namespace brindle::server::testing
