// Script words for the merge board (scripted runs only): set an item's timed state, as a long
// wait or a lucky merge would, so a script reaches the info bar's states in a few lines.
#pragma once

namespace brindle {

class DriveRegistry;
void RegisterMergeDrive(DriveRegistry& registry);

} // namespace brindle
