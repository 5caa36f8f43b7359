// Wires DriveHooks to the engine's own parts: hit routing from the event system, text from
// labels, placement from canvas scalers and cameras, group alpha and masks for "shown", and
// preferences from the key-value store. The game calls Install once before a scripted run.
#pragma once

namespace brindle::DriveEngineHooks {

void Install();

} // namespace brindle::DriveEngineHooks
