/*
 * Drives the merge store through MergeProxy, using small hand-built tables and a clock that the
 * tests move themselves. The fixture writes a board file, loads the cell and group rows and sets
 * the time, and only then creates the proxies. A test then marks how far chains have been reached,
 * refreshes a group, and reads back its end time, the claims left or the drawn offer. The asset
 * root and the offline switch outlive a single test, so TearDown sets them again.
 */
#include "../playerdata/PlayerDataFixture.h"

#include "game/core/AssetUtility.h"
#include "game/merge/MergeProxy.h"
#include "game/tables/rows/DRMergeCell.h"

#include "engine/asset/Assets.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

namespace brindle::test {

namespace {

// A "MergeCell" row: chain, level, gem value and production count are what the store reads.
std::string Cell(int id, int group, int level, int gems, int productNum = -1) {
    // Each row ends in a newline, so rows can be joined with + into one table text. The columns
    // are positional: adding or dropping one shifts every value after it.
    return fmt::format("|{}|{}|0|icon|{}|5|1|{}|0|0|True|t|-1|-1|-1|-1|{}|0|0|0|True|False|-1|-1|-1|0|n|0\n", id, group,
                       level, gems, productNum);
}

// An "ItemAd" group row: its refresh interval in minutes and whether it draws its offer.
std::string Group(int id, int interval, bool random) {
    return fmt::format("|{}|n|0|d|0|||-1|-1|0|3|{}||0|0|-1|-1|0|False|-1|{}|0\n", id, interval, random ? "True" : "False");
}

constexpr int kDaily = 9;     // refreshes every 6 hours
constexpr int kHot = 14;      // draws its offer, daily
constexpr int kForever = 15;  // never refreshes
constexpr int kLong = 16;     // every 30 hours
constexpr int64_t kDay = 86400;
// 2026-03-02 00:00 UTC.
constexpr int64_t kMidnight = 1772409600;

void SetClock(int64_t utcSeconds) { Clock::Instance().SetUtcMilliseconds(utcSeconds * 1000); }

} // namespace

// Starts each test on 2 March at 13:05 UTC with no chain reached by the fixture itself; tests that
// need an offer call Reach or ReachAll first.
class MergeStore : public PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        Http::SetOffline(true);
        // A board template of its own, so the save has a record to write.
        m_root = Assets::Instance().PackageRoot();
        // The old root is saved just above, and the new one must be in place before the path is
        // resolved, so that the board file is written under the test's own folder.
        Assets::Instance().SetPackageRoot(m_folder.File("content"));
        const std::string board = Assets::Instance().Resolve(AssetUtility::GetAsset("MergeMap/Merge1.json"));
        // An ofstream does not create missing directories; without this the write would fail
        // silently.
        std::filesystem::create_directories(std::filesystem::path(board).parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, well before InitProxy runs.
        std::ofstream(board) << R"({"Width":2,"height":2,"Element":[600001,600002,600101,600102],"Layer":[0,0,0,0],"LayerIcon":[0,0,0,0]})";
        std::string cells;
        // Chain 1 (reached level 3): three gem-priced levels, a fourth unreached.
        for (int level = 1; level <= 4; ++level) cells += Cell(600000 + level, 1, level, 5 * level);
        // Chain 2 (reached 4): level 1 has no gem price.
        for (int level = 1; level <= 4; ++level) cells += Cell(600100 + level, 2, level, level == 1 ? 0 : 4);
        // Chain 3 reached only level 1: not offered.
        for (int level = 1; level <= 2; ++level) cells += Cell(600200 + level, 3, level, 3);
        // Generator chain 101 reached level 2: its level 1 is a piece that does not produce.
        cells += Cell(610001, 101, 1, 20, 0) + Cell(610002, 101, 2, 30, 0) + Cell(610003, 101, 3, 40, 5);
        LoadRows("MergeCell", cells);
        LoadRows("ItemAd", Group(kDaily, 360, false) + Group(kHot, 1440, true) + Group(kForever, 0, false) + Group(kLong, 1800, false));
        // 13:05 lies between two steps of the six-hour grid (12:00 and 18:00), so the daily
        // group's first end is 18:00 and not a time counted from now.
        SetClock(kMidnight + 13 * 3600 + 5 * 60);
        ProxyManager::Instance().InitProxy();
    }
    void TearDown() override {
        Assets::Instance().SetPackageRoot(m_root);
        Http::SetOffline(false);
        PlayerDataTest::TearDown();
    }
    std::string m_root;
    static MergeProxy& merge() { return *ProxyManager::Merge(); }
    // The map is keyed by the chain number as text, hence the conversion.
    static void Reach(int chain, int level) { merge().Model().CurMaxLvMap.Set(std::to_string(chain), level); }
    // Leaves exactly six gem-priced items on offer: levels 1 to 3 of chain 1 and levels 2 to 4 of
    // chain 2. Chain 101 at level 2 adds its level 1 cell, 610001, as the possible piece.
    void ReachAll() {
        Reach(1, 3);
        Reach(2, 4);
        Reach(3, 1);
        Reach(101, 2);
    }
};

