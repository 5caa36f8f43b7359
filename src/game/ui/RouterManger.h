// Turns a route string ("dlg/claim/rewards?Rewards=3,100&Type=0") into at most one form opening,
// so features open one another's screens without knowing each other. The path picks the form,
// the query fills its parameter bag, and for live-ops routes the activity's state picks the
// variant. The builders write every route that carries parameters. Parsing never throws: a
// malformed route opens nothing and never calls back.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace brindle {

class DRActivityInfo;

// Written into routes as a number, so changing a value changes the meaning of any route text that
// already holds it.
enum class LevelMapSource : int { Unkonw = 0, Home = 1, Energy = 2, Puzzle = 3, Merge = 4 };
enum class LevelStatus : int { None = 0, Success = 1, Fail = 2, OpenFunc = 3 };
enum class MatchSource : int { Home = 0, Candy = 1 };
// Goto compares the parsed "Type" with a literal 1, so Purchase must keep that value.
enum class ClaimRewardType : int { Reward = 0, Purchase = 1 };
enum class SceneType : int { OTHER = 0, NORMAL_MATCH = 1, PVP_MATCH = 2, COOP_MATCH = 3, CHANGE = 4, ALBUM = 5, HighScore = 6, Rush60 = 7 };
// Sent to the event form as "Event". The activity's own nonzero status is sent under the same key,
// so the two sets of numbers have to agree.
enum class MatchDialogEvent : int { None = 0, Start = 1, Close = 2, Comming = 3 };
// Goes into the bag as "EventType" and tells the form which stage of the event opened it.
enum class NpcGiftEventType : int { Close = 0, Completed = 1, Preview = 2 };

// Keeps no data between calls. To add a route, declare its path here, give it a branch in Goto,
// and add a builder that writes the same keys if it carries parameters.
class RouterManger {
public:
    using Params = std::map<std::string, std::string>;
    using OnClose = std::function<void()>;

    static RouterManger& Instance();

    // Goto has no branch for the two tab paths, so going to them opens nothing.
    static constexpr std::string_view TAB_STORE_STAR = "tab/store/star";
    static constexpr std::string_view TAB_STORE_DIAMOND = "tab/store/diamond";
    static constexpr std::string_view DLG_STORE = "dlg/store";
    static constexpr std::string_view DLG_STORE_STAR = "dlg/store/star";
    static constexpr std::string_view DLG_STORE_DIAMOND = "dlg/store/diamond";
    static constexpr std::string_view DLG_STORE_DIAMONDOnly = "dlg/store/diamond_only";
    static constexpr std::string_view DLG_USER_UPGRADE = "dlg/user/upgrade";
    static constexpr std::string_view DLG_USER_PROFILE = "dlg/user/profile";
    static constexpr std::string_view DLG_SETTING = "dlg/setting";
    static constexpr std::string_view DLG_ALBUM = "dlg/album";
    static constexpr std::string_view DLG_ALBUM_NPC = "dlg/album_npc";
    static constexpr std::string_view DLG_ALBUM_NPC_DRESS = "dlg/album_npc_dress";
    // One path for two forms: "Type=1" opens the purchase claim, any other number the rewards
    // form.
    static constexpr std::string_view DLG_CLAIM_REWARDS = "dlg/claim/rewards";
    static constexpr std::string_view DLG_PURCHASE_RESUME = "dlg/claim/purchaseResume";
    static constexpr std::string_view DLG_CLAIM_MEDAL = "dlg/claim/medal";
    static constexpr std::string_view DLG_CLAIM_ACT = "dlg/claim/act";
    static constexpr std::string_view DLG_MATCH_REWARDS = "dlg/match/rewards";
    static constexpr std::string_view DLG_MATCH_LEVEL_MAP = "dlg/match/levelmap";
    static constexpr std::string_view ACT_RANK = "act/rank";
    static constexpr std::string_view ACT_COOP = "act/coop";
    // The constant's name and its path differ here and in the next line. Goto compares whole
    // paths, so "act/rush60" does not collide with "act/rush".
    static constexpr std::string_view ACT_SHOPAHOLIC = "act/reach500";
    static constexpr std::string_view ACT_ENDLESS = "act/rush60";
    static constexpr std::string_view ACT_PVP = "act/pvp";
    static constexpr std::string_view ACT_HIGHSCORE = "act/highscore";
    static constexpr std::string_view ACT_RUSH = "act/rush";
    static constexpr std::string_view ACT_GIFT_BOX = "act/giftbox";
    static constexpr std::string_view ACT_NEWBIE_GIFT = "act/newbiegift";
    static constexpr std::string_view ACT_PACK = "act/pack";
    static constexpr std::string_view ACT_DAILY_PACK = "act/dailypack";
    static constexpr std::string_view ACT_VIP = "act/vip";
    static constexpr std::string_view ACT_PACK_BUNDLE = "act/pack_bundle";
    static constexpr std::string_view ACT_PIGGY_BANK = "act/piggy_bank";
    static constexpr std::string_view ACT_CHEMICAL = "act/chemical";
    static constexpr std::string_view ACT_GAMEPASS = "act/gamepass";
    static constexpr std::string_view ACT_MAY_DAY = "act/may_day";
    static constexpr std::string_view ACT_DAILY_TASK = "act/daily_task";
    static constexpr std::string_view ACT_OP_R21 = "act/op_r21";
    static constexpr std::string_view ACT_TREASURE = "act/treasure_fest";
    static constexpr std::string_view ACT_NPCIGFT = "act/npc_gift";
    static constexpr std::string_view ACT_ONLY_FOR_YOU = "act/only_for_you";
    static constexpr std::string_view ACT_MATCH_SPORTS = "act/match_sports";
    static constexpr std::string_view ACT_IAP_PACK = "act/iap_pack";

