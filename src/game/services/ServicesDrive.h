// The playtest driver's forms for the platform services:
//   expect event NAME [KEY=VALUE ...]   a usage-analytics event of that name was recorded in this
//                                        run, carrying each KEY with that value (as text).
#pragma once

namespace brindle {

class DriveRegistry;

void RegisterServicesDriveForms(DriveRegistry& registry);

} // namespace brindle
