// The game pass on offer: the first scheduled pass whose window holds the time and that the player
// has not finished, and the status calls that move a player on to the next pass.
#include "ServerProcess.h"

#include <gtest/gtest.h>

namespace brindle::server::testing {
namespace {

// The defaults schedule passes 24 and 25 from 2026-01-01 to 2028-01-01.
constexpr int64_t kIn2026 = 1767600000;   // 2026-01-05
constexpr int64_t kIn2025 = 1735689600;   // 2025-01-01, before both windows

int Ongoing(const ServerProcess& server, const std::string& token, const std::string& query = {}) {
    const Answer answer = server.Get("/activities/game-pass" + query, token);
    EXPECT_EQ(answer.status, 200) << answer.body;
    return answer.status == 200 ? answer.Data().at("ongoingActivityID").get<int>() : -1;
}

TEST(ServerGamePass, FinishingAPassOffersTheNextOneForThatPlayerOnly) {
    ServerProcess server;
    const Device first = server.NewDevice("phone-1");
    const Device second = server.NewDevice("phone-2");
    const std::string at2026 = "?timeInSeconds=" + std::to_string(kIn2026);
    EXPECT_EQ(Ongoing(server, first.token, at2026), 24);
    EXPECT_EQ(Ongoing(server, first.token, "?timeInSeconds=" + std::to_string(kIn2025)), 0) << "outside every window";

    const struct {
        const char* status;
        int answered;
        int ongoingAfter;
    } kSteps[] = {
        {"STARTED", 24, 24},
        {"FINISHED", 25, 25},
        {"STARTED", 24, 25},   // a finished pass does not come back by a late STARTED
    };
    for (const auto& step : kSteps) {
        const Answer answer =
            server.Post(std::string("/activities/game-pass/status?activityID=24&status=") + step.status, nlohmann::json::object(), first.token);
        ASSERT_EQ(answer.status, 200) << step.status;
        // The answer's data is shaped like the envelope itself.
        const nlohmann::json inner = answer.Data();
        EXPECT_EQ(inner.at("code"), 0);
        EXPECT_EQ(inner.at("data").at("ongoingActivityID"), step.answered) << step.status;
        EXPECT_EQ(Ongoing(server, first.token), step.ongoingAfter) << step.status;
    }
    EXPECT_EQ(Ongoing(server, second.token), 24) << "another player's finish changes nothing for this one";

    ASSERT_EQ(server.Post("/activities/game-pass/status?activityID=25&status=FINISHED", nlohmann::json::object(), first.token).status, 200);
    EXPECT_EQ(Ongoing(server, first.token), 0) << "every pass finished";

    for (const char* bad : {"?activityID=24&status=DONE", "?activityID=x&status=STARTED", "?activityID=0&status=STARTED"})
        EXPECT_EQ(server.Post(std::string("/activities/game-pass/status") + bad, nlohmann::json::object(), first.token).status, 400) << bad;
    EXPECT_EQ(server.Get("/activities/game-pass?timeInSeconds=soon", first.token).status, 400);
}

TEST(ServerGamePass, TheClockSwitchMovesTheTimeThePassIsChosenBy) {
    ServerProcess server;
    const Device device = server.NewDevice("phone-1");
    // Two years on, past both windows.
    ASSERT_EQ(server.Switch({{"clock", 2 * 366 * 86400}}).status, 200);
    EXPECT_EQ(Ongoing(server, device.token), 0);
    ASSERT_EQ(server.Switch({{"clock", 0}}).status, 200);
    EXPECT_EQ(Ongoing(server, device.token), 24);
}

} // namespace
} // namespace brindle::server::testing
