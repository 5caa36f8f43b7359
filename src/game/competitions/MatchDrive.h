// The match event's words for play scripts, as the developer panel's commands: `match start ID`
// starts the event of that row now, `match next` skips to the next event of the rotation,
// `match task N` counts N units of the running race's goal and `match orders N` hands in N
// Winner Share orders without the board; the condition `match ID ROUND` holds while event ID
// runs that round.
#pragma once

namespace brindle {

class DriveRegistry;

void RegisterMatchDrive(DriveRegistry& registry);

} // namespace brindle
