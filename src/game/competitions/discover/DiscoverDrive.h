// The script words of the match modes: `match-stage pvp|coop N` puts the player on a knockout
// stage or co-op floor, as if the ones before were won, so a script reaches an open mode.
#pragma once

namespace brindle {

class DriveRegistry;

void RegisterDiscoverDrive(DriveRegistry& registry);

} // namespace brindle
