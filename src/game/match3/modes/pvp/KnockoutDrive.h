// Play-script words of the timed modes' boards.
#pragma once

namespace brindle {

class DriveRegistry;
void RegisterKnockoutDrive(DriveRegistry& registry);

} // namespace brindle
