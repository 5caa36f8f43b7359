#include "PlayerDataFixture.h"

#include "game/playerdata/Grants.h"
#include "game/playerdata/UserProxy.h"

#include "engine/core/Log.h"
#include "engine/io/WriteHook.h"

#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

namespace brindle::test {

namespace {
constexpr int kKilled = 77;
constexpr int kCoins = static_cast<int>(ItemType::coin);
constexpr int kGems = static_cast<int>(ItemType::diamond);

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

class PlayerDataGrants : public PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        Http::SetOffline(true);
        Grants::Attach();
        ProxyManager::Instance().InitProxy();
        RunFor(1.0);
        m_coins = user()->ItemCount(kCoins);
    }
    void TearDown() override {
        WriteHook::Set({});
        Http::SetOffline(false);
        PlayerDataTest::TearDown();
    }
    static UserProxy* user() { return ProxyManager::userProxy(); }
    int m_coins = 0;
};

// The claim of a reward: the mark that stops it being offered again (here the raised grade) and
// its owe commit together, and the owe is credited once whichever way the run ends.
TEST_F(PlayerDataGrants, AClaimKilledAnywhereCreditsExactlyOnce) {
    struct Case { const char* name; int killAtCommit; bool exitBeforeSettle; bool owed; };
    const Case kCases[] = {
        {"killed inside the owe's commit", 1, false, false},
        {"killed mid-flight, before the settle", 0, true, true},
        {"killed inside the settle's commit", 2, false, true},
        {"not killed", 0, false, true},
    };
    for (const Case& c : kCases) {
        TempFolder run;
        const std::string file = run.File("settings.db");
        KeyValueStore::Instance().Close();
        const int status = InChild([&] {
            if (!KeyValueStore::Instance().Open(file)) ::_exit(1);
            ProxyManager::Instance().ClearForTests();
            ProxyManager::Instance().InitProxy();
            RunFor(1.0);
            int commits = 0;
            WriteHook::Set([&](WritePoint point, std::string_view) {
                if (point == WritePoint::Commit && ++commits == c.killAtCommit) ::_exit(kKilled);
            });
            user()->SetGrade(7);
            const GrantId id = Grants::Owe({{kCoins, 50}, {kGems, 5}}, "test");
            if (c.exitBeforeSettle) ::_exit(kKilled);
            RunFor(0.5);   // the flight
            Grants::Settle(id);
            ::_exit(0);
        });
        EXPECT_EQ(status, c.killAtCommit || c.exitBeforeSettle ? kKilled : 0) << c.name;

        // The next start settles what is still owed, and a second settle finds nothing.
        ASSERT_TRUE(KeyValueStore::Instance().Open(file)) << c.name;
        ProxyManager::Instance().ClearForTests();
        ProxyManager::Instance().InitProxy();
        Grants::SettleAll();
        EXPECT_EQ(Grants::SettleAll(), 0) << c.name;
        EXPECT_EQ(user()->ItemCount(kCoins), m_coins + (c.owed ? 50 : 0)) << c.name;
        if (c.owed) EXPECT_EQ(user()->Model().Grade, 7) << c.name;
        else EXPECT_NE(user()->Model().Grade, 7) << c.name;
        EXPECT_TRUE(Grants::Owed().empty()) << c.name;
        RunFor(1.0);
        KeyValueStore::Instance().Close();
        ProxyManager::Instance().ClearForTests();
    }
    ASSERT_TRUE(KeyValueStore::Instance().Open(StoreFile()));
}

TEST_F(PlayerDataGrants, AnOweIsSettledOnceAndAmendedOnlyWhileOwed) {
    const GrantId id = Grants::Owe({{kCoins, 10}}, "claim", false, "grade.4");
    EXPECT_FALSE(KeyValueStore::Instance().HasPending());   // committed at once, not after the debounce
    EXPECT_EQ(Grants::OwedWithTag("grade.4"), std::vector<GrantId>{id});
    EXPECT_TRUE(Grants::Amend(id, {{kCoins, 20}}));
    EXPECT_EQ(user()->ItemCount(kCoins), m_coins);

    EXPECT_TRUE(Grants::Settle(id));
    EXPECT_FALSE(Grants::Settle(id));
    EXPECT_FALSE(Grants::Amend(id, {{kCoins, 99}}));
    EXPECT_EQ(user()->ItemCount(kCoins), m_coins + 20);
    // The credit and the removal of the owe are written in the settle's own commit.
    EXPECT_FALSE(KeyValueStore::Instance().HasPending());
    const auto saved = nlohmann::json::parse(KeyValueStore::Instance().GetText("UserProxy", ""));
    EXPECT_EQ(saved["Items"]["3"].get<int>(), m_coins + 20);

    // Ids are never reused, so a late flight's end cannot settle a newer owe.
    EXPECT_GT(Grants::Owe({{kCoins, 1}}), id);
}

TEST_F(PlayerDataGrants, QuitSettlesWhatIsLeftAndAnUnreadableOweIsKeptAside) {
    // Damaged text, and counts that are no whole number of coins (1e300 once credited -2147483648).
    const char* unreadable[] = {"{not json", R"({"items":[{"id":3,"num":1e300}]})", R"({"items":[{"id":3,"num":2.5}]})"};
    for (int i = 0; i < 3; ++i) KeyValueStore::Instance().SetText("Grant." + std::to_string(900 + i), unreadable[i]);
    Grants::Owe({{kCoins, 30}}, "claim");
    const int errors = Log::UnexpectedErrorCount();
    Restart();
    ProxyManager::Instance().InitProxy();
    EXPECT_EQ(Log::UnexpectedErrorCount(), errors + 3);   // each unreadable owe, named by its key
    EXPECT_NE(Log::LastError().find("Grant.90"), std::string::npos);
    Log::ExpectErrors(3);
    EXPECT_EQ(user()->ItemCount(kCoins), m_coins + 30);
    EXPECT_TRUE(Grants::Owed().empty());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(KeyValueStore::Instance().GetText("GrantDamaged." + std::to_string(900 + i), ""), unreadable[i]);
}

TEST(GrantIds, RouteKeysNameOwesByCommaSeparatedIds) {
    EXPECT_EQ(Grants::ParseIds("3, 5,x,0,12"), (std::vector<GrantId>{3, 5, 12}));
    EXPECT_TRUE(Grants::ParseIds("").empty());
}

} // namespace brindle::test
