// The story's words for play scripts: `story tasks-done` does what the makeover tasks do when a
// step's last task is done (advance the step and open the story scene), `story event PART` plays
// an event's story part as its event would (its first step, then home), and the condition
// `story PART STEP` holds while the player stands on that part and step.
#pragma once

namespace brindle {

class DriveRegistry;

void RegisterStoryDrive(DriveRegistry& registry);

} // namespace brindle
