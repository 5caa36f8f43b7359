// What play scripts use to reach purchases: `buy ROW` runs a real buy of a product row whose
// success opens the purchase claim, as a store cell's would; `resume-purchases` runs the return
// home's replay of queued purchases; `ledger PRODUCT CONFIRMED OPEN` checks the sandbox store's
// ledger; `player-item ID N` checks the player's count of an item.
#pragma once

namespace brindle {

class DriveRegistry;

namespace StoreDriveCommands {
void Register(DriveRegistry& registry);
} // namespace StoreDriveCommands

} // namespace brindle
