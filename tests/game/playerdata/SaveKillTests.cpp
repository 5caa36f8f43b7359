#include "PlayerDataFixture.h"

#include "game/liveops/ActivityProxy.h"
#include "game/playerdata/UserProxy.h"

#include "engine/io/WriteHook.h"

#include <nlohmann/json.hpp>

#include <set>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace brindle::test {

namespace {
constexpr int kKilled = 77;

template <class F> int InChild(F&& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        body();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace

class PlayerDataKill : public PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        Http::SetOffline(true);
    }
    void TearDown() override {
        Http::SetOffline(false);
        PlayerDataTest::TearDown();
    }
};

// A grant is written as one commit of the save text and its unsent mark: a kill anywhere inside
// it leaves the old text without a mark, or the new text with one.
TEST_F(PlayerDataKill, AKillInsideTheCommitLeavesTheSaveWhollyOldOrWhollyNew) {
    struct Case { const char* name; WritePoint point; const char* key; bool expectNew; };
    const Case kCases[] = {
        {"killed writing the save", WritePoint::Write, "UserProxy", false},
        {"killed writing its mark", WritePoint::Write, "SaveUnsent.UserProxy", false},
        {"killed before COMMIT", WritePoint::Commit, "", false},
        {"not killed", WritePoint::Commit, "never", true},
    };
    for (const Case& c : kCases) {
        TempFolder run;
        const std::string file = run.File("settings.db");
        KeyValueStore::Instance().Close();
        const int status = InChild([&] {
            if (!KeyValueStore::Instance().Open(file)) ::_exit(1);
            ProxyManager::Instance().InitProxy();
            RunFor(1.0);
            // The first run's save reached the server: the old state is 100 coins, unmarked.
            KeyValueStore::Instance().Delete("SaveUnsent.UserProxy");
            if (!KeyValueStore::Instance().Flush()) ::_exit(2);
            WriteHook::Set([&](WritePoint point, std::string_view name) {
                const bool hit = point == c.point && (point == WritePoint::Commit ? std::string_view(c.key).empty() : name == c.key);
                if (hit) ::_exit(kKilled);
            });
            ProxyManager::userProxy()->AddItem(3, 50);
            RunFor(BaseProxy::SAVE_WAIT_TIME + 0.05);
            ::_exit(0);
        });
        EXPECT_EQ(status, c.expectNew ? 0 : kKilled) << c.name;

        ASSERT_TRUE(KeyValueStore::Instance().Open(file)) << c.name;
        const auto saved = nlohmann::json::parse(KeyValueStore::Instance().GetText("UserProxy", ""), nullptr, false);
        ASSERT_TRUE(saved.is_object()) << c.name;
        EXPECT_EQ(saved["Items"]["3"].get<int>(), c.expectNew ? 150 : 100) << c.name;
        EXPECT_EQ(ProxyManager::IsUnsent("UserProxy"), c.expectNew) << c.name;
        KeyValueStore::Instance().Close();
    }
    ASSERT_TRUE(KeyValueStore::Instance().Open(StoreFile()));
}

// Saves that come due in the same frame (the coins of an order and the flag it raised) commit
// together, and their uploads leave only after that commit: a kill at it leaves both saves old
// with nothing sent, and without a kill one commit holds both new texts.
TEST_F(PlayerDataKill, SavesDueInOneFrameCommitTogetherAndAKillThereLeavesThemAllOld) {
    constexpr int kSplit = 3, kSentEarly = 4;
    for (const bool killed : {true, false}) {
        TempFolder run;
        const std::string file = run.File("settings.db");
        KeyValueStore::Instance().Close();
        const int status = InChild([&] {
            if (!KeyValueStore::Instance().Open(file)) ::_exit(1);
            ProxyManager::Instance().InitProxy();
            RunFor(1.0);
            if (!KeyValueStore::Instance().Flush()) ::_exit(2);
            const int callsBefore = RequestManager::PendingCount();
            // The keys each commit wrote, the last one still open.
            std::vector<std::set<std::string>> commits(1);
            WriteHook::Set([&](WritePoint point, std::string_view name) {
                if (point == WritePoint::Write) {
                    commits.back().insert(std::string(name));
                    return;
                }
                if (commits.back().contains("UserProxy") || commits.back().contains("ActivityProxy")) {
                    if (RequestManager::PendingCount() != callsBefore) ::_exit(kSentEarly);
                    if (killed) ::_exit(kKilled);
                }
                commits.emplace_back();
            });
            ProxyManager::userProxy()->AddItem(3, 50);
            ProxyManager::activity()->SetFlipGuide();
            RunFor(BaseProxy::SAVE_WAIT_TIME + 0.05);
            int carrying = 0;
            for (const auto& keys : commits)
                if (keys.contains("UserProxy") || keys.contains("ActivityProxy"))
                    carrying += keys.contains("UserProxy") && keys.contains("ActivityProxy") ? 1 : kSplit;
            ::_exit(carrying == 1 ? 0 : kSplit);
        });
        EXPECT_EQ(status, killed ? kKilled : 0) << (killed ? "killed" : "not killed");

        ASSERT_TRUE(KeyValueStore::Instance().Open(file));
        const auto user = nlohmann::json::parse(KeyValueStore::Instance().GetText("UserProxy", ""), nullptr, false);
        const auto activity = nlohmann::json::parse(KeyValueStore::Instance().GetText("ActivityProxy", "{}"), nullptr, false);
        ASSERT_TRUE(user.is_object() && activity.is_object());
        EXPECT_EQ(user["Items"]["3"].get<int>(), killed ? 100 : 150);
        EXPECT_EQ(activity.value("FlipGuide", false), !killed);
        KeyValueStore::Instance().Close();
    }
    ASSERT_TRUE(KeyValueStore::Instance().Open(StoreFile()));
}

} // namespace brindle::test
