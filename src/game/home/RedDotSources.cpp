/*
 * Answers the questions of the badge rules by asking the proxies, activities and album helpers on
 * every call; the class stores nothing, so a change in the game shows at the next evaluation.
 * Where a lookup hands back a pointer, it is tested before use, and null becomes false, 0 or an
 * empty optional, which the rules treat as nothing to show. Callers can therefore ask at times
 * when a proxy or activity does not exist.
 */
#include "game/home/RedDotSources.h"
#include "game/makeover/albums/ChangeAlbumUtils.h"
#include "game/tables/StaticDataManager.h"
#include "game/competitions/MatchActivity.h"

#include "game/core/procedures/ProcedureHome.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/NPCGiftActivity.h"
#include "game/liveops/ServerOfferActivities.h"
#include "game/liveops/UserLayerActivity.h"
#include "game/liveops/TaskActivity.h"
#include "game/merge/MergeProxy.h"
#include "game/store/pass/GamePassActivity.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/AdProxy.h"
#include "game/store/packs/NewbieGiftActivity.h"
#include "game/store/vip/VIPActivity.h"

#include "framework/GameFramework.h"

namespace brindle {

bool RedDotSources::IsAtHome() const { return GameFramework::Instance().Procedure().IsCurrent<ProcedureHome>(); }

int RedDotSources::ItemCount(int itemId) const {
    const UserProxy* user = ProxyManager::userProxy();
    if (!user) return 0;
    // A user record without this item counts as 0, the same as having no user record.
    const auto item = user->GetItemData(itemId);
    return item ? item->num : 0;
}

int RedDotSources::SpendingTier() const { return UserProxy::UserRLevel(); }
bool RedDotSources::IsCorePlayer() const { return UserProxy::IsCorePlayer(); }

std::optional<int> RedDotSources::ActivityType(int activityId) const {
    // The manager is checked first, so that asking for a type does not depend on it having been
    // created. An unknown id gives an empty optional rather than a number that might match a real
    // type.
    if (!ActivityManager::HasInstance()) return std::nullopt;
    const auto row = ActivityManager::Instance().GetActivityInfo(activityId);
    return row ? std::optional<int>(row->ActivityType()) : std::nullopt;
}
bool RedDotSources::MatchEventWon() const {
    MatchActivity* match = ActivityManager::HasInstance() ? ActivityManager::Match() : nullptr;
    // Only this one kind of match can light the badge; other matches answer false before their
    // status is read.
    if (!match || !match->IsZezarStarHunt()) return false;
    // CheckTussleStatus takes a rank variable, but the answer here rests on the returned status
    // alone, so the rank is dropped.
    int rank = -1;
    return match->CheckTussleStatus(rank) == MatchActivity::TussleStatus::YouWin;
}
bool RedDotSources::NewbieGiftClaimable() const {
    const NewbieGiftActivity* gift = ActivityManager::NewbieGift();
    // Both conditions must hold: a reward without a purchase doesn't light the badge, nor does a
    // purchase with no reward left.
    return gift && gift->HasPurchase() && gift->HasReward();
}
bool RedDotSources::VipCanClaim() const {
    const VIPActivity* vip = ActivityManager::VIP();
    return vip && vip->IsVIP() && vip->CanClaim();
}
int RedDotSources::NpcGiftPoints() const {
    const NPCGiftActivity* gift = ActivityManager::NPCGift();
    // Points of a disabled activity are reported as 0, so callers need no separate check.
    return gift && gift->IsEnabled() ? gift->GetRedPointNum() : 0;
}
int RedDotSources::GamePassPoints() const {
    const GamePassActivity* pass = ActivityManager::GamePass();
    return pass && pass->EnableAndReady() ? pass->GetRedPointNum() : 0;
}
bool RedDotSources::TreasureOfferWaiting() const {
    const UserLayerActivity* ladder = ActivityManager::UserLayer();
    return ladder && ladder->TreasureIsRedPoint();
}
bool RedDotSources::CorePlayerInboxEnabled() const {
    const OpR21Activity* inbox = ActivityManager::OpR21();
    return inbox && inbox->IsEnabled();
}
int RedDotSources::CorePlayerInboxPoints() const {
    const OpR21Activity* inbox = ActivityManager::OpR21();
    // Not gated on IsEnabled, unlike NpcGiftPoints. UpdateHomeEntrance combines this with
    // CorePlayerInboxEnabled, and a new caller has to do the same.
    return inbox ? inbox->GetRedPointNum() : 0;
}
int RedDotSources::TaskPoints() const {
    const TaskActivity* tasks = ActivityManager::Task();
    return tasks ? tasks->GetRedPointNum() : 0;
}
bool RedDotSources::TaskChestClaimable(bool daily) const {
    const TaskActivity* tasks = ActivityManager::Task();
    // The flag chooses which of the two progress tracks is asked about; the task entrance tries
    // both.
    return tasks && tasks->HasProcessPoint(daily);
}
bool RedDotSources::CanShowAdOfItem(int itemType) const {
    AdProxy* ads = ProxyManager::adProxy();
    return ads && ads->CanShowItem(itemType);
}
bool RedDotSources::AdIsFreeShow(int itemAdId) const {
    AdProxy* ads = ProxyManager::adProxy();
    return ads && ads->IsFreeShow(itemAdId);
}
bool RedDotSources::CanShowAd(int itemAdId) const {
    AdProxy* ads = ProxyManager::adProxy();
    return ads && ads->CanShow(itemAdId);
}
void RedDotSources::RefreshMergeStoreGroup(int group) const {
    // Without a merge proxy this does nothing, and MergeStoreItemLeftTimes then answers 0, so the
    // store tab stays off.
    if (MergeProxy* merge = MergeProxy::Find())
        merge->CheckAndRefreshMergeStoreGroup(group, false);
}
int RedDotSources::MergeStoreItemLeftTimes(int group, int goodsId, int maxTimes) const {
    const MergeProxy* merge = MergeProxy::Find();
    return merge ? merge->GetMergeStoreItemLeftTimes(group, goodsId, maxTimes) : 0;
}
bool RedDotSources::AlbumHasCompletedUnrewardedSet(int albumId) const {
    return ChangeAlbumUtils::HasAlbumCompletedChangeSetWithoutRewarded(albumId, true);
}
int RedDotSources::AlbumPendingExtraOutfits(int albumId) const {
    // The list itself is discarded and only its length is used, as the number on the album cell.
    return static_cast<int>(ChangeAlbumUtils::GetAlbumPendingExSkins(albumId).size());
}
bool RedDotSources::NpcAlbumHasPending(int albumId) const {
    const auto album = StaticDataManager::Instance().GetChangeAlbumInfo4Npc(albumId);
    // The album is dereferenced only after the null test, so an id with no NPC album row means
    // nothing pending.
    return album && ChangeAlbumUtils::HasPendingNpcSkinOrHero(*album);
}
bool RedDotSources::AnyNpcAlbumPending() const { return ChangeAlbumUtils::HasAnyPendingNpcSkinOrHero(); }

} // namespace brindle
