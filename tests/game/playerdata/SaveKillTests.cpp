#include "PlayerDataFixture.h"

#include "game/playerdata/UserProxy.h"

#include "engine/io/WriteHook.h"

#include <nlohmann/json.hpp>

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

} // namespace brindle::test
