// The developer panel's words for play scripts: `archives FOLDER` shows the archive files of a
// folder (relative to the working folder) in the panel's list in place of the built-in ones;
// `hold-quit` holds the game's own quit (noted, not carried out) and `quit-asked` holds once it
// asked, so that a script restarts it as a player would; `hidden PATH` holds while no node at
// that path is shown; `store-only KEY...` while the settings store holds no other key.
#pragma once

namespace brindle {

class DriveRegistry;

void RegisterDebugDrive(DriveRegistry& registry);

} // namespace brindle