TEST_F(MergeStore, AGroupRenewsOnItsGridFromMidnightAndItsClaimsStartAgain) {
    merge().CheckAndRefreshMergeStoreGroup(kDaily, false);
    EXPECT_EQ(merge().GetMergeStoreGroupData(kDaily).endTime, kMidnight + 18 * 3600);
    merge().AddMergeStoreItemClaimTimes(kDaily, 8, 2);
    // The last argument is the item's limit: 3 allowed less 2 claimed leaves 1. Item 7 of the same
    // group keeps all 3, as claims are counted per item.
    EXPECT_EQ(merge().GetMergeStoreItemLeftTimes(kDaily, 8, 3), 1);
    EXPECT_EQ(merge().GetMergeStoreItemLeftTimes(kDaily, 7, 3), 3);

    SetClock(kMidnight + 18 * 3600);
    merge().CheckAndRefreshMergeStoreGroup(kDaily, false);
    EXPECT_EQ(merge().GetMergeStoreItemLeftTimes(kDaily, 8, 3), 1) << "not due at the end's own second";

    // Renewal needs the clock to be strictly past the end. One second later the claims are dropped
    // and the end moves one step on, from 18:00 to 24:00.
    SetClock(kMidnight + 18 * 3600 + 1);
    merge().CheckAndRefreshMergeStoreGroup(kDaily, false);
    EXPECT_EQ(merge().GetMergeStoreItemLeftTimes(kDaily, 8, 3), 3);
    EXPECT_EQ(merge().GetMergeStoreGroupData(kDaily).endTime, kMidnight + kDay);
}

TEST_F(MergeStore, ClaimsSurviveARestartAndAGroupWithoutIntervalNeverRenews) {
    merge().AddMergeStoreItemClaimTimes(kForever, 30, 1);
    merge().AddMergeStoreItemClaimTimes(kDaily, 8, 1);
    RunFor(1.0);
    Restart();
    // The clock jumps before the proxies are created again, so the daily group's saved end is
    // already long past when its data is loaded.
    SetClock(kMidnight + 20 * kDay);
    ProxyManager::Instance().InitProxy();
    merge().CheckAndRefreshMergeStoreGroup(kForever, true);
    EXPECT_EQ(merge().GetMergeStoreItemLeftTimes(kForever, 30, 2), 1);
    // Reading the claims left does not renew a group: 3 less the saved claim is still 2, and only
    // the refresh below brings it back to 3.
    EXPECT_EQ(merge().GetMergeStoreItemLeftTimes(kDaily, 8, 3), 2) << "kept until asked";
    merge().CheckAndRefreshMergeStoreGroup(kDaily, false);
    EXPECT_EQ(merge().GetMergeStoreItemLeftTimes(kDaily, 8, 3), 3);
}

