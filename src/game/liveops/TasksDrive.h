// What scripted runs do with the daily and weekly tasks: `dotask KIND N` counts N plays of a task
// kind, as the play itself would, so a script reaches every milestone without hours of play.
#pragma once

namespace brindle {

class DriveRegistry;

void RegisterTasksDrive(DriveRegistry& registry);

} // namespace brindle
