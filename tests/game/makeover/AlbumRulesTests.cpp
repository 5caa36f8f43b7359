/*
 * Checks when outfit sets and albums count as complete, which set an album opens at, and which
 * piece a random draw hands out, all on a small fixed catalogue. SetUp loads the rows and then
 * starts the proxies and the static data. The tests write owned and new pieces straight into the
 * user model and ask ChangeAlbumUtils for the outcome. The draw tests also follow a counter held
 * by the common proxy, which carries over from one draw to the next, so the order of draws within
 * a test matters.
 */
#include "../playerdata/PlayerDataFixture.h"

#include "game/makeover/albums/ChangeAlbumUtils.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/StaticDataManager.h"
#include "game/tables/rows/DRChangeAlbums.h"
#include "game/tables/rows/DRChangeSets.h"
#include "game/tables/rows/DRSkinInfo.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace brindle::test {

namespace {

// An outfit piece of a set; make-up or not; every other column empty.
std::string Skin(int id, int set, bool makeup = false) {
    // 33 cells are the leading row mark plus 32 columns, so column n sits at cells[n]. Skin(11, 1)
    // starts as r|11|6001|1|False|Top.
    std::vector<std::string> cells(33, "");
    cells[0] = "r";
    cells[1] = std::to_string(id);
    cells[2] = "6001";
    cells[3] = std::to_string(set);
    cells[4] = makeup ? "True" : "False";
    cells[5] = "Top";
    cells[10] = "False";
    cells[14] = "False";
    cells[15] = "-1";
    cells[18] = cells[19] = "0";
    return fmt::format("{}\n", fmt::join(cells, "|"));
}

// Sets 1 and 2 form album 1; set 3 (make-up only) and set 4 (no pieces) form album 2; set 5
// (hero 6102, grade 2) stands alone in album 3.
constexpr const char* kSets = "r|1|6101|a|0|0|3,10\nr|2|6101|b|0|0|3,10\nr|3|6101|c|0|1|3,10\nr|4|6101|d|0|0|3,10\nr|5|6102|e|0|2|3,10\n";
constexpr const char* kAlbums = "r|1|one|0|1,2|||3,50|208\nr|2|two|0|3,4|||3,50|218\nr|3|three|0|5|||3,50|228\n";

} // namespace

// A piece is either owned and already seen (DoneExSkins) or collected but still new
// (PendingExSkins), and the rules treat the two differently. Own and Pending append without
// looking for duplicates.
class AlbumRules : public PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        // The switch is static and outlives the fixture object, so TearDown has to turn it back.
        Http::SetOffline(true);
        // Piece ids begin with the number of their set. Piece 1001 belongs to set 0, which has no
        // row in kSets, so it is part of no album; the draws fall back to it.
        LoadRows("SkinInfo", Skin(1001, 0) + Skin(11, 1) + Skin(12, 1) + Skin(13, 1, true) + Skin(21, 2) + Skin(22, 2) +
                                 Skin(31, 3, true) + Skin(51, 5) + Skin(52, 5));
        LoadRows("ChangeSets", kSets);
        LoadRows("ChangeAlbums", kAlbums);
        ProxyManager::Instance().InitProxy();
        // Comes after the rows are loaded, because it is handed the tables they went into.
        StaticDataManager::Instance().Init(DataTables::Main(), 150, "org.brindle.game");
    }
    void TearDown() override {
        Http::SetOffline(false);
        PlayerDataTest::TearDown();
    }
    static UserProxy& user() { return *ProxyManager::userProxy(); }
    static void Own(std::initializer_list<int> ids) {
        for (int id : ids) user().Model().DoneExSkins.push_back(id);
    }
    static void Pending(std::initializer_list<int> ids) {
        for (int id : ids) user().Model().PendingExSkins.push_back(id);
    }
    // Gives the user an entry for a hero with default data. Set 5 belongs to hero 6102 and can be
    // drawn only once that hero has a look.
    static void Look(int heroId) { user().AddHeroData(heroId, HeroModel{}); }
    // Makes a real draw, so it can move the draw counter, but it does not give the piece to the
    // user: a test that wants the next piece has to add this one itself. No piece at all comes
    // back as 0, which matches no id.
    static int Drawn(ChangeSetGrade grade = ChangeSetGrade::normal) {
        const auto skin = ChangeAlbumUtils::GetRandomSkin(grade, nullptr);
        return skin ? skin->Id() : 0;
    }
};

TEST_F(AlbumRules, CompletionCountsPendingPiecesOnlyWhereAskedAndSkipsMakeupWhenAsked) {
    // In the last row piece 12 is still new. Set 1 needs 11 and 12 once make-up is skipped, so it
    // is done only when new pieces count, and album 1 follows it because 21 and 22 are owned.
    struct Case {
        const char* name;
        std::vector<int> owned, pending;
        bool setDone, setDoneWithPending, albumCompleted, albumCollectedAll;
    };
    const Case cases[] = {
        {"nothing owned", {}, {}, false, false, false, false},
        {"set 1 but its lipstick", {11, 12}, {}, true, true, false, false},
        {"album by pieces already seen", {11, 12, 21, 22}, {}, true, true, true, true},
        {"last piece still new", {11, 21, 22}, {12}, false, true, false, true},
    };
    for (const Case& c : cases) {
        // Whole lists are assigned, so a case replaces the pieces of the one before instead of
        // adding to them.
        user().Model().DoneExSkins = c.owned;
        user().Model().PendingExSkins = c.pending;
        EXPECT_EQ(ChangeAlbumUtils::HasChangeSetCompleted(1, true, false), c.setDone) << c.name;
        EXPECT_EQ(ChangeAlbumUtils::HasChangeSetCompleted(1, true, true), c.setDoneWithPending) << c.name;
        EXPECT_EQ(ChangeAlbumUtils::HasAlbumCompleted(1, true), c.albumCompleted) << c.name;
        EXPECT_EQ(ChangeAlbumUtils::HasAlbumCollectedAll(1, true), c.albumCollectedAll) << c.name;
    }
    // With make-up counted the lipstick is missing; a make-up-only set is complete without it,
    // and a set with no pieces never is, so its album never completes.
    EXPECT_FALSE(ChangeAlbumUtils::HasChangeSetCompleted(1, false, true));
    // The last case's pieces are still in the model, but none of them belongs to set 3 or 4.
    EXPECT_TRUE(ChangeAlbumUtils::HasChangeSetCompleted(3, true, false));
    EXPECT_FALSE(ChangeAlbumUtils::HasChangeSetCompleted(4, true, true));
    EXPECT_FALSE(ChangeAlbumUtils::HasAlbumCollectedAll(2, true));
}

