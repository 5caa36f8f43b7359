// Badges: keys, replacement, the home gate, the entrance rules, and a pass that survives views
// changing the registry or losing their badge objects in the middle of it.
#include "game/home/RedDotManager.h"
#include "game/playerdata/PlayerDataFixture.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/StaticDataManager.h"
#include "game/tables/TableFixture.h"
#include "game/tables/rows/DRItemAd.h"


#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/text/Label.h"
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

using namespace brindle;

namespace {


// Runs the badge manager against scripted game state and a small tree of badge nodes, then reads
// back which nodes are active and what their labels say. Queries are answered from plain fields
// whose defaults leave nothing to show, with the player at home. A test sets fields through the
// raw pointer the fixture keeps, registers nodes under a kind and an id, and calls
// UpdatePerSecond, which carries the state into the nodes. RedDotWithSave at the end swaps the
// scripted answers for the base class's own.
struct FakeSources : RedDotSources {
    std::map<int, int> items;
    int tier = 0;
    bool chestAd = false;
    std::map<int, int> types;
    int npcPoints = 0;
    int passPoints = 0;
    bool matchWon = false, newbie = false, vip = false, treasure = false;
    bool inboxOn = false, corePlayer = false;
    int inboxPoints = 0, taskPoints = 0;
    bool dailyChest = false, weeklyChest = false;
    bool freeShow = false, advert = false;
    bool albumDone = false, npcAlbum = false;
    int albumPending = 0;
    int storeLeft = 0;
    mutable int storeRefreshes = 0;
    mutable int askedMaxTimes = -1;
    bool atHome = true;
    // Runs inside the evaluation, the way a view's code could.
    std::function<void()> duringItemRead;

    // The hook runs before the lookup, so a change it makes to the items is already seen by the
    // read that triggered it. An id without an entry counts as none held.
    int ItemCount(int id) const override {
        if (duringItemRead) duringItemRead();
        auto it = items.find(id);
        return it == items.end() ? 0 : it->second;
    }
    bool IsAtHome() const override { return atHome; }
    int SpendingTier() const override { return tier; }
    bool CanShowAdOfItem(int) const override { return chestAd; }
    std::optional<int> ActivityType(int id) const override {
        auto it = types.find(id);
        return it == types.end() ? std::nullopt : std::optional<int>(it->second);
    }
    int NpcGiftPoints() const override { return npcPoints; }
    int GamePassPoints() const override { return passPoints; }
    bool MatchEventWon() const override { return matchWon; }
    bool NewbieGiftClaimable() const override { return newbie; }
    bool VipCanClaim() const override { return vip; }
    bool TreasureOfferWaiting() const override { return treasure; }
    bool CorePlayerInboxEnabled() const override { return inboxOn; }
    bool IsCorePlayer() const override { return corePlayer; }
    int CorePlayerInboxPoints() const override { return inboxPoints; }
    int TaskPoints() const override { return taskPoints; }
    bool TaskChestClaimable(bool daily) const override { return daily ? dailyChest : weeklyChest; }
    bool AdIsFreeShow(int) const override { return freeShow; }
    bool CanShowAd(int) const override { return advert; }
    bool AlbumHasCompletedUnrewardedSet(int) const override { return albumDone; }
    int AlbumPendingExtraOutfits(int) const override { return albumPending; }
    bool NpcAlbumHasPending(int) const override { return npcAlbum; }
    bool AnyNpcAlbumPending() const override { return npcAlbum; }
    void RefreshMergeStoreGroup(int group) const override {
        if (group == 9) ++storeRefreshes;
    }
    // The limit is noted before the ids are looked at, so the last one asked with is remembered
    // whatever the goods. Claims are left only for goods 8 of group 9; another pair reads 0.
    int MergeStoreItemLeftTimes(int group, int goodsId, int maxTimes) const override {
        askedMaxTimes = maxTimes;
        return group == 9 && goodsId == 8 ? storeLeft : 0;
    }
};

// Plays one whole frame of a sixtieth of a second. The tests call it after Destroy, which is
// deferred: the node is really gone only once EndFrame has run.
void Frame() {
    Clock::Instance().Advance(1.f / 60.f);
    World::Instance().UpdatePhase();
    World::Instance().LateUpdatePhase();
    World::Instance().EndFrame();
}

class RedDot : public ::testing::Test {
protected:
    void SetUp() override {
        RedDotManager::DestroyInstance();
        auto sources = std::make_unique<FakeSources>();
        // The pointer is taken before the move, because the unique_ptr is empty afterwards and the
        // manager owns the object.
        m_sources = sources.get();
        RedDotManager::Instance().SetSources(std::move(sources));
        m_root = &World::Instance().Launcher().CreateRoot("Badges");
    }
    void TearDown() override {
        m_root->Destroy();
        // Carries out the deferred destruction of the badge tree while the manager still exists.
        // Destroying the manager then frees the sources, so m_sources must not be used after it.
        Frame();
        RedDotManager::DestroyInstance();
    }

