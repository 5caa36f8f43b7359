/*
 * Answers what the player has collected, claimed and left pending across outfit sets and albums,
 * and picks the next outfit piece to hand out. The tables say which pieces form a set and which
 * sets form an album; the user proxy holds ownership, claims and pending marks, and answers are
 * worked out afresh from both at each call. Album questions walk the sets, and set questions walk
 * the pieces. GetRandomSkin joins these with a saved draw counter: early sets first, then a
 * guaranteed missing piece when the counter is due, else a roll.
 */
#include "game/makeover/albums/ChangeAlbumUtils.h"

#include "game/makeover/ChangeJsonConfigModel.h"
#include "game/makeover/rig/SkinHelper.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/story/LegendManager.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/StaticDataManager.h"
#include "game/tables/io/DataTableExtension.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRChangeAlbums.h"
#include "game/tables/rows/DRChangeAlbums4Npc.h"
#include "game/tables/rows/DRChangeNpcGift.h"
#include "game/tables/rows/DRChangeSets.h"
#include "game/tables/rows/DRSkinInfo.h"

#include "engine/core/Log.h"
#include "engine/random/Random.h"

#include <algorithm>
#include <string_view>

namespace brindle {

namespace {

// Albums of this type are judged by the NPC heroes finished in their activities, other types by
// the NPC skins bought through their purchase ids.
constexpr int kNpcHeroAlbumType = 1;
constexpr int kAlbumRollChance = 70;   // in 100: the weighted list considers an album this often
constexpr int kRollRange = 100;
constexpr int kAlbumsPerExtraDraw = 3;  // fully collected albums that lengthen the guaranteed-draw wait by one
constexpr int kBaseDrawTarget = 3;

// The rolls below share one named stream and each moves it on, so adding, dropping or reordering a
// roll changes the picks that follow.
RandomStream& Draws() { return Random::Stream("album.draws"); }

const UserProxy* User() { return ProxyManager::userProxy(); }

// Without a user proxy nothing counts as owned. With includePending, pieces still marked pending
// count too.
bool Owned(int skinId, bool includePending) {
    const UserProxy* user = User();
    return user && user->HasHeroSkin(skinId, includePending, false);
}

bool HasLook(int heroId) {
    const UserProxy* user = User();
    return user && user->HasHeroData(heroId);
}

bool Contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

// Lends a pointer into the static data, null for an unknown set, so the callers can walk the
// pieces without copying them.
const ChangeAlbumUtils::SkinRows* SetSkins(int setId) {
    const auto& sets = StaticDataManager::Instance().ChangeSets;
    const auto found = sets.find(setId);
    return found == sets.end() ? nullptr : &found->second;
}

const ChangeAlbumUtils::SetRows* AlbumSets(int albumId) {
    const auto& albums = StaticDataManager::Instance().AlbumSets;
    const auto found = albums.find(albumId);
    return found == albums.end() ? nullptr : &found->second;
}

// The whole numbers of a comma-separated cell; pieces that are not numbers are passed over.
std::vector<int> SplitIds(std::string_view text) {
    std::vector<int> ids;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        // The catch is per piece, so one bad entry does not cost the rest: 12,x,7 gives 12 and 7.
        try {
            ids.push_back(DataTableExtension::ParseInt32(text.substr(0, comma)));
        } catch (...) {
        }
        // The last piece has no comma and must end the loop here: npos + 1 wraps to 0, which would
        // remove nothing and read the same piece forever.
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return ids;
}

// The task files of an activity's extra story part; none without such a part.
ChangeAlbumUtils::TaskFiles ExtraPartFiles(int actId) {
    const auto part = LegendManager::GetLegendExtraPartByActID(actId);
    return part ? DRExcelExtend::GetLegendTaskModelList(*part) : ChangeAlbumUtils::TaskFiles{};
}

// A null list excludes nothing; items are compared by id only, whatever their amount.
bool Excluded(const std::vector<ItemData>* excludeList, int skinId) {
    if (!excludeList) return false;
    return std::any_of(excludeList->begin(), excludeList->end(), [&](const ItemData& item) { return item.id == skinId; });
}

} // namespace

// ---- Sets --------------------------------------------------------------------------------------

bool ChangeAlbumUtils::HasChangeSetCompleted(int setId, bool excludeMakeup, bool includePending) {
    const SkinRows* skins = SetSkins(setId);
    // An unknown or empty set is not complete. Without this check the loop would find nothing
    // missing and report it as done.
    if (!skins || skins->empty()) return false;
    for (const auto& skin : *skins) {
        // Make-up is passed over before ownership is asked, so a missing make-up piece does not
        // hold the set back.
        if (excludeMakeup && skin->IsMakeUp()) continue;
        if (!Owned(skin->Id(), includePending)) return false;
    }
    return true;
}

ChangeAlbumUtils::SkinRows ChangeAlbumUtils::GetChangeSetUnlockSkin(const DRChangeSets& set, bool includePending,
                                                                    bool excludeMakeup) {
    // The pieces keep the table's order; callers also use the size of this list as the owned
    // count.
    SkinRows owned;
    if (const SkinRows* skins = SetSkins(set.Id()))
        for (const auto& skin : *skins)
            if (!(excludeMakeup && skin->IsMakeUp()) && Owned(skin->Id(), includePending)) owned.push_back(skin);
    return owned;
}

// A null or unknown set gives an empty list. The result is a copy, so a caller may change it
// without touching the static data.
ChangeAlbumUtils::SkinRows ChangeAlbumUtils::GetChangeSetTotalSkin(const DRChangeSets* set, bool excludeMakeup) {
    const SkinRows* skins = set ? SetSkins(set->Id()) : nullptr;
    if (!skins) return {};
    return excludeMakeup ? GetSkinListWithoutMakeup(*skins) : *skins;
}

int ChangeAlbumUtils::GetChangeSetTotalSkinNum(const DRChangeSets* set, bool excludeMakeup) {
    return static_cast<int>(GetChangeSetTotalSkin(set, excludeMakeup).size());
}

ChangeAlbumUtils::SkinRows ChangeAlbumUtils::GetSkinListWithoutMakeup(const SkinRows& list) {
    SkinRows kept;
    for (const auto& skin : list)
        if (!skin->IsMakeUp()) kept.push_back(skin);
    return kept;
}

bool ChangeAlbumUtils::HasChangeSetRewarded(int setId) {
    const UserProxy* user = User();
    return user && Contains(user->Model().RwChangeSets, setId);
}

// Without a user proxy the claim is not recorded, and HasChangeSetRewarded keeps answering false.
void ChangeAlbumUtils::AddRewardChangeSet(int setId) {
    if (UserProxy* user = ProxyManager::userProxy()) user->AddRewardChangeSet(setId);
}

bool ChangeAlbumUtils::HasPendingExSkins(int setId) { return !GetPendingExSkins(setId).empty(); }

// The player's pending list covers all sets, so it is cut down to the pieces of this one, in the
// set's order. Make-up is not filtered out.
ChangeAlbumUtils::SkinRows ChangeAlbumUtils::GetPendingExSkins(int setId) {
    SkinRows pending;
    const UserProxy* user = User();
    const SkinRows* skins = SetSkins(setId);
    if (!user || !skins) return pending;
    for (const auto& skin : *skins)
        if (Contains(user->Model().PendingExSkins, skin->Id())) pending.push_back(skin);
    return pending;
}

std::shared_ptr<const DRSkinInfo> ChangeAlbumUtils::GetChangeSetNextPreferSkin(int setId, const std::vector<ItemData>* excludeList,
                                                                               bool excludeMakeup, bool includePending) {
    const SkinRows* skins = SetSkins(setId);
    if (!skins) return nullptr;
    // The first piece in table order that is neither owned nor excluded wins. With pieces 1, 2 and
    // 3, where 1 is owned and 2 is in excludeList, the answer is 3. Null means the set has nothing
    // left to give.
    for (const auto& skin : *skins) {
        if (excludeMakeup && skin->IsMakeUp()) continue;
        if (Owned(skin->Id(), includePending) || Excluded(excludeList, skin->Id())) continue;
        return skin;
    }
    return nullptr;
}

// ---- Albums ------------------------------------------------------------------------------------

namespace {
bool EverySetCompleted(int albumId, bool excludeMakeup, bool includePending) {
    const ChangeAlbumUtils::SetRows* sets = AlbumSets(albumId);
    // An album without sets must not pass as complete, or its reward could be claimed at once.
    if (!sets || sets->empty()) return false;
    for (const auto& set : *sets)
        if (!ChangeAlbumUtils::HasChangeSetCompleted(set->Id(), excludeMakeup, includePending)) return false;
    return true;
}
} // namespace

// Pending pieces do not count here, while HasAlbumCollectedAll accepts them; the album cell needs
// both answers.
bool ChangeAlbumUtils::HasAlbumCompleted(int albumId, bool excludeMakeup) { return EverySetCompleted(albumId, excludeMakeup, false); }

bool ChangeAlbumUtils::HasAlbumCollectedAll(int albumId, bool excludeMakeup) { return EverySetCompleted(albumId, excludeMakeup, true); }

// Gives the same answer as asking whether GetAlbumUnlockSkin finds anything with pending pieces
// included, but stops at the first hit and builds no list.
bool ChangeAlbumUtils::IsAlbumUnlock(const DRChangeAlbums& album, bool excludeMakeup) {
    if (const SetRows* sets = AlbumSets(album.Id()))
        for (const auto& set : *sets)
            if (const SkinRows* skins = SetSkins(set->Id()))
                for (const auto& skin : *skins)
                    if (!(excludeMakeup && skin->IsMakeUp()) && Owned(skin->Id(), true)) return true;
    return false;
}

// A piece that belongs to two sets appears twice. GetAlbumTotalSkinNum counts it twice as well, so
// the two numbers stay comparable.
ChangeAlbumUtils::SkinRows ChangeAlbumUtils::GetAlbumUnlockSkin(const DRChangeAlbums& album, bool includePending, bool excludeMakeup) {
    SkinRows owned;
    if (const SetRows* sets = AlbumSets(album.Id()))
        for (const auto& set : *sets) {
            const SkinRows some = GetChangeSetUnlockSkin(*set, includePending, excludeMakeup);
            owned.insert(owned.end(), some.begin(), some.end());
        }
    return owned;
}

int ChangeAlbumUtils::GetAlbumTotalSkinNum(int albumId, bool excludeMakeup) {
    int total = 0;
    // Summed set by set: sets of 5, 6 and 4 pieces give 15. An unknown album gives 0.
    if (const SetRows* sets = AlbumSets(albumId))
        for (const auto& set : *sets) total += GetChangeSetTotalSkinNum(set.get(), excludeMakeup);
    return total;
}

bool ChangeAlbumUtils::HasAlbumRewarded(int albumId) {
    const UserProxy* user = User();
    return user && Contains(user->Model().RwAlbums, albumId);
}

void ChangeAlbumUtils::AddRewardAlbum(int albumId) {
    if (UserProxy* user = ProxyManager::userProxy()) user->AddRewardAlbum(albumId);
}

// Takes the claim back, after which the album can be rewarded again; the album cell relies on this
// when a claimed album is no longer fully collected.
void ChangeAlbumUtils::RemoveRewardAlbum(int albumId) {
    if (UserProxy* user = ProxyManager::userProxy()) user->RemoveRewardAlbum(albumId);
}

// Lists the sets whose own reward is still waiting, in album order. Pending pieces do not count,
// so a set that is complete only through them is left out.
ChangeAlbumUtils::SetRows ChangeAlbumUtils::GetAlbumCompletedChangeSetWithoutRewarded(int albumId, bool excludeMakeup) {
    SetRows waiting;
    if (const SetRows* sets = AlbumSets(albumId))
        for (const auto& set : *sets)
            if (!HasChangeSetRewarded(set->Id()) && HasChangeSetCompleted(set->Id(), excludeMakeup, false)) waiting.push_back(set);
    return waiting;
}

// The same test as the list above, ending at the first match; the two conditions must change
// together.
bool ChangeAlbumUtils::HasAlbumCompletedChangeSetWithoutRewarded(int albumId, bool excludeMakeup) {
    if (const SetRows* sets = AlbumSets(albumId))
        for (const auto& set : *sets)
            if (!HasChangeSetRewarded(set->Id()) && HasChangeSetCompleted(set->Id(), excludeMakeup, false)) return true;
    return false;
}

ChangeAlbumUtils::SetRows ChangeAlbumUtils::GetAlbumChangeSetWithPendingExSkins(int albumId) {
    SetRows marked;
    if (const SetRows* sets = AlbumSets(albumId))
        for (const auto& set : *sets)
            if (HasPendingExSkins(set->Id())) marked.push_back(set);
    return marked;
}

// Finished sets with an unclaimed reward go first, and sets with pending pieces are offered only
// when there are none. The album cell opens its dialog at the first entry, so the order decides
// what the player sees.
ChangeAlbumUtils::SetRows ChangeAlbumUtils::GetAlbumTargetChangeSet(int albumId, bool excludeMakeup) {
    SetRows completed = GetAlbumCompletedChangeSetWithoutRewarded(albumId, excludeMakeup);
    return completed.empty() ? GetAlbumChangeSetWithPendingExSkins(albumId) : completed;
}

// Joins the sets' lists in album order; a pending piece shared by two sets appears twice.
ChangeAlbumUtils::SkinRows ChangeAlbumUtils::GetAlbumPendingExSkins(int albumId) {
    SkinRows pending;
    if (const SetRows* sets = AlbumSets(albumId))
        for (const auto& set : *sets) {
            const SkinRows some = GetPendingExSkins(set->Id());
            pending.insert(pending.end(), some.begin(), some.end());
        }
    return pending;
}

// Walks each album down to its pieces and counts pending ones as owned, so an album can raise this
// number before its pieces are all received.
int ChangeAlbumUtils::GetAlbumNumCollectedAll() {
    int count = 0;
    const auto* table = DataTables::Main().GetDataTable<DRChangeAlbums>();
    if (!table) return 0;
    for (const auto& album : table->GetAllDataRows())
        if (HasAlbumCollectedAll(album->Id(), true)) ++count;
    return count;
}

// ---- NPC albums --------------------------------------------------------------------------------

bool ChangeAlbumUtils::CanNpcAlbumShow(const DRChangeAlbums4Npc& album) {
    const UserProxy* user = User();
    if (!user) return false;
    // One match is enough for either kind of album. The id cells may name several activities or
    // purchases, and task files that are null are passed over.
    if (album.Type() == kNpcHeroAlbumType) {
        for (int actId : SplitIds(album.ActId()))
            for (const auto& file : ExtraPartFiles(actId))
                if (file && user->HasFinishNpcHero(file->heroAssetId)) return true;
        return false;
    }
    for (int iapId : SplitIds(album.SetIapIds()))
        if (user->HasBuyNpcSkin(iapId)) return true;
    return false;
}

std::vector<std::shared_ptr<const DRChangeNpcGift>> ChangeAlbumUtils::GetNpcSetList(const DRChangeAlbums4Npc& album) {
    std::vector<std::shared_ptr<const DRChangeNpcGift>> bought;
    const UserProxy* user = User();
    if (!user) return bought;
    // Follows the order of the ids in the album's row. A bought id with no gift row is left out,
    // so this list can be empty for an album that CanNpcAlbumShow accepts.
    for (int iapId : SplitIds(album.SetIapIds()))
        if (user->HasBuyNpcSkin(iapId))
            if (auto gift = GetChangeNpcGiftInfo(iapId)) bought.push_back(std::move(gift));
    return bought;
}

// Looks through the table for the purchase id, which is not the row's own id; the first match wins
// and null means there is none.
std::shared_ptr<const DRChangeNpcGift> ChangeAlbumUtils::GetChangeNpcGiftInfo(int iapId) {
    const auto* table = DataTables::Main().GetDataTable<DRChangeNpcGift>();
    if (!table) return nullptr;
    for (const auto& row : table->GetAllDataRows())
        if (row->ItemIapId() == iapId) return row;
    return nullptr;
}

ChangeAlbumUtils::TaskFiles ChangeAlbumUtils::GetNpcHeroList(const DRChangeAlbums4Npc& album) {
    TaskFiles finished;
    const UserProxy* user = User();
    if (!user) return finished;
    // Uses the same test as CanNpcAlbumShow, so an album of the hero type is shown exactly when
    // this list has an entry.
    for (int actId : SplitIds(album.ActId()))
        for (const auto& file : ExtraPartFiles(actId))
            if (file && user->HasFinishNpcHero(file->heroAssetId)) finished.push_back(file);
    return finished;
}

bool ChangeAlbumUtils::HasPendingNpcSkinOrHero(const DRChangeAlbums4Npc& album) {
    const UserProxy* user = User();
    if (!user) return false;
    // Both branches start from what the player has already finished or bought, so a pending mark
    // on anything else does not light the album up.
    if (album.Type() == kNpcHeroAlbumType) {
        for (const auto& file : GetNpcHeroList(album))
            if (user->IsPendingNpcHero(file->heroAssetId)) return true;
        return false;
    }
    for (const auto& gift : GetNpcSetList(album))
        if (user->IsPendingNpcSkin(gift->ItemIapId())) return true;
    return false;
}

bool ChangeAlbumUtils::HasAnyPendingNpcSkinOrHero() {
    for (const auto& album : StaticDataManager::Instance().GetChangeAlbums4Npc())
        if (HasPendingNpcSkinOrHero(*album)) return true;
    return false;
}

// Asks whether the player's data holds one of the activity's heroes, not whether that hero was
// finished, which is what the NPC albums go by.
bool ChangeAlbumUtils::HasAnyNpcHero(int actId) {
    for (const auto& file : ExtraPartFiles(actId))
        if (file && HasLook(file->heroAssetId)) return true;
    return false;
}

// ---- Random outfit draw ------------------------------------------------------------------------

std::shared_ptr<const DRSkinInfo> ChangeAlbumUtils::GetRandomSkin(ChangeSetGrade grade, const std::vector<ItemData>* excludeList) {
    // The early sets are handed out first, one new piece at a time.
    for (int setId : kPreferSets)
        if (auto skin = GetChangeSetNextPreferSkin(setId, excludeList, true, true)) return skin;

    CommonProxy* common = ProxyManager::common();
    // Reached only when the early sets have nothing left to give, so those gifts do not move the
    // counter. With a target of 3, three draws roll and raise it from 0 to 3; the fourth resets it
    // and takes a missing piece.
    if (common && common->GetDrawSkinCnt() >= GetDrawSkinCntTarget()) {
        common->ResetDrawSkinCnt();
        return GetSkinByPreferAlbum(excludeList);
    }
    if (common) common->AddDrawSkinCnt(1);

    // Only the roll heeds the grade; the early sets and the guaranteed draw ignore it. The rolled
    // piece may be one the player already has, which is what the guaranteed draw makes up for.
    const SetRows sets = GetValidChangeSetList(grade);
    if (sets.empty()) return SkinHelper::GetSkinInfoById(kFallbackSkinId);
    // The set is rolled first and the piece second, so sets are equally likely whatever their
    // size: of two sets with 4 and 10 pieces, a given piece comes up 1 time in 8 or 1 in 20. The
    // upper bound is not part of the range, and the check above keeps it from being 0.
    const auto& set = sets[static_cast<std::size_t>(Draws().Range(0, static_cast<int>(sets.size())))];
    const SkinRows skins = GetChangeSetTotalSkin(set.get(), true);
    // A set may have nothing left once make-up is taken out, and the roll below needs at least one
    // piece.
    if (skins.empty()) return SkinHelper::GetSkinInfoById(kFallbackSkinId);
    return skins[static_cast<std::size_t>(Draws().Range(0, static_cast<int>(skins.size())))];
}

int ChangeAlbumUtils::GetDrawSkinCntTarget() {
    const int collected = GetAlbumNumCollectedAll();
    // Whole-number division: 0 to 2 collected albums keep the target at 3, 3 albums make it 4, and
    // 7 give 7 / 3 + 3 = 5. The more is collected, the longer the wait for a guaranteed piece.
    const int target = collected / kAlbumsPerExtraDraw + kBaseDrawTarget;
    Log::Debug("GetRandomSkin : DrawTarget - {}, {}", collected, target);
    return target;
}

std::shared_ptr<const DRSkinInfo> ChangeAlbumUtils::GetSkinByPreferAlbum(const std::vector<ItemData>* excludeList) {
    // Goes album by album and set by set in stored order, so the guaranteed draws tend to finish
    // one album before the next. No roll is involved.
    for (const auto& [albumId, sets] : StaticDataManager::Instance().AlbumSets)
        for (const auto& set : sets) {
            // Sets of a hero the player does not have yet are passed over, however many pieces
            // they lack.
            if (!HasLook(set->HeroID())) continue;
            if (auto skin = GetChangeSetNextPreferSkin(set->Id(), excludeList, true, true)) {
                Log::Debug("GetRandomSkin : prefer is {}", skin->Id());
                return skin;
            }
        }
    // Nothing is missing in the sets of the player's heroes, so the fixed fallback piece is given
    // instead of null.
    return SkinHelper::GetSkinInfoById(kFallbackSkinId);
}

ChangeAlbumUtils::SetRows ChangeAlbumUtils::GetValidChangeSetList(ChangeSetGrade grade) {
    SetRows valid;
    const auto* table = DataTables::Main().GetDataTable<DRChangeSets>();
    if (!table) return valid;
    // Completed sets stay in the list; only the grade and the player having the set's hero decide.
    for (const auto& set : table->GetAllDataRows())
        if (set->Grade() == static_cast<int>(grade) && HasLook(set->HeroID())) valid.push_back(set);
    return valid;
}

ChangeAlbumUtils::SetRows ChangeAlbumUtils::GetValidChangeSetListByAlbum(ChangeSetGrade grade) {
    SetRows valid;
    // Applies the same grade and hero test as GetValidChangeSetList, but to the sets of one album
    // at a time.
    auto addSets = [&](const SetRows& sets) {
        for (const auto& set : sets)
            if (set->Grade() == static_cast<int>(grade) && HasLook(set->HeroID())) valid.push_back(set);
    };
    int lastAlbum = -1;
    const auto& albums = StaticDataManager::Instance().AlbumSets;
    for (const auto& [albumId, sets] : albums) {
        // Noted before any check, so the fallback after the loop is the last album even if it was
        // completed or lost its roll.
        lastAlbum = albumId;
        // A completed album is passed over before the roll and uses up no random number.
        if (HasAlbumCompleted(albumId, true)) continue;
        const int roll = Draws().Range(0, kRollRange);
        // Rolls run from 0 to 99, so 0 to 69 let the album through. If the open albums all have
        // fitting sets, the first is chosen 70 times in 100, the second 21 and the third about 6.
        if (roll >= kAlbumRollChance) continue;
        addSets(sets);
        // An album that wins its roll but has no fitting set does not end the search; the next one
        // gets its turn.
        if (!valid.empty()) {
            Log::Debug("GetRandomSkin {} : {} - {}", roll, albumId, valid.size());
            return valid;
        }
    }
    // Still -1 when there are no albums at all; the lookup below would throw on it.
    if (lastAlbum < 0) return valid;
    // No album was chosen, so the list is still empty and takes the last album's sets without a
    // roll. It can stay empty if none of them fits, and callers must allow for that.
    addSets(albums.at(lastAlbum));
    Log::Debug("GetRandomSkin last : {} - {}", lastAlbum, valid.size());
    return valid;
}

} // namespace brindle
