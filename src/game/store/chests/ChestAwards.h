// The chest a free or advert opening gives: the show is counted and the chest owed in one commit,
// then paid at once, so a kill between the two pays it at the next start.
#pragma once

namespace brindle {

class DRItemAd;

namespace ChestAwards {

void GrantShownChest(const DRItemAd& info);

} // namespace ChestAwards

} // namespace brindle
