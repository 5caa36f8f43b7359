/*
 * Routes a string such as "dlg/album?AlbumId=1&SetId=2" to a form. Goto has Parse split it,
 * compares the path with the constants in RouterManger and picks a form id; Fill converts the
 * listed query values into a GuiParams bag, and Open hands both to the UI. Live-ops, store and
 * match routes first take a plain snapshot of their activity, and that decides which variant
 * opens. Purchase claims also record an owe through Grants, after the parameters are read and
 * before the form opens. The builders at the end write the same keys that Goto reads, so a renamed
 * key has to change in both places.
 */
#include "game/ui/RouterManger.h"
#include "game/tables/rows/DRMatchActivity.h"
#include "game/liveops/ActivityManager.h"
#include "game/competitions/MatchActivity.h"

#include "game/match3/controller/PuzzleMatchData.h"

#include "game/core/procedures/ProcedureBase.h"
#include "game/liveops/NPCGiftActivity.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/Grants.h"
#include "game/services/GLog.h"
#include "game/tables/Constant.h"
#include "game/tables/rows/DRLegendExtraInfo.h"
#include "game/tables/rows/DROp9Info.h"
#include "game/playerdata/ProxyManager.h"
#include "game/store/StoreUtils.h"
#include "game/store/packs/RecommendPackActivity.h"
#include "game/liveops/ActivityModel.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/ItemData.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/ui/GuiParams.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIFormType.h"
#include "game/ui/UIManager.h"

#include "framework/GameFramework.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <charconv>
#include <optional>
#include <vector>