    // `onClose` may be empty. It is stored only for forms opened with a close callback; settings,
    // albums and the co-op, PvP and score banners do not receive it.
    void Goto(std::string_view deeplink, OnClose onClose = {});
    // Takes a path without a query. The values are not parsed again, so they may hold "&" or "=",
    // which a route string cannot carry.
    void Goto(std::string_view path, const Params& param, OnClose onClose);

    // Splits a route into its path and parameters; false for a query piece without "=".
    static bool Parse(std::string_view deeplink, std::string& path, Params& params);

    static std::string GetHomeEntryURL(const DRActivityInfo& row);
    // Looks the row up by id and gives an empty string when there is none.
    static std::string GetHomeEntryURL(int activityId);
    static std::string GetMatchLevelMapURL(LevelMapSource from, LevelStatus status);
    // `rewards` stays plain text all the way to the form.
    static std::string GetDlgMatchRewardsURL(int level, int levelType, int stepCount, std::string_view rewards);
    // Pass `grant` when the goods are already recorded as owed; for a purchase this keeps them
    // from being owed a second time.
    static std::string GetDlgClaimRewardsURL(std::string_view rewards, ClaimRewardType type, bool noPiggybank,
                                             SceneType sceneType, bool attachOutline, int itemSize,
                                             std::string_view source, int source_num, std::string_view grant = {});
    // `purchase` is saved with the owe that is recorded when the route is opened.
    static std::string GetDlgClaimPurchaseResumeURL(std::string_view rewards, ClaimRewardType type, bool purchase,
                                                    SceneType sceneType, bool attachOutline, int itemSize,
                                                    std::string_view source, int source_num);
    // `grant`: the comma-separated ids of the owes the claim dialog pays; written only when given.
    static std::string GetDlgClaimMedalURL(std::string_view rewards, ClaimRewardType type, std::string_view grant = {});
    static std::string GetDlgClaimActURL(std::string_view rewards);
    // `type` is passed to the form as text, the two grades as numbers.
    static std::string GetDlgUserUpgradeURL(std::string_view type, int fromGrade, int toGrade);
    // The three album routes need both ids as numbers and differ only in the form they open.
    static std::string GetDlgAlbumURL(int albumId, int setId);
    static std::string GetDlgAlbumNpcURL(int albumId, int setId);
    static std::string GetDlgAlbumNpcDressURL(int albumId, int setId);
    // `path` is one of the ACT_ constants, without a query of its own.
    static std::string GetActPuzzle(std::string_view path, MatchSource from);
    static std::string GetPiggyBankURL();
    // `from` is copied in unescaped, here and in GetOpR21URL, so it must not contain "&", "=" or
    // "?".
    static std::string GetVipURL(std::string_view from);
    static std::string GetOpR21URL(std::string_view from);
    // The id only has to be present and numeric for the route to open; which screen appears
    // depends on the current gift activity.
    static std::string GetNpcGiftURL(int actId);
    // Empty (with an error logged) for a user id holding "&", "=" or "?", which would add
    // parameters of its own to the route.
    static std::string GetUserProfileURL(std::string_view userId, bool isSelf);
};

} // namespace brindle
