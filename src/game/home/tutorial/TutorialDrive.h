// Script words for the guides (scripted runs only).
#pragma once

namespace brindle {

class DriveRegistry;
void RegisterTutorialDrive(DriveRegistry& registry);

} // namespace brindle