namespace brindle {

namespace {

// ---- What the live-ops, store and competition routes read of their activities --------------

struct ActivityState {
    bool enabled = false;
    bool previewEnabled = false;
    bool lastChance = false;
    double remainingSeconds = 0;
};

ActivityState GamePassState() {
    // PENDING(store): the game-pass activity (preview, enabled, last chance, remaining time).
    return {};
}

ActivityState PiggyBankRouteState() {
    // PENDING(store): the piggy-bank activity's last-chance state.
    return {};
}

struct IapPackState {
    bool enabled = false;
    // Used directly as the form id when the "act/iap_pack" route opens.
    int skinId = 0;
};

// Gives a disabled state when there is no activity manager, no pack, or the pack is not enabled,
// so the caller needs to test only `enabled` before using skinId.
IapPackState RecommendedPack() {
    const RecommendPackActivity* pack = ActivityManager::HasInstance() ? ActivityManager::IAPPack() : nullptr;
    if (!pack || !pack->IsEnabled()) return {};
    return {true, pack->PackModel()->skinId};
}

struct MatchState {
    bool enabled = false;
    bool previewEnabled = false;
    bool hasPreviewRow = false;
    // Any nonzero value takes priority over the main form in MatchSportsRoute and is passed to the
    // event form as "Event".
    int matchStatus = 0;
    bool isWaitRound = false;
    bool winnerShare = false;
    int mainForm = 0;
    int eventForm = 0;
    int previewEventForm = 0;
};

// Reads the match activity once into plain values, so the routes need no null checks of their own.
// Without an activity the defaults remain: nothing enabled, no preview, every form id 0.
MatchState MatchEventState() {
    MatchState state;
    brindle::MatchActivity* match = ActivityManager::HasInstance() ? ActivityManager::Match() : nullptr;
    if (!match) return state;
    state.enabled = match->IsEnabled();
    state.previewEnabled = match->PreviewEnable();
    state.hasPreviewRow = match->PreviewActivity != nullptr;
    state.matchStatus = static_cast<int>(match->MatchStatus);
    state.winnerShare = match->IsWinnerShare();
    // The round flag and the two running-event form ids are read only while the activity is
    // enabled and has model data; otherwise they keep their defaults.
    if (const auto model = match->MatchData(); model && state.enabled) {
        state.isWaitRound = model->IsWaitRound;
        if (const auto row = model->activity()) {
            state.mainForm = row->MainForm();
            state.eventForm = row->EventForm();
        }
    }
    // Read outside the enabled check, because the preview branch of the route runs when the event
    // is not enabled.
    if (match->matchActivity) state.previewEventForm = match->matchActivity->EventForm();
    return state;
}

// Snapshot that NpcGiftRoute decides on. The form ids come from the activity's table row, so each
// event can bring its own screens.
struct NpcGiftState {
    bool enabled = false;
    bool previewEnabled = false;
    bool showWelcome = false;
    bool exchangedAllAndSuit = false;
    double remainingSeconds = 0;
    bool anyExchange = false;
    bool purchased = false;
    bool lastChance = false;
    int actType = 0;
    int sceneStatus = 0;
    int legendStatus = 1;
    int welcomeFormId = 0, lastChangeFormId = 0, eventFormId = 0, previewFormId = 0, closeFormId = 0;
};

// Fills the state in two steps: flags and form ids first, then the player's progress, which needs
// an enabled activity, a record and an activity row.
NpcGiftState NpcGift() {
    NpcGiftState state;
    NPCGiftActivity* gift = NPCGiftActivity::Current();
    if (!gift) return state;
    state.enabled = gift->IsEnabled();
    state.previewEnabled = gift->PreviewEnable();
    // Form ids are read before the early return below, since a preview needs previewFormId even
    // when the activity is not enabled.
    if (const auto& op9 = gift->Op9Info) {
        state.actType = op9->ActType();
        state.welcomeFormId = op9->WelcomeFormId();
        state.lastChangeFormId = op9->LastChangeFormId();
        state.eventFormId = op9->EventFormId();
        state.previewFormId = op9->PreviewFormId();
        state.closeFormId = op9->CloseFormId();
    }
    const auto record = gift->NpcGiftModel();
    // From here on the player's record and the activity id are dereferenced. Returning early
    // leaves the progress fields at their defaults, for example showWelcome false and
    // remainingSeconds 0.
    if (!state.enabled || !record || !gift->ActivityInfo) return state;
    const int id = gift->ActivityInfo->Id();
    state.showWelcome = record->ShowWelcome;
    // Both conditions must hold: everything exchanged and the activity's suit owned. One alone
    // keeps the event in its normal running or closing flow.
    state.exchangedAllAndSuit = gift->HasExchangedAll(id) && gift->HasActivitySuit(id);
    state.remainingSeconds = gift->RemainTime();
    state.anyExchange = gift->AnyExechange();
    state.purchased = record->Purchase;
    state.lastChance = gift->IsLaseChance();
    state.sceneStatus = record->SceneStatus;
    state.legendStatus = record->LegendStatus;
    return state;
}

// Gives 0 when no procedure is current.
int CurrentSceneId() {
    const ProcedureBase* procedure = ProcedureBase::Current();
    return procedure ? procedure->CurrentSceneId : 0;
}

struct UserFlags {
    bool isVip = false;
    bool isCorePlayer = false;
};

// Without a user proxy both flags are false, so the VIP route falls back to VipDialog and the
// "act/op_r21" route to WeWantUDialog.
UserFlags User() {
    UserProxy* user = ProxyManager::userProxy();
    if (!user) return {};
    return {user->Model().isVip, user->Model().isCorePlayer};
}

std::vector<ItemData> GetItems(std::string_view rewards) { return StoreUtils::GetItems(rewards, false); }

// ---- Reading parameters -----------------------------------------------------------------

std::optional<int> ParseInt(std::string_view text) {
    // from_chars takes a leading minus but no plus sign or leading space, and reports overflow as
    // an error instead of wrapping.
    int value = 0;
    if (text.empty()) return std::nullopt;
    auto [ptr, err] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be consumed: "12" gives 12, while "12a" stops at the "a" and gives
    // nothing.
    if (err != std::errc{} || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// Accepts "true" and "false" in any letter case, which covers the "True" and "False" that BoolText
// writes. Other spellings, "1" and "0" included, count as malformed.
std::optional<bool> ParseBool(std::string_view text) {
    // Only the parameter's text is lowered, so the word passed in has to be lower case already.
    auto same = [&](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (size_t i = 0; i < text.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
        return true;
    };
    if (same("true")) return true;
    if (same("false")) return false;
    return std::nullopt;
}

// DrawnItems: the card placeholders already drawn into outfits, so what is owed is what shows.
enum class Kind { Int, Bool, Text, Items, DrawnItems };

// One parameter a form expects. `key` is both the name in the query and the name in the bag, and
// it is matched with its letter case.
struct Read {
    const char* key;
    Kind kind;
    bool optional = false;
};

// Copies the listed parameters into the bag; false when a required one is missing or malformed.
bool Fill(GuiParams& bag, const RouterManger::Params& params, std::initializer_list<Read> reads) {
    // Stops at the first bad parameter, which can leave the bag partly filled. A caller that gets
    // false must drop the bag. Query keys that are not listed are ignored.
    for (const Read& r : reads) {
        auto it = params.find(r.key);
        if (it == params.end()) {
            // Optional excuses absence only. If "source_num" is left out the route still opens,
            // but "source_num=abc" makes the whole route fail.
            if (r.optional) continue;
            return false;
        }
        switch (r.kind) {
        case Kind::Int: {
            auto v = ParseInt(it->second);
            if (!v) return false;
            bag.AddValue(r.key, *v);
            break;
        }
        case Kind::Bool: {
            auto v = ParseBool(it->second);
            if (!v) return false;
            bag.AddValue(r.key, *v);
            break;
        }
        case Kind::Text: bag.AddValue(r.key, it->second); break;
        case Kind::Items: bag.AddValue(r.key, GetItems(it->second)); break;
        case Kind::DrawnItems: bag.AddValue(r.key, StoreUtils::ChangeCardItem(GetItems(it->second))); break;
        }
    }
    return true;
}

// The callback is captured by value because the form closes long after Goto has returned and its
// arguments are gone. An empty callback is allowed and does nothing.
GuiParamsRef BagWithClose(const RouterManger::OnClose& onClose) {
    return GuiParams::Create([onClose] {
        if (onClose) onClose();
    });
}

// The single point where forms are opened here. A null bag becomes empty user data, which is how
// forms without parameters are opened. The int overload serves form ids that come from table rows
// or a pack skin.
void Open(int formId, GuiParamsRef bag) {
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), formId,
                                  bag ? GuiParams::AsUserData(std::move(bag)) : UserData{});
}

void Open(UIFormType formId, GuiParamsRef bag) { Open(static_cast<int>(formId), std::move(bag)); }

// A form with a bag read from the route: with the close callback, or a plain bag.
void OpenRead(UIFormType formId, const RouterManger::Params& params, const RouterManger::OnClose& onClose,
              bool withClose, std::initializer_list<Read> reads) {
    // With withClose false the callback is not stored anywhere, so the caller is not told when
    // such a form closes.
    GuiParamsRef bag = withClose ? BagWithClose(onClose) : GuiParams::Create();
    // Checked before opening, so a route with a missing or malformed value has no effect at all.
    if (!Fill(*bag, params, reads)) return;
    Open(formId, std::move(bag));
}

// The purchase claim dialogs always owe: the goods are saved as owed (committed at once) when the
// claim is asked for, before the form has loaded, and the dialog settles that owe ("Grant"). A
// route that names its owe ("Grant=<id>") adopts it instead of owing again.
void OpenPurchaseClaim(UIFormType formId, const char* purchaseKey, const RouterManger::Params& params,
                       const RouterManger::OnClose& onClose, std::initializer_list<Read> reads) {
    GuiParamsRef bag = BagWithClose(onClose);
    // Has to come before the owe is recorded: a malformed route must not leave goods owed for a
    // dialog that never opens.
    if (!Fill(*bag, params, reads)) return;
    // "Grant" is read here and not through the `reads` list, because the bag has to hold it as a
    // GrantId and not as text.
    const auto named = params.contains("Grant") ? Grants::ParseIds(params.at("Grant")) : std::vector<GrantId>{};
    // A named owe that is already settled stays settled: the dialog then pays nothing.
    GrantId grant = named.empty() ? Grants::kNone : named.front();
    // Reached with kNone when the route names no owe. The record is built from the bag, so it
    // holds the same converted items that the dialog will show.
    if (grant == Grants::kNone) {
        const std::string source = bag->HasKey("source") ? bag->GetStringParams("source") : std::string();
        grant = Grants::Owe(GrantRecord{bag->GetAnyParams<std::vector<ItemData>>("Rewards"), bag->GetBoolParams(purchaseKey),
                                        source, bag->GetIntParams("source_num"), {}});
    }
    // Set on both paths, so the dialog finds the id to settle under the same key whether the owe
    // is new or adopted.
    bag->AddValue("Grant", grant);
    Open(formId, std::move(bag));
}

// Walks the event's stages in a fixed order and takes the first that fits: preview, not enabled,
// welcome, completed, running, closed. Moving a check changes which screen wins; a player who has
// finished everything, for instance, still gets the welcome form first if it has not been shown.
void NpcGiftRoute(const RouterManger::Params& params, const RouterManger::OnClose& onClose) {
    const NpcGiftState gift = NpcGift();
    GuiParamsRef bag = BagWithClose(onClose);
    // Comes before every stage check, so a route without a numeric ActivityId opens nothing,
    // whatever the event's state.
    if (!Fill(*bag, params, {{"ActivityId", Kind::Int}})) return;
    if (gift.previewEnabled) {
        bag->AddValue("EventType", static_cast<int>(NpcGiftEventType::Preview));
        return Open(gift.previewFormId, bag);
    }
    if (!gift.enabled) return;
    // Despite its name, showWelcome being false is what leads to the welcome form.
    if (!gift.showWelcome) return Open(gift.welcomeFormId, bag);
    if (gift.exchangedAllAndSuit) {
        bag->AddValue("EventType", static_cast<int>(NpcGiftEventType::Completed));
        return Open(gift.eventFormId, bag);
    }
    // The event counts as running while time is left, and also after that if something was
    // exchanged but nothing purchased. With 0 seconds left, anyExchange true and purchased false,
    // the player still gets in; once purchased is true, the close form opens instead.
    if (gift.remainingSeconds > 0 || (gift.anyExchange && !gift.purchased)) {
        if (gift.lastChance) return Open(gift.lastChangeFormId, bag);
        // Events of any type but the story one end in NpcGiftMainForm. Story events go on to the
        // legend scene or the dress form below.
        if (gift.actType != NPCGiftActivity::kStoryActType) {
            CommonProxy* common = ProxyManager::common();
            if (common && common->HasNewFunction(PopUpDialogType::NpcGift)) GLog::activity_plot(1, "end");
            // On the merge board the screen opens at once; elsewhere behind a short cover.
            if (CurrentSceneId() == GameFramework::Instance().Config().GetInt(Constant::Config::SceneMerge, 0))
                return Open(static_cast<int>(UIFormType::NpcGiftMainForm), bag);
            // The lambda holds its own reference to the bag, which keeps the parameters and the
            // close callback alive until the transition runs it.
            UIManager::PerformActivityTransition4UI(0.1f, [bag] { Open(static_cast<int>(UIFormType::NpcGiftMainForm), bag); });
            return;
        }
        // This stage changes scene and opens no form, so the bag is not passed on and the caller's
        // close callback is not handed to anyone.
        if (gift.sceneStatus == static_cast<int>(NpcGiftSceneStatus::Legend)) {
            NPCGiftActivity* activity = NPCGiftActivity::Current();
            // -1 stands for no part when the activity has no legend row.
            const int partId = activity && activity->LegendExtraInfo ? activity->LegendExtraInfo->Id() : -1;
            const int status = gift.legendStatus;
            UIManager::PerformActivityTransition(std::string(Constant::Config::SceneLegendScene), NPCGiftActivity::kStoryTransitionSeconds,
                                                 [partId, status](const std::string& sceneKey) {
                                                     // The procedure is looked up again inside the
                                                     // callback instead of being captured, since the
                                                     // current one may differ, or be gone, by the time
                                                     // the transition calls it.
                                                     if (ProcedureBase* procedure = ProcedureBase::Current())
                                                         procedure->SwitchScene(sceneKey, true, false, Constant::Config::SceneLegendScene,
                                                                                false, -1, partId, status, false);
                                                 });
            GLog::activity_plot(status, "start");
            return;
        }
        UIManager::PerformActivityTransition4UI(0.1f, [bag] { Open(static_cast<int>(UIFormType::NpcDressMainForm), bag); });
        return;
    }
    // Enabled, but neither running nor completed: the close form tells the player it is over.
    bag->AddValue("EventType", static_cast<int>(NpcGiftEventType::Close));
    Open(gift.closeFormId, bag);
}

// Picks among the match event's forms. Only the main form reads parameters, so a missing "From"
// stops that branch alone; the event dialogs open without it.
void MatchSportsRoute(const RouterManger::Params& params, const RouterManger::OnClose& onClose) {
    const MatchState match = MatchEventState();
    GuiParamsRef bag = BagWithClose(onClose);
    // A pending status comes before everything else, even a round that could be played, and its
    // number goes to the dialog unchanged.
    if (match.enabled && match.matchStatus != 0) {
        bag->AddValue("Event", match.matchStatus);
        return Open(match.eventForm, bag);
    }
    if (match.enabled && !match.isWaitRound) {
        if (!Fill(*bag, params, {{"From", Kind::Int}, {"Status", Kind::Int, true}})) return;
        return Open(match.mainForm, bag);
    }
    // Enabled with no status and still waiting for a round, so the same event form opens with the
    // "Comming" event.
    if (match.enabled) {
        bag->AddValue("Event", static_cast<int>(MatchDialogEvent::Comming));
        return Open(match.eventForm, bag);
    }
    // The preview needs both the flag and a preview row; with only one of them the route opens
    // nothing.
    if (match.previewEnabled && match.hasPreviewRow) {
        bag->AddValue("Event", static_cast<int>(MatchDialogEvent::Comming));
        Open(match.previewEventForm, bag);
    }
}

// The first matching state decides the dialog: preview, last chance, closed, then the normal one.
// Closed means strictly below zero, so exactly 0 seconds left still opens the normal dialog.
void GamePassRoute(const RouterManger::Params& params, const RouterManger::OnClose& onClose) {
    const ActivityState pass = GamePassState();
    UIFormType form;
    if (pass.previewEnabled) form = UIFormType::GamePassPreivewDialog;
    else if (!pass.enabled) return;
    else if (pass.lastChance) form = UIFormType::GamePassLastChanceDialog;
    else if (pass.remainingSeconds < 0) form = UIFormType::GamePassEventCloseDialog;
    else form = UIFormType::GamePassDialog;
    OpenRead(form, params, onClose, true, {{"ActivityId", Kind::Int}});
}

} // namespace

// Built on the first call and shared from then on; C++ makes the initialization of a local static
// thread-safe.
RouterManger& RouterManger::Instance() {
    static RouterManger router;
    return router;
}

// For "dlg/claim/medal?Rewards=3,100&Type=0" the path is "dlg/claim/medal" and the parameters are
// Rewards "3,100" and Type "0". Values are taken literally, with no percent-decoding.
bool RouterManger::Parse(std::string_view deeplink, std::string& path, Params& params) {
    // Cleared first so that entries from an earlier call cannot leak into this route.
    params.clear();
    const size_t q = deeplink.find('?');
    if (q == std::string_view::npos) {
        path = std::string(deeplink);
        return true;
    }
    path = std::string(deeplink.substr(0, q));
    std::string_view query = deeplink.substr(q + 1);
    // Anything from a second "?" on is dropped: "p?a=1?b=2" yields only a = "1".
    if (size_t next = query.find('?'); next != std::string_view::npos) query = query.substr(0, next);
    // A path with a bare "?" at its end is valid and has no parameters. Without this check the
    // empty query would count as a piece lacking "=".
    if (query.empty()) return true;
    size_t start = 0;
    while (true) {
        const size_t amp = query.find('&', start);
        std::string_view piece = query.substr(start, amp == std::string_view::npos ? std::string_view::npos : amp - start);
        const size_t eq = piece.find('=');
        // An empty piece fails too, so "a=1&" is rejected because of its trailing "&". Pieces read
        // before the failure stay in `params`, so the caller must not use them.
        if (eq == std::string_view::npos) return false;
        std::string_view value = piece.substr(eq + 1);
        // The value ends at its second "=": "a=b=c" gives a = "b".
        if (size_t second = value.find('='); second != std::string_view::npos) value = value.substr(0, second);
        // If a key is repeated, the last value wins.
        params[std::string(piece.substr(0, eq))] = std::string(value);
        if (amp == std::string_view::npos) break;
        start = amp + 1;
    }
    return true;
}

void RouterManger::Goto(std::string_view deeplink, OnClose onClose) {
    std::string path;
    Params params;
    if (!Parse(deeplink, path, params)) return;
    Goto(path, params, std::move(onClose));
}

// Compares the path exactly, letter case included, and the first match returns. The lambdas
// capture by reference, which works because they run only during this call; whatever must live
// longer is copied into the bag by BagWithClose.
void RouterManger::Goto(std::string_view path, const Params& p, OnClose onClose) {
    const OnClose& c = onClose;
    // Ignores the route's own parameters: the path alone decides the index, and plain "dlg/store"
    // leaves "Index" out of the bag.
    auto storeWithIndex = [&](UIFormType form, std::optional<int> index) {
        GuiParamsRef bag = BagWithClose(c);
        if (index) bag->AddValue("Index", *index);
        Open(form, bag);
    };
    auto activity = [&](UIFormType form) { OpenRead(form, p, c, true, {{"ActivityId", Kind::Int}}); };
    // Album forms get a plain bag, so onClose is not called for them.
    auto album = [&](UIFormType form) { OpenRead(form, p, c, false, {{"AlbumId", Kind::Int}, {"SetId", Kind::Int}}); };

    if (path == DLG_STORE) return storeWithIndex(UIFormType::StoreDialog, std::nullopt);
    if (path == DLG_STORE_STAR) return storeWithIndex(UIFormType::StoreDialog, 1);
    if (path == DLG_STORE_DIAMOND) return storeWithIndex(UIFormType::StoreDialog, 0);
    if (path == DLG_STORE_DIAMONDOnly) return storeWithIndex(UIFormType::StoreGemsDialog, 0);
    if (path == DLG_USER_UPGRADE)
        return OpenRead(UIFormType::UserUpgradeDialog, p, c, true,
                        {{"Type", Kind::Text}, {"From", Kind::Int}, {"To", Kind::Int}, {"Grant", Kind::Text, true}});
    if (path == DLG_USER_PROFILE)
        return OpenRead(UIFormType::UserProfileDialog, p, c, true, {{"UserId", Kind::Text}, {"IsSelf", Kind::Bool}});
    // Opens without a bag, so neither parameters nor the close callback reach the form.
    if (path == DLG_SETTING) return Open(UIFormType::SettingDialog, nullptr);
    if (path == DLG_ALBUM) return album(UIFormType::AlbumDialog);
    if (path == DLG_ALBUM_NPC) return album(UIFormType::AlbumNpcDialog);
    if (path == DLG_ALBUM_NPC_DRESS) return album(UIFormType::AlbumNpcDressDialog);
    if (path == DLG_CLAIM_REWARDS) {
        // A missing or malformed Type is not rejected here. It falls through to the rewards form
        // below, where Type is required, so the route opens nothing.
        auto type = p.contains("Type") ? ParseInt(p.at("Type")) : std::nullopt;
        // 1 is ClaimRewardType::Purchase. Those claims go through the owe path, and their card
        // placeholders are drawn before the goods are recorded.
        if (type && *type == 1)
            return OpenPurchaseClaim(UIFormType::ClaimPurchaseDialog, "NoPiggyBank", p, c,
                                     {{"Rewards", Kind::DrawnItems}, {"Type", Kind::Int}, {"NoPiggyBank", Kind::Bool},
                                      {"SceneType", Kind::Int}, {"attachOutline", Kind::Bool}, {"ItemSize", Kind::Int},
                                      {"source", Kind::Text, true}, {"source_num", Kind::Int, true}});
        return OpenRead(UIFormType::ClaimRewardsDialog, p, c, true,
                        {{"Rewards", Kind::Items}, {"Type", Kind::Int}, {"NoPiggyBank", Kind::Bool}, {"SceneType", Kind::Int},
                         {"attachOutline", Kind::Bool}, {"ItemSize", Kind::Int}, {"source", Kind::Text, true},
                         {"source_num", Kind::Int, true}, {"Grant", Kind::Text, true}});
    }
    // Always a purchase claim, whatever Type says. The flag stored with the owe comes from
    // "Purchase" here, where the claim route above uses "NoPiggyBank".
    if (path == DLG_PURCHASE_RESUME)
        return OpenPurchaseClaim(UIFormType::PurchaseResumeDialog, "Purchase", p, c,
                                 {{"Rewards", Kind::DrawnItems}, {"Type", Kind::Int}, {"Purchase", Kind::Bool},
                                  {"SceneType", Kind::Int}, {"attachOutline", Kind::Bool}, {"ItemSize", Kind::Int},
                                  {"source", Kind::Text, true}, {"source_num", Kind::Int, true}});
    if (path == DLG_CLAIM_MEDAL)
        return OpenRead(UIFormType::ClaimMedalDialog, p, c, true,
                        {{"Rewards", Kind::Items}, {"Type", Kind::Int}, {"Grant", Kind::Text, true}});
    if (path == DLG_CLAIM_ACT) return OpenRead(UIFormType::ClaimActDialog, p, c, true, {{"Rewards", Kind::Items}});
    if (path == DLG_MATCH_REWARDS) {
        // The win form pays what a level run owes; a route alone carries no run to pay.
        if (!PuzzleMatchData::MatchData() || !PuzzleMatchData::MatchData()->LevelSuccess) {
            Log::Warning("route '{}' opens nothing: no level was won", path);
            return;
        }
        // Rewards is passed on as raw text here, unlike the claim routes, which turn it into items
        // first.
        return OpenRead(UIFormType::LevelFinishDialog, p, c, true,
                        {{"Level", Kind::Int}, {"Type", Kind::Int}, {"StepCount", Kind::Int}, {"Rewards", Kind::Text}});
    }
    if (path == DLG_MATCH_LEVEL_MAP) {
        const UIFormType form = MatchEventState().winnerShare ? UIFormType::WinnerShareMainDialog : UIFormType::LevelMapDialog;
        return OpenRead(form, p, c, true, {{"From", Kind::Int}, {"Status", Kind::Int, true}});
    }
    if (path == ACT_RANK) return Open(UIFormType::RankDialog, BagWithClose(c));
    if (path == ACT_COOP) return OpenRead(UIFormType::CoOpMatchListForm, p, c, false, {{"From", Kind::Int}});
    if (path == ACT_SHOPAHOLIC) return Open(UIFormType::UIFlipGameBanner, nullptr);
    if (path == ACT_ENDLESS) return Open(UIFormType::EndlessMatchBanner, nullptr);
    if (path == ACT_PVP) {
        // A plain bag: "From" is required, but onClose is not passed on. "Rank" is set by the
        // router and is not read from the route.
        GuiParamsRef bag = GuiParams::Create();
        if (!Fill(*bag, p, {{"From", Kind::Int}})) return;
        bag->AddValue("Rank", -1);
        return Open(UIFormType::PVPBannerDialog, bag);
    }
    // Both modes share one banner form, and "puzzleMode" tells it which one was asked for.
    if (path == ACT_HIGHSCORE || path == ACT_RUSH) {
        GuiParamsRef bag = GuiParams::Create();
        if (!Fill(*bag, p, {{"From", Kind::Int}})) return;
        bag->AddValue("puzzleMode", static_cast<int>(path == ACT_RUSH ? PuzzleMode::Rush : PuzzleMode::HighScore));
        return Open(UIFormType::HighScoreBannerDialog, bag);
    }
    if (path == ACT_GIFT_BOX) return Open(UIFormType::ChestBagDialog, BagWithClose(c));
    if (path == ACT_NEWBIE_GIFT) return activity(UIFormType::NewbieGiftDialog);
    if (path == ACT_PACK) return activity(UIFormType::RecommendedPackDialog);
    if (path == ACT_DAILY_PACK) return activity(UIFormType::DailyPackDialog);
    if (path == ACT_PACK_BUNDLE) return activity(UIFormType::BundlePackDialog);
    if (path == ACT_CHEMICAL) return activity(UIFormType::ChemicalReactionDialog);
    if (path == ACT_MAY_DAY) return activity(UIFormType::MayDaySaleDialog);
    if (path == ACT_DAILY_TASK) return activity(UIFormType::DailyTasksDialog);
    if (path == ACT_TREASURE) return activity(UIFormType::TreasureFestDialog);
    if (path == ACT_PIGGY_BANK)
        return activity(PiggyBankRouteState().lastChance ? UIFormType::LastChangcePiggyDialog : UIFormType::PiggyBankDialog);
    if (path == ACT_VIP)
        return OpenRead(User().isVip ? UIFormType::VipRewardDialog : UIFormType::VipDialog, p, c, true,
                        {{"From", Kind::Text, true}});
    if (path == ACT_OP_R21) {
        // "From" reaches a form only for core players; everyone else gets the other dialog with
        // just the close callback.
        if (User().isCorePlayer) return OpenRead(UIFormType::CorePlayerCenter, p, c, true, {{"From", Kind::Text, true}});
        return Open(UIFormType::WeWantUDialog, BagWithClose(c));
    }
    if (path == ACT_ONLY_FOR_YOU) return Open(UIFormType::DepthADUserDialog, BagWithClose(c));
    if (path == ACT_IAP_PACK) {
        const IapPackState pack = RecommendedPack();
        // A pack that is not enabled opens nothing, and onClose is then not called.
        if (pack.enabled) Open(pack.skinId, BagWithClose(c));
        return;
    }
    if (path == ACT_GAMEPASS) return GamePassRoute(p, c);
    if (path == ACT_MATCH_SPORTS) return MatchSportsRoute(p, c);
    if (path == ACT_NPCIGFT) return NpcGiftRoute(p, c);
    // "tab/store/star", "tab/store/diamond" and unknown paths open nothing.
}

// ---- Builders ---------------------------------------------------------------------------

namespace {

const char* BoolText(bool value) { return value ? "True" : "False"; }

} // namespace

// Row 5 with the deeplink "act/pvp" gives "act/pvp?ActivityId=5&From=1". Both keys are written for
// every activity because some routes require one and some the other; Fill ignores the extra. The
// deeplink must be a bare path, since Parse would drop everything after a second "?".
std::string RouterManger::GetHomeEntryURL(const DRActivityInfo& row) {
    return fmt::format("{}?ActivityId={}&From=1", row.Deeplink(), row.Id());
}

// An id without a row gives an empty route, which matches no path in Goto.
std::string RouterManger::GetHomeEntryURL(int activityId) {
    // The activity table the live-ops registry reads.
    const auto row = DataTables::Main().GetDataRow<DRActivityInfo>(activityId);
    return row ? GetHomeEntryURL(*row) : std::string();
}

// The enums travel as numbers: Energy and Fail give "dlg/match/levelmap?From=2&Status=2".
std::string RouterManger::GetMatchLevelMapURL(LevelMapSource from, LevelStatus status) {
    return fmt::format("{}?From={}&Status={}", DLG_MATCH_LEVEL_MAP, static_cast<int>(from), static_cast<int>(status));
}

// Rewards goes in unescaped, so it must not hold "&", "=" or "?". The route opens the form only
// while the current match data reports a won level.
std::string RouterManger::GetDlgMatchRewardsURL(int level, int levelType, int stepCount, std::string_view rewards) {
    return fmt::format("{}?Level={}&Type={}&StepCount={}&Rewards={}", DLG_MATCH_REWARDS, level, levelType, stepCount, rewards);
}

// With type Purchase, Goto sends this route to the purchase claim, which records a new owe unless
// `grant` names one. `rewards` and `source` are written as they are and must be free of "&", "="
// and "?".
std::string RouterManger::GetDlgClaimRewardsURL(std::string_view rewards, ClaimRewardType type, bool noPiggybank,
                                                SceneType sceneType, bool attachOutline, int itemSize,
                                                std::string_view source, int source_num, std::string_view grant) {
    std::string route =
        fmt::format("{}?Rewards={}&Type={}&NoPiggyBank={}&SceneType={}&attachOutline={}&ItemSize={}&source={}&source_num={}",
                    DLG_CLAIM_REWARDS, rewards, static_cast<int>(type), BoolText(noPiggybank), static_cast<int>(sceneType),
                    BoolText(attachOutline), itemSize, source, source_num);
    // Left out when empty, so that the key's presence means an owe is really named.
    if (!grant.empty()) route += fmt::format("&Grant={}", grant);
    return route;
}

// Takes no grant, so each time this route is opened the goods are recorded as a new owe. Build it
// for one claim and open it once.
std::string RouterManger::GetDlgClaimPurchaseResumeURL(std::string_view rewards, ClaimRewardType type, bool purchase,
                                                       SceneType sceneType, bool attachOutline, int itemSize,
                                                       std::string_view source, int source_num) {
    return fmt::format("{}?Rewards={}&Type={}&Purchase={}&SceneType={}&attachOutline={}&ItemSize={}&source={}&source_num={}",
                       DLG_PURCHASE_RESUME, rewards, static_cast<int>(type), BoolText(purchase), static_cast<int>(sceneType),
                       BoolText(attachOutline), itemSize, source, source_num);
}

std::string RouterManger::GetDlgClaimMedalURL(std::string_view rewards, ClaimRewardType type, std::string_view grant) {
    std::string route = fmt::format("{}?Rewards={}&Type={}", DLG_CLAIM_MEDAL, rewards, static_cast<int>(type));
    if (!grant.empty()) route += fmt::format("&Grant={}", grant);
    return route;
}

// The path is spelled out here and has to stay equal to DLG_CLAIM_ACT, or Goto will not recognize
// it.
std::string RouterManger::GetDlgClaimActURL(std::string_view rewards) { return fmt::format("dlg/claim/act?Rewards={}", rewards); }

std::string RouterManger::GetDlgUserUpgradeURL(std::string_view type, int fromGrade, int toGrade) {
    return fmt::format("{}?Type={}&From={}&To={}", DLG_USER_UPGRADE, type, fromGrade, toGrade);
}

std::string RouterManger::GetDlgAlbumURL(int albumId, int setId) {
    return fmt::format("{}?AlbumId={}&SetId={}", DLG_ALBUM, albumId, setId);
}

std::string RouterManger::GetDlgAlbumNpcURL(int albumId, int setId) {
    return fmt::format("{}?AlbumId={}&SetId={}", DLG_ALBUM_NPC, albumId, setId);
}

std::string RouterManger::GetDlgAlbumNpcDressURL(int albumId, int setId) {
    return fmt::format("{}?AlbumId={}&SetId={}", DLG_ALBUM_NPC_DRESS, albumId, setId);
}

// Works for a bare path whose route reads a numeric "From", such as ACT_COOP, ACT_PVP,
// ACT_HIGHSCORE or ACT_RUSH.
std::string RouterManger::GetActPuzzle(std::string_view path, MatchSource from) {
    return fmt::format("{}?From={}", path, static_cast<int>(from));
}

// The ActivityId is fixed in the text; the route needs one, since Goto opens neither piggy-bank
// dialog without it.
std::string RouterManger::GetPiggyBankURL() { return "act/piggy_bank?ActivityId=22"; }

std::string RouterManger::GetVipURL(std::string_view from) { return fmt::format("act/vip?From={}", from); }

std::string RouterManger::GetOpR21URL(std::string_view from) { return fmt::format("act/op_r21?From={}", from); }

std::string RouterManger::GetNpcGiftURL(int actId) { return fmt::format("{}?ActivityId={}", ACT_NPCIGFT, actId); }

std::string RouterManger::GetUserProfileURL(std::string_view userId, bool isSelf) {
    // These characters are separators to Parse. An id such as "a?b" would end the query early and
    // lose IsSelf, which the profile form requires.
    if (userId.find_first_of("&=?") != std::string_view::npos) {
        Log::Error("user id '{}' would change the profile route; not opened", userId);
        return {};
    }
    return fmt::format("{}?UserId={}&IsSelf={}", DLG_USER_PROFILE, userId, BoolText(isSelf));
}

} // namespace brindle
