// The services the game's own start needs in a bench: the settings store over a data folder, the
// network (offline: no game server in a bench, so the activation fails at once and the start
// goes on), the request queue and the save proxies.
#pragma once

#include <string>

namespace brindle::bench {

void AttachOfflineGameServices(const std::string& dataFolder);

// Starts the game as its own program does: the puzzle scene registered (the program does that
// itself, before the start, so without it every way onto a board ends at home) and the boot
// begun, quitting on nothing.
void StartGame();

} // namespace brindle::bench