TEST_F(AlbumRules, TheDialogOpensAtACompletedUnclaimedSetBeforeOneWithNewPieces) {
    Own({21, 22});
    Pending({11});
    auto targets = ChangeAlbumUtils::GetAlbumTargetChangeSet(1, true);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets.front()->Id(), 2);
    ChangeAlbumUtils::AddRewardChangeSet(2);
    // The second call must leave a single entry in RwChangeSets.
    ChangeAlbumUtils::AddRewardChangeSet(2);
    EXPECT_EQ(user().Model().RwChangeSets, std::vector<int>{2});
    targets = ChangeAlbumUtils::GetAlbumTargetChangeSet(1, true);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets.front()->Id(), 1);
    EXPECT_EQ(ChangeAlbumUtils::GetAlbumPendingExSkins(1).size(), 1u);
    // Set 2 is claimed by now and set 1 still lacks piece 12, so no finished set is waiting.
    EXPECT_FALSE(ChangeAlbumUtils::HasAlbumCompletedChangeSetWithoutRewarded(1, true));
}

TEST_F(AlbumRules, EarlySetsAreHandedOutFirstAndLeaveTheDrawCounterAlone) {
    EXPECT_EQ(Drawn(), 11);
    Pending({11});
    EXPECT_EQ(Drawn(), 12);
    Pending({12});
    EXPECT_EQ(Drawn(), 21);   // the lipstick is make-up: never drawn
    const std::vector<ItemData> exclude = {ItemData(21, 1), ItemData(22, 1)};
    // With 21 and 22 both excluded the early sets have nothing left to give, so this is the first
    // draw that goes past them.
    EXPECT_EQ(ChangeAlbumUtils::GetRandomSkin(ChangeSetGrade::normal, &exclude)->Id(), 1001);
    // The three early draws left the counter at 0; the draw of 1001 alone raised it to 1.
    EXPECT_EQ(ProxyManager::common()->GetDrawSkinCnt(), 1);
}

TEST_F(AlbumRules, TheFourthRandomDrawIsGuaranteedWhenNoAlbumIsFullyCollected) {
    Own({11, 12, 21, 22});   // the early sets are used up
    Look(6102);
    EXPECT_EQ(ChangeAlbumUtils::GetDrawSkinCntTarget(), 3);
    // None of these draws is added to the user, so 51 and 52 both stay unowned. The counter
    // reaches the target of 3, which makes the next draw the guaranteed one.
    for (int expected = 1; expected <= 3; ++expected) {
        const int drawn = Drawn(ChangeSetGrade::epic);
        EXPECT_TRUE(drawn == 51 || drawn == 52) << drawn;   // set 5 is the only epic set with a look
        EXPECT_EQ(ProxyManager::common()->GetDrawSkinCnt(), expected);
    }
    // The guaranteed draw gives an unowned piece of an album in order and resets the counter.
    EXPECT_EQ(Drawn(ChangeSetGrade::normal), 51);
    EXPECT_EQ(ProxyManager::common()->GetDrawSkinCnt(), 0);
    // With nothing left to give it falls back to piece 1001 and still resets.
    Own({51, 52});
    // Brings the counter back up to 3; the pieces drawn on the way do not matter.
    for (int i = 0; i < 3; ++i) Drawn(ChangeSetGrade::normal);
    EXPECT_EQ(ProxyManager::common()->GetDrawSkinCnt(), 3);
    EXPECT_EQ(Drawn(ChangeSetGrade::normal), 1001);
    EXPECT_EQ(ProxyManager::common()->GetDrawSkinCnt(), 0);
}

TEST_F(AlbumRules, AClaimedAlbumCountsForTheDrawTargetOnlyWhenCollected) {
    Own({11, 12, 21, 22});
    Pending({51, 52});
    // Album 1 is owned outright and album 3 is complete through its new pieces 51 and 52. Album 2
    // cannot count, because set 4 has no pieces.
    EXPECT_EQ(ChangeAlbumUtils::GetAlbumNumCollectedAll(), 2);   // new pieces count as collected
    ChangeAlbumUtils::AddRewardAlbum(1);
    EXPECT_TRUE(ChangeAlbumUtils::HasAlbumRewarded(1));
    ChangeAlbumUtils::RemoveRewardAlbum(1);
    EXPECT_FALSE(ChangeAlbumUtils::HasAlbumRewarded(1));
    // Both pieces of album 3 are new, so the first flag decides between none and two.
    EXPECT_EQ(ChangeAlbumUtils::GetAlbumUnlockSkin(*DataTables::Main().GetDataRow<DRChangeAlbums>(3), false, true).size(), 0u);
    EXPECT_EQ(ChangeAlbumUtils::GetAlbumUnlockSkin(*DataTables::Main().GetDataRow<DRChangeAlbums>(3), true, true).size(), 2u);
}

} // namespace brindle::test