    // An entrance badge: "Number" holding "ReddotText", and the plain "Reddot".
    Node& EntranceBadge(const std::string& name) {
        Node& badge = m_root->AddChild(name);
        Node& number = badge.AddChild("Number");
        number.AddChild("ReddotText").AddComponent<Label>();
        badge.AddChild("Reddot");
        return badge;
    }
    // These readers look at a node's own flag, not at its parents, and take the parts for granted:
    // use them only on nodes built by EntranceBadge.
    static bool NumberOn(Node& b) { return b.Find("Number")->ActiveSelf(); }
    static bool DotOn(Node& b) { return b.Find("Reddot")->ActiveSelf(); }
    static std::string NumberText(Node& b) { return b.Find("Number/ReddotText")->GetComponent<Label>()->Text(); }

    FakeSources* m_sources = nullptr;
    Node* m_root = nullptr;
};

// Three registrations make two entries: AlbumCell_3 is taken twice and keeps the second node,
// while StoreTab_3 is another key although its id is the same. One node may stand under several
// keys, as the first one does until it is replaced.
TEST_F(RedDot, KeysAreKindAndIdAndOneKeyHoldsTheLaterBadge) {
    EXPECT_EQ(RedDotManager::GetKey(RedDotType::HomeEntrance, 21), "HomeEntrance_21");
    EXPECT_EQ(RedDotManager::GetKey(RedDotType::MergeHomeEntrance, -3), "MergeHomeEntrance_-3");
    auto& m = RedDotManager::Instance();
    Node& first = m_root->AddChild("a");
    Node& second = m_root->AddChild("b");
    m.Register(RedDotType::AlbumCell, 3, &first);
    m.Register(RedDotType::StoreTab, 3, &first);
    m.Register(RedDotType::AlbumCell, 3, &second);
    EXPECT_EQ(m.Count(), 2u);
    EXPECT_EQ(m.GetRedDotData(RedDotType::AlbumCell, 3)->redotGo.TryGet(), &second);
    EXPECT_EQ(m.GetRedDotData(RedDotType::StoreTab, 3)->redotGo.TryGet(), &first);
    m.Unregister(RedDotType::StoreCell, 99);
    m.Unregister(RedDotType::StoreTab, 3);
    EXPECT_EQ(m.Count(), 1u);
    EXPECT_EQ(m.GetRedDotData(RedDotType::StoreTab, 3), nullptr);
}

// One badge goes through all four cases, so each must also clear the look left by the case before.
// Chests 401 and 403 give 1 + 2 = 3, and the count keeps the dot off although the advert is ready.
// With -4 and 0 there is no count, so the advert dot takes over. At spending tier 1 the same
// advert no longer lights it, and at tier 0 without an advert nothing shows.
TEST_F(RedDot, ChestEntranceCountsChestsThenFallsBackToTheAdvertDot) {
    struct Case { std::map<int, int> items; int tier; bool ad; bool number; std::string text; bool dot; };
    const Case cases[] = {
        {{{401, 1}, {403, 2}}, 0, true, true, "3", false},
        {{{401, -4}, {402, 0}}, 0, true, false, "", true},
        {{}, 1, true, false, "", false},
        {{}, 0, false, false, "", false},
    };
    Node& badge = EntranceBadge("chest");
    RedDotManager::Instance().Register(RedDotType::HomeEntrance, 6, &badge);
    for (const Case& c : cases) {
        m_sources->items = c.items;
        m_sources->tier = c.tier;
        m_sources->chestAd = c.ad;
        RedDotManager::Instance().UpdatePerSecond();
        EXPECT_EQ(NumberOn(badge), c.number);
        if (c.number) EXPECT_EQ(NumberText(badge), c.text);
        EXPECT_EQ(DotOn(badge), c.dot);
    }
}

// The entrance rules by activity type first, then by id, the first that matches deciding: an
// entrance whose row names a type is judged by that type even when its id has a rule of its own.
TEST_F(RedDot, EntranceRulesGoByTypeThenByIdAndTheFirstMatchDecides) {
    struct Case {
        const char* what;
        int id;
        std::optional<int> type;
        std::function<void(FakeSources&)> state;
        const char* number; // the count shown, or null for none
        bool dot;
    };
    // Rows that give a type to an id with its own rule set the two against each other: id 21 shows
    // a dot for a VIP claim, but as type 19 it asks about the match event, which is not won, and
    // stays off. Elsewhere a count beats a dot: 5 task points keep the daily chest's dot off, and
    // the weekly chest shows where there are no points. For the inbox, 3 points give the number 3
    // to a core player and a plain dot to another.
    const Case cases[] = {
        {"match event won", 50, 19, [](FakeSources& s) { s.matchWon = true; }, "1", false},
        {"a match event row on the VIP id", 21, 19, [](FakeSources& s) { s.vip = true; }, nullptr, false},
        {"newbie gift to claim", 51, 2, [](FakeSources& s) { s.newbie = true; }, nullptr, true},
        {"VIP claim", 21, std::nullopt, [](FakeSources& s) { s.vip = true; }, nullptr, true},
        {"NPC gift points", 52, 15, [](FakeSources& s) { s.npcPoints = 4; }, "4", false},
        {"game pass points", 53, 8, [](FakeSources& s) { s.passPoints = 2; }, "2", false},
        {"an NPC gift row on the treasure id", 34, 15, [](FakeSources& s) { s.treasure = true; }, nullptr, false},
        {"treasure offer", 34, std::nullopt, [](FakeSources& s) { s.treasure = true; }, "1", false},
        {"core inbox", 33, std::nullopt, [](FakeSources& s) { s.inboxOn = s.corePlayer = true; s.inboxPoints = 3; }, "3", false},
        {"inbox for a player not yet core", 33, std::nullopt, [](FakeSources& s) { s.inboxOn = true; s.inboxPoints = 3; }, nullptr, true},
        {"core inbox with nothing new", 33, std::nullopt, [](FakeSources& s) { s.inboxOn = s.corePlayer = true; }, nullptr, false},
        {"tasks done", 32, std::nullopt, [](FakeSources& s) { s.taskPoints = 5; s.dailyChest = true; }, "5", false},
        {"weekly chest", 32, std::nullopt, [](FakeSources& s) { s.weeklyChest = true; }, nullptr, true},
        {"nothing for tasks", 32, std::nullopt, [](FakeSources&) {}, nullptr, false},
        {"any other entrance", 99, std::nullopt, [](FakeSources& s) { s.vip = s.treasure = true; s.taskPoints = 2; }, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeSources& s = *m_sources;
        // Assigning a fresh value in place resets the fields but keeps the object itself, which
        // the manager owns and goes on asking. The type and the state must therefore be set after
        // it.
        s = FakeSources{};
        if (c.type) s.types[c.id] = *c.type;
        c.state(s);
        Node& badge = EntranceBadge(c.what);
        // A stale look from before must be cleared by the rule.
        badge.Find("Number")->SetActive(true);
        badge.Find("Reddot")->SetActive(true);
        RedDotManager::Instance().Register(RedDotType::HomeEntrance, c.id, &badge);
        RedDotManager::Instance().UpdatePerSecond();
        EXPECT_EQ(NumberOn(badge), c.number != nullptr);
        if (c.number) EXPECT_EQ(NumberText(badge), c.number);
        EXPECT_EQ(DotOn(badge), c.dot);
        RedDotManager::Instance().Unregister(RedDotType::HomeEntrance, c.id);
    }
}

// Album cells show "1" for a finished set before any count of new outfits; NPC albums and the NPC
// sub-tab show a plain dot; only the advert goods' store cell ever lights.
TEST_F(RedDot, AlbumAndStoreCellBadgesFollowTheirRules) {
    auto& m = RedDotManager::Instance();
    Node& album = m_root->AddChild("Album");
    album.AddChild("ReddotText").AddComponent<Label>();
    Node& npc = m_root->AddChild("Npc");
    npc.AddChild("ReddotText").AddComponent<Label>();
    Node& npcTab = m_root->AddChild("NpcTab");
    Node& advertCell = m_root->AddChild("AdvertCell");
    Node& otherCell = m_root->AddChild("OtherCell");
    Node& otherTab = m_root->AddChild("OtherStoreTab");
    m.Register(RedDotType::AlbumCell, 3, &album);
    m.Register(RedDotType::AlbumCellNpc, 3, &npc);
    // The id picks the rule: sub-tab 1 is the NPC one and store cell 1 the advert goods. Cell 2
    // and store tab 1 are there to stay dark under the same state.
    m.Register(RedDotType::AlbumSubTab, 1, &npcTab);
    m.Register(RedDotType::StoreCell, 1, &advertCell);
    m.Register(RedDotType::StoreCell, 2, &otherCell);
    m.Register(RedDotType::StoreTab, 1, &otherTab);
    auto text = [](Node& n) { return n.Find("ReddotText")->GetComponent<Label>()->Text(); };

    m_sources->albumDone = true;
    m_sources->albumPending = 5;
    m_sources->npcAlbum = true;
    m_sources->freeShow = true;
    m.UpdatePerSecond();
    EXPECT_TRUE(album.ActiveSelf());
    EXPECT_EQ(text(album), "1");
    EXPECT_TRUE(npc.ActiveSelf());
    EXPECT_FALSE(npc.Find("ReddotText")->ActiveSelf());
    EXPECT_TRUE(npcTab.ActiveSelf());
    EXPECT_TRUE(advertCell.ActiveSelf());
    EXPECT_FALSE(otherCell.ActiveSelf());
    EXPECT_FALSE(otherTab.ActiveSelf());

    // The pending count is left at 5. It was already 5 in the first pass, where the finished set
    // came first and gave 1; with that gone, the same label has to change to 5.
    m_sources->albumDone = false;
    m_sources->npcAlbum = false;
    m_sources->freeShow = false;
    m_sources->advert = true;
    m.UpdatePerSecond();
    EXPECT_EQ(text(album), "5");
    EXPECT_FALSE(npc.ActiveSelf());
    EXPECT_FALSE(npcTab.ActiveSelf());
    EXPECT_TRUE(advertCell.ActiveSelf()) << "an advert that can show lights it too";

    m_sources->albumPending = 0;
    m_sources->advert = false;
    m.UpdatePerSecond();
    EXPECT_FALSE(album.ActiveSelf());
    EXPECT_FALSE(advertCell.ActiveSelf());
}

// The first store tab lights while free claims of the advert goods remain, asking with the goods
// row's claim limit; the merge store's group is refreshed on the first look only.
TEST_F(RedDot, TheFirstStoreTabShowsWhileFreeClaimsRemain) {
    LoadRows("ItemAd", "|8|Free gems|0||0||||0|0|3|0||0|0|||0|False|-1|False|0|\n");
    StaticDataManager::Instance().AllItemAd = DataTables::Main().GetDataTable<DRItemAd>()->GetAllDataRows();
    auto& m = RedDotManager::Instance();
    Node& tab = m_root->AddChild("Tab0");
    Node& num = tab.AddChild("Num");
    // Starts off, so that finding it on later proves the pass switched it.
    num.SetActive(false);
    m.Register(RedDotType::StoreTab, 0, &tab);
    m_sources->storeLeft = 2;
    m.UpdatePerSecond();
    EXPECT_TRUE(tab.ActiveSelf());
    EXPECT_TRUE(num.ActiveSelf());
    EXPECT_EQ(m_sources->askedMaxTimes, 3);
    m_sources->storeLeft = 0;
    m.UpdatePerSecond();
    EXPECT_FALSE(tab.ActiveSelf());
    EXPECT_EQ(m_sources->storeRefreshes, 1);
    // The list was filled from this table, so it is emptied before the table is destroyed. Both
    // are shared beyond this test and would otherwise be met by later ones.
    StaticDataManager::Instance().AllItemAd.clear();
    DataTables::Main().DestroyDataTable("ItemAd");
}

// Both badges share id 40 and its type, so only the kind can make them differ. Away from home the
// points go from 2 to 5: the home badge is left at 2, not cleared, and the merge badge reads 5.
TEST_F(RedDot, HomeBadgesKeepTheirLookOutsideHomeButMergeBadgesUpdate) {
    m_sources->types = {{40, 15}};
    m_sources->npcPoints = 2;
    Node& home = EntranceBadge("home");
    Node& merge = EntranceBadge("merge");
    auto& m = RedDotManager::Instance();
    m.Register(RedDotType::HomeEntrance, 40, &home);
    m.Register(RedDotType::MergeHomeEntrance, 40, &merge);
    m.UpdatePerSecond();
    EXPECT_EQ(NumberText(home), "2");

    m_sources->atHome = false; // on the merge board
    m_sources->npcPoints = 5;
    m.UpdatePerSecond();
    EXPECT_EQ(NumberText(home), "2");
    EXPECT_EQ(NumberText(merge), "5");
}

// The destroyed node leaves its entry behind, and it is the pass that removes it. The second badge
// shows 4 from its gift points: had the chest rule applied to its kind, the one chest 403 would
// have made it 1.
TEST_F(RedDot, ABadgeWhoseObjectIsGoneIsDroppedWithAWarningAndThePassGoesOn) {
    m_sources->items = {{403, 1}};
    auto& m = RedDotManager::Instance();
    Node& lost = EntranceBadge("lost");
    Node& after = EntranceBadge("after");
    m.Register(RedDotType::HomeEntrance, 6, &lost);
    m.Register(RedDotType::MergeHomeEntrance, 6, &after); // the chest rule is home-only
    m_sources->types = {{6, 15}};
    m_sources->npcPoints = 4;
    lost.DestroyImmediate();
    m.UpdatePerSecond();
    EXPECT_EQ(m.GetRedDotData(RedDotType::HomeEntrance, 6), nullptr);
    EXPECT_TRUE(NumberOn(after));
    EXPECT_EQ(NumberText(after), "4");
}

// Entries 7 and 8 are changed while 6 is being judged, so the running pass has to leave both
// alone, while 9, which nobody touched, still updates. The checks hold only if 6 is judged before
// 7 and 8.
TEST_F(RedDot, ChangesMadeDuringThePassSkipTheKeysTheyTouched) {
    auto& m = RedDotManager::Instance();
    Node& chest = EntranceBadge("chest");
    Node& removed = EntranceBadge("removed");
    Node& replaced = EntranceBadge("replaced");
    Node& replacement = EntranceBadge("replacement");
    Node& last = EntranceBadge("last");
    m_sources->types = {{7, 15}, {8, 15}, {9, 15}};
    m.Register(RedDotType::HomeEntrance, 6, &chest);
    m.Register(RedDotType::HomeEntrance, 7, &removed);
    m.Register(RedDotType::HomeEntrance, 8, &replaced);
    m.Register(RedDotType::HomeEntrance, 9, &last);
    m.UpdatePerSecond(); // every count off
    // Not registered yet, so the pass above did not reach it; its count has to be switched off by
    // hand.
    replacement.Find("Number")->SetActive(false);
    // From here an entrance of type 15 would show a 1 if it were judged, so a count that stays off
    // means that the badge was skipped.
    m_sources->npcPoints = 1;
    // The chest badge's evaluation pools one entrance and rebinds another.
    m_sources->duringItemRead = [&] {
        m.Unregister(RedDotType::HomeEntrance, 7);
        m.Register(RedDotType::HomeEntrance, 8, &replacement);
    };
    m.UpdatePerSecond();
    // Left in place, the hook would register entry 8 anew in the next pass too, and the
    // replacement would be skipped again.
    m_sources->duringItemRead = nullptr;
    EXPECT_FALSE(NumberOn(removed));
    EXPECT_FALSE(NumberOn(replaced));
    EXPECT_FALSE(NumberOn(replacement)); // registered after the snapshot: its turn is next tick
    EXPECT_TRUE(NumberOn(last));
    m.UpdatePerSecond();
    EXPECT_TRUE(NumberOn(replacement));
}

// Two passes meet the badge in different states. The first finds it marked for destruction but
// still present; Frame then removes it, and after the second pass its entry must be gone.
TEST_F(RedDot, ABadgeDestroyedInsideItsOwnClickLogsNoErrorAndLaterBadgesUpdate) {
    m_sources->types = {{9, 15}};
    m_sources->npcPoints = 3;
    auto& m = RedDotManager::Instance();
    Node& clicked = EntranceBadge("clicked");
    Node& later = EntranceBadge("later");
    m.Register(RedDotType::HomeEntrance, 5, &clicked);
    m.Register(RedDotType::HomeEntrance, 9, &later);
    clicked.Destroy(); // deferred: still there until the frame ends
    m.UpdatePerSecond();
    Frame();
    m.UpdatePerSecond();
    EXPECT_EQ(m.GetRedDotData(RedDotType::HomeEntrance, 5), nullptr);
    EXPECT_EQ(NumberText(later), "3");
}

// A node without Number and Reddot is passed over but keeps its entry, unlike one whose object is
// gone. The other badge has the same id under another kind and still gets its 2.
TEST_F(RedDot, ABadgeLackingAPartIsSkippedAndTheOthersStillUpdate) {
    m_sources->types = {{9, 15}};
    m_sources->npcPoints = 2;
    auto& m = RedDotManager::Instance();
    Node& bare = m_root->AddChild("bare");
    Node& good = EntranceBadge("good");
    m.Register(RedDotType::HomeEntrance, 9, &bare);
    m.Register(RedDotType::MergeHomeEntrance, 9, &good);
    m.UpdatePerSecond();
    EXPECT_EQ(NumberText(good), "2");
    EXPECT_NE(m.GetRedDotData(RedDotType::HomeEntrance, 9), nullptr);
}

// The game's own answers: the chest count comes from the items in the player's save.
class RedDotWithSave : public test::PlayerDataTest {
protected:
    // Only the home question is answered here, because home badges are not updated away from home;
    // the rest falls through to the base class.
    struct AtHome : RedDotSources {
        bool IsAtHome() const override { return true; }
    };
    void SetUp() override {
        PlayerDataTest::SetUp();
        Http::SetOffline(true);
        ProxyManager::Instance().InitProxy();
        RedDotManager::DestroyInstance();
        RedDotManager::Instance().SetSources(std::make_unique<AtHome>());
    }
    // Undoes SetUp in reverse: the manager goes first, while the save its sources read from still
    // exists.
    void TearDown() override {
        RedDotManager::DestroyInstance();
        Http::SetOffline(false);
        PlayerDataTest::TearDown();
    }
};

TEST_F(RedDotWithSave, TheChestEntranceCountsGrantedChestsByTheNextTick) {
    Node& root = World::Instance().Launcher().CreateRoot("Entrances");
    Node& badge = root.AddChild("Chest");
    badge.AddChild("Number").AddChild("ReddotText").AddComponent<Label>();
    badge.AddChild("Reddot");
    RedDotManager::Instance().Register(RedDotType::HomeEntrance, 6, &badge);
    ProxyManager::userProxy()->SetItemCount(401, 1);
    ProxyManager::userProxy()->SetItemCount(403, 2);
    RedDotManager::Instance().UpdatePerSecond();
    EXPECT_TRUE(badge.Find("Number")->ActiveSelf());
    EXPECT_EQ(badge.Find("Number/ReddotText")->GetComponent<Label>()->Text(), "3");
    EXPECT_FALSE(badge.Find("Reddot")->ActiveSelf());
    // This fixture keeps no root of its own, so the test removes its tree, and the frame completes
    // the deferred destruction.
    root.Destroy();
    Frame();
}

} // namespace
