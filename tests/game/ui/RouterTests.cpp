// Routes against fixture "UIForm" rows: which form each path opens and what its bag holds,
// malformed routes that open nothing, the builders' exact texts, and where a shortage of gems goes.
#include "UITestWorld.h"

#include "game/tables/ItemData.h"
#include "game/ui/RouterManger.h"
#include "game/ui/SoundExtension.h"
#include "game/ui/UIManager.h"

#include <fmt/format.h>

#include <vector>

namespace brindle::uitest {
namespace {

// An id that an expected string below names has to be in this list, because SetUp writes the
// form's template from it and, for all but two ids, its table row too.
constexpr int kRouteForms[] = {10607, 10063, 10612, 10610, 10608, 10611, 10635, 10638, 10613, 11021, 10057,
                               10629, 10631, 10622, 10615, 10624, 10005, 10061, 10102, 10305, 10626, 10011,
                               10014, 10015, 10016, 10018, 10023, 10054, 10062, 10017, 10628, 10633, 10641};

class Router : public UIWorld {
protected:
    void SetUp() override {
        UIWorld::SetUp();
        std::string rows;
        // For 10608 this gives "route form|10608|F10608|Dialog|0|False|False|False". 10063 and
        // 10607 are left out because their rows have to come from kRows, which is put in front of
        // the generated ones below.
        for (int id : kRouteForms)
            if (id != 10063 && id != 10607) rows += fmt::format("route form|{}|F{}|Dialog|0|False|False|False\n", id, id);
        // The table loaded so far is dropped first, so that the load below brings in the kRows
        // rows and the generated rows as one table.
        DataTables::Main().DestroyDataTable("UIForm");
        const std::string all = std::string(kRows) + rows;
        ASSERT_TRUE(DataTables::Main().LoadDataTable("UIForm", "uitest/UIForm.txt", Bytes(all)));
        // The template's name has to equal the third column of the generated row, "F" plus the id;
        // otherwise the row would point at a form that has no content.
        for (int id : kRouteForms) Template(id, "F" + std::to_string(id), "<UITestForm/><UIConfigComponent/>");
    }
    // "id key=value ..." (keys in the order asked) of the last form asked for, or "none".
    static std::string Last(std::initializer_list<const char*> keys) {
        // The list is read as it stands, so a form asked for earlier would be reported again. A
        // test that expects "none" after another opening has to clear ShowedUIInfo first.
        if (UI().ShowedUIInfo.empty()) return "none";
        const SingleUIInfo& shown = UI().ShowedUIInfo.back();
        std::string out = std::to_string(shown.uiType);
        GuiParamsRef bag = GuiParams::From(shown.userData);
        // A missing bag and an empty one read differently: "10608 no bag" against "10624 +close",
        // where the bag holds only the callback.
        if (!bag) return out + " no bag";
        for (const char* key : keys) {
            const std::any* v = bag->GetObjectParams(key);
            // A key that is missing is skipped without a trace, and a key the bag holds but the
            // caller did not ask for is not reported either.
            if (!v) continue;
            out += std::string(" ") + key + "=";
            // The pointer form of any_cast gives null unless the stored type matches exactly, so
            // the text also pins the type: an int 1 prints as From=1, a string "1" would print as
            // From='1', and a float would print as "?".
            if (auto* i = std::any_cast<int>(v)) out += std::to_string(*i);
            else if (auto* b = std::any_cast<bool>(v)) out += *b ? "true" : "false";
            else if (auto* s = std::any_cast<std::string>(v)) out += "'" + *s + "'";
            else if (std::any_cast<std::vector<ItemData>>(v)) out += "items";
            else out += "?";
        }
        if (bag->OnCloseCallback) out += " +close";
        return out;
    }
};

// Each case is a route and the text that Last must give for it. The forms are only asked for here;
// no frame runs in the loop, so the check is on the request and its bag, not on a form on screen.
TEST_F(Router, EveryPathOpensItsFormWithItsBag) {
    struct Case {
        const char* route;
        std::string expected;
    };
    // Values follow the order of the key list further down, not that of the route:
    // "Rewards=3,1&Type=0" reads back as "Type=0 Rewards=items". Some rows pin parsing rules:
    // "tRUE" counts as true, the later of two equal keys wins (From=2&From=3 gives 3), a trailing
    // "&" or a key without "=" spoils the whole route, and act/pvp gets Rank=-1 although its route
    // names no rank.
    const std::vector<Case> cases = {
        {"dlg/store", "10607 +close"},
        {"dlg/store?", "10607 +close"},
        {"dlg/store/star", "10607 Index=1 +close"},
        {"dlg/store/diamond", "10607 Index=0 +close"},
        {"dlg/store/diamond_only?Delay=0.5", "10063 Index=0 +close"},
        {"dlg/user/upgrade?Type=vip&From=1&To=2", "10612 Type='vip' From=1 To=2 +close"},
        {"dlg/user/profile?UserId=u7&IsSelf=tRUE", "10610 UserId='u7' IsSelf=true +close"},
        {"dlg/setting", "10608 no bag"},
        {"dlg/album?AlbumId=3&SetId=4", "10611 AlbumId=3 SetId=4"},
        {"dlg/album_npc?AlbumId=3&SetId=4", "10635 AlbumId=3 SetId=4"},
        {"dlg/album_npc_dress?AlbumId=3&SetId=4", "10638 AlbumId=3 SetId=4"},
        {"dlg/claim/rewards?Rewards=3,100&Type=0&NoPiggyBank=True&SceneType=1&attachOutline=False&ItemSize=2",
         "10613 Type=0 Rewards=items NoPiggyBank=true SceneType=1 attachOutline=false ItemSize=2 +close"},
        {"dlg/claim/rewards?Rewards=3,100&Type=1&NoPiggyBank=False&SceneType=1&attachOutline=False&ItemSize=2&source=&source_num=4",
         "11021 Type=1 Rewards=items NoPiggyBank=false SceneType=1 attachOutline=false ItemSize=2 source='' source_num=4 +close"},
        {"dlg/claim/purchaseResume?Rewards=3,1&Type=0&Purchase=True&SceneType=0&attachOutline=True&ItemSize=1",
         "10057 Type=0 Rewards=items Purchase=true SceneType=0 attachOutline=true ItemSize=1 +close"},
        {"dlg/claim/medal?Rewards=3,1&Type=0", "10629 Type=0 Rewards=items +close"},
        {"dlg/claim/act?Rewards=3,1", "10631 Rewards=items +close"},
        // The win form pays a level run's owe: without a won run its route opens nothing.
        {"dlg/match/rewards?Level=5&Type=1&StepCount=20&Rewards=3,100", "none"},
        {"dlg/match/levelmap?From=1", "10615 From=1 +close"},
        {"dlg/match/levelmap?From=1&Status=2", "10615 From=1 Status=2 +close"},
        {"act/rank", "10624 +close"},
        {"act/coop?From=1", "10005 From=1"},
        {"act/reach500", "10061 no bag"},
        {"act/rush60", "10102 no bag"},
        {"act/pvp?From=2&From=3", "10305 From=3 Rank=-1"},
        {"act/giftbox", "10626 +close"},
        {"act/newbiegift?ActivityId=9", "10011 ActivityId=9 +close"},
        {"act/pack?ActivityId=9", "10014 ActivityId=9 +close"},
        {"act/dailypack?ActivityId=9", "10015 ActivityId=9 +close"},
        {"act/pack_bundle?ActivityId=9", "10016 ActivityId=9 +close"},
        {"act/chemical?ActivityId=9", "10018 ActivityId=9 +close"},
        {"act/may_day?ActivityId=9", "10023 ActivityId=9 +close"},
        {"act/daily_task?ActivityId=9", "10054 ActivityId=9 +close"},
        {"act/treasure_fest?ActivityId=9", "10062 ActivityId=9 +close"},
        {"act/piggy_bank?ActivityId=22", "10017 ActivityId=22 +close"},
        {"act/vip?From=home", "10628 From='home' +close"},
        {"act/op_r21?From=home", "10633 +close"},
        {"act/only_for_you", "10641 +close"},
        // Activities that are not running, and paths without a case, open nothing.
        {"act/iap_pack", "none"},
        {"act/gamepass?ActivityId=1", "none"},
        {"act/match_sports?From=1", "none"},
        {"act/npc_gift?ActivityId=1", "none"},
        {"tab/store/diamond", "none"},
        {"tab/store/star", "none"},
        {"no/such/path", "none"},
        // Malformed routes open nothing.
        {"dlg/album?AlbumId=x&SetId=4", "none"},
        {"dlg/album?AlbumId=3", "none"},
        {"dlg/user/profile?UserId=u&IsSelf=yes", "none"},
        {"dlg/store?Index", "none"},
        {"act/coop?From=1&", "none"},
        {"act/coop?From=1.5", "none"},
    };
    for (const Case& c : cases) {
        // Without this a route that opens nothing would report the form of the case before it.
        // Waiting requests and loading forms go as well, since a single-instance form is refused
        // while it loads and the first four cases all ask for 10607.
        UI().ShowedUIInfo.clear();
        UI().CacheUIInfo.clear();
        UI().CloseAllLoadingUIForms();
        bool closed = false;
        RouterManger::Instance().Goto(c.route, [&] { closed = true; });
        // The order here is the order of the values in the expected strings. A new parameter has
        // to be added to this list, or no case will notice it.
        std::initializer_list<const char*> keys = {"Index", "Type", "From", "To", "UserId", "IsSelf", "AlbumId", "SetId",
                                                   "Rewards", "NoPiggyBank", "Purchase", "SceneType", "attachOutline",
                                                   "ItemSize", "source", "source_num", "Level", "StepCount", "Status",
                                                   "Rank", "ActivityId"};
        EXPECT_EQ(Last(keys), c.expected) << c.route;
        // Goto must not run the callback itself, neither when a form is merely asked for nor when
        // the route opens nothing.
        EXPECT_FALSE(closed) << c.route;
    }
}

TEST_F(Router, TheCloseCallbackReachesTheCallerWhenTheFormCloses) {
    int closes = 0;
    RouterManger::Instance().Goto("act/rank", [&] { ++closes; });
    // The settings form opens without a bag, so there is nothing to carry this callback. Adding
    // 100 instead of 1 makes a wrong call show: the sum would be 101.
    RouterManger::Instance().Goto("dlg/setting", [&] { closes += 100; });
    Frame();
    UIComponentExtend::CloseUIForm(UI(), 10624);
    UIComponentExtend::CloseUIForm(UI(), 10608);
    EXPECT_EQ(closes, 1);
}

TEST_F(Router, BuildersWriteTheExactRoutes) {
    using R = RouterManger;
    // The texts pin how values are written: bools as "True" and "False", enums as their numbers
    // (SceneType::ALBUM as 5, LevelStatus::Fail as 2), and reward lists with their commas and
    // semicolons as they are. An empty source still leaves its key, "source=", in the route.
    const std::vector<std::pair<std::string, std::string>> built = {
        {R::GetMatchLevelMapURL(LevelMapSource::Energy, LevelStatus::Fail), "dlg/match/levelmap?From=2&Status=2"},
        {R::GetDlgMatchRewardsURL(12, 1, 30, "3,100"), "dlg/match/rewards?Level=12&Type=1&StepCount=30&Rewards=3,100"},
        {R::GetDlgClaimRewardsURL("3,1;4,2", ClaimRewardType::Purchase, true, SceneType::ALBUM, false, 2, "", 7),
         "dlg/claim/rewards?Rewards=3,1;4,2&Type=1&NoPiggyBank=True&SceneType=5&attachOutline=False&ItemSize=2&source=&source_num=7"},
        {R::GetDlgClaimPurchaseResumeURL("3,1", ClaimRewardType::Reward, false, SceneType::OTHER, true, 1, "shop", 0),
         "dlg/claim/purchaseResume?Rewards=3,1&Type=0&Purchase=False&SceneType=0&attachOutline=True&ItemSize=1&source=shop&source_num=0"},
        {R::GetDlgClaimMedalURL("3,1", ClaimRewardType::Reward), "dlg/claim/medal?Rewards=3,1&Type=0"},
        {R::GetDlgClaimActURL("3,1"), "dlg/claim/act?Rewards=3,1"},
        {R::GetDlgUserUpgradeURL("vip", 1, 2), "dlg/user/upgrade?Type=vip&From=1&To=2"},
        {R::GetDlgAlbumURL(3, 4), "dlg/album?AlbumId=3&SetId=4"},
        {R::GetDlgAlbumNpcURL(3, 4), "dlg/album_npc?AlbumId=3&SetId=4"},
        {R::GetDlgAlbumNpcDressURL(3, 4), "dlg/album_npc_dress?AlbumId=3&SetId=4"},
        {R::GetActPuzzle("act/pvp", MatchSource::Candy), "act/pvp?From=1"},
        {R::GetPiggyBankURL(), "act/piggy_bank?ActivityId=22"},
        {R::GetVipURL("home"), "act/vip?From=home"},
        {R::GetOpR21URL("home"), "act/op_r21?From=home"},
        {R::GetNpcGiftURL(31), "act/npc_gift?ActivityId=31"},
        {R::GetUserProfileURL("u42", true), "dlg/user/profile?UserId=u42&IsSelf=True"},
    };
    for (const auto& [text, expected] : built) EXPECT_EQ(text, expected);

    // The three ids below contain "&", "=" or "?", which divide a route into its parts. The
    // builder answers with an empty text instead of a route, and the last error has to quote the
    // id it refused.
    Log::ExpectErrors(3);
    EXPECT_EQ(R::GetUserProfileURL("u&IsSelf=True", false), "");
    EXPECT_EQ(R::GetUserProfileURL("a=b", false), "");
    EXPECT_EQ(R::GetUserProfileURL("a?b", false), "");
    EXPECT_NE(Log::LastError().find("a?b"), std::string::npos);
}

TEST_F(Router, AShortageOfGemsInAFreshRunGoesToTheGemStoreAndSetsTheStamp) {
    // The stamp is static and may hold a value from an earlier test, so it is set to the lowest
    // float to stand for a run without any jump to the store.
    UIManager::lastJumpStoreStamp = std::numeric_limits<float>::lowest();
    UIManager::LackOfGems(true, 0.5f);
    EXPECT_EQ(Last({"Index"}), "10063 Index=0 +close");
    // The comparison is exact, which works only while RealTime() still gives the reading it gave
    // inside the call; do not put a frame in between.
    EXPECT_EQ(UIManager::lastJumpStoreStamp, static_cast<float>(Clock::Instance().RealTime()));

    // The 10063 request from the first half has to go, or Last would report it again instead of
    // "none".
    UI().ShowedUIInfo.clear();
    UI().CloseAllLoadingUIForms();
    UIManager::LackOfGems(false, 0.5f);
    EXPECT_EQ(Last({}), "none") << "the store's own tab opens nothing";
}

TEST_F(Router, TheClickSoundIsNeverPlayed) {
    // The result is an optional, and this one does hold a value, -1. The line below expects an
    // optional without a value, so a caller can tell a silent sound from an unknown id.
    EXPECT_EQ(SoundExtension::PlaySound(GameFramework::Instance().Sound(), 2001), -1);
    EXPECT_FALSE(SoundExtension::PlaySound(GameFramework::Instance().Sound(), 424242)) << "no row";
}

} // namespace
} // namespace brindle::uitest
