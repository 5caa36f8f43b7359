// Script words for the boosters' screens (scripted runs only).
#pragma once

namespace brindle {

class DriveRegistry;
void RegisterBoosterDrive(DriveRegistry& registry);

} // namespace brindle
