// What the badge rules read from the rest of the game, in one place. Each answer comes from the
// feature that owns it; a feature that is not in the game yet answers "nothing waiting" (no event
// running, no advert ready, nothing to claim). Tests and features install their own answers.
#pragma once

#include <optional>

namespace brindle {

class RedDotSources {
public:
    virtual ~RedDotSources() = default;

    // Whether the home procedure is the current one; home badges keep their look elsewhere.
    virtual bool IsAtHome() const;

    // Items and the player's record.
    virtual int ItemCount(int itemId) const;
    virtual int SpendingTier() const;
    virtual bool IsCorePlayer() const;

    // Activities: the type of an activity row by id (none when the table lacks it).
    virtual std::optional<int> ActivityType(int activityId) const;
    virtual bool MatchEventWon() const;
    virtual bool NewbieGiftClaimable() const;
    virtual bool VipCanClaim() const;
    virtual int NpcGiftPoints() const;
    virtual int GamePassPoints() const;
    virtual bool TreasureOfferWaiting() const;
    virtual bool CorePlayerInboxEnabled() const;
    virtual int CorePlayerInboxPoints() const;
    virtual int TaskPoints() const;
    virtual bool TaskChestClaimable(bool daily) const;

    // Adverts.
    virtual bool CanShowAdOfItem(int itemType) const;
    virtual bool AdIsFreeShow(int goodsId) const;
    virtual bool CanShowAd(int goodsId) const;

    // The merge store's free claims.
    virtual void RefreshMergeStoreGroup(int group) const;
    virtual int MergeStoreItemLeftTimes(int group, int goodsId, int maxTimes) const;

    // Albums.
    virtual bool AlbumHasCompletedUnrewardedSet(int albumId) const;
    virtual int AlbumPendingExtraOutfits(int albumId) const;
    virtual bool NpcAlbumHasPending(int npcAlbumId) const;
    virtual bool AnyNpcAlbumPending() const;
};

} // namespace brindle
