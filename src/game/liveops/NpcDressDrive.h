// The NPC gift event's word for play scripts: `npc-event start ID` starts that event now, as its
// gates would once the story reached it, so a script can play a late event from a fresh start.
#pragma once

namespace brindle {

class DriveRegistry;
void RegisterNpcDressDrive(DriveRegistry& registry);

} // namespace brindle
