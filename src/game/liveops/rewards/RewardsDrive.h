// What scripted runs check about rewards: `item ID N` holds when the player owns exactly N of
// the item, `owed N` when N rewards are owed and not yet paid.
#pragma once

namespace brindle {

class DriveRegistry;

void RegisterRewardsDrive(DriveRegistry& registry);

} // namespace brindle
