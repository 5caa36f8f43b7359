// Start points: a run's saves are compared with the kept ones without touching the kept folder
// (reading a store in place would leave its -shm and -wal beside it), a difference is named, and
// the billing sandbox's ledger travels with a start point.
#include "Fixture.h"

#include "engine/data/TempFolder.h"

#include "engine/io/KeyValueStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace brindle::test {
namespace {

namespace fs = std::filesystem;

void WriteStore(const std::string& folder, const std::string& coins) {
    fs::create_directories(folder);
    KeyValueStore store;
    ASSERT_TRUE(store.Open(folder + "/settings.db"));
    store.SetText("UserProxy", R"({"Items":{"3":)" + coins + "}}");
    store.Flush();
}

std::set<std::string> FilesBelow(const std::string& folder) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) files.insert(fs::relative(entry.path(), folder).string());
    return files;
}

TEST(Fixture, ComparingReadsTheKeptStoreWithoutLeavingFilesBesideItAndNamesADifference) {
    TempFolder folder;
    const std::string kept = folder.File("saves/home"), run = folder.File("run");
    const FixtureState state{1767603600000, "", 0, "fixture-home.play"};
    WriteStore(run, "100");
    ASSERT_EQ(Fixture::Write(kept, run, "", state), "");
    const std::set<std::string> keptFiles = FilesBelow(kept);
    ASSERT_TRUE(keptFiles.contains("data/settings.db"));

    EXPECT_EQ(Fixture::Compare(kept, run, "", state), "");
    EXPECT_EQ(FilesBelow(kept), keptFiles);

    fs::remove_all(run);
    WriteStore(run, "150");
    const std::string why = Fixture::Compare(kept, run, "", state);
    EXPECT_NE(why.find("\"UserProxy\" differs"), std::string::npos) << why;
    EXPECT_EQ(FilesBelow(kept), keptFiles);
}

// The billing sandbox keeps the store account beside the data folder. A start point without it
// would let the next run's store hand out again the transaction ids the saves already record, and
// the game would take a new purchase for one granted before.
TEST(Fixture, AStartPointCarriesTheBillingLedgerBesideTheDataFolder) {
    TempFolder folder;
    const std::string kept = folder.File("saves/shop"), run = folder.File("run/data"), next = folder.File("next/data");
    WriteStore(run, "100");
    fs::create_directories(folder.File("run/billing"));
    std::ofstream(folder.File("run/billing/billing-sandbox.json")) << R"({"purchases":[{"transactionId":"SBX-1"}]})";
    ASSERT_EQ(Fixture::Write(kept, run, "", FixtureState{1767603600000, "", 0, "shop.play"}), "");
    EXPECT_TRUE(fs::exists(kept + "/billing/billing-sandbox.json"));

    FixtureState loaded;
    ASSERT_EQ(Fixture::Load(kept, next, "", loaded), "");
    std::ifstream ledger(folder.File("next/billing/billing-sandbox.json"));
    const std::string text((std::istreambuf_iterator<char>(ledger)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("SBX-1"), std::string::npos);
}

} // namespace
} // namespace brindle::test
