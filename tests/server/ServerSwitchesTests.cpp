// The failure switches, set through the control listener.
#include "ServerProcess.h"

#include <gtest/gtest.h>

#include <chrono>

namespace brindle::server::testing {
namespace {

// Turns failure switches on and off while the server runs and checks what game calls then get
// back. A switch stays as set until a later call changes it, so tests clear one before relying on
// normal answers. Status 0 stands for no HTTP answer, and the saves ledger tells whether a write
// happened whatever the caller saw. This save is the write that several tests share.
const nlohmann::json kSave = {{"key", "UserProxy"}, {"value", R"({"Items":{"3":1}})"}};

TEST(ServerSwitches, RefusalSwitchesRefuseGameCallsOnly) {
    ServerProcess server;
    const Device device = server.NewDevice("phone-1");

    ASSERT_EQ(server.Switch({{"403", true}}).status, 200);
    EXPECT_EQ(server.Activate("phone-2").status, 403);
    EXPECT_EQ(server.Get("/events", device.token).status, 403);
    EXPECT_EQ(server.Get("/privacy").status, 200) << "pages are not game calls";
    EXPECT_EQ(server.Get("/sandbox/identity/accounts").status, 200) << "nor is the identity service";
    // One call can change several switches: this clears the refusal and starts failing a list of
    // paths. An empty list ends that later.
    ASSERT_EQ(server.Switch({{"403", false}, {"fail", {"/client-custom-data"}}}).status, 200);

    EXPECT_EQ(server.Post("/client-custom-data", kSave, device.token).status, 500);
    EXPECT_TRUE(server.Ledger("saves").empty()) << "a failed path writes nothing";
    EXPECT_EQ(server.Get("/events", device.token).status, 200) << "other paths still work";
    ASSERT_EQ(server.Switch({{"fail", nlohmann::json::array()}}).status, 200);
    EXPECT_EQ(server.Post("/client-custom-data", kSave, device.token).status, 200);

    // A value of the wrong type and an unknown switch name are both refused.
    EXPECT_EQ(server.Switch({{"403", "yes"}}).status, 400);
    EXPECT_EQ(server.Switch({{"loud", true}}).status, 400);
}

TEST(ServerSwitches, OfflineClosesTheListenerAndComesBackOnTheSamePort) {
    ServerProcess server;
    const Device device = server.NewDevice("phone-1");
    ASSERT_EQ(server.Switch({{"offline", true}}).status, 200);
    EXPECT_EQ(server.Get("/events", device.token).status, 0) << "no HTTP answer at all";
    EXPECT_EQ(server.Get("/privacy").status, 0);
    // Switches go through the control listener, which still answers while the game's listener is
    // closed. The token issued before the break keeps working after it.
    ASSERT_EQ(server.Switch({{"offline", false}}).status, 200);
    EXPECT_EQ(server.Get("/events", device.token).status, 200);
}

TEST(ServerSwitches, SlowAndBadEnvelopeAnswersCommitTheirWriteFirst) {
    ServerProcess server;
    const Device device = server.NewDevice("phone-1");

    // The caller gives up after 1 s while the answer waits 3 s: the save is already kept.
    ASSERT_EQ(server.Switch({{"slow", 3}}).status, 200);
    EXPECT_EQ(server.Post("/client-custom-data", kSave, device.token, 1).status, 0);
    // Read right after the caller's timeout, while the answer is still being held back, so the row
    // must have been written before the wait.
    EXPECT_EQ(server.Ledger("saves").size(), 1u);
    ASSERT_EQ(server.Switch({{"slow", 0}, {"bad-envelope", true}}).status, 200);

    // A different key is used on purpose: saving UserProxy again would replace its row and leave
    // the count at 1, hiding whether this write was kept.
    const Answer damaged = server.Post("/client-custom-data", {{"key", "MergeProxy"}, {"value", "{}"}}, device.token);
    EXPECT_EQ(damaged.status, 200);
    // The status still says 200; only the body fails to parse as JSON.
    EXPECT_TRUE(damaged.Envelope().is_discarded()) << damaged.body;
    EXPECT_EQ(server.Ledger("saves").size(), 2u);
}

TEST(ServerSwitches, ClockAndWhitelistChangeWhatTheServerSays) {
    ServerProcess server;
    const Device device = server.NewDevice("phone-1");
    // The clock switch takes seconds and the timestamp is in milliseconds, so 3600 becomes
    // 3,600,000.
    constexpr std::int64_t kHourMs = 3600 * 1000;
    ASSERT_EQ(server.Switch({{"clock", 3600}, {"whitelist", true}}).status, 200);

    // Taken before the request, so the time the request needs adds to the difference. A minute
    // either way absorbs that.
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const Answer time = server.Get("/universal/server/time", device.token);
    const std::int64_t ahead = time.Data().at("timestamp").get<std::int64_t>() - now;
    EXPECT_GT(ahead, kHourMs - 60000);
    EXPECT_LT(ahead, kHourMs + 60000);
    // The envelope carries the shifted time as well, but in seconds, hence the factor of 1000.
    EXPECT_NEAR(time.Envelope().at("time_unix").get<double>() * 1000.0, static_cast<double>(now + kHourMs), 60000.0);
    EXPECT_EQ(server.Activate("phone-1", device.token).Data().at("user").at("whitelist"), true);
}

} // namespace
} // namespace brindle::server::testing
