// Every question about the outfit albums: which pieces of a set or album the player owns, whether
// it is complete, which set and album rewards wait to be claimed, which won pieces are still new,
// which NPC albums the player has, and which piece a random outfit draw gives. It keeps no state;
// it writes only the claimed-reward lists and the draw counter.
#pragma once

#include "game/tables/ItemData.h"

#include <memory>
#include <vector>

namespace brindle {

class ChangeJsonConfigModel;
class DRChangeAlbums;
class DRChangeAlbums4Npc;
class DRChangeNpcGift;
class DRChangeSets;
class DRSkinInfo;

class ChangeAlbumUtils {
public:
    using SkinRows = std::vector<std::shared_ptr<const DRSkinInfo>>;
    using SetRows = std::vector<std::shared_ptr<const DRChangeSets>>;
    using TaskFiles = std::vector<std::shared_ptr<const ChangeJsonConfigModel>>;

    // Sets tried first by a draw, in this order; the piece a draw falls back to.
    static constexpr int kPreferSets[] = {997, 998, 999, 1, 2, 3};
    static constexpr int kFallbackSkinId = 1001;

    // ---- Sets ----------------------------------------------------------------------------------
    static bool HasChangeSetCompleted(int setId, bool excludeMakeup, bool includePending);
    static SkinRows GetChangeSetUnlockSkin(const DRChangeSets& set, bool includePending, bool excludeMakeup);
    static SkinRows GetChangeSetTotalSkin(const DRChangeSets* set, bool excludeMakeup);
    static int GetChangeSetTotalSkinNum(const DRChangeSets* set, bool excludeMakeup);
    static SkinRows GetSkinListWithoutMakeup(const SkinRows& list);
    static bool HasChangeSetRewarded(int setId);
    static void AddRewardChangeSet(int setId);
    static bool HasPendingExSkins(int setId);
    static SkinRows GetPendingExSkins(int setId);
    // The first piece of the set, in table order, that is not owned, not excluded by id and (when
    // asked) not make-up; null when none.
    static std::shared_ptr<const DRSkinInfo> GetChangeSetNextPreferSkin(int setId, const std::vector<ItemData>* excludeList,
                                                                        bool excludeMakeup, bool includePending);

    // ---- Albums --------------------------------------------------------------------------------
    static bool HasAlbumCompleted(int albumId, bool excludeMakeup);
    static bool HasAlbumCollectedAll(int albumId, bool excludeMakeup);
    static bool IsAlbumUnlock(const DRChangeAlbums& album, bool excludeMakeup);
    static SkinRows GetAlbumUnlockSkin(const DRChangeAlbums& album, bool includePending, bool excludeMakeup);
    static int GetAlbumTotalSkinNum(int albumId, bool excludeMakeup);
    static bool HasAlbumRewarded(int albumId);
    static void AddRewardAlbum(int albumId);
    static void RemoveRewardAlbum(int albumId);
    static SetRows GetAlbumCompletedChangeSetWithoutRewarded(int albumId, bool excludeMakeup);
    static bool HasAlbumCompletedChangeSetWithoutRewarded(int albumId, bool excludeMakeup);
    static SetRows GetAlbumChangeSetWithPendingExSkins(int albumId);
    // The sets the album dialog opens at: completed and unclaimed ones first, else those with new pieces.
    static SetRows GetAlbumTargetChangeSet(int albumId, bool excludeMakeup);
    static SkinRows GetAlbumPendingExSkins(int albumId);
    static int GetAlbumNumCollectedAll();

    // ---- NPC albums ----------------------------------------------------------------------------
    static bool CanNpcAlbumShow(const DRChangeAlbums4Npc& album);
    static std::vector<std::shared_ptr<const DRChangeNpcGift>> GetNpcSetList(const DRChangeAlbums4Npc& album);
    static std::shared_ptr<const DRChangeNpcGift> GetChangeNpcGiftInfo(int iapId);
    static TaskFiles GetNpcHeroList(const DRChangeAlbums4Npc& album);
    static bool HasPendingNpcSkinOrHero(const DRChangeAlbums4Npc& album);
    static bool HasAnyPendingNpcSkinOrHero();
    static bool HasAnyNpcHero(int actId);

    // ---- Random outfit draw --------------------------------------------------------------------
    // Never null while piece 1001 exists. May give a piece the player already owns.
    static std::shared_ptr<const DRSkinInfo> GetRandomSkin(ChangeSetGrade grade, const std::vector<ItemData>* excludeList);
    static int GetDrawSkinCntTarget();
    static std::shared_ptr<const DRSkinInfo> GetSkinByPreferAlbum(const std::vector<ItemData>* excludeList);
    static SetRows GetValidChangeSetList(ChangeSetGrade grade);
    static SetRows GetValidChangeSetListByAlbum(ChangeSetGrade grade);
};

} // namespace brindle
