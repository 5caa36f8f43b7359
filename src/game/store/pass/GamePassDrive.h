// The play scripts' words for the game pass: `pass orders N` counts N more finished merge orders
// (as the merge board does when an order is delivered), and the condition `pass LV free|paid
// claimable|claimed|locked` (or `pass bought`) reads the running pass.
#pragma once

namespace brindle {

class DriveRegistry;

namespace GamePassDrive {
void Register(DriveRegistry& registry);
} // namespace GamePassDrive

} // namespace brindle
