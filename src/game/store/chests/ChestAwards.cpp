/*
 * Adds one show to the advert row's id, then owes and settles one chest of its item, even without
 * an AdProxy.
 */
#include "game/store/chests/ChestAwards.h"

#include "game/playerdata/Grants.h"
#include "game/playerdata/ProxyManager.h"
#include "game/services/AdProxy.h"
#include "game/tables/rows/DRItemAd.h"

namespace brindle::ChestAwards {

void GrantShownChest(const DRItemAd& info) {
    if (AdProxy* ads = ProxyManager::adProxy()) ads->AddShowCount(info.Id(), 1);
    Grants::Settle(Grants::Owe({ItemData(info.ItemId(), 1)}, "chest"));
}

} // namespace brindle::ChestAwards
