// Wires DriveHooks to the engine's own parts: hit routing from the event system, text from
// labels, placement from canvases and cameras, group alpha and masks for "shown", preferences
// from the key-value store, and the wait for requests and worker loads before each frame. The game calls Install once before a scripted run.
#pragma once

namespace brindle::DriveEngineHooks {

void Install();

} // namespace brindle::DriveEngineHooks
