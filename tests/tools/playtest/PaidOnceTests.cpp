// The kill test's oracle for grants and purchases, over stores written by the real key-value
// store with its commit journal: a grant paid once passes; one paid short, one whose id comes
// back, and a confirmed purchase the game never recorded are each named.
#include "PaidOnce.h"

#include "engine/data/TempFolder.h"

#include "engine/io/KeyValueStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace brindle::test {
namespace {

constexpr const char* kCoinsOwed = R"({"items":[{"id":3,"num":50,"cardType":-1}],"purchase":false,"source":"claim"})";

std::string User(int coins) { return R"({"Items":{"3":)" + std::to_string(coins) + "}}"; }

TEST(PaidOnce, NamesAGrantPaidWrongOrTwiceAndAPurchaseNeverRecorded) {
    struct Case {
        const char* name;
        std::function<void(KeyValueStore&)> play;   // commits after the journal starts
        const char* ledger;                         // the sandbox's ledger, or none
        std::string fault;                          // a part of the failure, or empty to pass
    };
    auto owe = [](KeyValueStore& s) { s.SetText("Grant.1", kCoinsOwed); s.Flush(); };
    const Case kCases[] = {
        {"paid once", [&](KeyValueStore& s) { owe(s); s.Delete("Grant.1"); s.SetText("UserProxy", User(150)); s.Flush(); }, nullptr, ""},
        {"still owed", owe, nullptr, ""},
        {"paid short", [&](KeyValueStore& s) { owe(s); s.Delete("Grant.1"); s.SetText("UserProxy", User(140)); s.Flush(); }, nullptr,
         "raises item 3 by 40, not 50"},
        {"removed unpaid", [&](KeyValueStore& s) { owe(s); s.Delete("Grant.1"); s.Flush(); }, nullptr, "raises item 3 by 0, not 50"},
        {"paid, then owed again",
         [&](KeyValueStore& s) {
             owe(s);
             s.Delete("Grant.1");
             s.SetText("UserProxy", User(150));
             s.Flush();
             owe(s);
         },
         nullptr, "Grant.1 came back"},
        {"purchase recorded", [](KeyValueStore& s) { s.SetText("IapTransactionID", R"(["t1"])"); s.Flush(); },
         R"({"purchases":[{"transactionId":"t1","productId":"coins","confirmed":true}]})", ""},
        {"purchase never recorded", [](KeyValueStore&) {},
         R"({"purchases":[{"transactionId":"t1","productId":"coins","confirmed":true},{"transactionId":"t2","productId":"gems","confirmed":false}]})",
         "purchase t1 (coins), which the game recorded 0 times"},
    };
    for (const Case& c : kCases) {
        TempFolder folder;
        const std::string file = folder.File("settings.db");
        {
            KeyValueStore store;
            ASSERT_TRUE(store.Open(file)) << c.name;
            store.SetText("UserProxy", User(100));
            store.Flush();
            store.JournalCommits();
            c.play(store);
        }
        if (c.ledger) std::ofstream(folder.File("ledger.json")) << c.ledger;
        const std::string fault = PaidOnce(file, folder.File("ledger.json")).Check();
        if (c.fault.empty()) EXPECT_EQ(fault, "") << c.name;
        else EXPECT_NE(fault.find(c.fault), std::string::npos) << c.name << ": " << fault;
    }
}

TEST(PaidOnce, ANoJournalStoreIsNamedAndNoStoreIsNothingToCheck) {
    TempFolder folder;
    EXPECT_EQ(PaidOnce(folder.File("settings.db"), folder.File("ledger.json")).Check(), "");
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(folder.File("settings.db")));
        store.SetText("UserProxy", User(100));
        store.Flush();
    }
    EXPECT_EQ(PaidOnce(folder.File("settings.db"), folder.File("ledger.json")).Check(), "the store keeps no journal of its commits");
}

} // namespace
} // namespace brindle::test