// The claim comes before any refresh has given the group an end time. The first refresh must set
// that up without counting the group as expired, so 1 allowed less 1 claimed stays 0.
TEST_F(MergeStore, AClaimOnAGroupNeverSeenIsNotWipedByItsFirstRefresh) {
    merge().AddMergeStoreItemClaimTimes(kDaily, 8, 1);
    merge().CheckAndRefreshMergeStoreGroup(kDaily, false);
    EXPECT_EQ(merge().GetMergeStoreItemLeftTimes(kDaily, 8, 1), 0);
}

TEST_F(MergeStore, TheTimeLeftCountsTotalHoursAndADueGroupRenewsFirst) {
    struct Case {
        int64_t now;
        const char* text;
    } const kCases[] = {
        {kMidnight + 18 * 3600 - 3723, "01:02:03"},
        {kMidnight + 18 * 3600, "00:00:00"},
        {kMidnight + 18 * 3600 + 1, "05:59:59"},
    };
    merge().CheckAndRefreshMergeStoreGroup(kDaily, false);
    for (const Case& c : kCases) {
        SetClock(c.now);
        EXPECT_EQ(merge().GetMergeStoreGroupRefreshTime(kDaily), c.text);
    }
    // The grid starts at midnight of the current day: one second into 3 March, a 30-hour step has
    // 29:59:59 left. Hours are not wrapped at 24.
    SetClock(kMidnight + kDay + 1);
    EXPECT_EQ(merge().GetMergeStoreGroupRefreshTime(kLong), "29:59:59");
}

TEST_F(MergeStore, TheHotSaleOffersSixReachedGemItemsWithAPieceOnlyLast) {
    EXPECT_FALSE(merge().CheckMergeItems4StoreHotSale());
    ReachAll();
    std::vector<int> valid;
    for (const auto& row : merge().GetValidMergeItemList()) valid.push_back(row->Id());
    EXPECT_EQ(valid, (std::vector<int>{600001, 600002, 600003, 600102, 600103, 600104}));
    EXPECT_TRUE(merge().CheckMergeItems4StoreHotSale());
    merge().Model().CurMaxLvMap.Clear();
    EXPECT_TRUE(merge().CheckMergeItems4StoreHotSale()) << "latched for the run";
    // The map was emptied to test the latch, and the draws below need the reached levels again.
    ReachAll();

    int withPiece = 0;
    // The offer is random, so it is drawn many times: the rules inside the loop must hold for
    // every draw, while the piece only has to turn up in some.
    for (int draw = 0; draw < 40; ++draw) {
        merge().CheckAndRefreshMergeStoreGroup(kHot, true);
        const std::vector<int> offer = merge().GetMergeStoreGroupItemList(kHot);
        ASSERT_EQ(offer.size(), 6u);
        const bool piece = offer.back() == 610001;
        withPiece += piece ? 1 : 0;
        // Skips the last entry only when it is the piece: with 6 entries the loop checks indexes 0
        // to 4 then, and 0 to 5 otherwise. A piece in any earlier place fails, as it is not in the
        // valid list.
        for (std::size_t i = 0; i + 1 < offer.size() + (piece ? 0 : 1); ++i)
            EXPECT_NE(std::find(valid.begin(), valid.end(), offer[i]), valid.end()) << offer[i];
        EXPECT_EQ(std::set<int>(offer.begin(), offer.end()).size(), offer.size()) << "no item twice";
    }
    EXPECT_GT(withPiece, 0);
    EXPECT_LT(withPiece, 40);
}

TEST_F(MergeStore, TooFewReachedItemsOfferOnlyThePieceOrNothingAndAPlainGroupDrawsNone) {
    // Chain 1 alone gives three gem items, short of the six an offer takes, so none of them may
    // appear.
    Reach(1, 3);
    Reach(101, 2);
    for (int draw = 0; draw < 10; ++draw) {
        merge().CheckAndRefreshMergeStoreGroup(kHot, true);
        const std::vector<int> offer = merge().GetMergeStoreGroupItemList(kHot);
        EXPECT_TRUE(offer.empty() || offer == std::vector<int>{610001});
    }
    EXPECT_TRUE(merge().GetMergeStoreGroupItemList(kDaily).empty());
}

} // namespace brindle::test
